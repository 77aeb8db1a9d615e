// One long run of a form (a check over all documents, a list of thousands of rows, a print
// run): the form's busy flag set, its buttons disabled and the wait pointer shown while it
// runs; the window painting meanwhile, with pending events run at most every 50 ms and never
// the person's input, so nothing can be clicked or typed into the half-done run; the
// window's close button and Escape refused. However the run ends, also with a failure, the
// form is as before. A run that the person may stop names its one stop control: only that
// control takes input while the run goes on.
//
//     void frmX::cmdExecute_Click()
//     {
//         if (bezig_)
//             return;
//         common::Run run(this, bezig_, {.uit = {cmdExecute, cmdPrinten}, .balk = ProgressBar});
//         for (...) {
//             ...
//             run(procent);          // the bar, and now and then the pending events
//         }
//     }                              // called through the screen's Handelaar: a failure
//                                    // ends the run and shows the one message
//
// Pending events outside a run (a list that should show before a form opens) go through
// `Bijwerken()`, never through processEvents.
#pragma once

#include "common/Voortgang.h"

#include <QtCore/Qt>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QObject;
class QProgressBar;
class QWidget;

namespace tv::common {

// Runs the pending events now, not the person's input.
void Bijwerken();

// The wait pointer while a short step runs (a login checked, a file written), the normal
// pointer back however the step ends.
class Wachtpointer {
public:
    Wachtpointer();
    ~Wachtpointer();
    Wachtpointer(const Wachtpointer&) = delete;
    Wachtpointer& operator=(const Wachtpointer&) = delete;
};

class Run {
public:
    struct Opties {
        // Disabled during the run, each back to its own state after it.
        std::vector<QWidget*> uit{};
        // Shows the run's percentage.
        QProgressBar* balk = nullptr;
        // The one control that takes the person's input during the run (a stop button), and
        // the one key that does (Escape, asking a fill to stop); the form's handlers read it.
        QWidget* stop = nullptr;
        Qt::Key stopToets = Qt::Key_unknown;
        // Runs each time the pending events have run (for tests: what a person does meanwhile).
        std::function<void()> tussendoor{};
        bool wachtPointer = true;
        // Closing the window and Escape are refused while the run goes on.
        bool sluitenWeigeren = true;
        // What the form puts right when the run ends, however it ends (its progress panel
        // hidden, its list painting again); runs before the buttons and the flag come back.
        std::function<void()> achteraf{};
    };

    Run(QWidget* form, bool& bezig, Opties opties);
    Run(QWidget* form, bool& bezig);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The progress: the bar set to `procent`; the pending events run at the first report and
    // then when the last run is at least PompInterval ago. True when they ran.
    bool operator()(int procent);
    // The pending events at most every PompInterval, without a percentage.
    bool tik();
    // The pending events now.
    void pomp();

private:
    struct Staat;
    std::unique_ptr<Staat> st_;
};

} // namespace tv::common
