// The deacons' board's printed annual accounts on the recording printer: the six pages of the
// box-index workspace against their golden file and their frame, the statement of income and
// expenditure's computed rows, the balance sheet's totals and its unallocated result on the
// side that takes it, a box the balance sheet cannot read, preview and the print from it, the
// page rule on a short page; and the print button of the deacons' workspace window.
#include "annual/JaarrekeningFixture.h"

#include "annual/JaarrapportHoofdstuk.h"
#include "annual/JaarrapportageDiaconieRapport.h"
#include "printing/frmPrintPreview.h"
#include "support/DrukViaDialoog.h"
#include "support/PaginaDump.h"

#include <QtCore/QDir>
#include <QtCore/QSet>

namespace tv::test {
namespace {

using annual::JaarrapportageDiaconieRapport;

class DeaconsAccountsPrint : public AnnualAccountsPrintTest {
protected:
    DeaconsAccountsPrint()
        : AnnualAccountsPrintTest(Soort::Diaconie, QStringLiteral("Diaconie Hervormde gemeente Ootmarsum"),
                                  QStringLiteral("2008"), 405)
    {
    }
    RecordingCanvas& print(int iMethod = 1, int kopieen = 1) { return AnnualAccountsPrintTest::print(rapport, iMethod, kopieen); }

    // The result lines of the balance sheet: the strings of the line "onverdeeld resultaat"
    // under "totaal activa" and under "totaal passiva", empty where there is none.
    struct Resultaatregels {
        QStringList activa, passiva;
    };
    static Resultaatregels resultaat(const RecordingCanvas& c)
    {
        Resultaatregels r;
        const DrawnItem* passiva = vind(c, QStringLiteral("Passiva"), 6);
        EXPECT_TRUE(passiva);
        for (const DrawnItem& d : c.texts(6))
            if (d.text == QStringLiteral("onverdeeld resultaat"))
                (passiva && d.y < passiva->y ? r.activa : r.passiva) = teksten(opRegel(c, d));
        return r;
    }
    // The left edges of the orange boxes on page 6, in drawing order.
    static std::vector<int> oranje(const RecordingCanvas& c)
    {
        std::vector<int> x;
        for (const DrawnItem& b : c.of(DrawnItem::Box, 6))
            if (b.color == annual::Resultaatkleur)
                x.push_back(int(b.x));
        return x;
    }

    JaarrapportageDiaconieRapport rapport{w};
};

TEST_F(DeaconsAccountsPrint, TheBoxIndexWorkspaceMatchesItsGoldenPages)
{
    kastnummers();
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    const double regelbreedte = c.ScaleWidth() - 250;
    const double kop = c.texts(1).front().y;
    for (int blad = 1; blad <= 6; ++blad) {
        SCOPED_TRACE(blad);
        // Every page starts at the printable area's corner with the page heading, then the
        // header block, an empty line, the rule and one more empty line.
        const std::vector<DrawnItem> t = c.texts(blad);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.front().text, QStringLiteral("Datum:  "));
        EXPECT_EQ(t.front().y, kop);
        const DrawnItem* naam = vind(c, QStringLiteral("Naam kerk"), blad);
        const DrawnItem* jaar = vind(c, QStringLiteral("Jaarrekening"), blad);
        ASSERT_TRUE(naam && jaar);
        const std::vector<DrawnItem> r1 = opRegel(c, *naam), r2 = opRegel(c, *jaar);
        ASSERT_EQ(r1.size(), 3u);
        ASSERT_EQ(r2.size(), 3u);
        EXPECT_EQ(teksten(r1), QStringList({"Naam kerk", ":", "Diaconie Hervormde gemeente Ootmarsum"}));
        EXPECT_EQ(teksten(r2), QStringList({"Jaarrekening", ":", "2008"}));
        for (const auto& r : {r1, r2}) {
            EXPECT_EQ(r[0].x, 250);
            EXPECT_EQ(r[1].x, 1950);
            EXPECT_EQ(r[2].x, 2200);
        }
        const std::vector<DrawnItem> lijnen = c.of(DrawnItem::Line, blad);
        const auto rule = std::find_if(lijnen.begin(), lijnen.end(),
                                       [&](const DrawnItem& l) { return l.y > jaar->y && l.x == 250 && l.x2 == regelbreedte; });
        ASSERT_NE(rule, lijnen.end());
        EXPECT_NEAR(rule->y, jaar->y + printing::textHeightTwips(jaar->font) + 1.1 * p.TekstHoogte, 1);
        // The chapter of pages 5 and 6 starts one empty line under the rule, with its band.
        if (blad >= 5) {
            EXPECT_NEAR(c.of(DrawnItem::Box, blad).front().y, rule->y + 1.1 * p.TekstHoogte, 1);
        }
    }
    // Pages 1 to 4 hold their frame alone: the header block is their last text.
    for (int blad = 1; blad <= 4; ++blad)
        EXPECT_EQ(c.texts(blad).back().text, QStringLiteral("2008")) << blad;

