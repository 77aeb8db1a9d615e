// The prints of the account details and the document details on the recording printer:
// heads and columns where the layouts put them, the rows as the list shows them, the
// closing blocks, and the heads again on every page; both also through the print dialog to
// a PDF file and through the preview.
#include "reports/DetailsFixture.h"
#include "common/Overdracht.h"

#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "reports/BoekstukDetailsRapport.h"
#include "reports/GrootboekDetailsRapport.h"
#include "reports/frmBoekstukDetails.h"
#include "reports/frmGrootboekDetails.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"

#include <QtCore/QProcess>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace reports;
using printing::DrawnItem;
using printing::RecordingCanvas;

// Prints the account details and the document details on a recording canvas and checks which texts
// were drawn where, with positions in twips. A test first stores its journals, accounts and
// mutations, then builds the form, and passes the form's rapport() to druk, which returns the
// canvas to search. Data must be stored before the form is built, since the form gets it from the
// shared session s. The last two tests press the forms' print buttons instead; there callbacks on
// p operate the print dialog and stand in for the preview.
class Reports : public DetailsTest {
protected:
    // The account number reaches the form through FormOpdracht and not as an argument, so it has
    // to be set before the constructor runs.
    std::unique_ptr<frmGrootboekDetails> details(const QString& nr)
    {
        s.overdracht.FormOpdracht = QStringLiteral("action:getmut:") + nr;
        auto f = std::make_unique<frmGrootboekDetails>(s);
        return f;
    }
    // Prints without the dialog and hands back the canvas of that run. The completion check is an
    // EXPECT because ASSERT needs a void function, so a failed run is recorded and the test goes
    // on.
    RecordingCanvas& druk(printing::Report& r)
    {
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 1, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    static const DrawnItem& tekst(const RecordingCanvas& c, const QString& t) { return getekend(c, t); }
    // Copies the matches in the order texts() gives them, which lets a test tell a row from a
    // later total with the same text.
    static std::vector<DrawnItem> alle(const RecordingCanvas& c, const QString& t)
    {
        std::vector<DrawnItem> out;
        for (const DrawnItem& i : c.texts())
            if (i.text == t)
                out.push_back(i);
        return out;
    }
    // The right edges that the tests expect are computed from this width at size 8, so they follow
    // the font in use instead of being fixed numbers.
    static double breedte(const QString& t, bool vet = false)
    {
        printing::FontSpec f;
        f.grootte = 8;
        f.vet = vet;
        return printing::textWidthTwips(f, t);
    }
};

TEST_F(Reports, TheAccountDetailsPrintTheHeadColumnsRowsAndClosingBlock)
{
    huur();
    auto f = details(QStringLiteral("4100"));
    RecordingCanvas& c = druk(f->rapport());
    ASSERT_EQ(c.pages(), 1);

    const DrawnItem& kop = tekst(c, QStringLiteral("Grootboekrekeningnr."));
    EXPECT_EQ(kop.x, 250);
    EXPECT_FALSE(kop.font.vet);
    const DrawnItem& waarde = tekst(c, QStringLiteral("4100  - HUUR"));
    EXPECT_EQ(waarde.x, 2200);
    EXPECT_TRUE(waarde.font.vet);
    EXPECT_EQ(waarde.y, kop.y);
    for (const char* sel : {"Kostenplaats-selectie", "Periode-selectie", "Dagboek-selectie", "Boekstuknr-selectie"})
        EXPECT_EQ(tekst(c, QString::fromUtf8(sel)).x, 250);
    // With no selection made, each of the four selections above reads n/a; the test on x leaves
    // out the same text elsewhere on the page.
    int nvt = 0;
    for (const DrawnItem& i : alle(c, QStringLiteral("n/a")))
        nvt += i.x == 2200;
    EXPECT_EQ(nvt, 4);

    const std::vector<std::pair<const char*, double>> koppen{
        {"Per.", 250}, {"Dagboek", 600}, {"Kostenplaats", 1725}, {"Boekstuk", 2750}, {"Boekdatum", 3550},
        {"Omschrijving", 4750}, {"Debetbedrag", 8250}, {"Creditbedrag", 9800}};
    const double kopY = tekst(c, QStringLiteral("Per.")).y;
    for (const auto& [t, x] : koppen) {
        const DrawnItem& k = tekst(c, QString::fromUtf8(t));
        EXPECT_EQ(k.x, x) << t;
        EXPECT_EQ(k.y, kopY) << t;
    }

    // The rows in the list's order: period and cost centre with two digits, the journal
    // with its description cut to nine characters, amounts ending where their heads end.
    const DrawnItem& maart = tekst(c, QStringLiteral("Huur maart"));
    EXPECT_EQ(maart.x, 4750);
    // Finds a text on the line of r, by equal y, because a text can occur more than once on the
    // page. It returns a copy, as the vector from alle is gone after the loop; on a miss it
    // records a failure and returns an empty item, so the checks after it still run.
    auto opRegel = [&](const DrawnItem& r, const QString& t) {
        for (const DrawnItem& i : alle(c, t))
            if (i.y == r.y)
                return i;
        ADD_FAILURE() << "not on the line: " << t.toStdString();
        return DrawnItem{};
    };
    EXPECT_EQ(opRegel(maart, QStringLiteral("03")).x, 250);
    EXPECT_EQ(opRegel(maart, QStringLiteral("12-Bank")).x, 600);
    EXPECT_EQ(opRegel(maart, QStringLiteral("Kerk")).x, 1750);
    EXPECT_EQ(opRegel(maart, QStringLiteral("00012")).x, 2750);
    // The date is right-aligned in a field nine X wide that starts at 3550; one twip of rounding
    // is allowed here and for the amounts.
    EXPECT_NEAR(rechts(opRegel(maart, QStringLiteral("5 mrt 2012"))), 3550 + breedte(QStringLiteral("XXXXXXXXX")), 1);
    EXPECT_NEAR(rechts(opRegel(maart, QStringLiteral("1.234,50"))), 8250 + breedte(QStringLiteral("Debetbedrag")), 1);
    const DrawnItem& begin = tekst(c, QStringLiteral("Beginbalans"));
    EXPECT_EQ(opRegel(begin, QStringLiteral("00")).x, 250);
    EXPECT_EQ(opRegel(begin, QStringLiteral("90-Memoriaal")).x, 600); // cut to nine
    EXPECT_NEAR(rechts(opRegel(begin, QStringLiteral("250,00"))), 9800 + breedte(QStringLiteral("Creditbedrag")), 1);

    const DrawnItem& totaal = tekst(c, QStringLiteral("Totaaltelling grootboekmutaties"));
    EXPECT_TRUE(totaal.font.vet);
    const DrawnItem debet = opRegel(totaal, QStringLiteral("1.334,50"));
    EXPECT_TRUE(debet.font.vet);
    // The bold totals end where the heads in normal weight end.
    EXPECT_NEAR(rechts(debet), 8250 + breedte(QStringLiteral("Debetbedrag")), 1);
    EXPECT_NEAR(rechts(opRegel(totaal, QStringLiteral("275,00"))), 9800 + breedte(QStringLiteral("Creditbedrag")), 1);
    const DrawnItem& saldo = tekst(c, QStringLiteral("Saldo grootboekmutaties"));
    // 1.334,50 debit less 275,00 credit leaves 1.059,50 debit. The digits end at the right edge of
    // the date field and the side follows after it, so x is computed from the width of the amount
    // without dt.
    EXPECT_EQ(opRegel(saldo, QStringLiteral("1.059,50 dt.")).x,
              3550 + std::round(breedte(QStringLiteral("XXXXXXXXX")) - breedte(QStringLiteral("1.059,50"))));
    EXPECT_EQ(f->rapport().TotaalDebet, Currency::fromCents(133450));
}

TEST_F(Reports, TheBalanceLineTellsItsSideAndTheHeadTheSelectionOfTheLastRun)
{
    dagboek(12, QStringLiteral("Bank"));
    rekening(QStringLiteral("4000"), QStringLiteral("Collecten"));
    mutatie("4000", 3, 12, -1, "00001", "20120305", "Collecte", 10000, "D");
    mutatie("4000", 4, 12, -1, "00002", "20120405", "Collecte", 25000, "C");
    mutatie("4000", 6, 12, -1, "00003", "20120605", "Later", 99900, "C");
    auto f = details(QStringLiteral("4000"));
    // The run takes periods 3 to 5: 100,00 debit against 250,00 credit leaves 150,00 credit, and
    // the 999,00 of period 6 is left out.
    f->usercheck(1)->setChecked(true);
    f->usertext(1)->setText(QStringLiteral("3"));
    f->usertext(2)->setText(QStringLiteral("5"));
    f->cmdExecute()->click();
    // Changing the fields after the run does not change what the head says.
    f->usertext(2)->setText(QStringLiteral("9"));
    RecordingCanvas& c = druk(f->rapport());
    EXPECT_TRUE(c.find(QStringLiteral("van : 3 t/m : 5")));
    EXPECT_FALSE(c.find(QStringLiteral("van : 3 t/m : 9")));
    EXPECT_TRUE(c.find(QStringLiteral("150,00 cr.")));
    EXPECT_FALSE(c.find(QStringLiteral("Later")));
}

TEST_F(Reports, ALongListRepeatsTheHeadsOnEveryPageAndCarriesNothingForward)
{
    dagboek(12, QStringLiteral("Bank"));
    rekening(QStringLiteral("1100"), QStringLiteral("Bank"));
    // 150 rows of 1,00 debit, spread over periods 1 to 12, fill at least three pages and add up to
    // the 150,00 dt. checked at the end.
    for (int i = 1; i <= 150; ++i)
        mutatie("1100", 1 + i % 12, 12, -1, QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), "20120301",
                QStringLiteral("Regel %1").arg(i), 100, "D");
    auto f = details(QStringLiteral("1100"));
    RecordingCanvas& c = druk(f->rapport());
    ASSERT_GE(c.pages(), 3);
    for (int blad = 1; blad <= c.pages(); ++blad) {
        SCOPED_TRACE(blad);
        // Each comparison below adds 0 or 1, so a head drawn twice on a page fails as well as one
        // left out.
        int koppen = 0, rekeningen = 0, bladen = 0;
        for (const DrawnItem& i : c.texts(blad)) {
            koppen += i.text == u"Creditbedrag";
            rekeningen += i.text == u"1100  - BANK";
            // The page number has three digits, so the five-digit document numbers and two-digit
            // periods cannot be mistaken for it.
            bladen += i.text == QStringLiteral("%1").arg(blad, 3, 10, QChar(u'0'));
            EXPECT_LE(i.y + printing::textHeightTwips(i.font), p.PaginaHoogte);
        }
        EXPECT_EQ(koppen, 1);
        EXPECT_EQ(rekeningen, 1);
        EXPECT_EQ(bladen, 1);
    }
    EXPECT_EQ(alle(c, QStringLiteral("Totaaltelling grootboekmutaties")).size(), 1u);
    EXPECT_TRUE(c.find(QStringLiteral("150,00 dt.")));
}

