// The preview window and the 45-page demo report on PDF and in the preview.
#include "PrintTestSupport.h"

#include "printing/DemoReport.h"
#include "printing/PainterCanvas.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

using namespace tv::common;
using namespace tv::printing;

namespace tv::test {
namespace {

// Starts a command line tool, waits at most 30 seconds and gives back its standard output as text.
// A tool that cannot be started gives an empty string, so the caller's checks on the text fail
// instead of being passed over; what the tool writes to its error output is not in the result.
QString run(const QString& programma, const QStringList& args)
{
    QProcess p;
    p.start(programma, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints the demo through the real Qt catalog and reads the file back with pdfinfo and pdftotext,
// so both tools must be on the search path of the machine that runs the test.
TEST(DemoPdf, FortyFivePagesReachTheFile)
{
    TestAdministratie adm;
    Session& s = adm.session;
    s.AdministratieTekst = QStringLiteral("Diaconie Testdorp");
    s.PrintArcering = true;
    QtPrinterCatalog catalog;
    PrintService& p = printService(s);
    p.setCatalog(catalog);
    p.SelectPrinter(PdfPrinterNaam);
    const QString pdf = adm.root() + QStringLiteral("demo");
    adm.ui.answerFile(pdf); // asked for the file; ".pdf" is added
    DemoReport report(45);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    ASSERT_TRUE(p.laatsteRunGestart);
    // Lets go of the service's last output before the file is looked for and handed to the outside
    // tools.
    p.laatsteUitvoer.reset();
    ASSERT_TRUE(QFileInfo::exists(pdf + QStringLiteral(".pdf")));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf + QStringLiteral(".pdf")});
    // The \b keeps a longer number such as 450 from counting as 45, and \s+ takes the padding that
    // pdfinfo puts after the label.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+45\\b")))) << info.toStdString();
    const QString tekst = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf + QStringLiteral(".pdf"), QStringLiteral("-")});
    EXPECT_TRUE(tekst.contains(QStringLiteral("Administratie : Diaconie Testdorp")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("045")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("15 mrt 2012")));
    // One "Blad:" heading for each of the 45 pages: a page left blank or a heading drawn twice
    // changes the count.
    EXPECT_EQ(tekst.count(QStringLiteral("Blad:")), 45);

    // The PDF page has a printer's quarter-inch margin: the left text starts at least 6 mm in.
    const PageGeometry g = catalog.geometry(PdfPrinterNaam, 1);
    EXPECT_DOUBLE_EQ(g.offsetXInch, 0.25);
    // 720 twips is half an inch, a quarter inch at the left and the same at the right, with 1440
    // twips to the inch.
    EXPECT_EQ(g.papierBreedte - g.breedte, 720);
    // With -bbox pdftotext writes a box for each word, in points; -f 1 and -l 1 keep it to the
    // first page.
    const QString vakken = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                            QStringLiteral("-l"), QStringLiteral("1"), pdf + QStringLiteral(".pdf"),
                                                            QStringLiteral("-")});
    // Starts far beyond any real position. If no xMin is found the value stays 1e9, and the
    // ASSERT_LT below stops the test and shows what pdftotext did write.
    double links = 1e9;
    for (const auto& m : QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"")).globalMatch(vakken))
        links = std::min(links, m.captured(1).toDouble());
    ASSERT_LT(links, 1e9) << vakken.toStdString();
    // 6 mm is 6 / 25.4 * 72 = about 17.0 points. The quarter-inch margin is 18 points, which
    // leaves about one point of play for where a letter begins inside its box.
    EXPECT_GE(links, 6.0 / 25.4 * 72) << links;
}

// Runs the demo report in the preview with the window driven by code instead of by a person. The
// report is a member, so a test can still ask it after the run what was drawn, and can use it
// again for a run on the printer.
class Preview : public PrintTest {
protected:
    // Runs the demo in the preview; `bekijk` drives the window and returns its print status.
    bool voorbeeld(int paginas, const std::function<void(frmPrintPreview&)>& bekijk)
    {
        report.paginas = paginas;
        // The service calls this in place of its own way of showing the window. It refers to
        // `bekijk`, which lives no longer than this call, so a test that previews again must set
        // the hook anew.
        p.toonVoorbeeld = [&](frmPrintPreview& w) {
            w.show();
            bekijk(w);
            // A test may have closed the window itself, by Escape or the print command; then it is
            // not rejected a second time and its status is read as that test left it.
            if (w.isVisible())
                w.reject();
            return w.PrintStatus();
        };
        p.SetupPrinterPage();
        // The last argument asks for a preview. The result is passed on to the test, which can see
        // by it whether the print command was chosen.
        return p.Afdrukken(report, 1, 1, true);
    }
    DemoReport report;
};

