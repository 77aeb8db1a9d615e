// The common frame of the backup and restore wizards: the choice page with the target or
// archive and the last-backup record, the progress page, and the two buttons.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Voortgang.h"

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace tv::common { class Session; }

namespace tv::settings {

using common::BezigDialoog;
using common::Session;

class OnderhoudWizard : public BezigDialoog {
    Q_OBJECT
public:
    struct Teksten {
        QString caption, uitleg, prompt, volgende, voortgang;
        bool metGebruikersNoot = false;
    };
    OnderhoudWizard(Session& s, const Teksten& t, QWidget* parent);

    QWidget* WizardPanel[2] = {};
    QLabel* lblStatus = nullptr;
    QLabel* lblStatusDetail = nullptr;
    QLineEdit* UserText = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* Verder = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* lblVolgende1 = nullptr;
    std::array<QLineEdit*, 3> txtUser{};
    QLabel* lblBestandsnaam = nullptr;
    QProgressBar* ProgressBarOnderdeel = nullptr;
    QProgressBar* ProgressBarTotaal = nullptr;

    int WizardStap = 0;
    bool Bezig = false; // the run or the writability test is under way: no closing
    bool bezig() const override { return Bezig; }

protected:
    void toonPagina(int i);
    void ShowLaatsteBackup();
    // Progress of the run; lets paint events through now and then.
    bool voortgang(const QString& omschrijving, int pb, int pt);
    virtual void browse() = 0;
    virtual void starten() = 0;

    Session& s_;
    common::Voortgangspomp pomp_;

private:
    QStackedWidget* paginas_ = nullptr;
};

} // namespace tv::settings
