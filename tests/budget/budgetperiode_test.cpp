// The budget against the realisation: the cell pictures, the comparison over the tables, the
// screen driven through its widgets and the printed comparison on the recording printer.
#include "../printing/PrintTestSupport.h"
#include "common/Boekingsperiode.h"

#include "budget/BudgetPeriode.h"
#include "budget/BudgetPeriodeRapport.h"
#include "budget/frmBudgetPeriode.h"
#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "platform/db/Database.h"
#include "printing/frmPrintManager.h"
#include "reports/BalansSelectie.h"
#include "support/Sqlitetellers.h"
#include "support/Administratie.h"
#include "support/CanvasRegels.h"
#include "support/DrukViaDialoog.h"
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace tv::budget;

namespace tv::test {
namespace {

// Checks the comparison of budget and realisation in stages: the text of a single cell, the rows
// calculated from the tables, the screen that starts the calculation, and the printed list.
// Amounts pass through as whole-unit cell texts, and the report adds up those texts, so the
// printed totals match the printed rows. The calculation tests seed budgets and mutations, call
// bereken() and look up a row by account number. The screen tests reuse that fixture, while the
// print tests hand in ready cells and need no tables. Seeding comes before opening a screen,
// because one without budgets comes up disabled.
Currency cent(std::int64_t c) { return Currency::fromCents(c); }
Currency euro(std::int64_t e) { return Currency::fromUnits(e); }

TEST(BudgetCells, TheThreePicturesAndTheirReading)
{
    // One amount in both pictures. A cell puts a negative number in angle brackets and has no
    // thousands separator; the budget picture uses a minus sign and dots. Zero is an empty text in
    // both, and leesCel turns a cell back into whole units: -1234,56 becomes <1235>, which reads
    // as -1235.
    const struct {
        std::int64_t centen;
        const char* cel;
        std::int64_t gelezen;
        const char* budget;
    } gevallen[] = {
        // Both signs round alike, a half away from zero, in the cell as in the budget picture.
        {0, "", 0, ""},
        {40, "", 0, ""},
        {-40, "", 0, ""},
        {50, "1", 1, "1"},
        {-50, "<1>", -1, "-1"},
        {250, "3", 3, "3"},
        {3075, "31", 31, "31"},
        {123456, "1235", 1235, "1.235"},
        {-123456, "<1235>", -1235, "-1.235"},
        {-141980, "<1420>", -1420, "-1.420"},
        {123456789012, "1234567890", 1234567890, "1.234.567.890"},
        {-100000, "<1000>", -1000, "-1.000"},
    };
    TestAdministratie adm;
    for (const auto& g : gevallen) {
        EXPECT_EQ(celBedrag(cent(g.centen)), QString::fromUtf8(g.cel)) << g.centen;
        EXPECT_EQ(leesCel(QString::fromUtf8(g.cel)), g.gelezen) << g.cel;
        EXPECT_EQ(budgetBedrag(adm.session, cent(g.centen)), QString::fromUtf8(g.budget)) << g.centen;
    }
    // Reading stops at the first character that is no digit: 12ab gives 12, and abc, without a
    // digit in front, gives 0.
    EXPECT_EQ(leesCel(QStringLiteral("abc")), 0);
    EXPECT_EQ(leesCel(QStringLiteral("12ab")), 12);
    // 0 is the answer for a text that holds no period, so an empty field, a letter and a typed
    // zero look the same to the caller. A leading blank does no harm, as the next check shows.
    for (const char* t : {"", "0", "a", " ", "00"})
        EXPECT_EQ(LeesVerslagperiode(QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(LeesVerslagperiode(QStringLiteral(" 6")), 6);
}

// Adds a chart and short helpers for seeding, calculating and reading back rows. The helpers
// shared by the tests return cells as plain text, so an expectation reads like a printed line.
class BudgetComparison : public PrintTest {
protected:
    BudgetComparison()
    {
        // The chart has an account for each rule of the selection: 0000 and 4*00 never appear in a
        // comparison, 1000 is a balance account with soort 0, and the others are profit and loss
        // accounts with soort 1.
        Administratie(s)
            .instellingen({.boekjaar = QStringLiteral("2012")})
            .kostenplaats(1, QStringLiteral("Kerk"))
            .kostenplaats(2, QStringLiteral("Jeugd"))
            .kostenplaats(3, QStringLiteral("Diaconie"))
            .rekening(QStringLiteral("0000"), QStringLiteral("Nul"), {.soort = 1})
            .rekening(QStringLiteral("1000"), QStringLiteral("Kas"), {.soort = 0})
            .rekening(QStringLiteral("4*00"), QStringLiteral("Subtotaal"), {.soort = 1})
            .rekening(QStringLiteral("4000"), QStringLiteral("Huur"), {.soort = 1})
            .rekening(QStringLiteral("4100"), QStringLiteral("Onderhoud"), {.soort = 1})
            .rekening(QStringLiteral("4200"), QStringLiteral("Kleine kosten"), {.soort = 1})
            .rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), {.soort = 1});
    }
    // The twelve months and the year total are given separately and need not agree; the December
    // test relies on that. An empty {} for the months means twelve zeros. As elsewhere, kp -1 is a
    // budget row without cost centre.
    void budget(const char* rek, int kp, bool opbrengst, std::array<std::int64_t, 12> maanden, std::int64_t totaal,
                const char* jaar = "2012")
    {
        BudgetVelden v{.jaar = QString::fromUtf8(jaar), .kostenplaats = kp, .opbrengst = opbrengst, .totaal = euro(totaal)};
        for (std::size_t i = 0; i < 12; ++i)
            v.maanden[i] = euro(maanden[i]);
        Administratie(s).budget(QString::fromUtf8(rek), v);
    }
    // dc is passed on as written, so a test can tell "C" from "c". Without a kp the mutation gets
    // 0, where a budget row without cost centre has -1.
    void mutatie(const char* rek, const char* dc, Currency bedrag, int periode, int kp = 0)
    {
        Administratie(s).mutatie(QString::fromUtf8(rek), QString::fromUtf8(dc), bedrag, {.periode = periode, .kostenplaats = kp});
    }
    // Each code becomes an entry of the selection with its own number as text. The default is
    // integraal; with codes the caller also has to pass false for it, or the selection stays
    // integral.
    std::vector<BudgetPeriodeRegel> bereken(double p, RekeningSoort soort = RekeningSoort::VerliesWinst,
                                            std::vector<int> codes = {}, bool integraal = true)
    {
        reports::KostenplaatsSelectie sel{.integraal = integraal};
        for (int c : codes)
            sel.kostenplaatsen.push_back({QString::number(c), c});
        return BerekenBudgetPeriode(s, p, soort, sel);
    }
    // Returns a pointer into the vector it is given, or nullptr when the account is not listed.
    // The vector has to outlive the use of the pointer: a call such as regel(bereken(12), "4000")
    // is good only within the same full expression.
    static const BudgetPeriodeRegel* regel(const std::vector<BudgetPeriodeRegel>& r, const char* nr)
    {
        for (const auto& l : r)
            if (l.HuidigRekNr == QString::fromUtf8(nr))
                return &l;
        return nullptr;
    }
    // The cells are account, name, then realisation, budget and deviation of the period, and the
    // same three cumulatively, so index 2 is the realisation of the period and 6 the cumulative
    // budget. A missing row gives an empty list, which makes a comparison fail instead of reading
    // through a null pointer.
    static std::vector<QString> cellen(const BudgetPeriodeRegel* r)
    {
        if (!r)
            return {};
        const auto c = r->cellen();
        return {c.begin(), c.end()};
    }
};

TEST_F(BudgetComparison, PeriodAndCumulativeFiguresWithSigns)
{
    // Revenue is shown negative on both sides. For period 3 the realisation is <1100> against
    // <1000>, a deviation of -1100 + 1000 = <100>. Cumulatively it is 900 + 1100 = <2000> against
    // three months, <3000>, so 1000 remains. The 5000 of period 0 and the 70 of period 4 count
    // nowhere.
    budget("8000", -1, true, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 12000);
    mutatie("8000", "C", euro(1100), 3);
    mutatie("8000", "C", euro(900), 1);
    mutatie("8000", "C", euro(5000), 0); // the opening balance never counts
    mutatie("8000", "C", euro(70), 4);   // after the period
    mutatie("4000", "D", cent(1050), 3);
    mutatie("4000", "D", cent(2025), 3);
    mutatie("4100", "D", cent(40), 3);
    // A lower-case c is booked as debit, so 4200 shows 10 and not <10>.
    mutatie("4200", "c", euro(10), 3); // only exactly "C" is credit
    mutatie("0000", "D", euro(10), 3);
    mutatie("4*00", "D", euro(10), 3);
    mutatie("1000", "D", euro(10), 3);
    const auto r = bereken(3);
    // Account numbers alone, to check both the selection and the order: 0000, 4*00 and the balance
    // account 1000 were booked in period 3 as well and still have to be absent.
    std::vector<QString> nummers;
    for (const auto& l : r)
        nummers.push_back(l.HuidigRekNr);
    EXPECT_EQ(nummers, (std::vector<QString>{"4000", "4100", "4200", "8000"})) << "chart order, no 0, *, balance";
    EXPECT_EQ(cellen(regel(r, "8000")),
              (std::vector<QString>{"8000-", "Collecten", "<1100>", "<1000>", "<100>", "<2000>", "<3000>", "1000"}));
    // 10,50 + 20,25 = 30,75, which the cell shows as 31.
    EXPECT_EQ(cellen(regel(r, "4000"))[2], QStringLiteral("31"));
    EXPECT_EQ(cellen(regel(r, "4100")), (std::vector<QString>{"4100-", "Onderhoud", "", "", "", "", "", ""}))
        << "0,40 alone: listed with empty cells";
    EXPECT_EQ(cellen(regel(r, "4200"))[2], QStringLiteral("10"));

    // The same book with another choice of accounts: 1000 alone, then 1000 beside the four of
    // profit and loss. 0000 and 4*00 stay out in both.
    EXPECT_EQ(bereken(3, RekeningSoort::Balans).size(), 1u) << "Balans: the balance account alone";
    EXPECT_EQ(bereken(3, RekeningSoort::Beide).size(), 5u);
}

// What is printed adds up as a reader checks it: each amount in whole units, both signs
// alike; a deviation the difference of the two amounts printed beside it; a total the sum of
// the amounts printed above it.
TEST_F(BudgetComparison, TheRowsAndTotalsAddUpAsPrinted)
{
    // 8000: a revenue budget of 24.000 in January against 1.419,80 received; 4000: 5.685
    // spent without a budget; 4100: 10,40 spent against a budget of 0,60.
    budget("8000", -1, true, {24000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 24000);
    // Received revenue is a credit, so 1.419,80 enters the comparison as -1.419,80. Everything is
    // booked in period 1, where period and cumulative figures are equal.
    mutatie("8000", "C", cent(141980), 1);
    mutatie("4000", "D", euro(5685), 1);
    BudgetVelden v{.jaar = QStringLiteral("2012"), .totaal = cent(60)};
    v.maanden[0] = cent(60);
    Administratie(s).budget(QStringLiteral("4100"), v);
    mutatie("4100", "D", cent(1040), 1);
    const auto r = bereken(1);
    // -1.419,80 is <1420>, not the truncated <1419>: -1420 - (-24000) = 22580.
    EXPECT_EQ(cellen(regel(r, "8000")),
              (std::vector<QString>{"8000-", "Collecten", "<1420>", "<24000>", "22580", "<1420>", "<24000>", "22580"}));
    EXPECT_EQ(cellen(regel(r, "4000")), (std::vector<QString>{"4000-", "Huur", "5685", "", "5685", "5685", "", "5685"}));
    // 10 - 1 = 9, though 10,40 - 0,60 = 9,80 would round to 10.
    EXPECT_EQ(cellen(regel(r, "4100")), (std::vector<QString>{"4100-", "Onderhoud", "10", "1", "9", "10", "1", "9"}));

    // The report gets the calculated cells as texts and nothing else, so its totals can only come
    // from what the rows show.
    BudgetPeriodeAfdruk a{.periode = QStringLiteral("1"), .kostenplaatsen = QStringLiteral("integraal")};
    for (const BudgetPeriodeRegel& l : r)
        a.rijen.push_back(l.cellen());
    BudgetPeriodeRapport rapport(a);
    p.SetupPrinterPage();
    p.Afdrukken(rapport, 1, 1, false);
    ASSERT_TRUE(laatste());
    // Realisation 5685 + 10 - 1420 = 4275 (4.275,60 exactly), budget 1 - 24000 = <23999>,
    // deviation 5685 + 9 + 22580 = 28274 = 4275 - (-23999).
    const QStringList totaal{"Totaalbedragen", "4275", "<23999>", "28274", "4275", "<23999>", "28274"};
    // Qualified with test::, since inside this fixture the plain name regel finds the member that
    // looks up a calculated row and not the helper that reads a printed line.
    EXPECT_EQ(test::regel(laatsteRun(), QStringLiteral("Totaalbedragen")), totaal);
}

TEST_F(BudgetComparison, DecemberTakesTheYearTotalAndOtherPeriodsNoBudget)
{
    // The months add up to 11 x 10 + 15 = 125 while the year total is 500, so the cumulative
    // figure of December shows which of the two was used: 500. Period 2 still adds months, 10 + 10
    // = 20. The row of 2011, with other amounts on the same account, must not come through.
    budget("4000", -1, false, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 15}, 500);
    budget("4000", -1, false, {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}, 999, "2011");
    // Booked in period 13: too late for the December figures, which keep an empty realisation, and
    // counted in the run for period 13.
    mutatie("4000", "D", euro(7), 13);
    EXPECT_EQ(cellen(regel(bereken(12), "4000")),
              (std::vector<QString>{"4000-", "Huur", "", "15", "<15>", "", "500", "<500>"}));
    EXPECT_EQ(cellen(regel(bereken(2), "4000"))[6], QStringLiteral("20"));
    EXPECT_EQ(cellen(regel(bereken(13), "4000")), (std::vector<QString>{"4000-", "Huur", "7", "", "7", "7", "", "7"}))
        << "period 13: the realisation against budgets of 0";
    // A negative period gives no rows at all.
    EXPECT_TRUE(bereken(-1).empty());
}

TEST_F(BudgetComparison, ChosenCostCentresSumTheirRowsAndNameTheLowest)
{
    // Cost centres 3 and 2 are chosen, so the budget is 20 + 3 = 23 and the realisation 5, which
    // leaves 5 - 23 = <18>. The 100 and the 60 on cost centre 1 and the 4000 without one stay out.
    // Integrally all four budget rows count: 100 + 20 + 3 + 4000 = 4123.
    budget("4100", 1, false, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100);
    budget("4100", 2, false, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 20);
    budget("4100", 3, false, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3);
    budget("4100", -1, false, {4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4000);
    mutatie("4100", "D", euro(5), 1, 2);
    mutatie("4100", "D", euro(60), 1, 1);
    mutatie("4000", "D", euro(8), 1, 3); // no budget on a chosen cost centre: not listed
    // The result of this call is dropped; the one after bereken is compared with 0.
    Sorteringen(s.database().handle(), "GrootboekMutaties");
    const auto r = bereken(1, RekeningSoort::VerliesWinst, {3, 2}, false);
    // The sums read the covering index in account order, also on a book never analysed.
    EXPECT_EQ(Sorteringen(s.database().handle(), "GrootboekMutaties"), 0);
    ASSERT_EQ(r.size(), 1u);
    // The row carries the lowest chosen cost centre that was found, 02, although 3 comes first in
    // the selection.
    EXPECT_EQ(cellen(&r[0]), (std::vector<QString>{"4100-02", "Onderhoud", "5", "23", "<18>", "5", "23", "<18>"}));
    EXPECT_TRUE(r[0].KostenplaatsGevonden);
    EXPECT_TRUE(bereken(1, RekeningSoort::VerliesWinst, {}, false).empty()) << "nothing ticked: nothing listed";
    const auto integraal = bereken(1);
    EXPECT_EQ(cellen(regel(integraal, "4100"))[3], QStringLiteral("4123")) << "integral: every row";
    EXPECT_EQ(cellen(regel(integraal, "4000"))[0], QStringLiteral("4000-"));
}

// Drives the screen through its own widgets on the chart of BudgetComparison. Each test seeds at
// least what it needs for the screen to come up the way it expects, and only then calls open().
class BudgetPeriodScreen : public BudgetComparison {
protected:
    std::unique_ptr<frmBudgetPeriode> open()
    {
        auto f = std::make_unique<frmBudgetPeriode>(s);
        f->show();
        f->activateWindow();
        // The tests set and check the keyboard focus, which works only in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static QListWidget* lijst(frmBudgetPeriode& f) { return f.listKostenplaats->lijst(); }
    // Gives the codes stored with the ticked entries, in list order, not their row numbers. The
    // entry integraal carries code 0, so {0} means integraal and an empty result means nothing
    // ticked.
    static std::vector<int> aangevinkt(frmBudgetPeriode& f)
    {
        std::vector<int> uit;
        for (int i = 0; i < lijst(f)->count(); ++i)
            if (lijst(f)->item(i)->checkState() == Qt::Checked)
                uit.push_back(lijst(f)->item(i)->data(Qt::UserRole).toInt());
        return uit;
    }
    // Clicks the centre of the row in the viewport, where an item view receives its mouse events;
    // the row must be visible in the list.
    static void klik(frmBudgetPeriode& f, int rij)
    {
        QListWidget* l = lijst(f);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(rij)).center());
    }
    // Puts the period in the field and starts the calculation with its button. A test that expects
    // a refusal has to announce the message first, since it appears during the click.
    void voer(frmBudgetPeriode& f, const char* periode)
    {
        f.Usertext0->setText(QString::fromUtf8(periode));
        QTest::mouseClick(f.cmdExecute, Qt::LeftButton);
    }
};

TEST_F(BudgetPeriodScreen, TheCostCentreListAndItsTicks)
{
    // Clears the chart of the fixture, so that only 4000 is left for this test.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    Administratie a(s);
    a.rekening(QStringLiteral("4000"), QStringLiteral("Huur"), {.soort = 1});
    // Only records 3 and 7 in use, record 3 with trailing blanks.
    common::SchrijfCodeLijst(common::CodeLijstPad(s, QStringLiteral("kstpl.dat")),
                             {{}, {}, {-1, QStringLiteral("Diaconie   ")}, {}, {}, {}, {-1, QStringLiteral("Zending")}});
    // A budget row is needed for the screen to be usable at all, even though this one has only a
    // year total and no months.
    budget("4000", 3, false, {}, 10);
    mutatie("4000", "D", euro(1), 1);
    auto f = open();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    ASSERT_EQ(lijst(*f)->count(), 3);
    EXPECT_EQ(lijst(*f)->item(1)->text(), QStringLiteral("Diaconie"));
    EXPECT_EQ(lijst(*f)->item(1)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(lijst(*f)->item(2)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(aangevinkt(*f), std::vector<int>{0});
    EXPECT_TRUE(f->Option2->isChecked());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    EXPECT_EQ(f->Usertext0->maxLength(), 2);
    EXPECT_TRUE(f->Usertext0->hasFocus());

    klik(*f, 1);
    EXPECT_EQ(aangevinkt(*f), std::vector<int>{3}) << "a cost centre unticks integraal";
    klik(*f, 0);
    EXPECT_EQ(aangevinkt(*f), std::vector<int>{3}) << "integraal beside a cost centre stays unticked";
    // The keyboard goes another way than the mouse: Space acts on the current row of the list that
    // has the focus, so both are set first.
    lijst(*f)->setCurrentRow(2);
    lijst(*f)->setFocus();
    QTest::keyClick(lijst(*f), Qt::Key_Space);
    EXPECT_EQ(aangevinkt(*f), (std::vector<int>{3, 7})) << "Space ticks too";
    // Rows 1 and 2 are both ticked here, so these clicks untick them. Integraal does not come back
    // by itself, and no message follows.
    klik(*f, 1);
    klik(*f, 2);
    EXPECT_TRUE(aangevinkt(*f).empty()) << "unticking all is allowed";
    EXPECT_EQ(adm.ui.shown().size(), 0u);
}

TEST_F(BudgetPeriodScreen, AnUnreadableCostCentreListGivesItsMessageOnceAndIntegraal)
{
    budget("4000", -1, false, {}, 10);
    mutatie("4000", "D", euro(1), 1);
    const QString pad = common::CodeLijstPad(s, QStringLiteral("kstpl.dat"));
    // The file makes way for a folder of the same name, so the path exists but cannot be opened as
    // a list.
    QFile::remove(pad);
    ASSERT_TRUE(QDir().mkpath(pad)) << "a folder in the list's place cannot be read";
    // Announced before open(), because the list is read while the screen is being built. The
    // screen stays usable with integraal as its only entry, ticked.
    adm.ui.expectMessage(QStringLiteral("kan niet worden gelezen"));
    auto f = open();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    ASSERT_EQ(lijst(*f)->count(), 1);
    EXPECT_EQ(aangevinkt(*f), std::vector<int>{0});
    EXPECT_TRUE(f->cmdExecute->isEnabled());
}

TEST_F(BudgetPeriodScreen, TabbingIntoThePeriodSelectsItClickingDoesNot)
{
    budget("4000", -1, false, {}, 10);
    mutatie("4000", "D", euro(1), 1);
    auto f = open();
    f->Usertext0->setText(QStringLiteral("12"));
    // Going back with Backtab gives the field the focus for a tab reason, on which a line edit
    // selects its whole text. A mouse click only places the cursor, so the focus is first moved to
    // the button and the selection must then be empty.
    f->Option2->setFocus();
    QTest::keyClick(f->Option2, Qt::Key_Backtab);
    EXPECT_EVENTUALLY(f->Usertext0->hasFocus());
    EXPECT_EQ(f->Usertext0->selectedText(), QStringLiteral("12"));
    f->cmdExecute->setFocus();
    QTest::mouseClick(f->Usertext0, Qt::LeftButton);
    EXPECT_EVENTUALLY(f->Usertext0->hasFocus());
    EXPECT_TRUE(f->Usertext0->selectedText().isEmpty());
}

TEST_F(BudgetPeriodScreen, AnEmptyTableLeavesOnlyClosing)
{
    // A mutation without any budget: the budget table alone decides whether the screen can be
    // used. The list then stays empty, without even integraal, and no choice of accounts is
    // preset.
    mutatie("4000", "D", euro(1), 1);
    auto f = open();
    for (QWidget* w : std::initializer_list<QWidget*>{f->Usertext0, lijst(*f), f->lvwBudget, f->Option1, f->Option2,
                                                      f->Option3, f->cmdExecute, f->cmdPrinten})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose->isEnabled());
    EXPECT_EQ(lijst(*f)->count(), 0);
    EXPECT_FALSE(f->Option2->isChecked());
    EXPECT_TRUE(adm.ui.shown().empty()) << "no message";
}

TEST_F(BudgetPeriodScreen, ARefusedPeriodThenOneRunLocksTheSelection)
{
    budget("8000", -1, true, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, 12000);
    mutatie("8000", "C", euro(1100), 3);
    auto f = open();
    // These three texts read as period 0 and get the message for a missing period, marked
    // critical. The button stays enabled and the result empty, so a better period can be typed
    // straight away.
    for (const char* p : {"", "0", "a"}) {
        adm.ui.expectMessage(GeenVerslagperiodeMelding);
        voer(*f, p);
        EXPECT_TRUE(adm.ui.allShown()) << p;
        EXPECT_EQ(adm.ui.lastShown().flags & ui::vbCritical, ui::vbCritical);
        EXPECT_TRUE(f->cmdExecute->isEnabled()) << p;
        EXPECT_EQ(f->budget->aantal(), 0);
    }
    // A number that is no period of the year: the one period rule.
    for (const char* p : {"16", "20", "99", "3x"}) {
        adm.ui.expectMessage(common::OnjuistePeriodeMelding());
        voer(*f, p);
        EXPECT_TRUE(adm.ui.allShown()) << p;
        EXPECT_TRUE(f->cmdExecute->isEnabled()) << p;
        EXPECT_EQ(f->budget->aantal(), 0) << p;
    }
    // The first accepted period gives one row, 8000, with <1100> against <1000>; column 4 is the
    // deviation, <100>.
    voer(*f, "3");
    ASSERT_EQ(f->budget->aantal(), 1);
    EXPECT_EQ(kolomTeksten(f->lvwBudget, 4), QStringList{"<100>"});
    // The window opens wide enough for every column of the result: nothing to scroll sideways.
    QApplication::processEvents();
    EXPECT_GE(f->lvwBudget->viewport()->width(), f->lvwBudget->horizontalHeader()->length());
    EXPECT_FALSE(f->lvwBudget->horizontalScrollBar()->isVisible());
    EXPECT_EQ(f->budget->kolommen()[3].kop, QStringLiteral("Budget"));
    // After a run the whole selection is locked, so the rows on the screen and the period, cost
    // centres and accounts they were made with cannot drift apart before printing.
    for (QWidget* w : std::initializer_list<QWidget*>{f->Usertext0, lijst(*f), f->Option1, f->Option2, f->Option3, f->cmdExecute})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    EXPECT_TRUE(f->cmdClose->isEnabled());

    const DialoogAfdruk d = DrukOpEigenPrinter(p, s, f->cmdPrinten, 0);
    EXPECT_EQ(d.layouts, QStringList{"Overzicht budget/periode [kostenplaatsen]"});
    EXPECT_EQ(d.context, QStringLiteral("budgetperiodeoverzicht"));
    ASSERT_TRUE(laatste());
    // The revenue of the calculated row, in its cell picture, has to reach the paper unchanged.
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("<1100>")));
}

// Stands directly on PrintTest, without the chart: the rows are typed in as cell texts, so the
// layout and the totals are tested apart from the calculation.
class BudgetPeriodPrint : public PrintTest {
protected:
    RecordingCanvas& druk(const BudgetPeriodeAfdruk& a)
    {
        BudgetPeriodeRapport r(a);
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 2, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
};

TEST_F(BudgetPeriodPrint, TheRowsTheHeadingAndTheTotalsOfShownNumbers)
{
    s.PrintArcering = true;
    // The period is given with a leading blank; the heading must show it as Periode - 6, without
    // that blank.
    BudgetPeriodeAfdruk a{.periode = QStringLiteral(" 6"), .kostenplaatsen = QStringLiteral("Noord - Zuid")};
    // The total of a column is read back from its cells, an empty one counting as 0. The
    // cumulative realisation is -1250 + 31 - 20 = <1239>, the budget 6000 - 5 = 5995 and the
    // deviation -7250 + 31 - 15 = <7234>, which is also -1239 - 5995.
    a.rijen.push_back({"4000-01", "Huur", "1250", "1000", "250", "<1250>", "6000", "<7250>"});
    a.rijen.push_back({"4100-02", "Onderhoud orgel, klokken, uurwerk en verlichting", "", "", "", "31", "", "31"});
    // -0,40 is no cell of its own any more: it rounds to nothing, as 0,40 does.
    a.rijen.push_back({"8000-01", "Collecten", "", "", "", "<20>", "<5>", "<15>"});
    RecordingCanvas& c = druk(a);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("budgetperiodeoverzicht")));
    ASSERT_TRUE(c.find(QStringLiteral("<1250>")));
    // The column ends at 7750 plus the width of six #. Only the text up to the last digit is
    // measured, so the closing bracket hangs over the edge and the digits of positive and negative
    // amounts stay in line.
    const double rand = 7750 + c.TextWidth(QStringLiteral("######"));
    const DrawnItem* n = c.find(QStringLiteral("<1250>"));
    EXPECT_NEAR(n->x + c.TextWidth(QStringLiteral("<1250")), rand, 1) << "the digits end on the column edge";
    EXPECT_TRUE(c.find(QStringLiteral("Periode - 6")));
    EXPECT_TRUE(c.find(QStringLiteral(" 6")));
    EXPECT_TRUE(c.find(QStringLiteral("<1239>"))) << "-1250 + 31 - 20: the shown numbers";
    EXPECT_TRUE(c.find(QStringLiteral("<7234>")));
}

