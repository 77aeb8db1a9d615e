// The budget print: the lines and totals computed over the table, and the pages drawn on the
// recording printer against their golden files.
#include "../printing/PrintTestSupport.h"

#include "budget/BudgetteringRapport.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace tv::budget;

namespace tv::test {
namespace {

class BudgetPrint : public PrintTest {
protected:
    BudgetPrint()
    {
        Administratie(s)
            .instellingen({.boekjaar = QStringLiteral("2012")})
            .rekening(QStringLiteral("4000"), QStringLiteral("Huur kerkgebouw"), {.soort = 1})
            .rekening(QStringLiteral("4100"),
                      QStringLiteral("Onderhoud orgel, klokken, uurwerk en de verlichting van het kerkplein"), {.soort = 1})
            .rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), {.soort = 1});
    }
    void budget(const char* rek, int kp, const char* jaar, bool opbrengst, std::int64_t totaal)
    {
        Administratie(s).budget(QString::fromUtf8(rek), {.jaar = QString::fromUtf8(jaar), .kostenplaats = kp,
                                                         .opbrengst = opbrengst, .totaal = Currency::fromUnits(totaal)});
    }
    // The usual book: this year's lines with and without a previous year, one of the other
    // kind last year, an account the chart lacks, and rows of other years between them.
    void boek()
    {
        budget("4000", -1, "2012", false, 1000);
        budget("4000", -1, "2011", false, 900);
        budget("4000", 3, "2012", false, 500);
        budget("4000", 3, "2011", true, 200);
        budget("4100", -1, "2012", false, 250);
        budget("4100", -1, "2010", false, 7);
        budget("8000", -1, "2012", true, 3000);
        budget("8000", -1, "2011", true, 2500);
        budget("9999", -1, "2012", false, 100);
    }
    RecordingCanvas& druk()
    {
        BudgetgegevensRapport r(s);
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 3, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
};

TEST_F(BudgetPrint, TheLinesAndTotalsOverTheTable)
{
    boek();
    const BudgetOverzicht o = MaakBudgetOverzicht(s.database(), QStringLiteral("2012"));
    ASSERT_EQ(o.rijen.size(), 9u) << "every row read";
    std::vector<QString> rekeningen;
    for (const auto& r : o.rijen)
        rekeningen.push_back(r ? r->rekening : QStringLiteral("-"));
    EXPECT_EQ(rekeningen, (std::vector<QString>{"-", "4000-00", "-", "4000 - 03", "-", "4100-00", "-", "8000-00", "9999-00"}))
        << "in key order";
    const auto& kp3 = *o.rijen[3];
    ASSERT_TRUE(kp3.vorig);
    EXPECT_EQ(*kp3.vorig, Currency::fromUnits(200));
    EXPECT_TRUE(kp3.vorigOpbrengst) << "the previous year's own kind";
    EXPECT_EQ(kp3.afwijking, Currency::fromUnits(300));
    EXPECT_FALSE(o.rijen[5]->vorig) << "2010 is not the year before";
    EXPECT_EQ(o.rijen[8]->omschrijving, QStringLiteral("onbekend!"));
    const BudgetSlot& t = o.slot;
    EXPECT_EQ(t.kosten, Currency::fromUnits(1850));
    EXPECT_EQ(t.opbrengst, Currency::fromUnits(3000));
    EXPECT_EQ(t.vorigKosten, Currency::fromUnits(900));
    EXPECT_EQ(t.vorigOpbrengst, Currency::fromUnits(2700));
    EXPECT_EQ(t.afwijkingen, Currency::fromUnits(1250));
    EXPECT_EQ(t.resultaatAfwijking, Currency::fromUnits(-1250)) << "a positive sum negated";
    EXPECT_FALSE(t.resultaat.tekort);
    EXPECT_EQ(t.resultaat.bedrag, Currency::fromUnits(1150));
    EXPECT_EQ(t.generaal, Currency::fromUnits(3000));
    EXPECT_EQ(t.vorigGeneraal, Currency::fromUnits(2700));
}

// The row of the other year is found by its key as the key column compares it (without
// regard to case): "ab10" of last year is the row of "AB10" of this year; a row of last year
// that this year lacks keeps its own line.
TEST_F(BudgetPrint, TheOtherYearsRowIsFoundByItsKeyAsTheKeyColumnComparesIt)
{
    budget("AB10", -1, "2012", false, 400);
    budget("ab10", -1, "2011", false, 300);
    budget("ab20", 2, "2011", true, 50);
    const BudgetOverzicht o = MaakBudgetOverzicht(s.database(), QStringLiteral("2012"));
    ASSERT_EQ(o.rijen.size(), 3u);
    EXPECT_FALSE(o.rijen[0]) << "last year's row of AB10 is on this year's line";
    ASSERT_TRUE(o.rijen[1]);
    ASSERT_TRUE(o.rijen[1]->vorig);
    EXPECT_EQ(*o.rijen[1]->vorig, Currency::fromUnits(300));
    ASSERT_TRUE(o.rijen[2]);
    EXPECT_FALSE(o.rijen[2]->ditJaar);
    EXPECT_EQ(o.rijen[2]->vorig, Currency::fromUnits(50));
    EXPECT_EQ(o.slot.vorigKosten, Currency::fromUnits(300));
    EXPECT_EQ(o.slot.vorigOpbrengst, Currency::fromUnits(50));
}

TEST_F(BudgetPrint, ResultsAndTheDifferenceSumBySign)
{
    const struct {
        const char* naam;
        std::int64_t kosten, opbrengst, vorig;
        bool tekort;
        std::int64_t resultaat, afwijking, generaal;
    } gevallen[] = {
        {"a deficit", 500, 200, 0, true, 300, -700, 500},
        {"equal sides", 400, 400, 800, false, 0, 0, 400},
        {"a negative difference sum stays", 100, 0, 300, true, 100, -200, 100},
    };
    for (const auto& g : gevallen) {
        s.database().execute(QStringLiteral("DELETE FROM Budget"));
        budget("4000", -1, "2012", false, g.kosten);
        budget("8000", -1, "2012", true, g.opbrengst);
        if (g.vorig)
            budget("4000", -1, "2011", false, g.vorig);
        const BudgetSlot t = MaakBudgetOverzicht(s.database(), QStringLiteral("2012")).slot;
        EXPECT_EQ(t.resultaat.tekort, g.tekort) << g.naam;
        EXPECT_EQ(t.resultaat.bedrag, Currency::fromUnits(g.resultaat)) << g.naam;
        EXPECT_EQ(t.resultaatAfwijking, Currency::fromUnits(g.afwijking)) << g.naam;
        EXPECT_EQ(t.generaal, Currency::fromUnits(g.generaal)) << g.naam;
    }
    // The deficit on paper: at 5740, ten twips left of the revenue column.
    s.database().execute(QStringLiteral("DELETE FROM Budget"));
    budget("4000", -1, "2012", false, 500);
    budget("8000", -1, "2012", true, 200);
    budget("8000", -1, "2011", true, 900);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk()), QStringLiteral("budgetgegevens_tekort")));
}