    // Page 5: the title and the captions on one line, the rows as the boxes hold them, the
    // computed rows in whole units.
    auto lijn = [&](const char* eerste) { return regel(c, QString::fromUtf8(eerste), 5); };
    EXPECT_EQ(lijn("Totaal exploitatie"), QStringList({"Totaal exploitatie", "Begroting 2008", "Rekening 2008", "Rekening 2007"}));
    EXPECT_EQ(lijn("80 - Totaal baten onroerende zaken"), QStringList({"80 - Totaal baten onroerende zaken", "290", "297", "304"}));
    EXPECT_EQ(lijn("84 - Totaal door te zenden collecten"),
              QStringList({"84 - Totaal door te zenden collecten", "294", "301", "308"}));
    EXPECT_EQ(lijn("Totaal baten"), QStringList({"Totaal baten", "296", "303", "310"}));
    EXPECT_EQ(lijn("41 - lasten ov. eigendommen en inv."), QStringList({"41 - lasten ov. eigendommen en inv.", "192", "207", "222"}));
    EXPECT_EQ(lijn("50 - diaconaal plaatselijk werk"), QStringList({"50 - diaconaal plaatselijk werk", "172", "185", "186"}));
    EXPECT_EQ(lijn("52 - diaconaal werk wereldwijd"), QStringList({"52 - diaconaal werk wereldwijd", "190", "249", "251"}));
    EXPECT_EQ(lijn("Totaal lasten"), QStringList({"Totaal lasten", "2.113", "2.306", "2.430"}));
    EXPECT_EQ(lijn("Saldo baten - lasten"), QStringList({"Saldo baten - lasten", "-1.817", "-2.003", "-2.120"}));
    EXPECT_EQ(lijn("58 - overige lasten en baten"), QStringList({"58 - overige lasten en baten", "204", "219", "234"}));
    EXPECT_EQ(lijn("Totaal"), QStringList({"Totaal", "1.010", "1.085", "1.160"}));
    EXPECT_EQ(lijn("Resultaat"), QStringList({"Resultaat", "-2.827", "-3.088", "-3.280"}));
    for (const char* nooit : {"191", "206", "221", "205", "220", "235", "Totaal lastenrekeningen", "Totaal batenrekeningen"})
        EXPECT_FALSE(c.find(QString::fromUtf8(nooit))) << nooit;
    // The captions of the computed rows in bold at the margin + 1750.
    const DrawnItem* lasten = vind(c, QStringLiteral("Totaal lasten"), 5);
    ASSERT_TRUE(lasten);
    EXPECT_EQ(lasten->x, 2000);
    EXPECT_TRUE(lasten->font.vet);

