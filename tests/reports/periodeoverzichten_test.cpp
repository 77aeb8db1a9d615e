// The period reports driven through their screens: the balance per booking period (cells per
// period, the stop on a period outside 0..15, the two-section print that follows the list's
// columns), the result per booking period (17 rows, balance accounts only, the cumulative of
// the shown differences) and the liquidity overview (debit and credit columns, the verdict,
// the print with its totals).
#include "reports/DetailsFixture.h"

#include "common/RapportLijst.h"
#include "reports/frmLiquiditeit.h"
#include "reports/frmOverzichtPerioden.h"
#include "reports/frmResultaatPeriode.h"
#include "reports/OverzichtPerioden.h"
#include "reports/ResultaatPeriode.h"
#include "support/BoekBezet.h"
#include "support/PaginaDump.h"
#include "support/Stiltemeter.h"
#include "support/Sqlitetellers.h"
#include "support/CanvasRegels.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace tv::reports;

namespace tv::test {
namespace {

// Drives three period reports through their windows and compares the texts of the list and of the
// recorded pages. A test books its mutations before it builds the window, because the buttons are
// enabled or disabled from what the book holds at that moment. The two reports with a run button
// fill their list on a click and then disable it, so a further run takes a new window; the
// liquidity window fills itself when built. An expected message must be registered before the
// action that raises it, and print() draws the list as it stands at that time.
class PeriodOverviews : public DetailsTest {
protected:
    // Amounts are in cents, so 1234 shows as 12,34. The document number matters only where a
    // message names it, hence the default.
    void mut(const QString& rek, int periode, std::int64_t centen, const QString& dc,
             const QString& boekstukNr = QStringLiteral("00001"))
    {
        mutatie(rek, periode, 5, -1, boekstukNr, "20120105", "Regel", centen, dc);
    }
    // Gives the row as the user reads it, so rounding, signs and blank cells are compared too. It
    // runs over all columns of the model: a column added there breaks the full-row expectations.
    QStringList rij(const RapportLijstModel& m, int r)
    {
        QStringList l;
        for (int k = 0; k < m.columnCount(); ++k)
            l << m.tekst(r, k);
        return l;
    }
    RecordingCanvas& print(std::function<void()> afdrukken, int orientatie)
    {
        // The orientation has to be in the session before the page is set up for the print.
        s.PrintOrientatie = orientatie;
        p.SetupPrinterPage();
        afdrukken();
        // ASSERT cannot be used in a function that returns a value, so a missing run is only
        // recorded as a failure here.
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // The list is filled when the click returns, so callers can read it at once. A message the run
    // will raise must be expected before this call.
    std::unique_ptr<frmOverzichtPerioden> draaiPerioden()
    {
        auto f = std::make_unique<frmOverzichtPerioden>(s);
        f->show();
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        return f;
    }
    // Accounts 1100 (periods 00 and 03), 4100 (D 100 / C 250 in period 02, a lower-case "d"
    // in period 05) and 9999, which the chart lacks.
    void drieRekeningen()
    {
        // Account 8000 gets no mutations and must give no row, while 9999 is missing from the
        // chart and must give one. The mutations of the accounts are interleaved, so grouping
        // cannot lean on the order of entry.
        rekening("1100", "Bank");
        rekening("4100", "Huur");
        rekening("8000", "Zonder mutaties");
        mut("4100", 2, 10000, "D");
        mut("1100", 0, 50000, "D");
        mut("4100", 2, 25000, "C");
        mut("1100", 3, 1234, "C");
        mut("4100", 5, 700, "d");
        mut("9999", 1, 100, "D");
    }
};

TEST_F(PeriodOverviews, EachAccountShowsItsNetAmountPerPeriodAndNothingWhereItHasNoMutation)
{
    drieRekeningen();
    auto f = draaiPerioden();
    const RapportLijstModel& m = *f->lijstModel();
    ASSERT_EQ(m.aantal(), 3);
    const QString leeg;
    EXPECT_EQ(rij(m, 0), QStringList({"1100", "Bank", "500,00", leeg, leeg, "-12,34", leeg, leeg, leeg, leeg, leeg,
                                      leeg, leeg, leeg, leeg, leeg, leeg, leeg}));
    // Period 02 is 100,00 debit minus 250,00 credit. The lower-case "d" does not count as debit,
    // so its 7,00 is subtracted.
    EXPECT_EQ(rij(m, 1), QStringList({"4100", "Huur", leeg, leeg, "-150,00", leeg, leeg, "-7,00", leeg, leeg, leeg,
                                      leeg, leeg, leeg, leeg, leeg, leeg, leeg}));
    // An account outside the chart keeps its amounts and only lacks a description.
    EXPECT_EQ(rij(m, 2).mid(0, 4), QStringList({"9999", leeg, leeg, "1,00"}));
    // The number and description come first, so a period stands in column period + 2: 00 in column
    // 2 and 15 in column 17.
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), u"Periode - 00");
    EXPECT_EQ(m.headerData(17, Qt::Horizontal, Qt::DisplayRole).toString(), u"Periode - 15");
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_EQ(f->progressBar()->value(), 100);
    EXPECT_FALSE(f->blnBezig());
}

TEST_F(PeriodOverviews, AdjacentNumbersThatTrimAlikeMakeOneRow)
{
    rekening("1100", "Bank");
    // The numbers differ by a trailing space in the book. Period 1 nets both, 10,00 - 3,00 = 7,00,
    // and period 4 holds only the credit of the second, -3,00.
    mut("1100", 1, 1000, "D");
    mut("1100 ", 1, 300, "C");
    mut("1100 ", 4, 300, "C");
    auto f = draaiPerioden();
    ASSERT_EQ(f->lijstModel()->aantal(), 1);
    EXPECT_EQ(rij(*f->lijstModel(), 0).mid(0, 7), QStringList({"1100", "Bank", "", "7,00", "", "", "-3,00"}));
}

TEST_F(PeriodOverviews, APeriodOutsideZeroToFifteenStopsTheRunNamesItsDocumentAndKeepsTheRowsBeforeIt)
{
    // 16 is the first value past the upper bound and -1 the first below the lower one.
    for (int buiten : {16, -1, 20}) {
        SCOPED_TRACE(buiten);
        // The passes share one database, so both tables are emptied to keep the rows of the
        // previous pass out.
        s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties"));
        s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
        rekening("1100", "Bank");
        rekening("4100", "Huur");
        rekening("8000", "Later");
        mut("1100", 1, 1000, "D");
        mut("4100", 2, 2000, "D");
        // The valid 20,00 is read before this row even when the period is -1, so the rows within
        // an account are not taken in period order.
        mut("4100", buiten, 500, "D", QStringLiteral("00007"));
        mut("4100", 3, 700, "C"); // after the stop in index order
        // This row is also out of range but belongs to a later account. Since the run ends at the
        // first such row, the message must name 00007 and never 00009.
        mut("8000", 33, 900, "D", QStringLiteral("00009"));
        adm.ui.expectMessage(QStringLiteral("Er zijn perioden aangetroffen die buiten de toegestane waarden vallen.\r\n"
                                            "Boekstuk 00007 heeft periode %1.\r\n"
                                            "Verwerking wordt gestopt!")
                                 .arg(buiten));
        auto f = draaiPerioden();
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbExclamation);
        const RapportLijstModel& m = *f->lijstModel();
        ASSERT_EQ(m.aantal(), 2);
        EXPECT_EQ(rij(m, 0).mid(0, 4), QStringList({"1100", "Bank", "", "10,00"}));
        // The account being read has no description and only what came before the stop.
        EXPECT_EQ(rij(m, 1).mid(0, 6), QStringList({"4100", "", "", "", "20,00", ""}));
        // A list cut short is shown but cannot be printed from the button, nor can the run be
        // repeated in this window.
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        EXPECT_FALSE(f->cmdExecute()->isEnabled());
        EXPECT_FALSE(f->blnBezig());
        // A window still marked busy refuses to close, so this also proves that the early stop
        // cleared the mark.
        f->cmdClose()->click();
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(PeriodOverviews, WithoutMutationsNothingCanRunAndAFailingRunSaysSo)
{
    {
        // This window lives in its own block: it saw an empty book and does not serve for the run
        // below.
        frmOverzichtPerioden f(s);
        EXPECT_FALSE(f.cmdExecute()->isEnabled());
        EXPECT_FALSE(f.cmdPrinten()->isEnabled());
        EXPECT_FALSE(f.lvwBoekingsPeriode()->isEnabled());
    }
    mut("1100", 1, 1000, "D");
    frmOverzichtPerioden f(s);
    f.show();
    EXPECT_TRUE(f.cmdExecute()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    // Closing is refused while the run is busy.
    f.tijdensRun = [&] {
        f.reject();
        EXPECT_TRUE(f.isVisible());
        s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME COLUMN Bedrag TO BedragWeg"));
    };
    adm.ui.expectMessage(QStringLiteral("module OverzichtPerioden: 'cmdExecute_Click'"));
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    // The busy mark must be cleared on the failure path as well, or the window could not be closed
    // any more.
    EXPECT_FALSE(f.blnBezig());
    f.cmdClose()->click();
    EXPECT_FALSE(f.isVisible());
}

// The sums are read on a connection of its own, on a worker thread: while the run waits for a
// book that another program holds, the window paints, and the list fills once it is free.
TEST_F(PeriodOverviews, TheWindowPaintsWhileTheRunWaitsForTheBook)
{
    drieRekeningen();
    frmOverzichtPerioden f(s);
    f.show();
    // The book is taken only after the window is built, since building it reads the book too; the
    // wait then falls within the run.
    BoekBezet bezet(s.database().path());
    Stiltemeter meter;
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_TRUE(bezet.losgelaten());
    // More than one turn of the event loop during the click means the window was not frozen while
    // it waited.
    EXPECT_GT(meter.beurten(), 1);
    const RapportLijstModel& m = *f.lijstModel();
    ASSERT_EQ(m.aantal(), 3);
    EXPECT_EQ(rij(m, 1).mid(0, 5), QStringList({"4100", "Huur", "", "", "-150,00"}));
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());
}

TEST_F(PeriodOverviews, ThePrintHasTwoSectionsOnTheListsColumns)
{
    drieRekeningen();
    auto f = draaiPerioden();
    // The sixteen periods are split over two sections, 00 to 09 and 10 to 15. Three accounts fit
    // on one page, so each section takes exactly one.
    RecordingCanvas& c = print([&] { f->Afdrukken(1, 1, false); }, 2);
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("overzichtperioden")));
    const DrawnItem* p00 = c.find(QStringLiteral("Periode - 00"));
    const DrawnItem* p01 = c.find(QStringLiteral("Periode - 01"));
    ASSERT_TRUE(p00 && p01);
    EXPECT_EQ(getekend(c, QStringLiteral("Grbrek.")).x, 250);
    EXPECT_EQ(getekend(c, QStringLiteral("Omschrijving")).x, 1050);
    EXPECT_EQ(p00->x, 3800);
    EXPECT_EQ(p01->x, 5050);

