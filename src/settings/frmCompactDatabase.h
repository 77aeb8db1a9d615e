// "Comprimeren en repareren database": compacts the chosen database files of the open
// administration and year.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Schermklassen.h"
#include "settings/Onderhoud.h"

namespace tv::settings {

using common::BezigDialoog;
using common::Session;

class frmCompactDatabase : public BezigDialoog {
    Q_OBJECT
public:
    frmCompactDatabase(Session& s, QWidget* parent = nullptr);

    bool BezigMetComprimeren = false;

    void CompactDatabaseX();
    // Called at the run's steps (a test holds the run up there).
    FoutHaak stapHaak;
    bool bezig() const override { return BezigMetComprimeren; }

    QListWidget* DbList() const { return DbList_; }
    QPushButton* cmdExecute() const { return cmdExecute_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QProgressBar* ProgressBar() const { return ProgressBar_; }
    QLabel* lblStatus() const { return lblStatus_; }

private:
    Session& s_;
    QListWidget* DbList_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QProgressBar* ProgressBar_ = nullptr; // the run's progress, shown while it is under way
    QLabel* lblStatus_ = nullptr;         // what the run does when the bar cannot say how far it is
};

} // namespace tv::settings
