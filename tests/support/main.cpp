// The test programs' main: a QApplication on the offscreen platform, Dutch locale, and
// settings in a temporary folder so no test touches the user's own, no font dialog,
// databases that are not forced to the disk, and temporary files in memory where there is room.
#include "platform/ui/Lettertypekeuze.h"
#include "shell/Opstart.h"
#include "support/TijdelijkInGeheugen.h"
#include "support/ZonderSchijfsync.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto tijdelijk = tv::test::TijdelijkInGeheugen();
    QTemporaryDir settings;
    qputenv("TRESVANA_SETTINGS_DIR", settings.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", settings.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.filePath(QStringLiteral("data")).toLocal8Bit());
    tv::test::ZonderSchijfsync();
    QApplication app(argc, argv);
    // The program's own screen font and style, so the screens are measured and placed as the
    // program shows them.
    tv::shell::ZetSchermOpmaak();
    // The fixture and program paths are relative to the build's test folder, wherever the
    // program was started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath() + QStringLiteral("/" TV_TEST_WERKMAP));
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // No font dialog waits for a person: a test answers the choice it expects.
    tv::ui::setLettertypeKiezer([](QWidget*, const QString&) -> std::optional<tv::ui::Lettertype> {
        ADD_FAILURE() << "unexpected font choice";
        return std::nullopt;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