    // A period column dragged wider moves every later column by as much.
    f->lvwBoekingsPeriode()->setColumnWidth(2, TwipsNaarPixels(f->lvwBoekingsPeriode(), 2250));
    RecordingCanvas& breder = print([&] { f->Afdrukken(1, 1, false); }, 2);
    EXPECT_EQ(getekend(breder, QStringLiteral("Periode - 00")).x, 3800);
    // The width is set in whole pixels, so the way back to twips may be off by a fraction of a
    // pixel.
    EXPECT_NEAR(getekend(breder, QStringLiteral("Periode - 01")).x, 6050, 15);
    EXPECT_NEAR(getekend(breder, QStringLiteral("Periode - 02")).x, 7300, 15);
}

TEST_F(PeriodOverviews, AnEmptyListPrintsTheHeadingsOfBothSections)
{
    rekening("1100", "Bank");
    // The only mutation is out of range, so the run stops before the account has any valid amount,
    // and not even a row for 1100 appears.
    mut("1100", 20, 100, "D");
    adm.ui.expectMessage(QStringLiteral("Verwerking wordt gestopt!"));
    auto f = draaiPerioden();
    ASSERT_EQ(f->lijstModel()->aantal(), 0);
    // Printing is called directly because the print button stays disabled after a stopped run.
    RecordingCanvas& c = print([&] { f->Afdrukken(1, 1, false); }, 2);
    ASSERT_EQ(c.pages(), 2);
    QStringList blad2;
    for (const DrawnItem& d : c.texts(2))
        blad2 << d.text;
    EXPECT_TRUE(blad2.contains(u"Periode - 10"));
    EXPECT_TRUE(blad2.contains(u"Periode - 15"));
    EXPECT_FALSE(blad2.contains(u"Periode - 09"));
}

