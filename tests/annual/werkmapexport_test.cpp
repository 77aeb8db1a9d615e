// The export into the PKN workbook: the panel and its buttons on both report windows, the
// choice of the workbook, the checks before the run, the steps in their order with the
// general-information sheet filled, the save beside the chosen file and every message; the
// other sheets' fillers are recording ones. The damaged packages go through the run itself.
#include "annual/JaarrapportFixture.h"

#include "annual/PknSjabloon.h"
#include "annual/Werkmapexport.h"
#include "annual/Werkmapkaart.h"
#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "platform/workbook/XlsxSjabloon.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"
#include "support/OoxmlLezer.h"
#include "support/OpnameExcel.h"
#include "support/Vensterkeuring.h"
#include "support/XlsxBouwer.h"
#include "support/Gevonden.h"
#include "support/Weigerbestanden.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tv::test {
namespace {

using annual::Exportstap;
using annual::JaarrapportVenster;
using common::CrLf;

// Digest of the whole file's bytes, so two calls around a run show whether the chosen workbook was
// touched at all, not merely whether it still opens.
QByteArray Hash(const QString& pad) { return QCryptographicHash::hash(leesBestand(pad), QCryptographicHash::Sha256); }

// The kind's steps with a recording filler wherever the sheet's own is not there yet (it only
// shows its tick), every step noted in `volgorde` by its sheet as it starts.
std::vector<Exportstap> Opnamestappen(Soort soort, std::vector<int>& volgorde, std::function<void()> tijdens = {})
{
    // A fresh list for each call: the loop below replaces the fillers in this copy only. Sheet,
    // tick and order stay as the program gives them, so a change of order there shows up in the
    // tests.
    std::vector<Exportstap> s = annual::Exportstappen(soort);
    for (Exportstap& stap : s) {
        // Taken out before `stap.vul` is overwritten, since the wrapper has to call it later.
        // `volgorde` is captured by reference and must outlive the steps, while the other captures
        // are copies because `stap` itself is gone once the list is returned.
        annual::Bladvuller eigen = stap.vul;
        stap.vul = [&volgorde, eigen, tijdens, blad = stap.blad, vinkje = stap.vinkje](annual::Bladvulling& v) {
            // Noted before the filler runs, so a sheet whose filler throws halfway is still in the
            // list. A refused write on the first sheet therefore leaves exactly {2}.
            volgorde.push_back(blad);
            // Lets a test act in the middle of the run, between the start of a step and its
            // filling.
            if (tijdens)
                tijdens();
            // A filler of the program's own has to show its tick itself. Only a step without one
            // gets the tick from here, so a real filler that stops early leaves its tick hidden.
            if (eigen)
                eigen(v);
            else
                v.ToonVinkje(vinkje);
        };
    }
    return s;
}

std::vector<int> Stappenvolgorde(Soort soort)
{
    // Not a plain count: 0 comes between 15 and 17, and 16 is absent. That makes 17 steps, which
    // match ticks 2 to 18; the church's extra step for sheet 23 brings tick 19.
    std::vector<int> v = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 17, 18};
    if (soort == Soort::Gemeente)
        v.push_back(23);
    return v;
}

// Each test runs once for the church and once for the deacons. The chosen workbook lives in the
// temporary folder `dir` and the filled one in the administration's year folder, so the two places
// can be checked apart.
class WorkbookExport : public AnnualReportWindowTest, public ::testing::WithParamInterface<Soort> {
protected:
    // One cost account with a debit of 250, put in before a window opens, so the import in `klaar`
    // has a figure to read.
    WorkbookExport() { rekening("4011", "40.11", {}, {}, euro(250), {}); }

    QString p(const QString& naam) const { return dir.filePath(naam); }
    // The filled workbook's place: the administration's year folder.
    QString u(const QString& naam) const { return QDir(s.DataPad).filePath(naam); }
    Soort soort() const { return GetParam(); }
    bool gemeente() const { return soort() == Soort::Gemeente; }