TEST_F(Preview, KeepsFortyPagesOfALongerReport)
{
    // The message is announced before the run, because it comes up while the run is going on.
    adm.ui.expectMessage(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden maximaal "
                                        "40 pagina's getoond."));
    int totaal = 0;
    QString panel2;
    // Filled inside the hook and used there: the canvas belongs to the service's output, which is
    // gone once the preview has ended, as the last check shows.
    const PreviewCanvas* canvas = nullptr;
    voorbeeld(45, [&](frmPrintPreview& w) {
        totaal = w.TotaalPaginas();
        panel2 = w.statusPanel(2);
        canvas = dynamic_cast<const PreviewCanvas*>(&p.PrintUitvoer());
        EXPECT_EQ(canvas->paginas().size(), 40u);
        // Button 6 goes to the last page. That is page 40 and not 45, and with nothing after it
        // the button for the next page is off.
        w.toolbarButton(6)->trigger();
        EXPECT_EQ(w.GetoondePagina(), 40);
        EXPECT_FALSE(w.cmdDown()->isEnabled());
    });
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(totaal, 40);
    EXPECT_EQ(panel2, QStringLiteral("Totaal aantal pagina's : 40"));
    EXPECT_FALSE(p.heeftUitvoer());
}

// Shows that the limit of 40 also ends the drawing, where the test before this one looks at the
// pages kept. `getekend` counts what the report drew: 40 of 200 in the preview, then 200 of 200 on
// the printer.
TEST_F(Preview, TheRunStopsWhenThePreviewIsFull)
{
    // A report of 200 pages stops drawing once the preview holds its 40; the printer gets them all.
    adm.ui.expectMessage(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden maximaal "
                                        "40 pagina's getoond."));
    int totaal = 0;
    std::vector<int> voortgang;
    // Gathers the progress values as they come, so that the last one can be checked after the run.
    p.voortgang = [&](int v) { voortgang.push_back(v); };
    voorbeeld(200, [&](frmPrintPreview& w) {
        totaal = w.TotaalPaginas();
        EXPECT_EQ(static_cast<const PreviewCanvas&>(p.PrintUitvoer()).paginas().size(), 40u);
    });
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(totaal, 40);
    EXPECT_EQ(report.getekend, 40);
    ASSERT_FALSE(voortgang.empty());
    EXPECT_EQ(voortgang.back(), 100); // the run ended normally
    EXPECT_FALSE(p.heeftUitvoer());

    // The callback writes to a vector of this test, so it is taken off before the second run.
    p.voortgang = nullptr;
    report.paginas = 200;
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    ASSERT_TRUE(p.laatsteRunVoltooid);
    ASSERT_NE(laatste(), nullptr);
    EXPECT_EQ(report.getekend, 200);
    EXPECT_EQ(laatsteRun().pages(), 200);
    // Page 200 must hold text: the page count alone would also be right with an empty last page.
    EXPECT_FALSE(laatsteRun().texts(200).empty());
    EXPECT_TRUE(adm.ui.allShown());
}

// The edge of the limit: exactly 40 pages fit, so the warning must not come. With 45 pages it
// does.
TEST_F(Preview, FortyPagesNeedNoMessage)
{
    int totaal = 0;
    voorbeeld(40, [&](frmPrintPreview& w) { totaal = w.TotaalPaginas(); });
    EXPECT_EQ(totaal, 40);
    EXPECT_TRUE(adm.ui.shown().empty());
}

