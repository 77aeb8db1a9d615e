// The budget overview: the screen's year check and cost-centre list through its widgets, and
// both layouts on the recording printer against their golden pages.
#include "../printing/PrintTestSupport.h"

#include "budget/BudgetoverzichtRapport.h"
#include "budget/frmBudgetoverzicht.h"
#include "printing/frmPrintManager.h"
#include "reports/BalansSelectie.h"
#include "support/Administratie.h"
#include "support/DrukViaDialoog.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace tv::budget;

namespace tv::test {
namespace {

// Seeds budget rows, prints them and compares the recorded pages with golden dumps and with
// amounts worked out by hand. The fixture puts a small chart and two cost centres in the session;
// budget() adds rows, druk() prints one layout and hands back the recorded run. The screen tests
// go through open() instead, move the focus to set off the year check and print through the
// screen's own button. Rows have to be seeded before druk() or open(): a screen opened on a table
// without budgets comes up with its fields disabled.
class BudgetOverview : public PrintTest {
protected:
    BudgetOverview()
    {
        // The chart knows 4000, 4100 and 8000 only, so a budget on another number has no name to
        // print. Cost centre 2 is not defined either, although some tests store rows on it.
        Administratie(s)
            .instellingen({.boekjaar = QStringLiteral("2012")})
            .kostenplaats(1, QStringLiteral("Noord"))
            .kostenplaats(3, QStringLiteral("Zuid"))
            .rekening(QStringLiteral("4000"), QStringLiteral("Huur"), {.soort = 1})
            .rekening(QStringLiteral("4100"), QStringLiteral("Onderhoud"), {.soort = 1})
            .rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), {.soort = 1});
    }
    // The year total and the months are stored independently: month i gets maand times its number,
    // so maand 10 gives January 10 and December 120, together 780, whatever totaal says. With
    // maand left at 0 the row has a total and twelve zero months. A kp of -1 is a row without cost
    // centre.
    void budget(const char* rek, int kp, const char* jaar, bool opbrengst, std::int64_t totaal, std::int64_t maand = 0)
    {
        BudgetVelden v{.jaar = QString::fromUtf8(jaar), .kostenplaats = kp, .opbrengst = opbrengst,
                       .totaal = Currency::fromUnits(totaal)};
        for (std::size_t i = 0; i < 12; ++i)
            v.maanden[i] = Currency::fromUnits(maand * std::int64_t(i + 1));
        Administratie(s).budget(QString::fromUtf8(rek), v);
    }
    // layout counts from 1, while the list of layouts() is read from 0, hence layout - 1. The
    // orientation is taken from that entry and set before SetupPrinterPage, so the page is
    // prepared for the layout about to be printed.
    RecordingCanvas& druk(int layout, int jaar, reports::KostenplaatsSelectie sel = {})
    {
        keuze = {jaar, std::move(sel)};
        BudgetoverzichtRapport r(s, keuze);
        s.PrintOrientatie = printing::OrientatieVanLayout(r.layouts().value(layout - 1));
        p.SetupPrinterPage();
        p.Afdrukken(r, layout, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // Turns integraal off, so that only the listed cost centres count and a row stored with -1
    // drops out. Each pair holds the text that comes back in the heading, as in "Noord - Zuid",
    // and the code its rows are matched on.
    static reports::KostenplaatsSelectie kostenplaatsen(std::vector<std::pair<const char*, int>> k)
    {
        reports::KostenplaatsSelectie sel{.integraal = false};
        for (auto [t, c] : k)
            sel.kostenplaatsen.push_back({QString::fromUtf8(t), c});
        return sel;
    }
    std::unique_ptr<frmBudgetoverzicht> open()
    {
        auto f = std::make_unique<frmBudgetoverzicht>(s);
        f->show();
        f->activateWindow();
        // The year check runs when the year field loses the focus, and focus changes are delivered
        // only in an active window, so no test may go on before this one is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Lives in the fixture, so it outlasts the report that druk() builds on it.
    BudgetoverzichtKeuze keuze;
};

TEST_F(BudgetOverview, TheMonthsLayoutMergedAndPerCostCentre)
{
    s.PrintArcering = true;
    // 4000 has two rows of 2012, 1234 without cost centre and 1000 on Noord, which the merged
    // print adds up to 2.234. The 2011 row of 4100 must stay out, and 9000 is not in the chart,
    // which gives it the name onbekend!.
    budget("4000", -1, "2012", false, 1234, 10);
    budget("4000", 1, "2012", false, 1000, 1);
    budget("4100", 3, "2012", false, 300, 2);
    budget("4100", 3, "2011", false, 999, 9);
    budget("8000", -1, "2012", true, 1234, 100);
    budget("9000", 1, "2012", false, 50);
    RecordingCanvas& c = druk(1, 2012);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("budgetoverzicht")));
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 2) << "layout 1 in landscape";
    EXPECT_TRUE(c.find(QStringLiteral("Budgetgegevens - jaar :  2012")));
    EXPECT_TRUE(c.find(QStringLiteral("2.234"))) << "4000 merged over its rows";
    EXPECT_TRUE(c.find(QStringLiteral("-1.234"))) << "revenue reversed";
    EXPECT_TRUE(c.find(QStringLiteral("onbekend!")));
    EXPECT_TRUE(c.find(QStringLiteral("Totaaltelling budgetcijfers:")));
    // Month headings are right-aligned, so the test checks where each text ends, not where it
    // starts. The right edge is 6050 plus 800 per month plus the width of seven #: 6050 for
    // January, 14850 for December, each plus that width.
    const double sjabloon = c.TextWidth(QStringLiteral("#######"));
    for (int m = 0; m < 12; ++m) {
        const char* namen[] = {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september",
                               "oktober", "november", "december"};
        const DrawnItem* kop = c.find(QString::fromUtf8(namen[m]));
        ASSERT_TRUE(kop) << namen[m];
        EXPECT_NEAR(kop->x + c.TextWidth(kop->text), 6050 + 800 * m + sjabloon, 1) << namen[m];
    }
    // With cost centres chosen, an account is printed per cost centre, its code in two digits:
    // code 3 on 4100 becomes 4100 - 03. The rows stored with -1, among them the only one of 8000,
    // belong to neither choice.
    RecordingCanvas& d = druk(1, 2012, kostenplaatsen({{"Noord", 1}, {"Zuid", 3}}));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(d), QStringLiteral("budgetoverzicht_kostenplaatsen")));
    EXPECT_TRUE(d.find(QStringLiteral("Noord - Zuid")));
    EXPECT_TRUE(d.find(QStringLiteral("4100 - 03")));
    EXPECT_TRUE(d.find(QStringLiteral("4000 - 01")));
    EXPECT_FALSE(d.find(QStringLiteral("Collecten"))) << "a row without cost centre never";
    RecordingCanvas& e = druk(1, 2015);
    EXPECT_FALSE(e.find(QStringLiteral("Huur"))) << "no row of the year: the totals alone";
    EXPECT_TRUE(e.find(QStringLiteral("Totaaltelling budgetcijfers:")));
}

