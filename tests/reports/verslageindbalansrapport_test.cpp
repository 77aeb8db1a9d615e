// The final balance print on the recording canvas: the heading block of each presentation,
// the plain, grouped and extended column passes, the carried-forward lines at a page break,
// the closing stage with its result line and warning; an empty chart, a failing run and the
// landscape layout printed from its preview through the dialog.
#include "reports/EindbalansFixture.h"

#include "printing/PrinterCatalog.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "reports/VerslagEindbalansRapport.h"
#include "reports/frmVerslagEindbalans.h"
#include "support/LeesBestand.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"
#include "support/DrukViaDialoog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace tv::reports;

namespace tv::test {
namespace {

using Soort = EindbalansRij::Soort;

// Left x in twips of the six amount columns, in pairs of debit and credit: balance, result,
// budget. The index matches the order of the amount cells in a row, and rand() turns an entry into
// the edge where the figures end.
const std::array<int, 6> BedragX{3700, 4900, 6200, 7400, 8700, 10040};

// The constructor puts one account in the chart because a print over an empty chart produces
// nothing, as AnEmptyChartPrintsNothingAtAll shows. What appears on paper comes from the list a
// test hands to print(), so the rows need no matching accounts.
class BalanceSheetPrint : public BalanceSheetTest {
protected:
    BalanceSheetPrint() { Administratie(s).rekening("1000", "Inventaris"); }