TEST_F(BudgetPrint, TheYearsLinesMatchTheirGoldenPage)
{
    s.PrintArcering = true;
    boek();
    RecordingCanvas& c = druk();
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("budgetgegevens")));
    EXPECT_EQ(catalog.geopend.size(), 1u) << "one document for three copies";
    // Every amount ends where "######" set at its column would end.
    const double sjabloon = c.TextWidth(QStringLiteral("######"));
    const std::vector<int> kolommen{4700, 5740, 5750, 7600, 8950, 10200};
    int bedragen = 0;
    for (const DrawnItem& t : c.texts()) {
        bool getal = false;
        t.text.toLongLong(&getal);
        if (!getal || t.y < 1700)
            continue;
        ++bedragen;
        const double eind = t.x + c.TextWidth(t.text);
        EXPECT_TRUE(std::any_of(kolommen.begin(), kolommen.end(), [&](int x) { return std::abs(x + sjabloon - eind) < 1.5; }))
            << t.text.toStdString() << " ends at " << eind;
    }
    EXPECT_EQ(bedragen, 25) << "the lines' and the closing lines' amounts";
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 1) << "portrait";

    // A long description is cut before "Soort" with room to spare; "Soort" stands at 4000.
    const DrawnItem* lang = c.find(QStringLiteral("Onderhoud orgel"), true);
    ASSERT_TRUE(lang);
    EXPECT_TRUE(lang->text.endsWith(QStringLiteral("..."))) << lang->text.toStdString();
    EXPECT_LE(lang->x + c.TextWidth(lang->text), 4000 - 100 + 0.5);
    // The rule under "Budgetresultaat" stands clear of its figures, as the one above the totals
    // stands clear of the last line.
    const DrawnItem* resultaat = c.find(QStringLiteral("Budgetresultaat"));
    ASSERT_TRUE(resultaat);
    const double hoogte = c.TextHeight(QStringLiteral("X"));
    int regels = 0;
    for (const DrawnItem& l : c.of(DrawnItem::Line))
        if (l.y > resultaat->y) {
            ++regels;
            EXPECT_GE(l.y, resultaat->y + hoogte + 0.25 * hoogte) << l.y;
        }
    EXPECT_EQ(regels, 1);
}

TEST_F(BudgetPrint, AnEmptyTableGivesTheHeadingOnlyAndOtherYearsClosingLinesOfZero)
{
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk()), QStringLiteral("budgetgegevens_leeg")));
    budget("4000", -1, "2009", false, 900);
    budget("4100", -1, "2010", false, 7);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(druk()), QStringLiteral("budgetgegevens_andere_jaren")));
}