    // Page 6: the band one bold blank wider than its title, the years above the columns, the
    // totals, and both columns' result on the activa side.
    const DrawnItem* titel = vind(c, QStringLiteral("Balans per 31 december 2008"), 6);
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->font.vet);
    const DrawnItem band = c.of(DrawnItem::Box, 6).front();
    EXPECT_EQ(band.color, annual::Bannerkleur);
    EXPECT_NEAR(band.x2 - band.x, printing::textWidthTwips(titel->font, QStringLiteral(" Balans per 31 december 2008")), 1);
    const std::vector<DrawnItem> kopregel = opRegel(c, *titel);
    ASSERT_EQ(kopregel.size(), 3u);
    EXPECT_EQ(kopregel[1].text, QStringLiteral("2008"));
    EXPECT_EQ(kopregel[1].x, 4750);
    EXPECT_EQ(kopregel[2].text, QStringLiteral(" 2007 "));
    EXPECT_EQ(kopregel[2].x, 6500);
    EXPECT_EQ(regel(c, QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "663", "622"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "890", "901"}));
    const Resultaatregels r = resultaat(c);
    EXPECT_EQ(r.activa, QStringList({"onverdeeld resultaat", "227", "279"}));
    EXPECT_TRUE(r.passiva.isEmpty());
    EXPECT_EQ(oranje(c), std::vector<int>({4250, 6000}));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("jaarrekening_diaconie")));
}

TEST_F(DeaconsAccountsPrint, AnEmptyNameAndYearStillPrintTheirLabels)
{
    nullen();
    w.zetVeld(0, QString());
    w.zetVeld(1, QString());
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    for (int blad = 1; blad <= 6; ++blad) {
        EXPECT_EQ(regel(c, QStringLiteral("Naam kerk"), blad), QStringList({"Naam kerk", ":"})) << blad;
        EXPECT_EQ(regel(c, QStringLiteral("Jaarrekening"), blad), QStringList({"Jaarrekening", ":"})) << blad;
    }
    // The balance sheet's title without a year, no first year caption, and the year before as
    // the number -1 prints.
    EXPECT_EQ(regel(c, QStringLiteral("Balans per 31 december "), 6), QStringList({"Balans per 31 december ", "-1 "}));
    // The statement's captions keep the year of the import.
    EXPECT_EQ(regel(c, QStringLiteral("Totaal exploitatie"), 5),
              QStringList({"Totaal exploitatie", "Begroting 2008", "Rekening 2008", "Rekening 2007"}));
}

// The Part's examples of the computed rows, one per column, beside boxes the statement leaves
// out and an income total box that disagrees with its rows.
TEST_F(DeaconsAccountsPrint, TheStatementComputesItsFourRowsPerColumn)
{
    nullen();
    // Column 1: income 10.000 (its rows say otherwise), expenses 7.500 over rubrics 41, 48,
    // 50 and 52, rubrics 53 to 58 together 1.000.
    w.zetVeld(290, QStringLiteral("7"));
    w.zetVeld(296, QStringLiteral("10.000"));
    w.zetVeld(192, QStringLiteral("4.000"));
    w.zetVeld(199, QStringLiteral("1.000"));
    w.zetVeld(172, QStringLiteral("2.000"));
    w.zetVeld(190, QStringLiteral("500"));
    w.zetVeld(200, QStringLiteral("400"));
    w.zetVeld(204, QStringLiteral("600"));
    // Neither printed nor counted: rubric 40 and the expense screen's totals.
    w.zetVeld(191, QStringLiteral("91.919"));
    w.zetVeld(205, QStringLiteral("95.959"));
    // Column 2: income 5.000, expenses 7.500 in rubric 51, 1.000 in rubric 54.
    w.zetVeld(303, QStringLiteral("5.000"));
    w.zetVeld(188, QStringLiteral("7.500"));
    w.zetVeld(216, QStringLiteral("1.000"));
    w.zetVeld(220, QStringLiteral("92.929"));
    // Column 3: two expense rows of 0,60 and nothing else.
    w.zetVeld(222, QStringLiteral("0,60"));
    w.zetVeld(251, QStringLiteral("0,60"));
    RecordingCanvas& c = print();
    auto lijn = [&](const char* eerste) { return regel(c, QString::fromUtf8(eerste), 5); };
    EXPECT_EQ(lijn("80 - Totaal baten onroerende zaken"), QStringList({"80 - Totaal baten onroerende zaken", "7", "0", "0"}));
    EXPECT_EQ(lijn("Totaal baten"), QStringList({"Totaal baten", "10.000", "5.000", "0"}));
    EXPECT_EQ(lijn("Totaal lasten"), QStringList({"Totaal lasten", "7.500", "7.500", "1"}));
    EXPECT_EQ(lijn("Saldo baten - lasten"), QStringList({"Saldo baten - lasten", "2.500", "-2.500", "-1"}));
    EXPECT_EQ(lijn("Totaal"), QStringList({"Totaal", "1.000", "1.000", "0"}));
    EXPECT_EQ(lijn("Resultaat"), QStringList({"Resultaat", "1.500", "-3.500", "-1"}));
    for (const char* nooit : {"91.919", "95.959", "92.929"})
        EXPECT_FALSE(c.find(QString::fromUtf8(nooit))) << nooit;
    // The scratch amount holds the last result.
    EXPECT_EQ(w.VeldenTotaal, -euro(1) - Currency::fromCents(20));
}