// Budgets in cents: every amount printed in whole units, the deviation the difference of the
// printed budgets, each total the sum of the amounts printed above it.
TEST_F(BudgetOverview, WhatIsPrintedAddsUp)
{
    // Both accounts get 100,50 for 2013, all of it in January, and 50,40 for 2012. The first
    // rounds up to 101 and the second down to 50, so adding before or after rounding gives
    // different totals.
    for (const char* rek : {"4000", "4100"}) {
        BudgetVelden v{.jaar = QStringLiteral("2013"), .totaal = Currency::fromCents(10050)};
        v.maanden[0] = Currency::fromCents(10050);
        Administratie(s).budget(QLatin1String(rek), v);
        Administratie(s).budget(QLatin1String(rek), {.jaar = QStringLiteral("2012"), .totaal = Currency::fromCents(5040)});
    }

    // 100,50 + 100,50 = 201, but the rows print 101 and 101.
    RecordingCanvas& c = druk(1, 2013);
    // mid(3, 2) steps over the three texts in front and keeps two amounts, the year total and
    // January, both stored as 100,50.
    EXPECT_EQ(regel(c, QStringLiteral("4000")).mid(3, 2), (QStringList{"101", "101"}));
    EXPECT_EQ(regel(c, QStringLiteral("Totaaltelling budgetcijfers:")), (QStringList{"Totaaltelling budgetcijfers:", "202", "202"}));

    // 101 - 50 = 51 (100,50 - 50,40 = 50,10 would print 50); last year 50 + 50 = 100 (50,40 +
    // 50,40 = 100,80 would print 101); the share of the printed figures, 51 / 101 and 102 / 202,
    // in the number picture.
    RecordingCanvas& d = druk(2, 2013);
    // 51 / 101 is 50,495 percent and a little more; the expected text is 50,49, not 50,50.
    for (const char* rek : {"4000", "4100"})
        EXPECT_EQ(regel(d, QLatin1String(rek)).mid(3), (QStringList{"101", "50", "51", "50,49"})) << rek;
    EXPECT_EQ(regel(d, QStringLiteral("Totaaltelling budgetcijfers:")),
              (QStringList{"Totaaltelling budgetcijfers:", "202", "100", "102", "50,49"}));
}

