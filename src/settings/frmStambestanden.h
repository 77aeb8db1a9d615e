// "Stambestanden overzetten naar nieuwe administratie": the master data of the open
// administration into another administration or year.
#pragma once

#include "common/BezigDialoog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tv::common { class Session; }

namespace tv::settings {

using common::BezigDialoog;
using common::Session;

class frmStambestanden : public BezigDialoog {
    Q_OBJECT
public:
    frmStambestanden(Session& s, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QTreeWidget* lvwAdministratie = nullptr;
    QLabel* lblAdminNr = nullptr;
    QLabel* lblAdminJaar = nullptr;
    QLabel* lblAdminNaam = nullptr;
    std::array<QRadioButton*, 2> optOverzetten{};
    QCheckBox* chkRekeningschema = nullptr;
    QCheckBox* chkRelaties = nullptr;
    QCheckBox* chkArtikelen = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdClose = nullptr;
    bool OverzettenBezig = false;

    void FillDoelAdministratieList();
    bool bezig() const override { return OverzettenBezig; }

protected:
    void done(int r) override;

private:
    void uitvoeren();
    Session& s_;
    QString bronAdminNr_, bronBoekjaar_;
};

} // namespace tv::settings