TEST_F(DeaconsAccountsPrint, EmptyBoxesCountNothingAndBracketsCountNegative)
{
    // Every box empty but the balance sheet's, which hold "0".
    QSet<int> balans;
    for (const auto* kant : {&annual::Balansactiva(), &annual::Balanspassiva()})
        for (const annual::Balansrij& r : *kant)
            balans << r.jaar << r.vorigJaar;
    for (int n = 17; n <= 405; ++n)
        if (w.velden().bestaat(n))
            w.zetVeld(n, balans.contains(n) ? QStringLiteral("0") : QString());
    const QStringList voor = toestand();
    RecordingCanvas& c = print();
    auto lijn = [&](const RecordingCanvas& u, const char* eerste) { return regel(u, QString::fromUtf8(eerste), 5); };
    for (const char* r : {"Totaal lasten", "Saldo baten - lasten", "Totaal", "Resultaat"})
        EXPECT_EQ(lijn(c, r), QStringList({r, "0", "0", "0"})) << r;
    EXPECT_EQ(lijn(c, "Totaal baten"), QStringList{"Totaal baten"});
    // Every row of page 5 has its three green boxes, the empty ones included: five income
    // rows and their total, eleven expense rows, five other rows and the four computed rows.
    int groen = 0;
    for (const DrawnItem& b : c.of(DrawnItem::Box, 5))
        groen += b.color == annual::Waardekleur;
    EXPECT_EQ(groen, (5 + 1 + 11 + 5 + 4) * 3);
    // Neither the print nor a preview changes a box or a caption.
    EXPECT_EQ(toestand(), voor);
    startRun();
    rapport.Afdrukken(p, 1, 1, true);
    p.PrintUitvoer().EndDoc();
    EXPECT_EQ(toestand(), voor);

    // A last year's withdrawal of 300 between brackets.
    nullen();
    w.zetVeld(231, QStringLiteral("<300>"));
    RecordingCanvas& d = print();
    EXPECT_EQ(lijn(d, "54 - onttrekking fondsen/voorzieningen"),
              QStringList({"54 - onttrekking fondsen/voorzieningen", "0", "0", "<300>"}));
    EXPECT_EQ(lijn(d, "Totaal"), QStringList({"Totaal", "0", "0", "-300"}));
    EXPECT_EQ(lijn(d, "Resultaat"), QStringList({"Resultaat", "0", "0", "300"}));
}