TEST_F(PeriodOverviews, ALongListBreaksThePageAndRestartsTheShadingPerSection)
{
    rekening("1100", "Bank");
    // None of the accounts 2000 to 2119 is in the chart; they only need to be too many for one
    // page.
    for (int i = 0; i < 120; ++i)
        mut(QStringLiteral("%1").arg(2000 + i), 1, 100 + i, "D");
    auto f = draaiPerioden();
    RecordingCanvas& c = print([&] { f->Afdrukken(1, 1, false); }, 2);
    // Each section needs at least two pages for this list.
    ASSERT_GE(c.pages(), 4);
    // Section 2 starts on its own page with the first account again.
    int sectie2 = 0;
    // Stops at the first page with the heading of period 10, which is where the second section
    // begins; later pages may repeat that heading.
    for (int b = 1; b <= c.pages() && !sectie2; ++b)
        for (const DrawnItem& d : c.texts(b))
            if (d.text == u"Periode - 10")
                sectie2 = b;
    ASSERT_GT(sectie2, 1);
    bool eerste = false;
    for (const DrawnItem& d : c.texts(sectie2))
        eerste = eerste || d.text == u"2000";
    EXPECT_TRUE(eerste);
    for (const DrawnItem& d : c.texts(sectie2 - 1))
        EXPECT_NE(d.text, u"Periode - 10");
}

