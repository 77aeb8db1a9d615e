// "Stambestanden overzetten naar nieuwe administratie": the master data of the open
// administration into another administration or year.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Schermklassen.h"

#include <array>

namespace tv::settings {

using common::BezigDialoog;
using common::Session;

// A modal-style front with its widgets held as raw pointers that start out null; the accessors
// hand out those same pointers, so a caller can change a widget but cannot replace the member.
class frmStambestanden : public BezigDialoog {
    Q_OBJECT
public:
    frmStambestanden(Session& s, QWidget* parent = nullptr);

    QLabel* Label2() const { return Label2_; }
    QTableView* lvwAdministratie() const { return lvwAdministratie_; }
    QLabel* lblAdminNr() const { return lblAdminNr_; }
    QLabel* lblAdminJaar() const { return lblAdminJaar_; }
    QLabel* lblAdminNaam() const { return lblAdminNaam_; }
    // Takes an int and casts it to std::size_t without a check: 0 and 1 are the valid values, and
    // -1 would become a huge index outside the array.
    QRadioButton* optOverzetten(int i) const { return optOverzetten_[std::size_t(i)]; }
    QCheckBox* chkRekeningschema() const { return chkRekeningschema_; }
    QCheckBox* chkRelaties() const { return chkRelaties_; }
    QCheckBox* chkArtikelen() const { return chkArtikelen_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdClose() const { return cmdClose_; }

    void FillDoelAdministratieList();
    // Answers BezigDialoog's virtual from a plain flag, which starts false, so a dialog that is
    // not copying reports itself as idle.
    bool bezig() const override { return overzettenBezig_; }

protected:
    void done(int r) override;

private:
    void uitvoeren();
    Session& s_;
    // The source's number and year are kept as texts of their own, apart from the session
    // reference.
    QString bronAdminNr_, bronBoekjaar_;
    QLabel* Label2_ = nullptr;
    common::RapportLijstModel* doelen_ = nullptr;
    QTableView* lvwAdministratie_ = nullptr;
    QLabel* lblAdminNr_ = nullptr;
    QLabel* lblAdminJaar_ = nullptr;
    QLabel* lblAdminNaam_ = nullptr;
    std::array<QRadioButton*, 2> optOverzetten_{};
    QCheckBox* chkRekeningschema_ = nullptr;
    QCheckBox* chkRelaties_ = nullptr;
    QCheckBox* chkArtikelen_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    bool overzettenBezig_ = false;
};

} // namespace tv::settings