// The balance sheet's result per column on the side that takes it: the boxes of a case (all
// others "0"), then the two result lines.
TEST_F(DeaconsAccountsPrint, TheResultStandsOnTheSideThatTakesIt)
{
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, const char*>> vakken;
        QStringList activa, passiva;
        std::vector<int> oranje;
    };
    const QString kop = QStringLiteral("onverdeeld resultaat");
    const std::vector<Geval> gevallen{
        {"activa larger", {{43, "1.000"}, {128, "800"}}, {}, {kop, "200", "0"}, {4250, 6000}},
        {"passiva larger", {{43, "800"}, {128, "1.000"}}, {kop, "200"}, {kop, "0"}, {4250, 6000}},
        {"equal", {{43, "500"}, {128, "500"}, {41, "7"}, {123, "7"}}, {}, {kop, "0", "0"}, {4250, 6000}},
        {"passiva larger by 0,40", {{43, "100"}, {128, "100,40"}}, {kop, "0"}, {kop, "0"}, {4250, 6000}},
        {"a result with cents", {{113, "1.234,56"}, {108, "0,996"}}, {}, {kop, "1.234", "1"}, {4250, 6000}},
        {"column 1 activa, column 2 passiva", {{43, "100"}, {133, "300"}, {41, "300"}, {141, "100"}}, {kop, "200"},
         {kop, "200"}, {4250, 6000}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        nullen();
        for (const auto& [veld, tekst] : g.vakken)
            w.zetVeld(veld, QString::fromUtf8(tekst));
        const RecordingCanvas& c = print();
        const Resultaatregels r = resultaat(c);
        EXPECT_EQ(r.activa, g.activa);
        EXPECT_EQ(r.passiva, g.passiva);
        EXPECT_EQ(oranje(c), g.oranje);
    }
    // The split case: column 1's amount on the activa line at 4000, column 2's on the
    // passiva line at 5750, nothing else on either line.
    const RecordingCanvas& c = *laatste();
    for (const char* kant : {"totaal activa", "totaal passiva"}) {
        const DrawnItem* totaal = vind(c, QString::fromUtf8(kant), 6);
        ASSERT_TRUE(totaal);
        std::vector<DrawnItem> lijn;
        for (const DrawnItem& d : c.texts(6))
            if (d.y > totaal->y && d.text == kop && lijn.empty())
                lijn = opRegel(c, d);
        ASSERT_EQ(lijn.size(), 2u) << kant;
        EXPECT_EQ(lijn[0].x, 2000);
        EXPECT_TRUE(lijn[0].font.vet);
        EXPECT_FALSE(lijn[1].font.vet);
        // Right-aligned as the amounts above it.
        const DrawnItem* boven = vind(c, QStringLiteral("0"), 6);
        ASSERT_TRUE(boven);
        EXPECT_NEAR(rechts(lijn[1]), rechts(*boven) + (std::string(kant) == "totaal activa" ? 0 : 1750), 1) << kant;
    }

    // A second print after column 1 turned: its result moves to the activa side alone.
    nullen();
    w.zetVeld(43, QStringLiteral("1.000"));
    w.zetVeld(128, QStringLiteral("800"));
    EXPECT_EQ(resultaat(print()).passiva, QStringList({kop, "200", "0"}));
    w.zetVeld(128, QStringLiteral("1.100"));
    const Resultaatregels r = resultaat(print());
    EXPECT_EQ(r.activa, QStringList({kop, "100"}));
    EXPECT_EQ(r.passiva, QStringList({kop, "0"}));
    EXPECT_TRUE(rapport.Onverdeeld.ToonOnverdeeldActiva1);
    EXPECT_FALSE(rapport.Onverdeeld.ToonOnverdeeldPassiva1);
}