// ---- result per booking period

TEST_F(PeriodOverviews, TheResultListHasSeventeenRowsOfTheBalanceAccountsOnly)
{
    // Type 1 makes 4100 a profit and loss account; the other two are balance accounts by default.
    Administratie(s).rekening("1100", "Bank").rekening("1200", "Kas").rekening("4100", "Huur", {.soort = 1});
    mut("1100", 0, 100000, "D");
    mut("1200", 0, 100000, "C");
    mut("1100", 3, 2500, "D");
    mut("1100", 3, 1000, "D");
    mut("1200", 3, 4000, "C");
    mut("4100", 3, 99900, "D");  // profit and loss: never counted
    mut("1100", 15, 500, "C");
    // Unlike the balance per period, this report does not stop on such periods: it gathers them in
    // row 16, here 3 x 1,00 = 3,00.
    for (int buiten : {16, -1, 20})
        mut("1200", buiten, 100, "D");
    mut("1100", 4, 77700, "X"); // neither D nor C
    // 0,006 shows as 0,01, twice: the cumulative is the shown 0,02, not 0,012.
    Administratie(s).mutatie("1100", "D", Currency::fromRaw(60), {.periode = 6});
    Administratie(s).mutatie("1200", "D", Currency::fromRaw(60), {.periode = 7});
    frmResultaatPeriode f(s);
    f.show();
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    // The result is dropped on purpose: this call sets the counter back, so that the next one
    // counts the sorts of the run alone.
    Sorteringen(s.database().handle(), "GrootboekMutaties");
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    // The sums are read in the account index's order, also on a book never analysed (as this
    // one): no sort of the mutations.
    EXPECT_EQ(Sorteringen(s.database().handle(), "GrootboekMutaties"), 0);
    const RapportLijstModel& m = *f.lijstModel();
    ASSERT_EQ(m.aantal(), 17);
    // The columns are period, credit, debit, debit minus credit, and the running sum of that
    // difference.
    EXPECT_EQ(rij(m, 0), QStringList({"0", "1.000,00", "1.000,00", "0,00", "0,00"}));
    EXPECT_EQ(rij(m, 1), QStringList({"1", "0,00", "0,00", "0,00", "0,00"}));
    // Credit 40,00 against debit 25,00 + 10,00 gives -5,00; the 999,00 on account 4100 is left
    // out.
    EXPECT_EQ(rij(m, 3), QStringList({"3", "40,00", "35,00", "-5,00", "-5,00"}));
    // The "X" row adds to neither side, and a period without a result carries the cumulative on
    // unchanged.
    EXPECT_EQ(rij(m, 4), QStringList({"4", "0,00", "0,00", "0,00", "-5,00"}));
    // -5,00 + 0,01 gives -4,99 and period 7 brings it to -4,98. Summing the exact amounts would
    // give -4,988, shown as -4,99, in period 7.
    EXPECT_EQ(rij(m, 6), QStringList({"6", "0,00", "0,01", "0,01", "-4,99"}));
    EXPECT_EQ(rij(m, 7), QStringList({"7", "0,00", "0,01", "0,01", "-4,98"}));
    EXPECT_EQ(rij(m, 15), QStringList({"15", "5,00", "0,00", "-5,00", "-9,98"}));
    // The out-of-range periods still count in the cumulative: -9,98 + 3,00 = -6,98.
    EXPECT_EQ(rij(m, 16), QStringList({"16", "0,00", "3,00", "3,00", "-6,98"}));
    EXPECT_FALSE(f.cmdExecute()->isEnabled());
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());

    RecordingCanvas& c = print([&] { f.Afdrukken(1, 1, false); }, 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("resultaatperiode")));
    // Every amount ends where its heading word ends.
    const DrawnItem* kop = c.find(QStringLiteral("Cumulatief"));
    const DrawnItem* laatste = c.find(QStringLiteral("-6,98"));
    ASSERT_TRUE(kop && laatste);
    EXPECT_NEAR(laatste->x + textWidthTwips(laatste->font, laatste->text), kop->x + textWidthTwips(kop->font, kop->text), 1);
}