    // The window after its import, with the recording fillers and the given application.
    std::unique_ptr<JaarrapportVenster> klaar(std::function<std::unique_ptr<workbook::ExcelApp>()> app = {})
    {
        // The order matters to callers: `tijdens` is copied into the steps here, so a test must
        // set it before calling this. The steps also write into the fixture's `volgorde`, which is
        // not cleared here; a test that opens several windows clears it itself when it compares
        // the list.
        auto f = open(soort());
        importeer(*f);
        f->zetExport(Opnamestappen(soort(), volgorde, tijdens), std::move(app));
        return f;
    }
    // The program's own template as "jaar.xlsx".
    QString sjabloon()
    {
        // Written anew on each call under the same name, so a test may ask for it again halfway
        // and get a valid workbook.
        const QString pad = p("jaar.xlsx");
        EXPECT_TRUE(annual::SchrijfPknSjabloon(soort(), pad));
        return pad;
    }
    // Opens the panel and picks the file, expecting the message.
    void exporteer(JaarrapportVenster& f, const QString& bestand, const QString& melding, int knop = 0)
    {
        // The answer and the message are queued before the click on browse, because that click
        // runs the dialog, the checks and the whole export before it returns. An empty `melding`
        // means that no message is expected.
        klik(f.cmdExport(knop));
        ASSERT_TRUE(f.PictExport()->isVisible());
        t.ui.answerFile(bestand);
        if (!melding.isEmpty())
            t.ui.expectMessage(melding);
        klik(f.cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
    }
    void geenVinkjes(JaarrapportVenster& f, int vanaf = 2)
    {
        // Tick 19 is looked at for the deacons too, where it must stay hidden even after a
        // successful run.
        for (int i = vanaf; i <= 19; ++i)
            EXPECT_FALSE(f.PictVink(i)->isVisible()) << i;
    }

    QTemporaryDir dir;
    std::vector<int> volgorde;
    // Empty unless a test sets it; see the copy made in `klaar`.
    std::function<void()> tijdens;
};

TEST_P(WorkbookExport, TheFirstExportButtonTogglesThePanelAndFixesTheMode)
{
    for (int knop : {0, 1}) {
        // A new window for each button, because the first press fixes the mode for as long as the
        // window lives: the other button stays off even after the panel is closed again.
        auto f = klaar();
        klik(f->cmdExport(knop));
        ASSERT_TRUE(f->PictExport()->isVisible());
        EXPECT_TRUE(f->PictDetail()->isVisible());
        EXPECT_FALSE(f->lvwMenu()->isEnabled());
        EXPECT_FALSE(f->cmdExport(1 - knop)->isEnabled());
        EXPECT_FALSE(f->lblExport()->isVisible());
        // The first button exports totals on both windows. The second gives the detail mode on the
        // church's window only; on the deacons' window it exports totals as well.
        EXPECT_EQ(f->ExportTotaal(), knop == 0 || !gemeente());
        QStringList koppen;
        for (const annual::Werkmapblad& b : annual::Werkmapbladen())
            koppen << f->lblSheet(b.lblSheet)->text();
        // Both windows carry all 18 captions, although the deacons' run has only 17 steps.
        EXPECT_EQ(koppen.size(), 18);
        EXPECT_EQ(koppen.front(), QStringLiteral("Algemene info rekening"));
        EXPECT_EQ(koppen.back(), QStringLiteral("Begraafplaats"));
        geenVinkjes(*f);
        const QRect r = f->PictExport()->geometry();
        EXPECT_EQ(r.topLeft(), gemeente() ? QPoint(188, 124) : QPoint(184, 116));
        EXPECT_EQ(r.size(), QSize(805, 457));
        // `KeurVenster` hands back a list of faults in the layout; each becomes a failure of its
        // own, so one run shows them all.
        for (const QString& fout : KeurVenster(f.get()))
            ADD_FAILURE() << fout.toStdString();
        // The second press closes the panel and gives the menu back, but does not release the
        // mode.
        klik(f->cmdExport(knop));
        EXPECT_FALSE(f->PictExport()->isVisible());
        EXPECT_TRUE(f->lvwMenu()->isEnabled());
        EXPECT_FALSE(f->cmdExport(1 - knop)->isEnabled());
    }
}

TEST_P(WorkbookExport, ACancelledChoiceShowsNothingAndLeavesTheExportOff)
{
    OpnameExcel excel;
    auto f = klaar(OpnameMaker(excel));
    // An empty file name is the answer of a cancelled dialog, and no message may follow it.
    exporteer(*f, QString(), QString());
    EXPECT_TRUE(t.ui.shown().size() == 1); // the import's message only
    for (QPushButton* b : {f->cmdBrowse(), f->cmdExport(0), f->cmdExport(1)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->lblExport()->isVisible());
    // Neither a workbook opened nor a step started: the cancel ends the export before the
    // application is needed.
    EXPECT_TRUE(excel.geopend.isEmpty());
    EXPECT_TRUE(volgorde.empty());
}

// A workbook above the limit, a named pipe and a folder are refused as files the export does not
// read, naming them, not as a failed export: no sheet is filled and nothing is written.
TEST_P(WorkbookExport, AWorkbookTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    // The start of a real template is handed over for building the refused files, so that their
    // content is no reason to refuse them.
    const QByteArray begin = leesBestand(sjabloon());
    const QString map = dir.path() + u'/';
    int knop = 0; // the export button pressed first, each in turn
    for (const Weigerbestand& b : Weigerbestanden(map, workbook::XlsxGrenzen{}.bestand, QStringLiteral(".xlsx"), begin)) {
        SCOPED_TRACE(b.pad.toStdString());
        auto f = klaar();
        // The year folder is compared, not the temporary one: that one holds the refused files
        // themselves, and reading a named pipe there would open it.
        const auto voor = mapInhoud(s.DataPad);
        exporteer(*f, b.pad, WeigerTekst(b), knop);
        ExpectWeigering(t.ui, b, s.MeldingTitel);
        EXPECT_TRUE(volgorde.empty());
        geenVinkjes(*f);
        EXPECT_FALSE(f->lblExport()->isVisible());
        EXPECT_FALSE(f->werkruimte().VerwerkingBezig);
        EXPECT_EQ(mapInhoud(s.DataPad), voor);
        // Nothing was touched: the window is as it was before the choice, the mode of the
        // export button pressed first kept, and another file can be chosen and exported.
        EXPECT_TRUE(f->cmdBrowse()->isEnabled());
        EXPECT_TRUE(f->cmdPrinten()->isEnabled());
        EXPECT_TRUE(f->cmdExport(knop)->isEnabled());
        EXPECT_FALSE(f->cmdExport(1 - knop)->isEnabled());
        EXPECT_TRUE(f->PictExport()->isVisible());
        // Turned only after the checks above, which need the button that was pressed. The next
        // file gets a new window and starts with the other button.
        knop = 1 - knop;
        // The same window goes on from here, without pressing an export button again: the panel is
        // still open and only browse is clicked.
        t.ui.answerFile(sjabloon());
        t.ui.expectMessage(annual::GeslaagdTekst(u(QStringLiteral("jaar-A.xlsx"))));
        klik(f->cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(volgorde, Stappenvolgorde(soort()));
        // Without this the next file's valid export would meet an existing jaar-A.xlsx and ask
        // whether to replace it.
        QFile::remove(u(QStringLiteral("jaar-A.xlsx")));
        volgorde.clear();
    }
}

TEST_P(WorkbookExport, AChosenWorkbookIsFilledInTheStepsOrderAndSavedInTheYearFolder)
{
    const QString jaar = sjabloon();
    const QByteArray voor = Hash(jaar);
    auto f = klaar();
    const QString nieuw = u(QStringLiteral("jaar-A.xlsx"));
    exporteer(*f, jaar, annual::GeslaagdTekst(nieuw));
    // Spelled out in full although `exporteer` already matched the message: that match uses the
    // program's own function, so only this line catches a change in its wording.
    EXPECT_EQ(t.ui.lastShown().text, QStringLiteral("De gegevens zijn met succes opgeslagen.") + CrLf + "Bestandsnaam: " + nieuw);
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbOKOnly);
    // The dialog opens on the program's own templates and offers the workbooks it can fill.
    ASSERT_FALSE(t.ui.askedFiles().empty());
    EXPECT_EQ(t.ui.lastAskedFile().dir, QDir(t.root()).filePath(QStringLiteral("Data/PKN")));
    EXPECT_EQ(t.ui.lastAskedFile().filter, QStringLiteral("Excel-werkmap (*.xlsx *.xlsm *.xls)"));
    // The year folder is the administration's; nothing lands beside the chosen workbook.
    EXPECT_EQ(QDir(s.DataPad).absolutePath(), QDir(t.yearDir()).absolutePath());
    EXPECT_FALSE(QFile::exists(p("jaar-A.xlsx")));
    // The run is over: the panel no longer says the workbook is being filled.
    EXPECT_FALSE(f->lblExport()->isVisible());
    EXPECT_EQ(f->Usertext(170)->text(), jaar);
    EXPECT_EQ(volgorde, Stappenvolgorde(soort()));
    // Ticks 2 to 18 are the 17 steps both kinds share; 19 belongs to the church's extra sheet.
    for (int i = 2; i <= 18; ++i)
        EXPECT_TRUE(f->PictVink(i)->isVisible()) << i;
    EXPECT_EQ(f->PictVink(19)->isVisible(), gemeente());
    EXPECT_TRUE(f->lvwMenu()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    // A successful run gives the menu and the print button back, but leaves browse and both export
    // buttons off.
    for (QPushButton* b : {f->cmdBrowse(), f->cmdExport(0), f->cmdExport(1)})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(f->werkruimte().VerwerkingBezig);
    EXPECT_EQ(Hash(jaar), voor);

    // Read back from the saved file, so this covers the writing as well as the filler. The year
    // ends up as a number cell while "n/a" in D144 stays text.
    const OoxmlWerkmap uit(nieuw);
    const OoxmlBlad& b = uit.blad(2);
    EXPECT_EQ(b.aanwezigeCel("C14").waarde, QStringLiteral("Protestantse Gemeente"));
    EXPECT_EQ(b.aanwezigeCel("C22").waarde, QStringLiteral("Ede"));
    EXPECT_TRUE(b.aanwezigeCel("D25").isGetal());
    EXPECT_EQ(b.aanwezigeCel("D25").waarde, QStringLiteral("2012"));
    EXPECT_TRUE(b.aanwezigeCel("D144").isTekst());
    EXPECT_EQ(b.aanwezigeCel("D144").waarde, QStringLiteral("n/a"));
    EXPECT_EQ(b.aanwezigeCel("D145").waarde, QStringLiteral("12"));
    // No cell at all, which is more than an empty one: the filler passes over D156.
    EXPECT_FALSE(b.cel("D156"));
    EXPECT_EQ(uit.bladen.size(), std::size_t(annual::AantalBladen(soort())));
}

TEST_P(WorkbookExport, TheGeneralInformationTakesTheAmountTextAndTheSameCellsOnBothForms)
{
    // Changed before the window opens, so the import sees it. The points in the number 12.345 must
    // go, and a name that is NULL must give an empty text in C14.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET RegNrGemeente = '12.345', Naam = NULL"));
    OpnameExcel excel;
    auto f = klaar(OpnameMaker(excel));
    // Fields typed on the general page: the federation's name loses its points, an empty
    // field empties its cell, fields 8 and 15 never reach the sheet.
    f->werkruimte().zetVeld(11, QStringLiteral("Ede.Noord"));
    f->werkruimte().zetVeld(4, QString());
    f->werkruimte().zetVeld(8, QStringLiteral("88"));
    f->werkruimte().zetVeld(15, QStringLiteral("1.500"));
    f->werkruimte().zetVeld(16, QStringLiteral("1.234"));
    // No file has been put at this path: the recording application stands in for the workbook, so
    // the name is enough here.
    exporteer(*f, p("jaar.xlsx"), annual::GeslaagdTekst(u("jaar-A.xlsx")));
    // The recorder keeps what the filler handed over, before any turning into numbers. Hence the
    // year is the text "2012" here, while the real workbook above holds a number.
    const auto blad = excel.blad(2);
    using workbook::Celwaarde;
    std::map<QString, Celwaarde> verwacht = {
        {"C14", Celwaarde::Tekst("")},          {"C22", Celwaarde::Tekst("Ede")},
        {"D25", Celwaarde::Tekst("2012")},      {"D144", Celwaarde::Tekst("12345")},
        {"D145", Celwaarde::Tekst("12")},       {"D146", Celwaarde::Tekst("")},
        {"D152", Celwaarde::Tekst("EdeNoord")}, {"D157", Celwaarde::Tekst("1234")},
    };
    // A cell that was not written reads as "<geen>", so it fails with its name instead of throwing
    // from `at`.
    for (const auto& [cel, w] : verwacht)
        EXPECT_EQ(blad.count(cel) ? blad.at(cel) : Celwaarde::Tekst("<geen>"), w) << cel.toStdString();
    QStringList cellen;
    for (const auto& [cel, w] : blad)
        cellen << cel;
    // The exact set of cells, in text order, which puts D157 before D25. D156 is missing from it,
    // so a value in field 15 did not slip in anywhere as an extra cell.
    EXPECT_EQ(cellen, (QStringList{"C14", "C22", "D144", "D145", "D146", "D147", "D148", "D149", "D150", "D151", "D152",
                                   "D153", "D154", "D155", "D157", "D25"}));

    // The number 12345 in the workbook itself.
    const QString jaar = sjabloon();
    // A second window without the typed fields, now on a real workbook: the text "12345" becomes a
    // number there and D144 has the format with thousands. The empty name leaves C14 present but
    // without a value.
    auto g = klaar();
    exporteer(*g, jaar, annual::GeslaagdTekst(u("jaar-A.xlsx")));
    const OoxmlWerkmap uit(u("jaar-A.xlsx"));
    const OoxmlCel* d144 = uit.blad(2).cel("D144");
    ASSERT_TRUE(d144);
    EXPECT_TRUE(d144->isGetal());
    EXPECT_EQ(d144->waarde, QStringLiteral("12345"));
    EXPECT_EQ(uit.formaat(d144->stijl), QStringLiteral("#,##0"));
    EXPECT_TRUE(uit.blad(2).aanwezigeCel("C14").isLeeg());
}

TEST_P(WorkbookExport, AWorkbookWithTooFewSheetsIsErrorNineAndSavesNothing)
{
    {
        // The inner block ends the builder's life, so that the file is complete before the run
        // opens it. Both counts fall short of the last sheet needed: 20 against 23 for the church,
        // 17 against 18 for the deacons.
        XlsxBouwer b(p("jaar.xlsx"), gemeente() ? 20 : 17);
    }
    const auto voor = mapInhoud(dir.path());
    auto f = klaar();
    exporteer(*f, p("jaar.xlsx"), annual::Fout9Tekst());
    EXPECT_EQ(t.ui.lastShown().text, QStringLiteral("Er is een onbekende fout opgetreden in de module 'ExportNaarExcel'") + CrLf
                                            + "Controleer of u het juiste Excel bestand van de PKN heeft gekozen." + CrLf
                                            + CrLf + "Sluit dit onderdeel af en herstart het weer.");
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbCritical);
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    // After this error the menu and the print button stay off, in line with the message's advice
    // to close the window. The failure message of a refused write gives the menu back.
    EXPECT_FALSE(f->lvwMenu()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->werkruimte().VerwerkingBezig);
    // Every sheet the workbook has was filled before the missing one.
    EXPECT_EQ(volgorde.back(), gemeente() ? 18 : 17);
}

TEST_P(WorkbookExport, ARefusedWriteOrSaveIsTheFailureMessageWithoutAFile)
{
    for (int geval = 0; geval < 3; ++geval) {
        SCOPED_TRACE(geval);
        volgorde.clear();
        OpnameExcel excel;
        // Enough sheets for the kind, so that the run is stopped by the refusal and not by a
        // missing sheet; in the third case it has to come as far as the save.
        excel.bladen = annual::AantalBladen(soort());
        // Three places to fail: the first cell written, the fifth, which is still inside the first
        // sheet, and the save after all sheets are filled.
        if (geval == 0)
            excel.weigerSchrijven = 1; // the general information's first cell
        else if (geval == 1)
            excel.weigerSchrijven = 5;
        else
            excel.weigerOpslaan = true;
        auto f = klaar(OpnameMaker(excel));
        exporteer(*f, p("jaar.xlsx"), annual::NietGeexporteerdTekst());
        EXPECT_EQ(t.ui.lastShown().text,
                  QStringLiteral("De gegevens zijn NIET naar het EXCEL document geëxporteerd.") + CrLf
                      + "Oorzaak kan zijn dat indien u gekozen voor 'Exporteren-detail' er teveel specificaties zijn" + CrLf
                      + "Een andere oorzaak kan zijn dat het te exporteren bestand niet correct is.");
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
        EXPECT_TRUE(excel.opgeslagen.isEmpty());
        // The kinds differ here: after a failure the deacons' export quits the application and the
        // church's does not.
        EXPECT_EQ(excel.gestopt, !gemeente());
        EXPECT_TRUE(f->lvwMenu()->isEnabled());
        // Left out for the refused save, where the sheets were filled and ticked before the
        // failure.
        if (geval < 2) {
            // The sheet's filler stopped before its tick, and no later sheet was filled.
            geenVinkjes(*f);
            EXPECT_EQ(volgorde, std::vector<int>{2});
        }
    }
}

TEST_P(WorkbookExport, AnExistingSaveNameIsAskedAboutAndReplacedOnlyOnYes)
{
    const QString jaar = sjabloon();
    // Recognisable content, so the comparison after "no" shows the old file itself is still there,
    // not just a file of that name.
    schrijfBestand(u("jaar-A.xlsx"), "oud");
    const auto voor = mapInhoud(dir.path());
    const QString vraag =
        QStringLiteral("Het bestand ") + u("jaar-A.xlsx") + " bestaat al." + CrLf + "Wilt u het vervangen?";
    {
        auto f = klaar();
        // `exporteer` is not used, since it queues one message without an answer, and here the
        // question needs one.
        klik(f->cmdExport(0));
        t.ui.answerFile(jaar);
        t.ui.expectMessage(vraag, ui::vbNo);
        klik(f->cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
        // The second button, "no", is the default, so a careless Enter does not replace the file.
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        // The question comes before the first sheet is filled: "no" costs no work and leaves
        // nothing half done.
        EXPECT_TRUE(volgorde.empty());
        EXPECT_FALSE(f->cmdBrowse()->isEnabled());
        EXPECT_FALSE(f->werkruimte().VerwerkingBezig);
    }
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    EXPECT_EQ(leesBestand(u("jaar-A.xlsx")), QByteArray("oud"));
    {
        auto f = klaar();
        klik(f->cmdExport(0));
        t.ui.answerFile(jaar);
        t.ui.expectMessage(vraag, ui::vbYes);
        t.ui.expectMessage(annual::GeslaagdTekst(u("jaar-A.xlsx")));
        klik(f->cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
    }
    EXPECT_EQ(OoxmlWerkmap(u("jaar-A.xlsx")).blad(2).aanwezigeCel("C22").waarde, QStringLiteral("Ede"));
    // The chosen workbook is alone in its folder, so the run left no temporary file beside it
    // either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"jaar.xlsx"}));
}

TEST_P(WorkbookExport, TheWindowDoesNotCloseWhileTheRunIsBusy)
{
    JaarrapportVenster* venster = nullptr;
    int pogingen = 0;
    // Set before `klaar`, which copies it into the steps. `venster` is captured by reference, so
    // it may be filled in afterwards, as long as that happens before the run.
    tijdens = [&] {
        // True once, at the fourth step (sheet 5), with the run well under way and more sheets to
        // come.
        if (pogingen++ == 3) {
            venster->close();
            EXPECT_TRUE(venster->isVisible());
            EXPECT_TRUE(venster->werkruimte().VerwerkingBezig);
        }
    };
    OpnameExcel excel;
    auto f = klaar(OpnameMaker(excel));
    venster = f.get();
    exporteer(*f, p("jaar.xlsx"), annual::GeslaagdTekst(u("jaar-A.xlsx")));
    // Proves that the attempt to close was made; without it a hook that is not called would pass
    // unnoticed.
    EXPECT_GT(pogingen, 3);
    EXPECT_TRUE(f->isVisible());
    // Once the run is over the window closes as usual, so the refusal does not linger.
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

TEST_P(WorkbookExport, ChecksBeforeTheRunStopItBeforeAnyWorkbookWork)
{
    // An old binary workbook.
    schrijfBestand(p("jaar.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    const auto voor = mapInhoud(dir.path());
    OpnameExcel excel;
    {
        auto f = klaar(OpnameMaker(excel));
        exporteer(*f, p("jaar.xls"), annual::OudFormaatTekst());
        EXPECT_EQ(t.ui.lastShown().text,
                  QStringLiteral("Het gekozen bestand is een werkmap in het oude .xls-formaat; dit programma kan alleen "
                                 ".xlsx-werkmappen vullen.")
                      + CrLf + "Open het bestand in uw spreadsheetprogramma, sla het op als .xlsx-werkmap en kies dat bestand.");
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    }
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    // Figures never read.
    {
        auto f = klaar(OpnameMaker(excel));
        // Switched off after the import. The file is still the old .xls, yet the message is about
        // the missing figures: that check comes before the one on the format.
        f->werkruimte().GegevensIngelezen = false;
        exporteer(*f, p("jaar.xls"), annual::GeenGegevensTekst());
        EXPECT_EQ(t.ui.lastShown().text, QStringLiteral("Er zijn geen gegevens om te exporteren aangetroffen."));
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    }
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    // One recorder served both windows, so this holds for both refusals.
    EXPECT_TRUE(excel.geopend.isEmpty());
}

// The run itself on workbooks that are damaged or foreign, through the real filler.
class WorkbookExportRun : public AnnualReportTest {
protected:
    QString p(const QString& naam) const { return dir.filePath(naam); }

    annual::Exportuitkomst run(const QString& pad, workbook::XlsxGrenzen grenzen = {})
    {
        annual::JaarrapportWerkruimte w(s, Soort::Gemeente);
        // Set by hand, with the account count of 1 below, to get past the check for figures
        // without importing anything. The tests here are about the workbook alone.
        w.GegevensIngelezen = true;
        annual::Exportomgeving o;
        o.aantalRekeningen = 1;
        o.GekozenBestand = pad;
        o.stappen = Opnamestappen(Soort::Gemeente, volgorde);
        // The real application behind the steps, made with the limits of the test, so a small cap
        // can be tried without a huge file.
        o.maakApp = [grenzen] { return std::make_unique<workbook::XlsxSjabloon>(QStringLiteral(","), grenzen); };
        // None of these tests should come to the question. If one does, it is a failure, and the
        // answer "yes" lets the run end normally.
        o.vervangen = [](const QString& vraag) {
            ADD_FAILURE() << vraag.toStdString();
            return true;
        };
        std::array<bool, 20> vinkjes{};
        annual::Exportuitkomst u = annual::ExportNaarExcel(o, w, {}, vinkjes);
        // Checked here for every test: whatever the outcome, the workspace must not stay marked as
        // busy, or the window would refuse to close.
        EXPECT_FALSE(w.VerwerkingBezig);
        return u;
    }

    QTemporaryDir dir;
    std::vector<int> volgorde;
};

TEST_F(WorkbookExportRun, ADamagedOrForeignPackageIsTheFailureMessageAndWritesNothing)
{
    const QString bron = p("bron.xlsx");
    {
        // 23 sheets, as many as the church's steps reach for, so an undamaged copy would go
        // through.
        XlsxBouwer b(bron, 23);
    }
    const std::vector<RawEntry> delen = leesDelen(bron);
    // Each case starts from a fresh copy of the good package and changes one thing, so the refusal
    // can be put down to that change.
    auto met = [&](const std::function<void(std::vector<RawEntry>&)>& wijzig) {
        std::vector<RawEntry> d = delen;
        wijzig(d);
        return d;
    };
    auto zonder = [&](const char* naam) {
        return met([naam](std::vector<RawEntry>& d) {
            std::erase_if(d, [naam](const RawEntry& e) { return e.naam == naam; });
        });
    };
    auto deel = [&](const char* naam, QByteArray inhoud) {
        return met([naam, inhoud](std::vector<RawEntry>& d) { aanwezig(vindDeel(d, naam), "vindDeel").inhoud = inhoud; });
    };
    // Must equal the declaration the builder writes: the DOCTYPE is put in by replacing this text,
    // and a `replace` that finds nothing changes nothing.
    const QByteArray kop = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray blad2 = aanwezig(vindDeel(const_cast<std::vector<RawEntry>&>(delen), "xl/worksheets/sheet2.xml"), "vindDeel").inhoud;
    const QByteArray rels = aanwezig(vindDeel(const_cast<std::vector<RawEntry>&>(delen), "xl/_rels/workbook.xml.rels"), "vindDeel").inhoud;
    const QByteArray werkmap = aanwezig(vindDeel(const_cast<std::vector<RawEntry>&>(delen), "xl/workbook.xml"), "vindDeel").inhoud;
    // A comment of 200,000 characters, twice the cap of 100,000 on a part in the run below. It is
    // well-formed XML, so only the size is wrong with it.
    QByteArray groot = blad2;
    groot.replace("<sheetData", "<!--" + QByteArray(200000, 'x') + "--><sheetData");
    // Each level repeats the one below ten times: a is 10 characters, b 100 and c 1,000. That
    // stays far under the cap, so size is not what gets this part refused.
    QByteArray lachen = werkmap;
    lachen.replace(kop, kop + "<!DOCTYPE workbook [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>");
    lachen.replace("<sheets>", "<sheets>&c;");

    struct Geval {
        const char* naam;
        std::optional<std::vector<RawEntry>> pakket; // nothing: `bytes` as the file
        QByteArray bytes;
    };
    // Part names in such a package are compared without regard to case, which is why
    // "XL/Workbook.xml" counts as a second "xl/workbook.xml".
    const std::vector<Geval> gevallen = {
        {"not a zip", std::nullopt, "dit is geen werkmap"},
        {"zero bytes", std::nullopt, QByteArray()},
        {"no _rels/.rels", zonder("_rels/.rels"), {}},
        {"a relationship outside the package",
         deel("xl/_rels/workbook.xml.rels", QByteArray(rels).replace("worksheets/sheet2.xml", "../../../etc/passwd")), {}},
        {"a missing sheet part", zonder("xl/worksheets/sheet2.xml"), {}},
        {"a part inflating past the cap", deel("xl/worksheets/sheet2.xml", groot), {}},
        {"an external entity",
         deel("xl/worksheets/sheet2.xml",
              QByteArray(blad2).replace(kop, kop + "<!DOCTYPE worksheet [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>")
                  .replace("<sheetData/>", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;</t></is></c></row></sheetData>")),
         {}},
        {"nested entities", deel("xl/workbook.xml", lachen), {}},
        {"broken XML", deel("xl/worksheets/sheet2.xml", blad2.left(blad2.size() / 2)), {}},
        {"a duplicate entry name", met([&](std::vector<RawEntry>& d) { d.push_back({"xl/workbook.xmQ", werkmap}); }), {}},
        {"a duplicate entry name in another case", met([&](std::vector<RawEntry>& d) { d.push_back({"XL/Workbook.xml", werkmap}); }), {}},
        {"an entry name with ..", met([](std::vector<RawEntry>& d) { d.push_back({"xl/../../boos.xml", "<x/>"}); }), {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString jaar = p("jaar.xlsx");
        if (g.pakket) {
            schrijfDelen(jaar, *g.pakket);
            // libzip adds no second entry of a name: the name is changed in the archive itself.
            QByteArray b = leesBestand(jaar);
            if (b.contains("xl/workbook.xmQ"))
                schrijfBestand(jaar, b.replace("xl/workbook.xmQ", "xl/workbook.xml"));
        } else
            schrijfBestand(jaar, g.bytes);
        // Taken after the damaged file is written, so that it counts as present before and after.
        const auto voor = mapInhoud(dir.path());
        volgorde.clear();
        const annual::Exportuitkomst u = run(jaar, {.bestand = qint64(16) << 20, .deel = 100000});
        EXPECT_EQ(u.melding, annual::NietGeexporteerdTekst());
        EXPECT_EQ(u.knoppen, ui::vbInformation);
        EXPECT_EQ(mapInhoud(dir.path()), voor);
        // Some damage shows only when the first sheet is opened or filled, so one step may have
        // started, but a second may not.
        EXPECT_LE(volgorde.size(), 1u);
        QFile::remove(jaar);
    }
    // The source itself goes through.
    volgorde.clear();
    // The control: the unchanged package succeeds, with the default limits, and is saved beside
    // its source because no year folder is involved here.
    EXPECT_EQ(run(bron).melding, annual::GeslaagdTekst(p("bron-A.xlsx")));
}

TEST_F(WorkbookExportRun, AChartSheetWhereASheetIsFilledIsAnyOtherFailure)
{
    {
        // Two worksheets and then a chart sheet, which takes position 3: the step for sheet 2 has
        // its worksheet and the next one meets the chart.
        XlsxBouwer b(p("jaar.xlsx"), 2);
        b.grafiekblad("Grafiek");
    }
    const auto voor = mapInhoud(dir.path());
    const annual::Exportuitkomst u = run(p("jaar.xlsx"));
    // Its own error, with number 13 and the position in the text, and not the message for a
    // damaged package. As with error nine, the menu and the print button stay off.
    EXPECT_EQ(u.melding, common::OnbekendeFoutTekst({{}, QStringLiteral("ExportNaarExcel")}, {}, 13,
                                                    QStringLiteral("Het blad op positie 3 is geen werkblad.")));
    EXPECT_TRUE(u.melding.contains(QStringLiteral("contact op met Kelvadorn BV.")));
    EXPECT_EQ(u.knoppen, ui::vbCritical);
    EXPECT_FALSE(u.menuEnPrintenAan);
    EXPECT_EQ(mapInhoud(dir.path()), voor);
}

TEST_F(WorkbookExportRun, ASaveNameThatIsTheChosenFileThroughALinkIsNeverWritten)
{
    {
        XlsxBouwer b(p("jaar.xlsx"), 23);
    }
    // jaar-A.xlsx is now another name for the chosen file, so a save under it would overwrite the
    // source.
    ASSERT_TRUE(QFile::link(p("jaar.xlsx"), p("jaar-A.xlsx")));
    const QByteArray voor = Hash(p("jaar.xlsx"));
    const annual::Exportuitkomst u = run(p("jaar.xlsx"));
    EXPECT_EQ(u.melding, annual::NietGeexporteerdTekst());
    // Stopped before the first step. `run` also fails on any question, so the user is not even
    // asked to replace the file, although the save name exists.
    EXPECT_TRUE(volgorde.empty());
    EXPECT_EQ(Hash(p("jaar.xlsx")), voor);
    EXPECT_TRUE(QFileInfo(p("jaar-A.xlsx")).isSymLink());
}

// A named pipe or a folder chosen as the workbook is refused before anything opens it: opening a
// pipe would wait for a writer for good. (A writer of our own comes by should the run open it
// anyway, so that the test ends either way.)
TEST_F(WorkbookExportRun, ANamedPipeOrAFolderIsNoRegularFileAndIsNeverOpened)
{
    const QString pijp = p("pijp.xlsx");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pijp).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("map.xlsx")));
    std::atomic<bool> klaar{false};
    std::atomic<bool> geopend{false};
    std::thread schrijver([&] {
        while (!klaar) {
            // Opening the writing end without blocking succeeds only while something has the pipe
            // open for reading, so success proves that the run opened it. It also frees a reader
            // that was waiting, and the close gives it the end of the file.
            const int fd = ::open(QFile::encodeName(pijp).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                geopend = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // Only EXPECT checks between the start of the thread and its join: an ASSERT would leave the
    // function, and destroying a thread not yet joined ends the whole program.
    for (const QString& pad : {pijp, p("map.xlsx")}) {
        SCOPED_TRACE(pad.toStdString());
        // The names only: reading the pipe would open it.
        const QStringList voor = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const annual::Exportuitkomst u = run(pad);
        EXPECT_EQ(u.melding, QStringLiteral("Het gekozen bestand is geen gewoon bestand.\r\n\r\n") + pad);
        EXPECT_EQ(u.knoppen, ui::vbExclamation);
        EXPECT_TRUE(volgorde.empty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);
    }
    // Set before the join, since the writer's loop ends on nothing else.
    klaar = true;
    schrijver.join();
    EXPECT_FALSE(geopend);
}

TEST(WorkbookSaveName, IsTheChosenNameWithAnAInFrontOfItsExtension)
{
    // The extension starts at the last dot of the file name: jaar.2012.xlsm keeps its first dot,
    // and a dot in the folder's name does not count. A name whose only dot comes first, .xlsx,
    // counts as having no extension.
    EXPECT_EQ(annual::NieuwBestandVoor("/m/jaar.xlsx"), QStringLiteral("/m/jaar-A.xlsx"));
    EXPECT_EQ(annual::NieuwBestandVoor("/m/jaar.2012.xlsm"), QStringLiteral("/m/jaar.2012-A.xlsm"));
    EXPECT_EQ(annual::NieuwBestandVoor("/m.d/jaar"), QStringLiteral("/m.d/jaar-A"));
    EXPECT_EQ(annual::NieuwBestandVoor("/m/.xlsx"), QStringLiteral("/m/.xlsx-A"));
}

// Runs the window tests for both kinds, with the kind's name as suffix. The tests on
// `WorkbookExportRun` and the save name take no parameter and run once.
INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookExport, ::testing::Values(Soort::Gemeente, Soort::Diaconie),
                         [](const auto& i) { return i.param == Soort::Gemeente ? "Church" : "Deacons"; });

} // namespace
} // namespace tv::test