TEST_F(Preview, OnePageHasNoPaging)
{
    voorbeeld(1, [&](frmPrintPreview& w) {
        EXPECT_EQ(w.statusPanel(1), QStringLiteral("Pagina: 1"));
        EXPECT_EQ(w.statusPanel(2), QStringLiteral("Totaal aantal pagina's : 1"));
        // The four paging buttons: 3 is first, 4 previous, 5 next and 6 last. With one page there
        // is nowhere to go, so they are off together with cmdUp and cmdDown.
        for (int i : {3, 4, 5, 6})
            EXPECT_FALSE(w.toolbarButton(i)->isEnabled()) << i;
        EXPECT_FALSE(w.cmdUp()->isEnabled());
        EXPECT_FALSE(w.cmdDown()->isEnabled());
        // The shown page is the drawn page: not blank.
        const QImage beeld = w.huidigePagina().toImage();
        ASSERT_FALSE(beeld.isNull());
        bool inkt = false;
        // Looks for one dark pixel, a grey value below 128 on the scale of 0 to 255, in the top
        // quarter of the page, and stops at the first one found.
        for (int y = 0; y < beeld.height() / 4 && !inkt; ++y)
            for (int x = 0; x < beeld.width() && !inkt; ++x)
                inkt = qGray(beeld.pixel(x, y)) < 128;
        EXPECT_TRUE(inkt);
    });
}

