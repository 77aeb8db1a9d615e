// Tresvana: bookkeeping for churches, deacons' boards and associations.
#include "common/Session.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tv::ProductNaam);
    tv::Registry registry;
    tv::Klok klok;
    tv::Session session(registry, tv::ui::qtUiServices(), klok);
    QMainWindow w;
    w.setWindowTitle(tv::ProductNaam);
    w.resize(1024, 768);
    w.show();
    return app.exec();
}