    // Builds a plain list from rows of number, description and six amounts. Short rows are padded
    // with empty cells, so {"8000", "Collecten", "", "", "0,00", "1.500,00"} gets two blank budget
    // cells. Blank differs from "0,00": a zero balance is printed and a blank one is not.
    static EindbalansLijst plat(std::vector<QStringList> rijen, bool subtotalen = false)
    {
        EindbalansLijst l;
        for (QStringList& r : rijen) {
            while (r.size() < 8)
                r << QString();
            // Spacers and "----->" subtotal rows passed to plat() also get the kind Rekening, so
            // the print cannot tell them from accounts by their kind.
            l.rijen.push_back({Soort::Rekening, r, false, r[0]});
        }
        l.chkSubtotalen = subtotalen;
        return l;
    }
    // Runs one print without preview and returns the canvas it was drawn on. The list and the
    // orientation are in place before SetupPrinterPage() and Afdrukken(), so a test that prints in
    // a loop gets a run based on the values of that pass.
    RecordingCanvas& print(const EindbalansLijst& l, int layout = 1)
    {
        rapport.lijst = l;
        s.PrintOrientatie = layout == 2 ? 2 : 1;
        p.SetupPrinterPage();
        p.Afdrukken(rapport, layout, 1, false);
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns a reference.
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // An extended list: two main groupings, accounts with and without a sub grouping's caption,
    // a balance credit, budget amounts and a subtotal caption too long for its room.
    static EindbalansLijst uitgebreid()
    {
        // Rows of an extended list have ten cells: an empty one or the main grouping, the sub
        // grouping or total caption, the account number, the description and then six amounts. The
        // first amount is therefore cell 4, where plat() has it at cell 2.
        EindbalansLijst l;
        l.chkHoofdSub = l.chkUitgebreid = true;
        l.eersteKolomBreedte = 1800;
        const QStringList streep{"", "", "", "", "--------------", "--------------", "--------------", "--------------",
                                 "--------------", "--------------"};
        // An empty sub means that the account belongs to the sub grouping named above it. The
        // account number goes in twice, as cell 2 and as the last field of the row.
        auto rekening = [](const QString& sub, const QString& nr, const QString& oms, QStringList bedragen) {
            return EindbalansRij{Soort::UitgebreideRekening, QStringList{"", sub, nr, oms} + bedragen, false, nr};
        };
        // The balance credit in the ACTIVA total, 250,00, deliberately differs from the 1.234,56
        // of its accounts. That separates the two sources: the group's net of <150,00> can come
        // from the total row alone, and the closing <1.134,56> from the account rows alone.
        l.rijen = {
            {Soort::Hoofdkop, QStringList{"ACTIVA"} + QStringList(9, QString())},
            rekening("Vaste activa", "1000", "Inventaris", {"100,00", "0,00", "0,00", "0,00", "0,00", "0,00"}),
            rekening("", "1010", "Afschrijving", {"0,00", "1.234,56", "0,00", "0,00", "300,00", "0,00"}),
            rekening("Liquide middelen", "1100", "Bank", {"0,00", "0,00", "0,00", "0,00", "0,00", "500,00"}),
            {Soort::Streep, streep},
            {Soort::Groepstotaal, {"", "Totaaltelling ACTIVA", "", "", "100,00", "250,00", "0,00", "0,00", "300,00", "500,00"}},
            {Soort::Hoofdkop, QStringList{"LASTEN"} + QStringList(9, QString())},
            rekening("Personeel", "4000", "Salarissen", {"0,00", "0,00", "1.500,00", "0,00", "0,00", "0,00"}),
            {Soort::Streep, streep},
            {Soort::Groepstotaal, {"", "Totaaltelling LASTEN EN NOG VEEL MEER OMSCHRIJVING DAN ER PAST IN DE RUIMTE", "", "",
                                   "0,00", "0,00", "1.500,00", "0,00", "0,00", "0,00"}},
        };
        return l;
    }
    // The right edge of an amount column, with kolom from 0 to 5 and no range check. The width is
    // taken in the default font for bold figures too, since bold and normal amounts are expected
    // to end at the same edge.
    static double rand(std::size_t kolom)
    {
        return BedragX[kolom] + textWidthTwips(FontSpec{}, QStringLiteral("Proefbalans"));
    }

    // One report object serves all prints of a test. Tests that print several lists in a row thus
    // also require a run to start its totals from zero: after a case ending at 2.500,00 the next
    // must end at 100,00.
    VerslagEindbalansRapport rapport{s};
};

// The whole first page of a plain list, read once by hand: heading block, columns, the empty
// line between account groups, the budget rule, the closing stage with a profit.
TEST_F(BalanceSheetPrint, PlainPageWithItsHeadingBlockAmountsAndClosingStage)
{
    RecordingCanvas& c = print(plat({
        {"1000", "Inventaris", "2.500,00", "0,00"},
        {"1100", "Kas", "0,00", "", "", "", "300,00", "0,00"},
        {"2000", "Kapitaal", "0,00", "2.000,00", "", "", "0,00", "500,00"},
        {"4000", "Salarissen", "", "", "1.000,00", "0,00", "0,00", "0,00"},
        {"8000", "Collecten", "", "", "0,00", "1.500,00"},
    }));
    EXPECT_EQ(c.pages(), 1);
    const DrawnItem* overzicht = c.find(QStringLiteral("Overzicht"));
    ASSERT_TRUE(overzicht);
    // The items are fetched here instead of through regel(), which gives texts without their
    // positions.
    const auto kop = opRegel(c, overzicht->y, 1);
    ASSERT_EQ(teksten(kop), QStringList({"Overzicht", ":", "Eindbalans"}));
    EXPECT_EQ(kop[0].x, 250);
    EXPECT_EQ(kop[1].x, 1950);
    EXPECT_EQ(kop[2].x, 2250);
    EXPECT_EQ(regel(c, "Kostenplaats"), QStringList({"Kostenplaats", ":", "integraal"}));
    EXPECT_EQ(getekend(c, QStringLiteral("- Eindbalans -")).x, 4350);
    EXPECT_EQ(getekend(c, QStringLiteral("- Verlies & Winst -")).x, 6600);
    // The trailing space is part of the caption as it is drawn, so the lookup needs it as well.
    EXPECT_EQ(getekend(c, QStringLiteral("- Budgetgegevens - ")).x, 9200);
    const DrawnItem* grb = c.find(QStringLiteral("Grbreknr."));
    ASSERT_TRUE(grb);
    EXPECT_EQ(grb->x, 250);
    EXPECT_EQ(getekend(c, QStringLiteral("Omschrijving")).x, 1000);
    EXPECT_EQ(regel(c, "Grbreknr."), QStringList({"Grbreknr.", "Omschrijving", "Debet", "Credit", "Debet", "Credit",
                                                   "Debet", "Credit"}));

    // Amounts end at the column's x plus the normal width of "Proefbalans"; a zero balance
    // prints, a blank cell does not; a budget credit follows a printed debit, even as zero.
    const auto inventaris = opRegel(c, getekend(c, QStringLiteral("1000")).y, 1);
    ASSERT_EQ(teksten(inventaris), QStringList({"1000", "Inventaris", "2.500,00", "0,00"}));
    EXPECT_NEAR(rechts(inventaris[2]), rand(0), 1.5);
    EXPECT_NEAR(rechts(inventaris[3]), rand(1), 1.5);
    EXPECT_EQ(regel(c, "1100"), QStringList({"1100", "Kas", "0,00", "300,00", "0,00"}));
    // A zero budget debit is left out, so 500,00 follows the balance amounts directly. Account
    // 4000 below has zeros in both budget cells and prints neither, while 1100 above keeps its
    // zero credit because 300,00 stands before it.
    EXPECT_EQ(regel(c, "2000"), QStringList({"2000", "Kapitaal", "0,00", "2.000,00", "500,00"}));
    EXPECT_EQ(regel(c, "4000"), QStringList({"4000", "Salarissen", "1.000,00", "0,00"}));
    const double y1000 = getekend(c, QStringLiteral("1000")).y, y1100 = getekend(c, QStringLiteral("1100")).y,
                 y2000 = getekend(c, QStringLiteral("2000")).y;
    // Accounts 1000 and 1100 are one line apart. The step from 1100 to 2000 is two lines, the
    // second being the empty line between the groups.
    EXPECT_NEAR(y2000 - y1100, 2 * (y1100 - y1000), 1.5);

    // The closing stage: a profit of 500,00.
    EXPECT_EQ(regel(c, "Subtotaal"),
              QStringList({"Subtotaal", "2.500,00", "2.000,00", "1.000,00", "1.500,00", "300,00", "500,00"}));
    // The balance gives 2.500,00 − 2.000,00 and the result 1.500,00 − 1.000,00, both 500,00. A
    // profit is placed under balance credit and result debit, the lower side of each pair, which
    // brings the pairs level at 2.500,00 and 1.500,00 in the line below.
    const auto winst = opRegel(c, getekend(c, QStringLiteral("Winstsaldo")).y, 1);
    ASSERT_EQ(teksten(winst), QStringList({"Winstsaldo", "500,00", "500,00"}));
    EXPECT_TRUE(winst[0].font.vet);
    EXPECT_NEAR(rechts(winst[1]), rand(1), 1.5);
    EXPECT_NEAR(rechts(winst[2]), rand(2), 1.5);
    const auto generaal = opRegel(c, getekend(c, QStringLiteral("Totaal-generaal")).y, 1);
    EXPECT_EQ(teksten(generaal),
              QStringList({"Totaal-generaal", "2.500,00", "2.500,00", "1.500,00", "1.500,00", "300,00", "500,00"}));
    // Item 0 of the line is its caption, so amount i is item i + 1.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rechts(generaal[i + 1]), rand(i), 1.5) << i;
    EXPECT_EQ(regel(c, "LET OP: "),
              QStringList({"LET OP: ", " De eindbalans is NIET in evenwicht, het winst c.q. verliessaldo moet nog worden "
                                       "doorgeboekt naar een balansrekening."}));
    EXPECT_TRUE(getekend(c, QStringLiteral("LET OP: ")).font.vet);
    // The label and the sentence are separate items with different fonts. The extra argument lets
    // the start of the long sentence stand for the whole.
    EXPECT_FALSE(getekend(c, QStringLiteral(" De eindbalans"), true).font.vet);
    // Index 1 is the balance credit, and after the run it includes the result: 2.000 from the rows
    // plus the profit of 500.
    EXPECT_EQ(rapport.totalen[1], Currency::fromUnits(2500));
    EXPECT_TRUE(rapport.nietInEvenwicht);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("eindbalans_plat")));
}

TEST_F(BalanceSheetPrint, SubtotalRowsPrintBoldAndAreNotAddedAndShadingTakesTheEvenRows)
{
    s.PrintArcering = true;
    RecordingCanvas& c = print(plat({{"1000", "Inventaris", "100,00", "0,00"},
                                     {"", ""},
                                     {"----->", "Sub: 1", "100,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                                     {"", ""},
                                     {"2000", "Kapitaal", "0,00", "100,00"}},
                                    true));
    const DrawnItem* sub = c.find(QStringLiteral("----->"));
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->font.vet);
    const auto rij = opRegel(c, sub->y, 1);
    // The row has six amounts but four are printed: the zero budget pair is dropped here just as
    // on an account row.
    ASSERT_EQ(teksten(rij), QStringList({"----->", "Sub: 1", "100,00", "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(rij[2].font.vet);
    EXPECT_NEAR(rechts(rij[2]), rand(0), 1.5);
    // Had the subtotal row been added as well, the debit would read 200,00.
    EXPECT_EQ(regel(c, "Subtotaal").mid(1, 2), QStringList({"100,00", "100,00"}));
    // No line of the print's own between the groups: the list's spacers are the lines.
    const double y1000 = getekend(c, QStringLiteral("1000")).y, y2000 = getekend(c, QStringLiteral("2000")).y;
    // The subtotal is two lines below 1000, so half that distance is one line, and 2000 belongs
    // four lines down. An extra empty line for the change of group would make it five.
    EXPECT_NEAR(y2000 - y1000, 4 * (sub->y - y1000) / 2, 1.5);
    // Rows 2 and 4 shaded.
    int vlakken = 0;
    // Filled boxes count from below the column heading to just past the top of the last row, which
    // keeps boxes elsewhere on the page out of the count.
    for (const DrawnItem& b : c.of(DrawnItem::Box))
        if (b.filled && b.y > getekend(c, QStringLiteral("Grbreknr.")).y && b.y < y2000 + 1)
            ++vlakken;
    EXPECT_EQ(vlakken, 2);
}

TEST_F(BalanceSheetPrint, AFullPageCarriesTheTotalsForwardToTheNext)
{
    std::vector<QStringList> rijen;
    // The numbers run from 1000 to 1149, with i padded to three digits, so 7 becomes 1007. They
    // all start with 1, which keeps the lines between account groups out of the page filling.
    for (int i = 0; i < 150; ++i)
        rijen.push_back({QStringLiteral("1%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Rekening"), "1,00", "0,00"});
    RecordingCanvas& c = print(plat(rijen));
    ASSERT_GE(c.pages(), 2);
    const DrawnItem* verder = vind(c, QStringLiteral("Transporteren"), 1);
    ASSERT_TRUE(verder);
    EXPECT_TRUE(verder->font.vet);
    const QStringList voet = teksten(opRegel(c, verder->y, 1));
    // The caption and six amounts. The amounts are compared without the caption further on,
    // because the foot line says "Transporteren" and the next page "Transport".
    ASSERT_EQ(voet.size(), 7);
    const DrawnItem* transport = vind(c, QStringLiteral("Transport"), 2);
    ASSERT_TRUE(transport);
    EXPECT_EQ(teksten(opRegel(c, transport->y, 2)).mid(1), voet.mid(1));
    // Two lines of zeros would also be equal, so this makes sure that something was really carried
    // over.
    EXPECT_NE(voet[1], QStringLiteral("0,00"));
    EXPECT_LT(getekendOp(c, QStringLiteral("Grbreknr."), 2).y, transport->y);
    // Six 855-twip rules half a line above the foot line; the separators from the heading
    // block to the carried-forward line on each page.
    int regels = 0;
    for (const DrawnItem& l : c.of(DrawnItem::Line, 1))
        if (l.y == l.y2 && l.x2 - l.x == 855 && l.y < verder->y && l.y > verder->y - 200)
            ++regels;
    EXPECT_EQ(regels, 6);
    for (int blad : {1, 2}) {
        int scheidingen = 0;
        // The separators are the vertical lines at 5850, between balance credit and result debit,
        // and at 8390, in front of the budget columns. They have to start above the column heading
        // on the second page too, so the break must reopen them there.
        for (const DrawnItem& l : c.of(DrawnItem::Line, blad))
            if (l.x == l.x2 && (l.x == 5850 || l.x == 8390)) {
                ++scheidingen;
                EXPECT_LT(l.y, getekendOp(c, QStringLiteral("Grbreknr."), blad).y);
            }
        EXPECT_GE(scheidingen, 2) << blad;
    }
}

TEST_F(BalanceSheetPrint, TheClosingStageOfEachCase)
{
    // An empty resultaat means that neither a result line nor a grand total may appear; generaal
    // is then not looked at.
    struct Geval {
        const char* naam;
        std::vector<QStringList> rijen;
        bool integraal;
        QStringList resultaat; // the result line, empty when none
        QStringList generaal;
        bool waarschuwing;
    };
    // In the first case the balance is 500,00 short on the debit side (2.000,00 against 2.500,00)
    // and the result 500,00 short on the credit side (1.500,00 against 1.000,00), a loss. In the
    // second both pairs are level, which gives a dash and no warning. The third shows that a
    // cost-centre selection drops the result line but keeps the warning.
    const std::vector<Geval> gevallen{
        {"verlies",
         {{"1000", "A", "2.000,00", "0,00"}, {"2000", "B", "0,00", "2.500,00"}, {"4000", "C", "", "", "1.500,00", "0,00"},
          {"8000", "D", "", "", "0,00", "1.000,00"}},
         true,
         {"Verliessaldo", "500,00", "500,00"},
         {"Totaal-generaal", "2.500,00", "2.500,00", "1.500,00", "1.500,00", "0,00", "0,00"},
         true},
        {"evenwicht",
         {{"1000", "A", "100,00", "0,00"}, {"2000", "B", "0,00", "100,00"}, {"4000", "C", "", "", "50,00", "0,00"},
          {"8000", "D", "", "", "0,00", "50,00"}},
         true,
         {"Verlies/Winst", "-"},
         {"Totaal-generaal", "100,00", "100,00", "50,00", "50,00", "0,00", "0,00"},
         false},
        {"kostenplaats", {{"4000", "C", "", "", "1.500,00", "0,00"}}, false, {}, {}, true},
    };
    for (const Geval& g : gevallen) {
        EindbalansLijst l = plat(g.rijen);
        // With integraal false the heading names the chosen cost centres, joined by a comma, in
        // place of the word "integraal".
        l.integraal = g.integraal;
        l.kostenplaatsen = QStringList{"Noord", "Zuid"};
        RecordingCanvas& c = print(l);
        if (g.resultaat.isEmpty()) {
            EXPECT_FALSE(c.find(QStringLiteral("Verliessaldo")) || c.find(QStringLiteral("Winstsaldo"))
                         || c.find(QStringLiteral("Verlies/Winst")) || c.find(QStringLiteral("Totaal-generaal")))
                << g.naam;
            EXPECT_EQ(regel(c, "Kostenplaats"), QStringList({"Kostenplaats", ":", "Noord, Zuid"})) << g.naam;
        } else {
            EXPECT_EQ(regel(c, g.resultaat[0]), g.resultaat) << g.naam;
            EXPECT_EQ(regel(c, "Totaal-generaal"), g.generaal) << g.naam;
        }
        if (g.resultaat.value(0) == QStringLiteral("Verliessaldo")) {
            // A loss is the mirror image of a profit: balance debit and result credit, columns 0
            // and 3, where a profit takes columns 1 and 2.
            const auto r = opRegel(c, getekend(c, QStringLiteral("Verliessaldo")).y, 1);
            EXPECT_NEAR(rechts(r[1]), rand(0), 1.5);
            EXPECT_NEAR(rechts(r[2]), rand(3), 1.5);
        }
        if (g.resultaat.value(0) == QStringLiteral("Verlies/Winst")) {
            EXPECT_NEAR(rechts(opRegel(c, getekend(c, QStringLiteral("Verlies/Winst")).y, 1)[1]), rand(0), 1.5);
        }
        EXPECT_EQ(bool(c.find(QStringLiteral("LET OP: "))), g.waarschuwing) << g.naam;
        // The double underline: two rules from 200 before each column.
        int dubbel = 0;
        // The first column stands for all six: it starts at 3700, so its rules run from 3500 over
        // 1055 twips to 4555. They are expected in all three cases, also when no grand total is
        // printed above them.
        for (const DrawnItem& d : c.of(DrawnItem::Line))
            if (d.y == d.y2 && std::abs(d.x - 3500) < 0.5 && std::abs(d.x2 - 4555) < 0.5)
                ++dubbel;
        EXPECT_EQ(dubbel, 2) << g.naam;
    }
}

TEST_F(BalanceSheetPrint, TheWarningGoesToANewPageWhenFewerThanSevenLinesRemain)
{
    // Rows until the warning no longer fits below the double underline.
    for (int n = 60; n < 90; ++n) {
        std::vector<QStringList> rijen;
        // The rows have debits and no credits, so the balance is uneven for any n and the warning
        // is there to be placed.
        for (int i = 0; i < n; ++i)
            rijen.push_back({QStringLiteral("1%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Rekening"), "1,00", ""});
        RecordingCanvas& c = print(plat(rijen));
        const DrawnItem* letop = c.find(QStringLiteral("LET OP: "));
        ASSERT_TRUE(letop);
        const DrawnItem* generaal = c.find(QStringLiteral("Totaal-generaal"));
        if (letop->page == generaal->page)
            continue;
        // A new page with the page heading and the heading block, then the warning; its
        // closing separators have no length.
        EXPECT_TRUE(vind(c, QStringLiteral("Grbreknr."), letop->page));
        EXPECT_TRUE(vind(c, QStringLiteral("Kostenplaats"), letop->page));
        int nul = 0;
        for (const DrawnItem& l : c.of(DrawnItem::Line, letop->page))
            if (l.x == l.x2 && (l.x == 5850 || l.x == 8390) && l.y == l.y2)
                ++nul;
        EXPECT_EQ(nul, 2);
        return;
    }
    FAIL() << "no list put the warning on a page of its own";
}

TEST_F(BalanceSheetPrint, ABreakAfterTheSubtotalLineCarriesTheSubtotalsAndTheResultOpensTheNextPage)
{
    // Searches for the first row count at which the subtotal line is the last that fits on its
    // page. The result is "Verlies/Winst" for all counts, since the rows have no result amounts.
    for (int n = 60; n < 100; ++n) {
        std::vector<QStringList> rijen;
        for (int i = 0; i < n; ++i)
            rijen.push_back({QStringLiteral("1%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Rekening"), "1,00", ""});
        RecordingCanvas& c = print(plat(rijen));
        const DrawnItem* sub = c.find(QStringLiteral("Subtotaal"));
        const DrawnItem* resultaat = c.find(QStringLiteral("Verlies/Winst"));
        ASSERT_TRUE(sub && resultaat);
        if (sub->page == resultaat->page)
            continue;
        // The subtotals without their caption. The foot line of this page and the opening line of
        // the next must repeat the same six figures, as no row lies between them.
        const QStringList subtotalen = teksten(opRegel(c, sub->y, sub->page)).mid(1);
        EXPECT_EQ(teksten(opRegel(c, getekendOp(c, QStringLiteral("Transporteren"), sub->page).y, sub->page)).mid(1), subtotalen);
        const DrawnItem* transport = vind(c, QStringLiteral("Transport"), resultaat->page);
        ASSERT_TRUE(transport);
        EXPECT_EQ(teksten(opRegel(c, transport->y, resultaat->page)).mid(1), subtotalen);
        EXPECT_GT(resultaat->y, transport->y);
        // There is no profit or loss to add, so the debit total is the number of rows: 70 rows
        // give "70,00". value() yields an empty text when the line is missing, so the check fails
        // without reading out of range.
        EXPECT_EQ(regel(c, "Totaal-generaal", resultaat->page).value(1), QStringLiteral("%1,00").arg(n));
        return;
    }
    FAIL() << "no list broke the page after its subtotal line";
}

TEST_F(BalanceSheetPrint, GroupedPrintsTheSubGroupingsOnly)
{
    EindbalansLijst l;
    // chkHoofdSub without chkUitgebreid selects the grouped presentation. Its rows have seven
    // cells, the caption and six amounts, with the first amount at cell 1.
    l.chkHoofdSub = true;
    l.eersteKolomBreedte = 2600;
    const QStringList streep{"", "--------------", "--------------", "--------------", "--------------",
                             "--------------", "--------------"};
    l.rijen = {{Soort::Hoofdkop, {"ACTIVA", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Vaste activa", "100,00", "0,00", "0,00", "0,00", "300,00", "0,00"}},
               {Soort::Subverdichting, {"* Liquide middelen", "0,00", "40,00", "0,00", "0,00", "0,00", "500,00"}},
               {Soort::Streep, streep},
               {Soort::Groepstotaal, {"", "100,00", "40,00", "0,00", "0,00", "300,00", "500,00"}}};
    RecordingCanvas& c = print(l);
    EXPECT_EQ(regel(c, "ACTIVA"), QStringList{"ACTIVA"});
    EXPECT_EQ(regel(c, "* Vaste activa"), QStringList({"* Vaste activa", "100,00", "0,00", "0,00", "0,00", "300,00", "0,00"}));
    // The zero budget debit is dropped before the 500,00, whereas the row above keeps its zero
    // credit after 300,00, as in the plain presentation.
    EXPECT_EQ(regel(c, "* Liquide middelen"), QStringList({"* Liquide middelen", "0,00", "40,00", "0,00", "0,00", "500,00"}));
    EXPECT_FALSE(c.find(QStringLiteral("--------------")));
    // The figures are the sums of the sub groupings. Adding the group total row as well would
    // double them, to 200,00 and 80,00 for the balance.
    EXPECT_EQ(regel(c, "Subtotaal"), QStringList({"Subtotaal", "100,00", "40,00", "0,00", "0,00", "300,00", "500,00"}));
    EXPECT_EQ(regel(c, "Grbreknr."), QStringList({"Grbreknr.", "Omschrijving", "Debet", "Credit", "Debet", "Credit",
                                                   "Debet", "Credit"}));
}

// A grouped list of two main groupings with their sub groupings and group totals, the
// closing stage with a loss, on the PDF entry's A4 sheet.
TEST_F(BalanceSheetPrint, AGroupedListMatchesItsGoldenPage)
{
    // The sheet is set before print(), which sets up the page.
    catalog.a4 = PdfA4();
    EindbalansLijst l;
    l.chkHoofdSub = true;
    l.eersteKolomBreedte = 2600;
    const QStringList streep{"", "--------------", "--------------", "--------------", "--------------",
                             "--------------", "--------------"};
    // The amounts agree with each other: the balance is 15.750,75 against 17.000,00 and the result
    // 5.749,25 against 4.500,00, so both differ by the same loss of 1.249,25. Whoever changes one
    // amount has to keep the group totals and this difference in step, and renew the golden page.
    l.rijen = {{Soort::Hoofdkop, {"ACTIVA", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Vaste activa", "12.500,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
               {Soort::Subverdichting, {"* Liquide middelen", "3.250,75", "0,00", "0,00", "0,00", "0,00", "0,00"}},
               {Soort::Streep, streep},
               {Soort::Groepstotaal, {"", "15.750,75", "0,00", "0,00", "0,00", "0,00", "0,00"}},
               {Soort::Hoofdkop, {"PASSIVA", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Eigen vermogen", "0,00", "17.000,00", "0,00", "0,00", "0,00", "0,00"}},
               {Soort::Streep, streep},
               {Soort::Groepstotaal, {"", "0,00", "17.000,00", "0,00", "0,00", "0,00", "0,00"}},
               {Soort::Hoofdkop, {"LASTEN", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Personeel", "0,00", "0,00", "4.200,00", "0,00", "4.000,00", "0,00"}},
               {Soort::Subverdichting, {"* Huisvesting", "0,00", "0,00", "1.549,25", "0,00", "1.500,00", "0,00"}},
               {Soort::Streep, streep},
               {Soort::Groepstotaal, {"", "0,00", "0,00", "5.749,25", "0,00", "5.500,00", "0,00"}},
               {Soort::Hoofdkop, {"BATEN", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Collecten", "0,00", "0,00", "0,00", "4.500,00", "0,00", "5.000,00"}},
               {Soort::Streep, streep},
               {Soort::Groepstotaal, {"", "0,00", "0,00", "0,00", "4.500,00", "0,00", "5.000,00"}}};
    RecordingCanvas& c = print(l);
    EXPECT_EQ(c.pages(), 1);
    EXPECT_TRUE(BinnenDeBladspiegel(c));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("eindbalans_gegroepeerd")));
}

TEST_F(BalanceSheetPrint, ExtendedPrintsAccountsUnderTheirGroupingsWithNetSubtotals)
{
    // Shading is switched on to show that this presentation ignores it: no box may be drawn at
    // all.
    s.PrintArcering = true;
    EindbalansLijst l = uitgebreid();
    RecordingCanvas& c = print(l);
    EXPECT_EQ(regel(c, "Grbreknr."), QStringList({"Grbreknr.", "Omschrijving", "- Eindbalans -", "- Verlies&Winst -",
                                                   "- Budgetgegevens - "}));
    // The heading starts 250 twips further right than in the plain presentation, where these two
    // captions are at 250 and 1000.
    EXPECT_EQ(getekend(c, QStringLiteral("Grbreknr.")).x, 500);
    EXPECT_EQ(getekend(c, QStringLiteral("Omschrijving")).x, 1250);
    EXPECT_EQ(getekend(c, QStringLiteral("- Verlies&Winst -")).x, 6900);
    EXPECT_EQ(getekend(c, QStringLiteral("- Budgetgegevens - ")).x, 9200);
    EXPECT_TRUE(getekend(c, QStringLiteral("ACTIVA")).font.vet);
    // The bullet and the name only above a sub grouping's first account.
    EXPECT_EQ(c.of(DrawnItem::Picture).size(), 3u);
    // The balance pair is printed as one net figure: 0,00 − 1.234,56 is negative and goes in angle
    // brackets. The zero result pair leaves nothing behind, and the budget keeps its separate
    // debit and credit.
    EXPECT_EQ(regel(c, "* 1010"), QStringList({"* 1010", "Afschrijving", "<1.234,56>", "300,00", "0,00"}));
    const DrawnItem* haken = c.find(QStringLiteral("<1.234,56>"));
    // The closing bracket sticks out past the column edge, so its width is taken off before
    // comparing. The digits then line up with amounts that have no brackets.
    EXPECT_NEAR(rechts(*haken) - textWidthTwips(FontSpec{}, QStringLiteral(">")), rand(1), 1.5);
    EXPECT_EQ(getekend(c, QStringLiteral("* 1010")).x, 550);
    EXPECT_EQ(getekend(c, QStringLiteral("Afschrijving")).x, 1500);
    // The subtotal: its caption and net figures in italics, each net figure on its own line.
    const DrawnItem* tot = c.find(QStringLiteral("Totaaltelling ACTIVA"));
    ASSERT_TRUE(tot);
    EXPECT_TRUE(tot->font.cursief);
    // The net of the total row's own cells, 100,00 − 250,00.
    const DrawnItem* netto = c.find(QStringLiteral("<150,00>"));
    ASSERT_TRUE(netto);
    EXPECT_TRUE(netto->font.cursief);
    EXPECT_NEAR(netto->y, tot->y, 1);
    // One line lower are the group's budget debit and credit, which are not netted against each
    // other.
    EXPECT_EQ(teksten(opRegel(c, netto->y + 1.1 * p.TekstHoogte, 1)), QStringList({"300,00", "500,00"}));
    // The caption is looked up by its start, since its end is cut off and replaced by dots.
    const DrawnItem* lang = c.find(QStringLiteral("Totaaltelling LASTEN"), true);
    ASSERT_TRUE(lang);
    EXPECT_TRUE(lang->text.endsWith(QStringLiteral("...")));
    // The caption starts at 250 and has 4150 twips of room, so it may reach 4400, measured in its
    // own italic font and with the dots included.
    EXPECT_LE(lang->x + textWidthTwips(lang->font, lang->text), 250 + 4150);
    // No shading, and "Onverdeeld resultaat" from the account rows only: 100 − 1.234,56.
    EXPECT_TRUE(c.of(DrawnItem::Box).empty());
    // Counting the group totals too would bring the first figure to <1.284,56>.
    EXPECT_EQ(regel(c, "Onverdeeld resultaat"), QStringList({"Onverdeeld resultaat", "<1.134,56>", "1.500,00"}));
    EXPECT_FALSE(c.find(QStringLiteral("Subtotaal")));
    EXPECT_FALSE(c.find(QStringLiteral("LET OP: ")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("eindbalans_uitgebreid")));

    // A balance debit above the credits: the net at 4900, bracketed at 7400.
    l.rijen[2].cellen[5] = QStringLiteral("40,00");
    // The changed cell is the balance credit of account 1010, so the net becomes 100,00 − 40,00.
    // With a surplus on the debit side the second figure is that same 60,00 in brackets and no
    // longer the 1.500,00 of the result.
    RecordingCanvas& d = print(l);
    EXPECT_EQ(regel(d, "Onverdeeld resultaat"), QStringList({"Onverdeeld resultaat", "60,00", "<60,00>"}));
    // A cost-centre selection: nothing after the last row.
    l.integraal = false;
    EXPECT_FALSE(print(l).find(QStringLiteral("Onverdeeld resultaat")));
}

// On the PDF's A4 sheet every presentation stays inside the margins, its texts clear of each
// other: the extended heading's budget caption and the budget-credit column end where the
// page's rules end.
TEST_F(BalanceSheetPrint, EveryPresentationFitsTheMarginsOfThePdfSheet)
{
    catalog.a4 = PdfA4();
    RecordingCanvas& u = print(uitgebreid());
    EXPECT_TRUE(BinnenDeBladspiegel(u));
    // The caption keeps the x it has on the other sheet, so it fits without being moved.
    EXPECT_EQ(getekend(u, QStringLiteral("- Budgetgegevens - ")).x, 9200);

    // The budget amounts of five digits before the comma test the rightmost columns, where a wider
    // figure would first come near the margin.
    RecordingCanvas& c = print(plat({
        {"1000", "Inventaris", "2.500,00", "0,00", "", "", "12.300,00", "0,00"},
        {"2000", "Kapitaal", "0,00", "2.000,00", "", "", "0,00", "10.500,00"},
        {"8000", "Collecten", "", "", "0,00", "1.500,00"},
    }));
    EXPECT_TRUE(BinnenDeBladspiegel(c));
    EindbalansLijst g;
    g.chkHoofdSub = true;
    g.eersteKolomBreedte = 2600;
    g.rijen = {{Soort::Hoofdkop, {"ACTIVA", "", "", "", "", "", ""}},
               {Soort::Subverdichting, {"* Vaste activa", "100,00", "0,00", "0,00", "0,00", "300,00", "99.500,00"}}};
    EXPECT_TRUE(BinnenDeBladspiegel(print(g)));
}

TEST_F(BalanceSheetPrint, AnEmptyChartPrintsNothingAtAll)
{
    // This also removes the account that the fixture's constructor added.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    bool getoond = false;
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        getoond = true;
        return false;
    };
    // The list does have a row, so it is the empty chart that stops the print. Afdrukken() is
    // called directly because print() expects a run to have taken place.
    rapport.lijst = plat({{"1000", "Inventaris", "1,00", "0,00"}});
    p.SetupPrinterPage();
    // First with preview, then straight to the printer: the preview handler must not be reached,
    // and the second call must not start a run.
    p.Afdrukken(rapport, 1, 1, true);
    EXPECT_FALSE(getoond);
    p.Afdrukken(rapport, 1, 1, false);
    EXPECT_FALSE(p.laatsteRunGestart);
    EXPECT_FALSE(laatste());
}

TEST_F(BalanceSheetPrint, FortyThousandRowsPrint)
{
    std::vector<QStringList> rijen;
    rijen.reserve(40000);
    // The numbers run from 10000 to 49999 at 1,00 a row, so a row lost or counted twice at one of
    // the page breaks would show in the 40.000,00 on the last page.
    for (int i = 0; i < 40000; ++i)
        rijen.push_back({QString::number(10000 + i), QStringLiteral("R"), "1,00", ""});
    RecordingCanvas& c = print(plat(rijen));
    EXPECT_TRUE(p.laatsteRunVoltooid);
    EXPECT_EQ(regel(c, "Subtotaal", c.pages()).value(1), QStringLiteral("40.000,00"));
}

// Through the dialog on the real PDF printer: a landscape layout previewed and printed from
// the preview comes out landscape; a run that fails leaves no file, and the next one prints.
TEST_F(BalanceSheetPrint, TheLandscapeLayoutPrintedFromItsPreviewAndAFailingRun)
{
    rek("1100", "Bank", 0, 11, 10000);
    frmVerslagEindbalans f(s);
    f.show();
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    const QString pdf = adm.root() + QStringLiteral("eindbalans.pdf");
    // Index 1 picks the second layout, the landscape one in the list checked below, and the last
    // argument sends the print through its preview.
    const DialoogAfdruk d = DrukViaDialoog(p, s, f.cmdPrinten(), 1, pdf, true);
    EXPECT_EQ(d.layouts, QStringList({"Eindbalans", "Eindbalans [Landscape]"}));
    ASSERT_TRUE(d.bestand);
    // The page of the file: wider than high.
    EXPECT_TRUE(d.liggend) << d.info.toStdString();
    // The file of the first print has to go, otherwise the check after the failing run would find
    // it.
    QFile::remove(pdf);
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);

    // Two amounts whose sum passes the largest amount: the run fails halfway.
    f.rapport().lijst = plat({{"1000", "A", "9.000.000.000.000,00"}, {"1100", "B", "9.000.000.000.000,00"}});
    // Stands in for the user in the print dialog and is set before ToonAfdrukbeheer() brings the
    // dialog up.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        // setCurrentRow() does not emit itemClicked, so the click is signalled by hand for
        // whatever the dialog connects to it.
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        qt.pdfBestand = pdf;
        // The message is announced before the click, because the print runs and fails while the
        // click is being handled.
        adm.ui.expectMessage(QStringLiteral("Een onbekende fout is opgetreden !"));
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
    };
    printing::ToonAfdrukbeheer(s, f.rapport(), &f);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(p.laatsteRunVoltooid);
    // Hidden files are included and the name may have something before or after it, so a temporary
    // file left beside the target would be found too.
    EXPECT_TRUE(QDir(adm.root()).entryList({QStringLiteral("*eindbalans*")}, QDir::Files | QDir::Hidden).isEmpty());

    f.rapport().lijst = plat({{"1000", "A", "1,00"}});
    // Replaces the failing handler and expects no message. The form, the report and the catalog
    // are the same as in the failed run, so nothing of that failure may linger in them.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        qt.pdfBestand = pdf;
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
    };
    printing::ToonAfdrukbeheer(s, f.rapport(), &f);
    // The file was absent after the failed run, so it can only come from this one.
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(p.laatsteRunVoltooid);
}

} // namespace
} // namespace tv::test