TEST_F(Reports, TheDocumentDetailsPrintItsBlockRowsAndTotals)
{
    kostenplaatsen({{2, QStringLiteral("Kerk")}});
    dagboek(5, QStringLiteral("Bank"));
    rekening(QStringLiteral("4100"), QStringLiteral("Huur"));
    rekening(QStringLiteral("1100"), QStringLiteral("Bank"));
    mutatie("4100", 3, 5, 2, "0012", "20120305", "Huur maart", 10000, "D");
    mutatie("1100", 3, 5, -1, "0012", "20120305", "Huur maart", 9999, "C");
    frmBoekstukDetails f(s, QStringLiteral("0012"));
    RecordingCanvas& c = druk(f.rapport());
    const DrawnItem& overzicht = tekst(c, QStringLiteral("Overzicht"));
    EXPECT_EQ(overzicht.x, 250);
    EXPECT_EQ(tekst(c, QStringLiteral("Specificatie journaalpost")).x, 1950);
    EXPECT_EQ(tekst(c, QStringLiteral("5 - Bank")).x, 1950);
    EXPECT_EQ(tekst(c, QStringLiteral("5 mrt 2012")).x, 1950);
    for (const auto& [t, x] : std::vector<std::pair<const char*, double>>{
             {"Grbreknr.:", 250}, {"Kostenplaats:", 3250}, {"Omschrijving:", 5250}, {"Debetbedrag:", 8450},
             {"Creditbedrag:", 9750}})
        EXPECT_EQ(tekst(c, QString::fromUtf8(t)).x, x) << t;
    EXPECT_EQ(tekst(c, QStringLiteral("4100 - Huur")).x, 250);
    EXPECT_EQ(tekst(c, QStringLiteral("Kerk")).x, 3250);
    // The amount ends where a field from 8400, as wide as the head without its colon, ends, while
    // the head itself starts at 8450.
    EXPECT_NEAR(rechts(tekst(c, QStringLiteral("100,00"))), 8400 + breedte(QStringLiteral("Debetbedrag")), 1);
    const DrawnItem& tot = tekst(c, QStringLiteral("Totaaltelling journaalpost:"));
    EXPECT_TRUE(tot.font.vet);
    EXPECT_EQ(tot.x, 5250);
    const auto credit = alle(c, QStringLiteral("99,99"));
    // The first is the row of account 1100, the second the bold total on the totals line.
    ASSERT_EQ(credit.size(), 2u);
    EXPECT_TRUE(credit[1].font.vet);
    EXPECT_EQ(credit[1].y, tot.y);
}

