// "Comprimeren en repareren database": compacts the chosen database files of the open
// administration and year.
#pragma once

#include "common/BezigDialoog.h"

class QListWidget;
class QProgressBar;
class QPushButton;

namespace tv::common { class Session; }

namespace tv::settings {

using common::BezigDialoog;
using common::Session;

class frmCompactDatabase : public BezigDialoog {
    Q_OBJECT
public:
    frmCompactDatabase(Session& s, QWidget* parent = nullptr);

    QListWidget* DbList = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* ProgressBar = nullptr; // the run's progress, shown while it is under way
    bool BezigMetComprimeren = false;

    void CompactDatabaseX();
    bool bezig() const override { return BezigMetComprimeren; }

private:
    Session& s_;
};

} // namespace tv::settings
