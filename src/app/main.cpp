// Tresvana: bookkeeping for churches, deacons' boards and associations.
#include "app/Formulieren.h"
#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Opstart.h"
#include "shell/Programma.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"

#include <QtWidgets/QApplication>

namespace {

// The main window, loaded while the splash shows: its load opens the database and lets the
// user choose the administration. nullptr when the program ends there.
std::unique_ptr<QWidget> laadHoofdvenster(tv::common::Session& s)
{
    auto w = std::make_unique<tv::shell::frmHoofdmenu>(s);
    if (!w->MDIForm_Load() || w->ProgrammaBeeindigd()) {
        s.Beeindig(0);
        return nullptr;
    }
    w->show();
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tv::common::ProductNaam);
    tv::shell::ZetProgrammaOpstart();
    tv::registry::Registry registry;
    tv::common::Klok klok;
    tv::common::Session session(registry, tv::ui::qtUiServices(), klok);
    tv::app::RegistreerFormulieren(session);
    tv::shell::ProgrammaOpties opties;
    opties.laadHoofdvenster = laadHoofdvenster;
    return tv::shell::RunProgram(session, opties);
}