TEST_F(Reports, TheDocumentTotalsGoToANewPageWhenTheRowsFillThePage)
{
    dagboek(5, QStringLiteral("Bank"));
    rekening(QStringLiteral("4100"), QStringLiteral("Huur"));
    // The smallest document whose totals no longer fit under its rows.
    bool gevonden = false;
    // Each pass adds one row to document 0012 and builds the form anew, so that it reads that row.
    // The loop stops at the first n whose totals leave page 1; if 200 rows do not bring that
    // about, it ends with gevonden still false and the test fails.
    for (int n = 1; n <= 200 && !gevonden; ++n) {
        mutatie("4100", 3, 5, -1, "0012", "20120305", QStringLiteral("Regel %1").arg(n), 100, "D");
        frmBoekstukDetails f(s, QStringLiteral("0012"));
        RecordingCanvas& c = druk(f.rapport());
        const DrawnItem& tot = tekst(c, QStringLiteral("Totaaltelling journaalpost:"));
        if (tot.page == 1)
            continue;
        gevonden = true;
        EXPECT_EQ(c.pages(), 2);
        // The last row stays on page 1; it does not move along with the totals.
        EXPECT_EQ(tekst(c, QStringLiteral("Regel %1").arg(n)).page, 1);
        // The new page begins with the page heading and the heading block.
        std::vector<DrawnItem> blad2 = c.texts(2);
        EXPECT_EQ(std::count_if(blad2.begin(), blad2.end(), [](const DrawnItem& i) { return i.text == u"Overzicht"; }), 1);
        for (const DrawnItem& i : blad2)
            if (i.text == u"Grbreknr.:") {
                EXPECT_LT(i.y, tot.y);
            }
    }
    EXPECT_TRUE(gevonden);
}

