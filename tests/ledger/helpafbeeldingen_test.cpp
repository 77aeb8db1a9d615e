// The pictures of the screens in the help (help/schermen/*.png) are made from the real windows
// under the offscreen platform by the disabled test below, run by hand when a window changes:
//
//     QT_QPA_PLATFORM=offscreen:size=1280x1024 build/bin/tv_test_ledger --gtest_also_run_disabled_tests
//         --gtest_filter='HelpPictures.*'   (on one line)
//
// It writes into the checkout's help/schermen, kept small (PNG, 8 bits a colour, no more than
// the window); the help's own test checks that every picture is named by a page and that none
// is large.
#include "ledger/LedgerFixture.h"

#include "ledger/frmGrootboek.h"
#include "shell/Opstart.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace tv::test {
namespace {

class HelpPictures : public LedgerTest {};

TEST_F(HelpPictures, DISABLED_MakeThePicturesOfTheScreens)
{
    shell::ZetProgrammaOpstart(); // the font, style and texts of the program's start
    standaardSchema();
    Administratie(s)
        .rekening(QStringLiteral("1000"), QStringLiteral("Bank"), kaart())
        .rekening(QStringLiteral("8100"), QStringLiteral("Giften"), kaart(1, 20, 2))
        .rekening(QStringLiteral("4100"), QStringLiteral("Energie"), kaart(1, 20, 2));
    const QString map = QDir(QStringLiteral(TV_FIXTURES_DIR "/../../help/schermen")).absolutePath();
    ASSERT_TRUE(QDir().mkpath(map));
    ledger::frmGrootboek f(s);
    ASSERT_TRUE(f.Laden());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    const QImage beeld = f.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    ASSERT_TRUE(beeld.save(QDir(map).filePath(QStringLiteral("frmGrootboek.png")), "PNG", 9));
}

} // namespace
} // namespace tv::test
