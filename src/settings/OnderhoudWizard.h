// The common frame of the backup and restore wizards: the choice page with the target or
// archive and the last-backup record, the progress page, and the two buttons.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Schermklassen.h"
#include "common/Voortgang.h"

#include <array>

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

    int WizardStap = 0;
    bool Bezig = false; // the run or the writability test is under way: no closing
    bool bezig() const override { return Bezig; }

    QLabel* lblStatus() const { return lblStatus_; }
    QLabel* lblStatusDetail() const { return lblStatusDetail_; }
    QLineEdit* UserText() const { return UserText_; }
    QPushButton* cmdBrowse() const { return cmdBrowse_; }
    QPushButton* Verder() const { return Verder_; }
    QPushButton* Cancel() const { return Cancel_; }
    QLabel* lblVolgende1() const { return lblVolgende1_; }
    QLineEdit* txtUser(int i) const { return txtUser_[std::size_t(i)]; }
    QLabel* lblBestandsnaam() const { return lblBestandsnaam_; }
    QProgressBar* ProgressBarOnderdeel() const { return ProgressBarOnderdeel_; }
    QProgressBar* ProgressBarTotaal() const { return ProgressBarTotaal_; }

protected:
    void toonPagina(int i);
    void ShowLaatsteBackup();
    // Progress of the run; lets paint events through now and then.
    bool voortgang(const QString& omschrijving, int pb, int pt);
    virtual void browse() = 0;
    virtual void starten() = 0;

    Session& s_;
    common::Voortgangspomp pomp_;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblStatusDetail_ = nullptr;
    QLineEdit* UserText_ = nullptr;
    QPushButton* cmdBrowse_ = nullptr;
    QPushButton* Verder_ = nullptr;
    QPushButton* Cancel_ = nullptr;
    QLabel* lblVolgende1_ = nullptr;
    std::array<QLineEdit*, 3> txtUser_{};
    QLabel* lblBestandsnaam_ = nullptr;
    QProgressBar* ProgressBarOnderdeel_ = nullptr;
    QProgressBar* ProgressBarTotaal_ = nullptr;

private:
    QStackedWidget* paginas_ = nullptr;
};

} // namespace tv::settings