TEST_F(BudgetPeriodPrint, AnEmptyListAndAPageBreak)
{
    BudgetPeriodeAfdruk leeg{.periode = QStringLiteral("3"), .kostenplaatsen = QString()};
    RecordingCanvas& c = druk(leeg);
    // In a row a zero is left blank, but the totals print it: three figures for the period and
    // three cumulative ones, so six times 0 on a single page.
    int nullen = 0;
    for (const DrawnItem& t : c.texts())
        nullen += t.text == QStringLiteral("0") ? 1 : 0;
    EXPECT_EQ(nullen, 6) << "six 0 for an empty list";
    EXPECT_EQ(c.pages(), 1);

    s.PrintArcering = true;
    BudgetPeriodeAfdruk veel{.periode = QStringLiteral("3"), .kostenplaatsen = QStringLiteral("integraal")};
    // Accounts 4000 up to 4074, enough to go past the first page.
    for (int i = 0; i < 75; ++i)
        veel.rijen.push_back({QStringLiteral("%1-").arg(4000 + i), "Rekening", "1", "", "1", "1", "", "1"});
    RecordingCanvas& d = druk(veel);
    EXPECT_EQ(d.pages(), 2);
    // Counts two different texts of the heading together, so 2 means that each stands on page 2
    // once, or the sum would be off.
    int koppen = 0;
    for (const DrawnItem& t : d.texts(2))
        koppen += t.text == QStringLiteral("Budget/periodegegevens") || t.text == QStringLiteral("Periode - 3") ? 1 : 0;
    EXPECT_EQ(koppen, 2) << "the heading again on page 2";
    const double th = d.TextHeight(QStringLiteral("X"));
    // Looks for the lowest row of page 1. Account cells such as 4000- are recognised by the dash
    // at the end, which the other cells of these rows do not have.
    double laatsteY = 0;
    for (const DrawnItem& t : d.texts(1))
        if (t.text.endsWith(QLatin1Char('-')))
            laatsteY = std::max(laatsteY, t.y);
    // Rows lie 1.2 text heights apart. The next row would have left less than four text heights
    // above the page height, while the last one printed still has them, as the following check
    // shows; together they fix the break to one exact row.
    EXPECT_GT(int(laatsteY + 1.2 * th) + 4 * th, p.PaginaHoogte) << "the break 4 text heights above the page height";
    EXPECT_LE(int(laatsteY) + 4 * th, p.PaginaHoogte);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(d), QStringLiteral("budgetperiodeoverzicht_twee_bladen")));
}

} // namespace
} // namespace tv::test