TEST_F(BudgetOverview, TheYearComparisonTakesTheSameCostCentre)
{
    // Last year's figure is looked up by account and cost centre together. 4100 therefore has the
    // same numbers on several cost centres, a line for 03 with nothing in 2012, and 4000 drops
    // from 100 to a budget of 0.
    budget("4100", 1, "2012", false, 500);
    budget("4100", 2, "2012", false, 700);
    budget("4100", -1, "2012", false, 900);
    budget("4100", 1, "2013", false, 600);
    budget("4100", 2, "2013", false, 700);
    budget("4100", -1, "2013", false, 1000);
    budget("4100", 3, "2013", false, 40);
    budget("4000", -1, "2012", false, 100);
    budget("4000", -1, "2013", false, 0);
    budget("8000", -1, "2012", true, 2000);
    budget("8000", -1, "2013", true, 2500);
    RecordingCanvas& c = druk(2, 2013);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("budgetoverzicht_jaarvergelijking")));
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 1) << "layout 2 in portrait";
    // The lines of 4100 in key order: no cost centre, 01, 02, 03.
    std::vector<QString> vorig;
    // Picks out the column of last year by its right edge, since right-aligned amounts differ in x
    // but end at the same place. The bound on y leaves out whatever stands higher on the page,
    // such as the heading.
    const double x = 5500 + c.TextWidth(QStringLiteral("Budget-vorigjaar"));
    for (const DrawnItem& t : c.texts())
        if (std::abs(t.x + c.TextWidth(t.text) - x) < 1 && t.y > 1700)
            vorig.push_back(t.text);
    // 4000 comes first, then the four lines of 4100, with a dash where 03 has no row in 2012, then
    // 8000 reversed. The last text is the column total: 100 + 900 + 500 + 700 - 2.000 = 200.
    EXPECT_EQ(vorig, (std::vector<QString>{"100", "900", "500", "700", "-", "-2.000", "200"}));
    EXPECT_TRUE(c.find(QStringLiteral("n.v.t."))) << "a zero budget has no percentage";
}