TEST_F(DeaconsAccountsPrint, TheBalanceSheetSumsTheAmountsAsReadAndPrintsWholeUnits)
{
    nullen();
    // Two rows of 10,60: each prints 10, their total 21.
    w.zetVeld(43, QStringLiteral("10,60"));
    w.zetVeld(64, QStringLiteral("10,60"));
    // A negative fund total between brackets: -1.500 in its row, in the total and in the result.
    w.zetVeld(117, QStringLiteral("<1.500>"));
    RecordingCanvas& c = print();
    EXPECT_EQ(regel(c, QStringLiteral("00 - onroerende zaken"), 6), QStringList({"00 - onroerende zaken", "10", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("01 - installaties en inventarissen"), 6),
              QStringList({"01 - installaties en inventarissen", "10", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "21", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("21 - fondsen"), 6), QStringList({"21 - fondsen", "-1.500", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "-1.500", "0"}));
    const Resultaatregels r = resultaat(c);
    EXPECT_TRUE(r.activa.isEmpty());
    EXPECT_EQ(r.passiva, QStringList({"onverdeeld resultaat", "1.521", "0"}));
}

// The result step by itself: the flags of the two columns and the amounts of both sides.
TEST(DeaconsUnallocatedResult, EachColumnSetsOneFlagAndKeepsTheOtherSidesTotal)
{
    annual::BalansCijfers c;
    c.activa = {{euro(300), euro(100)}, {euro(200), Currency()}};
    c.passiva = {{euro(450), euro(50)}};
    const annual::OnverdeeldResultaat u = annual::BerekenOnverdeeldResultaat(c);
    EXPECT_TRUE(u.ToonOnverdeeldPassiva1);
    EXPECT_FALSE(u.ToonOnverdeeldActiva1);
    EXPECT_EQ(u.OnverdeeldPassiva1, euro(50));
    EXPECT_EQ(u.OnverdeeldActiva1, euro(500));
    EXPECT_TRUE(u.ToonOnverdeeldPassiva2);
    EXPECT_EQ(u.OnverdeeldPassiva2, euro(50));
    c.passiva[0][1] = Currency::fromCents(10040);
    const annual::OnverdeeldResultaat v = annual::BerekenOnverdeeldResultaat(c);
    EXPECT_TRUE(v.ToonOnverdeeldActiva2);
    EXPECT_FALSE(v.ToonOnverdeeldPassiva2);
    EXPECT_EQ(v.OnverdeeldActiva2, Currency::fromCents(40));
    EXPECT_EQ(v.OnverdeeldPassiva2, Currency::fromCents(10040));
}

TEST_F(DeaconsAccountsPrint, PreviewAndThePrintFromItDrawTheSamePages)
{
    kastnummers();
    const QString gedrukt = PaginaDump(print());
    // Any layout number and three copies: the same pages, drawn once, the printer told 3.
    EXPECT_EQ(PaginaDump(print(2, 3)), gedrukt);
    EXPECT_EQ(catalog.geopend.back().kopieen, 3);
    EXPECT_EQ(catalog.geopend.back().orientatie, 1);

    std::vector<int> voortgang;
    p.voortgang = [&](int v) { voortgang.push_back(v); };
    int paginas = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview& v) {
        paginas = v.TotaalPaginas();
        EXPECT_EQ(voortgang, std::vector<int>({0, 100}));
        return true;
    };
    p.SetupPrinterPage();
    const std::size_t geopend = catalog.geopend.size();
    EXPECT_TRUE(p.Afdrukken(rapport, 1, 1, true));
    EXPECT_EQ(paginas, 6);
    EXPECT_EQ(catalog.geopend.size(), geopend);
    // Told it draws for the preview, the report draws the same pages.
    RecordingCanvas& voorbeeldUitvoer = startRun();
    rapport.Afdrukken(p, 1, 1, true);
    EXPECT_EQ(PaginaDump(voorbeeldUitvoer), gedrukt);
    voorbeeldUitvoer.EndDoc();
    // The print from the preview is a second run with the same pages.
    p.Afdrukken(rapport, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_EQ(PaginaDump(*laatste()), gedrukt);
    p.voortgang = nullptr;
}

TEST_F(DeaconsAccountsPrint, AShortPageTakesContinuationPagesUnderTheFrame)
{
    kastnummers();
    // The lines of the two chapters at the margin, in the order they are drawn.
    auto rijen = [](const RecordingCanvas& c) {
        QStringList l;
        for (const DrawnItem& d : c.texts())
            if ((d.x == 250 || d.x == 2000) && d.text != QStringLiteral("Naam kerk") && d.text != QStringLiteral("Jaarrekening") &&
                d.text != QStringLiteral("Administratie"))
                l << d.text;
        return l;
    };
    const RecordingCanvas& a4 = print();
    EXPECT_EQ(a4.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(a4));
    const QStringList opA4 = rijen(a4);

    catalog.a4.hoogte = catalog.a4.papierHoogte = 8000;
    const RecordingCanvas& c = print();
    EXPECT_GT(c.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(c));
    for (int blad = 1; blad <= c.pages(); ++blad) {
        EXPECT_EQ(c.texts(blad).front().text, QStringLiteral("Datum:  ")) << blad;
        EXPECT_EQ(regel(c, QStringLiteral("Naam kerk"), blad),
                  QStringList({"Naam kerk", ":", "Diaconie Hervormde gemeente Ootmarsum"}))
            << blad;
    }
    EXPECT_EQ(rijen(c), opA4);
    const DrawnItem* passiva = c.find(QStringLiteral("totaal passiva"));
    ASSERT_TRUE(passiva);
    EXPECT_EQ(passiva->page, c.pages());
}

// ---- through the print dialog, to a PDF file

using DeaconsAccountsDialog = AnnualAccountsDialogTest<DeaconsAccountsPrint>;

TEST_F(DeaconsAccountsDialog, ABoxTheBalanceSheetCannotReadEndsTheRunWithoutADocument)
{
    kastnummers();
    const DialoogAfdruk a = OnleesbaarBalansvak(113, QStringLiteral("12 - geldmiddelen"));
    EXPECT_EQ(a.layouts, QStringList{QStringLiteral("Overzicht jaarrapportage diaconie")});
    EXPECT_EQ(a.context, QStringLiteral("jaarrapportagediaconie"));
    EXPECT_TRUE(a.tekst.contains(QStringLiteral("onverdeeld resultaat")));
}

// ---- the print button of the deacons' workspace window

class DeaconsAccountsButton : public AnnualAccountsButtonTest {
protected:
    std::unique_ptr<annual::frmJaarrapportageDiaconie> open()
    {
        return AnnualAccountsButtonTest::open<annual::frmJaarrapportageDiaconie>();
    }
};

TEST_F(DeaconsAccountsButton, WithoutImportedLinesThePrintButtonSaysSoAndShowsNoDialog)
{
    auto f = open();
    importeer(*f); // no accounts: nothing taken over
    ZonderGegevensGeenDialoog(*f);
}

TEST_F(DeaconsAccountsButton, AfterAnImportTheDialogOffersTheOneLayout)
{
    voorbeeldDiaconie();
    auto f = open();
    importeer(*f);
    RecordingCanvas* uit =
        DrukViaKnop(*f, QStringLiteral("jaarrapportagediaconie"), QStringLiteral("Overzicht jaarrapportage diaconie"));
    ASSERT_TRUE(uit);
    EXPECT_EQ(regel(*uit, QStringLiteral("Naam kerk"), 6), QStringList({"Naam kerk", ":", "Protestantse Gemeente Ede"}));
    EXPECT_EQ(regel(*uit, QStringLiteral("Jaarrekening"), 6), QStringList({"Jaarrekening", ":", "2012"}));
}

TEST_F(DeaconsAccountsButton, APreviewAndThePrintFromItDrawThePagesOfThePrint)
{
    voorbeeldDiaconie();
    auto f = open();
    importeer(*f);
    const QStringList voor = velden(*f);
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    auto* uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    const QString gedrukt = PaginaDump(*uit);

    // The dialog's preview button, and the preview's print command.
    int paginas = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview& v) { return paginas = v.TotaalPaginas(), true; };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    p.laatsteUitvoer.reset();
    const std::size_t geopend = catalog.geopend.size();
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(paginas, 6);
    // Only the print from the preview opened the printer, and drew what the print drew.
    EXPECT_EQ(catalog.geopend.size(), geopend + 1);
    uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    EXPECT_EQ(uit->pages(), 6);
    EXPECT_EQ(PaginaDump(*uit), gedrukt);
    EXPECT_EQ(velden(*f), voor);
}

} // namespace
} // namespace tv::test