// A budget of the previous year that the fiscal year has not prints beside no budget of this
// year, in its own kind's column; the totals and the result of that year hold it.
TEST_F(BudgetPrint, ABudgetOfThePreviousYearAloneStaysInThePreviousYearsColumns)
{
    budget("4000", -1, "2012", false, 1000);
    budget("4000", -1, "2011", false, 900);
    budget("4100", 3, "2011", false, 300);
    budget("8000", -1, "2011", true, 2500);
    const BudgetOverzicht o = MaakBudgetOverzicht(s.database(), QStringLiteral("2012"));
    ASSERT_EQ(o.rijen.size(), 4u);
    ASSERT_TRUE(o.rijen[2] && o.rijen[3]);
    EXPECT_EQ(o.rijen[2]->rekening, QStringLiteral("4100 - 03"));
    EXPECT_FALSE(o.rijen[2]->ditJaar);
    EXPECT_EQ(o.rijen[2]->vorig, Currency::fromUnits(300));
    EXPECT_EQ(o.rijen[2]->afwijking, Currency::fromUnits(-300));
    EXPECT_TRUE(o.rijen[3]->opbrengst && o.rijen[3]->vorigOpbrengst);
    EXPECT_EQ(o.slot.kosten, Currency::fromUnits(1000));
    EXPECT_EQ(o.slot.vorigKosten, Currency::fromUnits(1200));
    EXPECT_EQ(o.slot.vorigOpbrengst, Currency::fromUnits(2500));
    EXPECT_EQ(o.slot.afwijkingen, Currency::fromUnits(100 - 300 - 2500));
    EXPECT_FALSE(o.slot.vorigResultaat.tekort);
    EXPECT_EQ(o.slot.vorigResultaat.bedrag, Currency::fromUnits(1300));

    RecordingCanvas& c = druk();
    const DrawnItem* orgel = c.find(QStringLiteral("4100 - 03"));
    ASSERT_TRUE(orgel);
    QStringList bedragen;
    for (const DrawnItem& d : c.texts(1))
        if (std::abs(d.y - orgel->y) < 1 && d.x >= 4000)
            bedragen << d.text;
    EXPECT_EQ(bedragen, (QStringList{"Kosten", "300", "-300"})) << "no budget of 2012, last year's cost, the difference";
}

// Each row of another year moves the pen 0.2 of the height of "X", printed or not, and so
// can start a page by itself.
TEST_F(BudgetPrint, RowsOfOtherYearsTakeTheirStepAndBreakThePage)
{
    budget("4000", -1, "2012", false, 1);
    RecordingCanvas& een = druk();
    const double zonder = een.texts().back().y;
    for (int i = 0; i < 10; ++i)
        budget("4000", i + 1, "2010", false, 1);
    RecordingCanvas& tien = druk();
    const double stap = 0.2 * tien.TextHeight(QStringLiteral("X"));
    EXPECT_NEAR(tien.texts().back().y - zonder, 10 * stap, 1.0);

    s.database().execute(QStringLiteral("DELETE FROM Budget"));
    {
        Administratie a(s);
        for (int i = 0; i < 1500; ++i)
            a.budget(QString::number(1000 + i), {.jaar = QStringLiteral("2010"), .totaal = Currency::fromUnits(1)});
    }
    RecordingCanvas& veel = druk();
    EXPECT_GE(veel.pages(), 2) << "blank steps alone fill a page";
}

TEST_F(BudgetPrint, APreviewThenAPrintGiveTwoIdenticalRecordings)
{
    boek();
    // The preview's run, on the recording printer, and then the print from the preview.
    BudgetgegevensRapport r(s);
    RecordingCanvas& voorbeeld = startRun();
    r.Afdrukken(p, 1, 1, true);
    const QString getoond = PaginaDump(voorbeeld);
    voorbeeld.EndDoc();
    int voorbeelden = 0;
    p.toonVoorbeeld = [&](frmPrintPreview&) { return ++voorbeelden, true; };
    EXPECT_TRUE(p.Afdrukken(r, 1, 1, true));
    EXPECT_EQ(voorbeelden, 1);
    EXPECT_EQ(PaginaDump(druk()), getoond);
}

// A printer whose drawing fails at the line of account 8000.
class FailsAt8000Canvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;

protected:
    void drawText(double x, double y, const FontSpec& f, const QString& text) override
    {
        if (text == u"8000-00")
            throw std::runtime_error("printerfout");
        RecordingCanvas::drawText(x, y, f, text);
    }
};

class FailingCatalog : public FakeCatalog {
public:
    std::unique_ptr<PageCanvas> open(Session&, const QString&, int, int, QWidget*) override
    {
        return std::make_unique<FailsAt8000Canvas>(a4);
    }
};

// A failure while drawing ends the run there and reaches the print dialog, which shows it;
// no document is finished.
TEST_F(BudgetPrint, AFailingDrawerEndsTheRunAndReachesThePrintDialog)
{
    boek();
    FailingCatalog falend;
    p.setCatalog(falend);
    BudgetgegevensRapport r(s);
    QPushButton knop;
    QObject::connect(&knop, &QPushButton::clicked, [&] { ToonAfdrukbeheer(s, r, nullptr); });
    p.toonAfdrukbeheer = [&](frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        d.reject();
    };
    adm.ui.expectMessage(QStringLiteral("printerfout"));
    QTest::mouseClick(&knop, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_FALSE(p.heeftUitvoer());
}

} // namespace
} // namespace tv::test