// One walk through a report of three pages, in which each step starts from the page and scroll
// position that the step before it left. A step put in or taken out changes what the later checks
// must expect.
TEST_F(Preview, PagesWithKeysButtonsAndWheel)
{
    voorbeeld(3, [&](frmPrintPreview& w) {
        QScrollBar* v = w.vScroll();
        auto toets = [&](Qt::Key k) { QTest::keyClick(&w, k); };
        // Page Up at the top of the first page does nothing.
        toets(Qt::Key_PageUp);
        EXPECT_EQ(w.GetoondePagina(), 1);
        EXPECT_EQ(v->value(), 0);
        toets(Qt::Key_PageDown);
        EXPECT_EQ(v->value(), 25);
        toets(Qt::Key_End);
        EXPECT_EQ(v->value(), 100);
        // The frame moves against the bar: at 0 its top is 1020, at 100 it has gone up by the
        // whole vertical range.
        EXPECT_EQ(w.frameTop(), 1020 - w.VerticaalBereik());
        // Page Down at the bottom shows the next page at the top.
        toets(Qt::Key_PageDown);
        EXPECT_EQ(w.GetoondePagina(), 2);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(w.frameTop(), 1020);
        EXPECT_EQ(w.statusPanel(1), QStringLiteral("Pagina: 2"));
        // Page Up at the top shows the previous page, still at the top.
        toets(Qt::Key_PageUp);
        EXPECT_EQ(w.GetoondePagina(), 1);
        EXPECT_EQ(v->value(), 0);
        // cmdDown goes to the top of the next page; cmdUp keeps the position.
        w.toolbarButton(6)->trigger();
        EXPECT_EQ(w.GetoondePagina(), 3);
        toets(Qt::Key_Down);
        toets(Qt::Key_Down);
        EXPECT_EQ(v->value(), 20);
        toets(Qt::Key_Up);
        EXPECT_EQ(v->value(), 10);
        toets(Qt::Key_End);
        // The bar is put at 100 first, so the check can tell that cmdUp keeps the position: at 0 a
        // jump to the top would look the same.
        QTest::mouseClick(w.cmdUp(), Qt::LeftButton);
        EXPECT_EQ(w.GetoondePagina(), 2);
        EXPECT_EQ(v->value(), 100);
        QTest::mouseClick(w.cmdDown(), Qt::LeftButton);
        EXPECT_EQ(w.GetoondePagina(), 3);
        EXPECT_EQ(v->value(), 0);
        // On the last page Page Down at the bottom does nothing.
        toets(Qt::Key_End);
        toets(Qt::Key_PageDown);
        EXPECT_EQ(w.GetoondePagina(), 3);
        EXPECT_EQ(v->value(), 100);
        toets(Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
        // The wheel towards the person moves the page up, never past the ends.
        auto wiel = [&](int delta) {
            // 120 is one notch of a common mouse wheel; a negative value turns it towards the
            // person. The event goes straight to the scroll bar and is handled before sendEvent
            // returns.
            QWheelEvent e(QPointF(50, 50), w.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w.vScroll(), &e);
        };
        wiel(-120);
        EXPECT_EQ(v->value(), v->singleStep());
        wiel(120);
        // The first notch up brings the bar back to 0, this second one would pass the top and must
        // leave it there.
        wiel(120);
        EXPECT_EQ(v->value(), 0);
        for (int i = 0; i < 10; ++i)
            wiel(-120);
        EXPECT_EQ(v->value(), 100);
        // First and previous from the tool bar.
        w.toolbarButton(3)->trigger();
        EXPECT_EQ(w.GetoondePagina(), 1);
        EXPECT_EQ(v->value(), 0);
        w.toolbarButton(5)->trigger();
        EXPECT_EQ(w.GetoondePagina(), 2);
        w.toolbarButton(4)->trigger();
        EXPECT_EQ(w.GetoondePagina(), 1);
    });
}

// The width of the window and the screen's dots per inch differ between machines, so the test
// works out for itself whether the bar is needed and holds the window to that.
TEST_F(Preview, HorizontalBarOnlyForAPageWiderThanTheWindow)
{
    voorbeeld(1, [&](frmPrintPreview& w) {
        const int breedteTwips = int(w.width() * 1440.0 / w.logicalDpiX());
        // Half the window, less half the page with its 240 extra and the scroll bar, plus 30:
        // below zero means too narrow. With a bar of 255 twips and 96 dots per inch (15 twips a
        // pixel), 839 pixels give 6292.5 - 6073 - 255 + 30 = -5.5 and need the bar; 840 pixels
        // give 2 and do not.
        const bool breder = breedteTwips / 2.0 - (11906 + 240) / 2.0 - s.ScrollbalkBreedte + 30 < 0;
        EXPECT_EQ(w.HorizontaalScrollen(), breder);
        EXPECT_EQ(w.hScroll()->isVisibleTo(&w), breder);
        // The scrolling can be tried only where the bar is there; in a wider window the two checks
        // above are the whole test.
        if (breder) {
            EXPECT_EQ(w.frameLeft(), 1020);
            QTest::keyClick(&w, Qt::Key_End);
            EXPECT_EQ(w.hScroll()->value(), 100);
            QTest::keyClick(&w, Qt::Key_Left);
            EXPECT_EQ(w.hScroll()->value(), 90);
        }
    });
}

TEST_F(Preview, EscapeLeavesWithoutPrintThePrintCommandWithIt)
{
    // The four ways out of the window. The print command gives true; Escape, the close command and
    // button 8 give false.
    EXPECT_FALSE(voorbeeld(2, [&](frmPrintPreview& w) { QTest::keyClick(&w, Qt::Key_Escape); }));
    EXPECT_TRUE(voorbeeld(2, [&](frmPrintPreview& w) { w.findChild<QAction*>(QStringLiteral("ID_Afdrukken"))->trigger(); }));
    EXPECT_FALSE(voorbeeld(2, [&](frmPrintPreview& w) { w.findChild<QAction*>(QStringLiteral("ID_Sluiten"))->trigger(); }));
    EXPECT_FALSE(voorbeeld(2, [&](frmPrintPreview& w) { w.toolbarButton(8)->trigger(); }));
    // Pages are dropped when the window closes.
    voorbeeld(2, [&](frmPrintPreview& w) {
        // The service still holds its output while the hook runs, so the canvas can be asked again
        // after the window has closed and shows that the pages were dropped at that moment.
        auto& c = static_cast<PreviewCanvas&>(p.PrintUitvoer());
        EXPECT_EQ(c.paginas().size(), 2u);
        w.reject();
        EXPECT_TRUE(c.paginas().empty());
    });
}

TEST_F(Preview, PrintFromThePreviewRunsTheReportOnThePrinter)
{
    adm.ui.expectMessage(QStringLiteral("maximaal 40 pagina's"));
    report.paginas = 45;
    // Puts the report's layouts in the session before the dialog is made, since the dialog takes
    // its list from there.
    VulPrintKeuzes(s, report);
    frmPrintManager d(s, report);
    d.show();
    d.lstAfdrukken()->setCurrentRow(0);
    p.toonVoorbeeld = [&](frmPrintPreview& w) {
        EXPECT_EQ(w.statusPanel(2), QStringLiteral("Totaal aantal pagina's : 40"));
        // Button 1 is the print command: it closes the preview with a status of true, and the
        // dialog then runs the report again on the printer.
        w.toolbarButton(1)->trigger();
        return w.PrintStatus();
    };
    QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    // One click gives two runs of the report, first the preview and then the print. The size is
    // checked first because the lines below index both.
    ASSERT_EQ(report.aanroepen.size(), 2u);
    EXPECT_TRUE(report.aanroepen[0].preview);
    EXPECT_FALSE(report.aanroepen[1].preview);
    ASSERT_NE(laatste(), nullptr);
    EXPECT_EQ(laatsteRun().pages(), 45); // the printer gets every page
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace tv::test