TEST_F(Reports, TheGoldenPagesOfBothReports)
{
    huur();
    s.PrintArcering = true;
    auto f = details(QStringLiteral("4100"));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(f->rapport())), QStringLiteral("grootboekdetails")));
    frmBoekstukDetails b(s, QStringLiteral("00012"));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk(b.rapport())), QStringLiteral("boekstukdetails")));
}

TEST_F(Reports, AFailingPrintIsDiscardedAndTheDialogSaysSo)
{
    huur();
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);
    // The form is built while Dagboek still exists; the rename below makes the failure occur in
    // the print itself.
    auto f = details(QStringLiteral("4100"));
    const QString pdf = adm.root() + QStringLiteral("mislukt.pdf");
    // The journal descriptions cannot be read while the print runs.
    s.database().execute(QStringLiteral("ALTER TABLE Dagboek RENAME TO Weg"));
    // Runs when cmdPrinten opens the print dialog, and clicks the dialog's own print button. The
    // expected message has to be registered before that click, because it comes up during it.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        qt.pdfBestand = pdf;
        adm.ui.expectMessage(QStringLiteral("Een onbekende fout is opgetreden !"));
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Catches a leftover partial file too, whose name holds mislukt with something before or after
    // it, hidden files included.
    EXPECT_TRUE(QDir(adm.root()).entryList({QStringLiteral("*mislukt*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// Returns what the program wrote to standard output, after waiting at most 30 seconds. If it
// cannot be started the text is empty, so the contains checks of the caller fail.
QString uitvoer(const QString& programma, const QStringList& args)
{
    QProcess p;
    p.start(programma, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Reports, BothPrintThroughTheDialogsPdfEntryAndThePreviewDrawsAgainForThePrinter)
{
    huur();
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);
    auto f = details(QStringLiteral("4100"));
    frmBoekstukDetails b(s, QStringLiteral("00012"));
    int runs = 0;
    for (int welk = 0; welk < 2; ++welk) {
        const QString pdf = adm.root() + (welk == 0 ? QStringLiteral("details.pdf") : QStringLiteral("stuk.pdf"));
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            EXPECT_EQ(s.overdracht.DialoogContext, welk == 0 ? QStringLiteral("grootboekdetails") : QStringLiteral("boekstukdetails"));
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            // setCurrentRow does not emit itemClicked, so the signal a user's click would give is
            // sent by hand.
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
            d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
            qt.pdfBestand = pdf;
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
            // The checks in this callback count for nothing if it is not called; the count of two
            // after the loop proves that it was.
            ++runs;
        };
        QTest::mouseClick(welk == 0 ? f->cmdPrinten() : b.cmdPrinten(), Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString tekst = uitvoer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (welk == 0) {
            EXPECT_TRUE(tekst.contains(QStringLiteral("4100 - HUUR"))) << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QStringLiteral("Totaaltelling grootboekmutaties")));
            EXPECT_TRUE(tekst.contains(QStringLiteral("12-Bank")));
        } else {
            EXPECT_TRUE(tekst.contains(QStringLiteral("Specificatie journaalpost"))) << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QStringLiteral("4100 - Huur")));
        }
    }
    EXPECT_EQ(runs, 2);

    // The preview, then its print command: the whole report is drawn again on the printer.
    p.setCatalog(catalog);
    p.SelectPrinter(QStringLiteral("Balie"));
    int voorbeelden = 0;
    // Stands in for the preview window: true reports that its print command was chosen, after
    // which the report is drawn once more.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true;
    };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
        d.userCombo()->setCurrentText(QStringLiteral("Balie"));
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("4100  - HUUR")));
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Saldo grootboekmutaties")));
    // The preview itself adds no entry; the single one comes from the print that follows it.
    EXPECT_EQ(catalog.geopend.size(), 1u);
}

} // namespace
} // namespace tv::test
