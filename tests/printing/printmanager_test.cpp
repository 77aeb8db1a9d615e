// The print dialog and the report contract.
#include "PrintTestSupport.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "printing/DemoReport.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::printing;

namespace tv::test {
namespace {

// Entry 0 is passed over and the list ends at the first gap: with entry 2 empty, "Drie" in entry 3
// is not reached and only "Een" remains. With 1 to 11 filled, eleven names come out and the first
// is "1".
TEST(PrintDialogLogic, LayoutListEndsAtTheFirstEmptyEntry)
{
    std::array<QString, 12> k;
    k[0] = QStringLiteral("nooit");
    k[1] = QStringLiteral("Een");
    k[3] = QStringLiteral("Drie");
    EXPECT_EQ(LayoutLijst(k), QStringList{QStringLiteral("Een")});
    for (int n = 1; n <= 11; ++n)
        k[n] = QString::number(n);
    EXPECT_EQ(LayoutLijst(k).size(), 11);
    EXPECT_EQ(LayoutLijst(k).first(), QStringLiteral("1"));
}

// Text after the number is dropped and text without a number counts as 0. Halves go to the even
// neighbour: 1.5 gives 2, and 2.5 gives 2 as well. Only a number too large for the field is
// reported as out of range; 0 and -2 are read as they stand, and refusing them is left to the
// dialog.
TEST(PrintDialogLogic, CopiesAreReadAsTheNumberAtTheStart)
{
    struct Geval {
        const char* tekst;
        int waarde;
        bool binnen;
    };
    for (const Geval g : {Geval{"1", 1, true}, {"0", 0, true}, {"abc", 0, true}, {"", 0, true}, {"0.4", 0, true},
                          {"1.5", 2, true}, {"2.5", 2, true}, {"7 stuks", 7, true}, {"  3", 3, true}, {"-2", -2, true},
                          {"40000", 0, false}}) {
        // Set to true again for every case, so the false at 40000 must come from the call itself.
        bool binnen = true;
        EXPECT_EQ(AantalKopieenVan(QString::fromUtf8(g.tekst), &binnen), g.waarde) << g.tekst;
        EXPECT_EQ(binnen, g.binnen) << g.tekst;
    }
}

// The mark is matched with its capital letter, in round or square brackets and also with text
// after it. 2 is landscape, 1 is what a layout gets without the mark.
TEST(PrintDialogLogic, OnlyLandscapeWrittenSoTurnsThePage)
{
    EXPECT_EQ(OrientatieVanLayout(QStringLiteral("Proefbalans (Landscape)")), 2);
    EXPECT_EQ(OrientatieVanLayout(QStringLiteral("Overzicht [Landscape] extra")), 2);
    EXPECT_EQ(OrientatieVanLayout(QStringLiteral("Proefbalans (landscape)")), 1);
    EXPECT_EQ(OrientatieVanLayout(QStringLiteral("Proefbalans")), 1);
}

// The PDF entry stands last in the list and does not count as a printer, so with no printers at
// all the list still has one name while HeeftPrinters says false.
TEST(PrinterList, ThePdfEntryIsAlwaysThereButIsNoPrinter)
{
    FakeCatalog geen;
    geen.printers.clear();
    EXPECT_EQ(geen.printerNames(), QStringList{PdfPrinterNaam});
    EXPECT_FALSE(HeeftPrinters(geen));
    FakeCatalog twee;
    EXPECT_TRUE(HeeftPrinters(twee));
    EXPECT_EQ(twee.printerNames().last(), PdfPrinterNaam);
    // The real catalog depends on the machine, so the last check compares it with its own list of
    // real printers and holds with or without one.
    QtPrinterCatalog qt;
    EXPECT_EQ(qt.printerNames().last(), PdfPrinterNaam);
    EXPECT_EQ(HeeftPrinters(qt), !qt.realPrinters().isEmpty());
}

// The proposed PDF name: the layout without its orientation mark, the administration, and the
// report's own mark or else the date; what a file name cannot hold becomes "-".
TEST(PdfName, TheLayoutTheAdministrationAndTheNumberOrTheDate)
{
    TestAdministratie adm;
    // A fixed clock, because a report without a mark of its own gets the date in its file name.
    adm.klok.zet(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Session& s = adm.session;
    // A demo report whose own mark can be set per case; left empty, the name falls back on the
    // date.
    struct Genummerd : DemoReport {
        QString kenmerk;
        QString pdfKenmerk(int) const override { return kenmerk; }
    };
    struct Geval {
        const char* layout;
        const char* administratie;
        const char* kenmerk;
        const char* naam;
    };
    // The first case trims the administration and makes its double spaces single. The second has
    // no administration, and that part goes together with its dash. In the last, the slash, the
    // colon and both quotation marks each become one "-" while the spaces stay, so Kerk: "Oost"
    // turns into Kerk- -Oost-.
    const Geval gevallen[] = {
        {"Demo-overzicht (Landscape)", "  Hervormde Gemeente  Testdorp ", "", "Demo-overzicht - Hervormde Gemeente Testdorp - 2024-03-15.pdf"},
        {"Ledenoverzicht [Landscape]", "", "", "Ledenoverzicht - 2024-03-15.pdf"},
        {"Factuur", "Diaconie", "20240057", "Factuur - Diaconie - 20240057.pdf"},
        {"Recap. betalingen/ontvangsten", "Kerk: \"Oost\"", "", "Recap. betalingen-ontvangsten - Kerk- -Oost- - 2024-03-15.pdf"},
    };
    for (const Geval& g : gevallen) {
        Genummerd r;
        // The report gets one layout of its own, and the 1 in the call below picks it: layouts are
        // numbered from 1.
        r.eigenLayouts = {QString::fromUtf8(g.layout)};
        r.kenmerk = QString::fromUtf8(g.kenmerk);
        s.AdministratieTekst = QString::fromUtf8(g.administratie);
        EXPECT_EQ(PdfNaamVoorstel(s, r, 1), QString::fromUtf8(g.naam)) << g.layout;
    }
}

// A PDF run asks for its file with the proposed name in the program's folder; a printer run
// and a preview propose nothing, and the proposal does not outlive its run.
TEST(PdfName, ThePdfDialogProposesIt)
{
    TestAdministratie adm;
    adm.klok.zet(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Session& s = adm.session;
    s.AdministratieTekst = QStringLiteral("Diaconie");
    QtPrinterCatalog qt;
    PrintService& p = printService(s);
    p.setCatalog(qt);
    p.SelectPrinter(PdfPrinterNaam);
    DemoReport r;
    adm.ui.answerFile(QString()); // cancelled: nothing is printed
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    EXPECT_FALSE(p.laatsteRunGestart);
    ASSERT_EQ(adm.ui.askedFiles().size(), 1u);
    EXPECT_EQ(adm.ui.askedFiles()[0].caption, QStringLiteral("Afdrukken naar een PDF-bestand"));
    // The proposal is a full path: the program's folder from the session with the file name in it.
    EXPECT_EQ(adm.ui.askedFiles()[0].dir, QDir(s.RootPad).filePath(QStringLiteral("Demo-overzicht - Diaconie - 2024-03-15.pdf")));
    // A cancelled run has to clear the proposal too, or the next run would find the old name.
    EXPECT_TRUE(qt.pdfVoorstel.isEmpty());
    FakeCatalog nep;
    p.setCatalog(nep);
    p.SelectPrinter(QStringLiteral("Balie"));
    p.Afdrukken(r, 1, 1, false);
    ASSERT_EQ(nep.geopend.size(), 1u);
    // The fake catalog notes the proposal at the moment a printer is opened. That is why the name
    // is found in this record while the catalog's own field, checked next, is empty again after
    // the run.
    EXPECT_EQ(nep.geopend[0].pdfVoorstel, QStringLiteral("Demo-overzicht - Diaconie - 2024-03-15.pdf"));
    EXPECT_TRUE(nep.pdfVoorstel.isEmpty());
}

// Opens the print dialog on a demo report of one page and lets a test choose a layout as a click
// would. The dialogs are shown without blocking, so the test goes on and works the fields and
// buttons itself.
class PrintDialog : public PrintTest {
protected:
    std::unique_ptr<frmPrintManager> open()
    {
        VulPrintKeuzes(s, report);
        // The test makes the dialog directly, so it sets the context itself that ToonAfdrukbeheer
        // otherwise gives; another test checks that printing empties it.
        s.overdracht.DialoogContext = report.reportKey();
        auto d = std::make_unique<frmPrintManager>(s, report);
        d->show();
        return d;
    }
    void kies(frmPrintManager& d, int regel)
    {
        QListWidgetItem* item = d.lstAfdrukken()->item(regel);
        d.lstAfdrukken()->setCurrentItem(item);
        // setCurrentItem does not send itemClicked, which in Qt comes from a mouse click, so it is
        // sent by hand here to give the dialog both signals of a real choice.
        emit d.lstAfdrukken()->itemClicked(item);
    }
    DemoReport report{1};
};

TEST_F(PrintDialog, OpensWithNothingChosenAndButtonsOff)
{
    auto d = open();
    ASSERT_EQ(d->lstAfdrukken()->count(), 2);
    // Each row carries its layout number as data, counted from 1: the second row holds 2. The
    // report gets this number and not the row.
    EXPECT_EQ(d->lstAfdrukken()->item(1)->data(Qt::UserRole).toInt(), 2);
    // No row is chosen yet, so both buttons must stay off; otherwise a click would have no layout
    // to run.
    EXPECT_EQ(d->lstAfdrukken()->currentRow(), -1);
    EXPECT_FALSE(d->cmdPrint()->isEnabled());
    EXPECT_FALSE(d->cmdPrintVoorbeeld()->isEnabled());
    EXPECT_EQ(d->userCombo()->count(), 3); // two printers and the PDF entry
    EXPECT_EQ(d->userCombo()->currentText(), QStringLiteral("Balie"));
    kies(*d, 0);
    EXPECT_TRUE(d->cmdPrint()->isEnabled());
    EXPECT_TRUE(d->cmdPrintVoorbeeld()->isEnabled());
}

// Follows one click on Print all the way: layout, copies and orientation to the report, the same
// to the printer, the printer's name to the registry, and the dialog closed with its context
// emptied.
TEST_F(PrintDialog, PrintsTheCopiesAskedForAndStoresThePrinter)
{
    auto d = open();
    kies(*d, 1);
    d->userCombo()->setCurrentIndex(1);
    d->userText(0)->setText(QStringLiteral("3"));
    QTest::mouseClick(d->cmdPrint(), Qt::LeftButton);
    // Three copies are still one run of the report and one opening of the printer. The number is
    // passed on, and the pages are not drawn three times.
    ASSERT_EQ(report.aanroepen.size(), 1u);
    EXPECT_EQ(report.aanroepen[0].iMethod, 2);
    EXPECT_EQ(report.aanroepen[0].numCopies, 3);
    EXPECT_FALSE(report.aanroepen[0].preview);
    EXPECT_EQ(report.aanroepen[0].orientatie, 2); // "(Landscape)"
    ASSERT_EQ(catalog.geopend.size(), 1u);
    EXPECT_EQ(catalog.geopend[0].naam, QStringLiteral("Kantoor"));
    EXPECT_EQ(catalog.geopend[0].kopieen, 3); // the printer gets the copies
    EXPECT_EQ(catalog.geopend[0].orientatie, 2);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter")),
              QStringLiteral("Kantoor"));
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
    ASSERT_NE(laatste(), nullptr);
    EXPECT_NE(laatsteRun().find(QStringLiteral("Demo-overzicht")), nullptr);
}

// The two buttons each have their own text for the same refusal, so every input goes through both.
// The texts say 0 whatever was typed, also for -2.
TEST_F(PrintDialog, RefusesCopiesBelowOneWithTheButtonsOwnWarning)
{
    auto d = open();
    kies(*d, 0);
    for (const char* tekst : {"0", "abc", "", "0.4", "-2"}) {
        d->userText(0)->setText(QString::fromUtf8(tekst));
        // The expected message is set before the click, because the click shows it before it
        // returns.
        adm.ui.expectMessage(QStringLiteral("U kunt geen 0 afdrukken maken."));
        QTest::mouseClick(d->cmdPrint(), Qt::LeftButton);
        adm.ui.expectMessage(QStringLiteral("Het is niet mogelijk om 0 afdrukken te maken."));
        QTest::mouseClick(d->cmdPrintVoorbeeld(), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << tekst;
    }
    EXPECT_TRUE(adm.ui.allShown());
    // None of the ten refused clicks may have reached the report.
    EXPECT_TRUE(report.aanroepen.empty());
    // A number too large for the field reaches the error branch; the dialog stays.
    d->userText(0)->setText(QStringLiteral("40000"));
    adm.ui.expectMessage(QStringLiteral("Een onbekende fout is opgetreden !"));
    QTest::mouseClick(d->cmdPrint(), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    // After the error the dialog must no longer count as busy, or it would refuse the next print
    // and could not be closed. The click with 2.5 below shows that it prints again.
    EXPECT_FALSE(d->bezig());
    // 2.5 copies are 2.
    d->userText(0)->setText(QStringLiteral("2.5"));
    QTest::mouseClick(d->cmdPrint(), Qt::LeftButton);
    ASSERT_EQ(report.aanroepen.size(), 1u);
    EXPECT_EQ(report.aanroepen[0].numCopies, 2);
    EXPECT_EQ(report.aanroepen[0].orientatie, 1);
}

TEST_F(PrintDialog, PreselectsTheSavedPrinterAndRestoresTheCurrentOne)
{
    // The saved name has to be in the registry before the dialog opens, since the dialog makes its
    // choice while opening.
    s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter"),
                                QStringLiteral("Kantoor"));
    {
        // The block ends the first dialog's life before the current printer is checked and the
        // second dialog is opened.
        auto d = open();
        EXPECT_EQ(d->userCombo()->currentText(), QStringLiteral("Kantoor"));
        kies(*d, 0);
        QTest::mouseClick(d->cmdPrint(), Qt::LeftButton);
        EXPECT_EQ(catalog.laatstGeopend().naam, QStringLiteral("Kantoor"));
    }
    // The printer current before the dialog is current again.
    EXPECT_EQ(p.huidigePrinter(), QStringLiteral("Balie"));
    // A saved printer that is gone: the current printer is chosen, and stored on closing.
    s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter"),
                                QStringLiteral("Weg"));
    auto d = open();
    EXPECT_EQ(d->userCombo()->currentText(), QStringLiteral("Balie"));
    // Cancelling stores the chosen printer as well: "Weg" in the registry is replaced by "Balie"
    // though nothing was printed.
    QTest::mouseClick(d->cmdAnnuleren(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter")),
              QStringLiteral("Balie"));
}

TEST_F(PrintDialog, PreviewThenCloseKeepsTheDialogPreviewThenPrintRunsAgain)
{
    auto d = open();
    kies(*d, 0);
    // Stands for a person who closes the preview without printing. The status is then false, so
    // the report has run once and the dialog stays open with its choice kept.
    p.toonVoorbeeld = [](frmPrintPreview& w) {
        w.reject();
        return w.PrintStatus();
    };
    QTest::mouseClick(d->cmdPrintVoorbeeld(), Qt::LeftButton);
    ASSERT_EQ(report.aanroepen.size(), 1u);
    EXPECT_TRUE(report.aanroepen[0].preview);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->lstAfdrukken()->currentRow(), 0);
    EXPECT_FALSE(p.heeftUitvoer()); // the preview is gone

    p.toonVoorbeeld = [](frmPrintPreview& w) {
        w.toolbarButton(1)->trigger();
        return w.PrintStatus();
    };
    QTest::mouseClick(d->cmdPrintVoorbeeld(), Qt::LeftButton);
    // The count goes on from the first part: one preview that was closed, then a second preview
    // and the print that follows it. The print uses the same layout as the preview, number 1.
    ASSERT_EQ(report.aanroepen.size(), 3u);
    EXPECT_TRUE(report.aanroepen[1].preview);
    EXPECT_FALSE(report.aanroepen[2].preview);
    EXPECT_EQ(report.aanroepen[2].iMethod, 1);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(PrintDialog, CannotBeClosedOrRestartedWhileARunIsBusy)
{
    auto d = open();
    kies(*d, 0);
    // A report that, in the middle of its own run, tries to cancel, close and restart the dialog
    // that started it, and only then prints. The clicks are handled at once, so they meet the
    // dialog while it is busy.
    struct Bezig : DemoReport {
        frmPrintManager* d = nullptr;
        bool zichtbaar = false;
        void Afdrukken(PrintService& p, int iMethod, int n, bool v) override
        {
            d->cmdAnnuleren()->click();
            d->close();
            d->cmdPrint()->click(); // ignored: a run is busy
            // Noted during the run, because afterwards the dialog closes by itself and nothing
            // could be told from it any more.
            zichtbaar = d->isVisible();
            DemoReport::Afdrukken(p, iMethod, n, v);
        }
    };
    Bezig bezig;
    // The fixture has filled the choices for its own report; they are filled again for this one
    // before its dialog is made.
    VulPrintKeuzes(s, bezig);
    frmPrintManager dialoog(s, bezig);
    // Must be set before Print is clicked, since the run uses this pointer at once.
    bezig.d = &dialoog;
    dialoog.show();
    QListWidgetItem* item = dialoog.lstAfdrukken()->item(0);
    dialoog.lstAfdrukken()->setCurrentItem(item);
    dialoog.cmdPrint()->click();
    EXPECT_TRUE(bezig.zichtbaar);
    // One entry, so the click on Print during the run started no second one.
    EXPECT_EQ(bezig.aanroepen.size(), 1u);
    EXPECT_FALSE(dialoog.isVisible());
}

TEST_F(PrintDialog, ProgressReachesTheBar)
{
    auto d = open();
    // A QProgressBar given a value above its maximum keeps the value it had, so the 100 shows that
    // 150 was cut down before it reached the bar. The 40 after it shows that the bar also goes
    // back.
    p.UpdatePercentage(150);
    EXPECT_EQ(d->progressBar()->value(), 100);
    p.UpdatePercentage(40);
    EXPECT_EQ(d->progressBar()->value(), 40);
}

// ---- what the report contract allows

class ReportContract : public PrintTest {};

TEST_F(ReportContract, APreCheckCanTakeThePlaceOfTheDialog)
{
    DemoReport report;
    int getoond = 0;
    // Counts the times the dialog would be shown, in place of showing it.
    p.toonAfdrukbeheer = [&](frmPrintManager&) { ++getoond; };
    // The check gives its own message and returns false, which stops the dialog: it is not shown
    // and no context is left behind. Without a check the same call shows it.
    report.controle = [](Session& s, QWidget* parent) {
        s.MsgBox(QStringLiteral("Er zijn geen gegevens gevonden om af te drukken..."), ui::vbInformation, {}, parent);
        return false;
    };
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden om af te drukken..."));
    ToonAfdrukbeheer(s, report);
    EXPECT_EQ(getoond, 0);
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
    report.controle = nullptr;
    ToonAfdrukbeheer(s, report);
    EXPECT_EQ(getoond, 1);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(ReportContract, AReportBuildsItsOwnLayoutList)
{
    DemoReport report;
    // An entry left by another report, which has to disappear when this report fills the list.
    s.venster.PrintKeuzes[5] = QStringLiteral("van een vorig rapport");
    report.eigenLayouts.clear();
    for (int n = 1; n <= 13; ++n)
        report.eigenLayouts << QStringLiteral("Layout %1").arg(n);
    QStringList getoond;
    QString context;
    // The dialog's context and rows are read inside the hook, while the dialog is there; the
    // checks follow after the call.
    p.toonAfdrukbeheer = [&](frmPrintManager& d) {
        context = s.overdracht.DialoogContext;
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            getoond << d.lstAfdrukken()->item(i)->text();
    };
    ToonAfdrukbeheer(s, report);
    EXPECT_EQ(context, QStringLiteral("demo"));
    ASSERT_EQ(getoond.size(), 11); // at most 11
    EXPECT_EQ(getoond[4], QStringLiteral("Layout 5"));
    // Fewer layouts than before: the old entries are gone.
    report.eigenLayouts = QStringList{QStringLiteral("Alleen deze")};
    getoond.clear();
    ToonAfdrukbeheer(s, report);
    // With one layout the list has one row. Entry 5, filled by the thirteen layouts before, must
    // be emptied too, or it could turn up again under a later report.
    EXPECT_EQ(getoond, QStringList{QStringLiteral("Alleen deze")});
    EXPECT_TRUE(s.venster.PrintKeuzes[5].isEmpty());
}

// A layout run without the dialog (an invoice) shows its preview first; the preview's print
// command prints it, closing the preview prints nothing.
TEST_F(ReportContract, ALayoutWithoutTheDialogIsPreviewedThenPrinted)
{
    DemoReport report;
    p.toonAfdrukbeheer = [](frmPrintManager&) { ADD_FAILURE() << "no dialog expected"; };
    int voorbeelden = 0;
    // Counts the preview and answers true, as if the print command had been chosen; further down
    // the same hook answers false for a preview that was closed.
    p.toonVoorbeeld = [&](frmPrintPreview&) { return ++voorbeelden, true; };
    ASSERT_TRUE(AfdrukkenOpPrinter(s, report, 2));
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_EQ(report.aanroepen.size(), 2u);
    EXPECT_TRUE(report.aanroepen[0].preview);
    EXPECT_FALSE(report.aanroepen[1].preview);
    EXPECT_EQ(report.aanroepen[1].orientatie, 2);
    // The preview opens no printer, so there are two runs of the report and one opening.
    EXPECT_EQ(catalog.geopend.size(), 1u);
    ASSERT_NE(laatste(), nullptr);
    EXPECT_TRUE(laatsteRun().ended());

    p.toonVoorbeeld = [&](frmPrintPreview&) { return ++voorbeelden, false; };
    EXPECT_FALSE(AfdrukkenOpPrinter(s, report, 2));
    EXPECT_EQ(voorbeelden, 2);
    // One more run than before, the preview, and no print after it.
    EXPECT_EQ(report.aanroepen.size(), 3u);
    EXPECT_EQ(catalog.geopend.size(), 1u) << "a preview closed prints nothing";
}

TEST_F(ReportContract, AReportCanTurnThePageItself)
{
    // Sets the orientation in the session before the demo's own run begins, which then notes it
    // with the call.
    struct Telebank : DemoReport {
        void Afdrukken(PrintService& p, int iMethod, int n, bool v) override
        {
            p.s.PrintOrientatie = 2;
            DemoReport::Afdrukken(p, iMethod, n, v);
        }
    } report;
    // Starts upright, so the 2 found afterwards can only come from the report.
    s.PrintOrientatie = 1;
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    EXPECT_EQ(report.aanroepen[0].orientatie, 2);
}

} // namespace
} // namespace tv::test