TEST_F(PeriodOverviews, TheResultCannotRunWithoutAccountsOrMutations)
{
    // There is a mutation but no chart yet. The second half turns this round, so each missing half
    // is shown to block the run by itself.
    mut("1100", 1, 100, "D");
    frmResultaatPeriode zonderRekeningen(s);
    EXPECT_FALSE(zonderRekeningen.cmdExecute()->isEnabled());
    EXPECT_FALSE(zonderRekeningen.lvwAlgemeen()->isEnabled());
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties"));
    rekening("1100", "Bank");
    // A new window is needed, because the state of the button is settled when the window is built.
    frmResultaatPeriode zonderMutaties(s);
    EXPECT_FALSE(zonderMutaties.cmdExecute()->isEnabled());
}

// ---- liquidity

TEST_F(PeriodOverviews, TheLiquidityAccountsAndAPositionOfZeroArePositive)
{
    // Account 1000 nets 100 + 15 - 40 = 75 debit and 1100 has 75 credit, so the position is
    // exactly zero. The mark decides, not the type: 4000 is a profit and loss account and is
    // listed, while 1300 with its 999 is not.
    Administratie(s)
        .rekening("1000", "Kas", {.liquiditeit = true, .beginD = euro(100), .cumD = euro(15), .lopendC = euro(40)})
        .rekening("1100", "Bank met een heel lange omschrijving die doorloopt",
                  {.liquiditeit = true, .beginC = euro(75)})
        .rekening("1200", "Spaarrekening", {.liquiditeit = true})
        .rekening("1300", "Niet gemarkeerd", {.beginD = euro(999)})
        .rekening("4000", "Kasverschillen", {.soort = 1, .liquiditeit = true});
    frmLiquiditeit f(s);
    const RapportLijstModel& m = *f.lijstModel();
    ASSERT_EQ(m.aantal(), 4);
    EXPECT_EQ(rij(m, 0), QStringList({"1000", "Kas", "75,00", ""}));
    EXPECT_EQ(rij(m, 1), QStringList({"1100", "Bank met een heel lange omschrijving die doorloopt", "", "75,00"}));
    // An account at zero shows its amount in the debit column and leaves credit blank.
    EXPECT_EQ(rij(m, 2), QStringList({"1200", "Spaarrekening", "0,00", ""}));
    EXPECT_EQ(rij(m, 3), QStringList({"4000", "Kasverschillen", "0,00", ""}));
    EXPECT_EQ(f.ResultaatText()->text(), u"0,00");
    EXPECT_EQ(f.lblTabel()->text(), u"Liquiditeitspositie is POSITIEF");
    // Only the absence of red is checked, since the normal text colour depends on the palette in
    // use.
    EXPECT_NE(f.lblTabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());

    RecordingCanvas& c = print([&] { f.Afdrukken(1, 1, false); }, 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("liquiditeit")));
    const DrawnItem* totaal = c.find(QStringLiteral("Totaaltelling liquiditeit"));
    ASSERT_TRUE(totaal);
    EXPECT_TRUE(totaal->font.vet);
    EXPECT_TRUE(c.find(QStringLiteral("Liquiditeitspositie")));
}

TEST_F(PeriodOverviews, ANegativePositionIsRedAndNoLiquidityAccountLeavesNothingToDo)
{
    {
        frmLiquiditeit leeg(s);
        EXPECT_EQ(leeg.lijstModel()->aantal(), 0);
        // Without accounts there is no verdict, so the label keeps its plain text instead of
        // calling a position of zero positive.
        EXPECT_EQ(leeg.lblTabel()->text(), u"Liquiditeitspositie");
        EXPECT_FALSE(leeg.cmdPrinten()->isEnabled());
        EXPECT_FALSE(leeg.ResultaatText()->isEnabled());
        EXPECT_TRUE(leeg.ResultaatText()->isReadOnly());
    }
    // One cent credit is the smallest step below zero and marks the other side of the boundary
    // tested above.
    Administratie(s).rekening("1100", "Bank", {.liquiditeit = true, .beginC = Currency::fromCents(1)});
    frmLiquiditeit f(s);
    EXPECT_EQ(f.ResultaatText()->text(), u"-0,01");
    EXPECT_EQ(f.lblTabel()->text(), u"Liquiditeitspositie is NEGATIEF");
    EXPECT_EQ(f.lblTabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
} // namespace tv::test
