// Tresvana: bookkeeping for churches, deacons' boards and associations.
#include "common/Session.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

namespace {

// The main window, loaded while the splash shows. Its load opens the database, lets the
// user choose the administration and returns it shown (nullptr when the program ends).
std::unique_ptr<QWidget> laadHoofdvenster(tv::Session&)
{
    auto w = std::make_unique<QMainWindow>();
    w->setObjectName(QStringLiteral("frmHoofdmenu"));
    w->setWindowTitle(tv::ProductNaam + QStringLiteral(" 2012"));
    w->statusBar();
    w->resize(1024, 768);
    w->show();
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tv::ProductNaam);
    tv::Registry registry;
    tv::Klok klok;
    tv::Session session(registry, tv::ui::qtUiServices(), klok);
    tv::ProgrammaOpties opties;
    opties.laadHoofdvenster = laadHoofdvenster;
    return tv::RunProgram(session, opties);
}