// A row of the year before that this year has not: the comparison shows it without a budget,
// in its place by key, so that last year's total is last year's whole budget; the months
// layout of this year leaves it out.
TEST_F(BudgetOverview, TheYearComparisonKeepsLastYearsRowsThatThisYearHasNot)
{
    budget("4100", -1, "2013", false, 1000);
    budget("4100", -1, "2012", false, 900);
    budget("4100", 2, "2012", false, 300);
    budget("8000", -1, "2012", true, 2000);
    // Checks the rows before any printing. They come in order of account and cost centre, so the
    // row of 4100 on 2, known only from 2012, sits between the two others with ditJaar false and a
    // zero budget. The sign of revenue is already reversed here: 2000 is read as -2000.
    const std::vector<BudgetoverzichtRij> rijen = LeesBudgetoverzicht(s.database(), 2013);
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_TRUE(rijen[0].ditJaar);
    EXPECT_EQ(rijen[1].Kostenplaats, 2);
    EXPECT_FALSE(rijen[1].ditJaar);
    EXPECT_EQ(rijen[1].TotaalBudget, Currency());
    EXPECT_EQ(rijen[1].vorig, Currency::fromUnits(300));
    EXPECT_TRUE(rijen[2].opbrengst);
    EXPECT_EQ(rijen[2].vorig, Currency::fromUnits(-2000));

    RecordingCanvas& c = druk(2, 2013);
    const DrawnItem* totaal = c.find(QStringLiteral("Totaaltelling budgetcijfers:"));
    ASSERT_TRUE(totaal);
    std::vector<QString> regel;
    // Collects the amounts on the height of the total line; the bound on x drops the label itself.
    // The share is 1.800 / 1.000, so 180,00.
    for (const DrawnItem& t : c.texts())
        if (std::abs(t.y - totaal->y) < 1 && t.x > 3000)
            regel.push_back(t.text);
    // 1.000; last year 900 + 300 - 2.000; the difference 100 - 300 + 2.000.
    EXPECT_EQ(regel, (std::vector<QString>{"1.000", "-800", "1.800", "180,00"}));
    // Copied into one vector first, so that begin and end belong to the same sequence. 8000 is the
    // only revenue row and has no budget in 2013, yet it must still be marked as revenue, once.
    const std::vector<DrawnItem> teksten = c.texts();
    EXPECT_EQ(std::count_if(teksten.begin(), teksten.end(), [](const DrawnItem& t) { return t.text == QLatin1String("Opbrengst"); }), 1);

    RecordingCanvas& maanden = druk(1, 2013);
    EXPECT_FALSE(maanden.find(QStringLiteral("8000"))) << "no budget of 2013";
}

TEST_F(BudgetOverview, TheYearComparisonBreaksItsPages)
{
    {
        Administratie a(s);
        // Ninety accounts, 5000 up to 5089, are more than one page holds; finding 5089 shows that
        // the last row survives the break.
        for (int i = 0; i < 90; ++i)
            a.budget(QString::number(5000 + i), {.jaar = QStringLiteral("2013"), .totaal = Currency::fromUnits(100 + i)});
    }
    RecordingCanvas& c = druk(2, 2013);
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(c.find(QStringLiteral("5089")));
    int koppen = 0;
    for (const DrawnItem& t : c.texts(2))
        koppen += t.text == QStringLiteral("Budget-vorig jaar") ? 1 : 0;
    EXPECT_EQ(koppen, 1) << "the heading again on page 2";
    // No text of the first page may reach the page height, so the break has to come before a row
    // would run over it.
    for (const DrawnItem& t : c.texts(1))
        EXPECT_LT(t.y, p.PaginaHoogte);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("budgetoverzicht_jaarvergelijking_twee_bladen")));
}

