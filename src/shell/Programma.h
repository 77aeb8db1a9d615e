// The road from the program's start to its working main window: one instance only, the
// root folder and paths, the initial database, the login (or at a first start the first-run
// wizard), the splash with the local settings, and the main window.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <memory>

class QWidget;

namespace tv::common { class Session; }

namespace tv::shell {

using common::Session;

class InstantieSlot;

struct ProgrammaOpties {
    // The program's own folder ("InstallDir", the last rule for the root folder);
    // the folder of the executable when empty.
    QString programmaFolder;
    // The user's data folder, in which "Kelva/Tresvana/Data" is looked for; the
    // platform's when empty.
    QString gebruikersData;
    // The lock file of the one-instance rule; beside the user's settings when empty.
    QString instantieSlotPad;
    // Loads the main window while the splash shows (its load opens the database and lets
    // the user choose the administration) and returns it shown; nullptr when the program
    // ends meanwhile (after Session::Beeindig). Without one, a bare main window.
    std::function<std::unique_ptr<QWidget>(Session&)> laadHoofdvenster;
};

class Programma {
public:
    Programma(Session& s, ProgrammaOpties opties);
    ~Programma();
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    // The start-up up to the loaded main window. False when the program ends on the way
    // (second instance, no initial database, login cancelled, wizard abandoned); the
    // session is then ended (Beeindigd) with its exit code.
    bool Start();
    QWidget* hoofdvenster() const { return hoofdvenster_.get(); }

private:
    bool stop(int code);

    Session& s_;
    ProgrammaOpties opties_;
    std::unique_ptr<InstantieSlot> slot_;
    std::unique_ptr<QWidget> hoofdvenster_;
};

// The whole run: Start, then the event loop until the main window closes or the program
// is ended. Returns the exit code.
int RunProgram(Session& s, ProgrammaOpties opties = {});

} // namespace tv::shell