TEST_F(BudgetOverview, TheScreenChecksTheYearAndPrintsTheLastAccepted)
{
    budget("4000", -1, "2011", false, 77);
    budget("4000", -1, "2012", false, 88);
    auto f = open();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->Usertext0->text(), QStringLiteral("2012"));
    EXPECT_EQ(f->BudgetJaarKeuze, 2012);
    EXPECT_EQ(f->Usertext0->maxLength(), 4);
    QListWidget* l = f->listKostenplaats->lijst();
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(2)->data(Qt::UserRole).toInt(), 3);

    // The accepted range is 2000 up to and including 2999; both bounds and their neighbours are
    // tried. The empty field comes after 2999 on purpose of order: it must fall back to 2012, the
    // book year, and not to the year accepted just before.
    const struct {
        const char* jaar;
        bool goed;
    } gevallen[] = {{"1999", false}, {"3000", false}, {"2000", true}, {"2999", true}, {"", false}};
    for (const auto& g : gevallen) {
        f->Usertext0->setFocus();
        f->Usertext0->setText(QString::fromUtf8(g.jaar));
        // The message is announced before the focus moves, because the check answers during
        // setFocus.
        if (!g.goed)
            adm.ui.expectMessage(QStringLiteral("Er is een onwaarschijnlijk jaar ingegeven...opnieuw s.v.p."));
        l->setFocus();
        EXPECT_TRUE(adm.ui.allShown()) << g.jaar;
        if (!g.goed) {
            EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Jaaringave"));
            EXPECT_EQ(f->Usertext0->text(), QStringLiteral("2012")) << g.jaar;
        } else {
            EXPECT_EQ(f->BudgetJaarKeuze, QString::fromUtf8(g.jaar).toInt());
        }
    }
    // 2011 accepted, then 1999 refused: the field shows this year, the print reports 2011.
    f->Usertext0->setFocus();
    f->Usertext0->setText(QStringLiteral("2011"));
    l->setFocus();
    f->Usertext0->setFocus();
    f->Usertext0->setText(QStringLiteral("1999"));
    adm.ui.expectMessage(QStringLiteral("onwaarschijnlijk"));
    l->setFocus();
    EXPECT_EQ(f->Usertext0->text(), QStringLiteral("2012"));
    const DialoogAfdruk d = DrukOpEigenPrinter(p, s, f->cmdPrinten, 1);
    EXPECT_EQ(d.layouts, (QStringList{"Overzicht budget [kostenplaatsen] (Landscape)", "Overzicht budget met jaarvergelijking"}));
    EXPECT_EQ(d.context, QStringLiteral("budgetoverzicht"));
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Budgetgegevens - jaar :  2011")));
    // 77 is stored for 2011 and 88 for 2012, so this amount proves which year was printed, apart
    // from the heading.
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("77")));

    // Alt+D straight after typing a year prints that year.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->Usertext0->setFocus();
    f->Usertext0->setText(QStringLiteral("2012"));
    // Stands in for the user at the print dialog: it picks the first layout, prints and then
    // closes the dialog with reject().
    p.toonAfdrukbeheer = [](frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        d.reject();
    };
    // The focus is still in the year field when the shortcut arrives, so the typed 2012 has to be
    // taken over by the print command itself; the last accepted year was 2011. The result is
    // polled, as the run need not be finished when keyClick returns.
    QTest::keyClick(f->Usertext0, Qt::Key_D, Qt::AltModifier);
    EXPECT_EVENTUALLY(laatste() && laatsteRun().find(QStringLiteral("Budgetgegevens - jaar :  2012")));
}

TEST_F(BudgetOverview, TheTicksDecideThePrintButton)
{
    budget("4000", -1, "2012", false, 10);
    auto f = open();
    QListWidget* l = f->listKostenplaats->lijst();
    // Clicks go to the viewport, which is the widget that receives the mouse in an item view, at
    // the centre of the row's rectangle.
    auto klik = [&](int rij) { QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rij)).center()); };
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    // The button follows the number of ticks: none after this click, one after Noord. The later
    // click on row 0 is refused while Noord is ticked, and Zuid then joins it.
    klik(0);
    EXPECT_FALSE(f->cmdPrinten->isEnabled()) << "unticking the only entry";
    klik(1);
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    klik(0);
    EXPECT_EQ(l->item(0)->checkState(), Qt::Unchecked) << "integraal beside a cost centre";
    klik(2);
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
}

TEST_F(BudgetOverview, AnEmptyTableDisablesAndPrintingTwiceIsTheSame)
{
    {
        // Accounts and cost centres exist here, but no budget: that alone disables the screen,
        // without a message.
        auto f = open();
        EXPECT_FALSE(f->Usertext0->isEnabled());
        EXPECT_FALSE(f->listKostenplaats->lijst()->isEnabled());
        EXPECT_FALSE(f->cmdPrinten->isEnabled());
        EXPECT_TRUE(f->cmdClose->isEnabled());
        EXPECT_TRUE(adm.ui.shown().empty());
    }
    budget("4000", -1, "2012", false, 10);
    budget("4000", -1, "2011", false, 5);
    for (int layout : {1, 2}) {
        // The first run is turned into text before the second starts, so the comparison does not
        // lean on a canvas that druk() returns by reference.
        const QString eerste = PaginaDump(druk(layout, 2012));
        EXPECT_EQ(PaginaDump(druk(layout, 2012)), eerste) << layout;
    }
}

} // namespace
} // namespace tv::test
