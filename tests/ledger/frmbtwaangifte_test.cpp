// The VAT-return screen: mapping accounts, the period choice and the run, through its widgets.
#include "support/Administratie.h"
#include "ledger/frmBTWAangifte.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "ledger/LijstKlik.h"
#include "support/Fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::ledger;

namespace tv {
namespace {

// Drives the VAT-return screen as a user would, with mouse clicks and keys on its widgets, and
// checks lists, fields, messages and stored rows. GoogleTest builds a new fixture for each test,
// so every test begins with its own adm. The helpers fill the tables first and the screen is
// constructed after that, on the same session. A message the screen will show is announced with
// expectMessage before the click that brings it up.
class VatReturnScreen : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    db::Database& d() { return adm.session.database(); }

    // Four ordinary accounts and one subtotal line. The picker leaves the subtotal out, so its
    // rows are 0 = 1500, 1 = 1600, 2 = 8000 and 3 = 8100; the tests pick accounts by these row
    // numbers, and an account added here would shift them.
    void rekeningen()
    {
        test::Administratie a(adm.session);
        for (auto [nr, oms] : {std::pair{"1500", "Te vorderen BTW"}, {"1600", "Af te dragen BTW hoog"},
                               {"8000", "Omzet hoog"}, {"8100", "Omzet laag"}, {"16**", "Subtotaal"}})
            a.rekening(QString::fromUtf8(nr), QString::fromUtf8(oms));
    }
    // Writes the mapping straight into the table, so the account counts as stored before the
    // screen opens. An account added through wijsToe stands in the list alone until cmdSave is
    // clicked.
    void koppel(const char* nr, int soort)
    {
        d().execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES (?, ?)"),
                    {QString::fromUtf8(nr), soort});
    }
    // Amounts are given in whole cents: 123499 is shown by the screen as "1.234,99".
    void boek(const char* nr, int periode, const char* dc, std::int64_t centen)
    {
        test::Administratie(adm.session)
            .mutatie(QString::fromUtf8(nr), QString::fromUtf8(dc), Currency::fromCents(centen), {.periode = periode});
    }
    // Clicks 8 pixels from the left edge instead of in the centre. A radio button reacts on its
    // indicator and label, so on a wide one with a short text a click in the centre could miss.
    static void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    static void klikRij(QTableView* l, int rij) { test::klikRij(l, rij); }
    // A row that is not there gives an empty list, so a comparison with the expected cells fails
    // normally. Callers that take element [3] directly need the row to exist.
    static QStringList rij(const QTableView* l, int i)
    {
        if (i >= test::aantalRijen(l))
            return {};
        return {test::cel(l, i, 0), test::cel(l, i, 1), test::cel(l, i, 2), test::cel(l, i, 3)};
    }
    // Tests that follow the focus or send keys need an active window; the pending events are
    // handled before the test goes on.
    void toon(frmBTWAangifte& f)
    {
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
    // Picks an account in the picker and assigns the kind.
    void wijsToe(frmBTWAangifte& f, int pickerRij, int soort)
    {
        // Choosing a kind closes the picker, so a following call finds it shut and opens it again;
        // one that is already open is left alone.
        if (!f.rekSchemaOpen())
            klik(f.cmdRekeningschema());
        // The account comes before the kind: as long as no account is filled in, the kind options
        // and cmdBTW are disabled and clicks on them do nothing.
        klikRij(f.lvwRekSchema(), pickerRij);
        klik(f.BTWOptie(soort));
        klik(f.cmdBTW());
    }
};

TEST_F(VatReturnScreen, AssigningRemovingAndSaving)
{
    rekeningen();
    koppel("1500", 4);
    frmBTWAangifte f(adm.session);
    toon(f);
    // The stored kind is a number of its own, not the label: 4 reads "[5b]" and, further down, 0
    // reads "[1a]". The fourth column holds the amount and stays blank until a run.
    EXPECT_EQ(rij(f.lvwBTWrekening(), 0), (QStringList{"1500", "Te vorderen BTW", "[5b] - Voorheffingsrekening", ""}));
    EXPECT_TRUE(f.cmdExecute()->isEnabled());
    EXPECT_FALSE(f.cmdBTW()->isEnabled());
    EXPECT_FALSE(f.BTWOptie(0)->isEnabled());

    klik(f.cmdRekeningschema());
    EXPECT_TRUE(f.pictFakeForm()->isVisible());
    EXPECT_EQ(test::aantalRijen(f.lvwRekSchema()), 4); // no subtotal line
    klikRij(f.lvwRekSchema(), 1);
    EXPECT_EQ(f.usertext(0)->text(), "1600");
    EXPECT_EQ(f.usertext(11)->text(), "Af te dragen BTW hoog");
    // With an account chosen cmdBTW is enabled, but no kind is checked yet: the click is answered
    // with this message and adds no row.
    adm.ui.expectMessage("Er is nog geen BTW-soort rekening gekozen!");
    klik(f.cmdBTW());
    EXPECT_EQ(adm.ui.lastShown().title, "Incomplete BTWgegevens");
    klik(f.BTWOptie(0));
    EXPECT_FALSE(f.rekSchemaOpen()); // choosing a kind closes the picker
    klik(f.cmdBTW());
    EXPECT_EQ(rij(f.lvwBTWrekening(), 1), (QStringList{"1600", "Af te dragen BTW hoog", "[1a] - Afdrachtrekening hoog tarief", ""}));
    EXPECT_TRUE(f.usertext(0)->text().isEmpty());
    EXPECT_FALSE(f.cmdBTW()->isEnabled());
    EXPECT_FALSE(f.BTWOptie(0)->isEnabled());

    // The same account again leaves the list as it is.
    wijsToe(f, 0, 7);
    // Picker row 0 is 1500, already mapped with kind 4. Assigning kind 7 adds no row and does not
    // change the kind either, as the check of BTWOptie(4) below shows.
    EXPECT_EQ(test::aantalRijen(f.lvwBTWrekening()), 2);
    wijsToe(f, 2, 7);
    ASSERT_EQ(test::aantalRijen(f.lvwBTWrekening()), 3);

    // Removing a stored row drops the unsaved ones from the list; the table changes at once.
    klikRij(f.lvwBTWrekening(), 0);
    EXPECT_TRUE(f.BTWOptie(4)->isChecked());
    klik(f.cmdDelete());
    // Three rows become none: 1500 was the stored one, while 1600 and 8000 had not been through
    // cmdSave.
    EXPECT_EQ(test::aantalRijen(f.lvwBTWrekening()), 0);
    EXPECT_TRUE(LeesBTWAangifteReknrs(d()).empty());
    EXPECT_TRUE(f.usertext(0)->text().isEmpty());
    EXPECT_FALSE(f.cmdBTW()->isEnabled()); // no account to assign

    wijsToe(f, 2, 7);
    wijsToe(f, 1, 0);
    adm.ui.expectMessage("De grootboekrekeningnummers voor de BTW aangifte zijn opgeslagen.");
    klik(f.cmdSave());
    const auto rijen = LeesBTWAangifteReknrs(d());
    ASSERT_EQ(rijen.size(), 2u);
    // 8000 was assigned before 1600, yet the rows come back in order of account number.
    EXPECT_EQ(rijen[0].GrootboekReknr, "1600");
    EXPECT_EQ(rijen[0].BTWsoort, 0);
    EXPECT_EQ(rijen[1].GrootboekReknr, "8000");
    EXPECT_EQ(rijen[1].BTWsoort, 7);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(VatReturnScreen, AFailingSaveKeepsTheOldMapping)
{
    rekeningen();
    koppel("1500", 4);
    frmBTWAangifte f(adm.session);
    toon(f);
    wijsToe(f, 1, 0);
    int writes = 0;
    // Throws on the second write of the save, after the first has gone through. The old row can
    // then survive only if the save undoes what it had already written.
    d().setWriteHook([&](const QString&) {
        if (++writes == 2)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
    });
    adm.ui.expectMessage("konden niet worden opgeslagen; de vorige gegevens zijn bewaard.");
    klik(f.cmdSave());
    // The hook refers to the local variable writes, and the database belongs to the fixture, which
    // outlives this function, so the hook is taken off here.
    d().setWriteHook({});
    const auto rijen = LeesBTWAangifteReknrs(d());
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ(rijen[0].GrootboekReknr, "1500");
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(VatReturnScreen, TheRunShowsTheAmountsPerAccount)
{
    rekeningen();
    koppel("1600", 0);
    koppel("8000", 7);
    koppel("1500", 10);
    // Debit 100,00 in period 1 and credit 250,00 in period 2: credit counts as positive, so the
    // balance is 250,00 - 100,00 = 150,00, or 15000 cents.
    boek("1600", 1, "D", 10000);
    boek("1600", 2, "C", 25000);
    boek("8000", 3, "C", 123499);
    boek("8100", 3, "C", 99999); // not mapped
    frmBTWAangifte f(adm.session);
    toon(f);
    wijsToe(f, 3, 6); // 8100 listed but not saved: not counted
    klik(f.cmdExecute());
    ASSERT_TRUE(f.resultaat());
    EXPECT_EQ(f.resultaat()->BTWSaldo[0], Currency::fromCents(15000));
    EXPECT_EQ(rij(f.lvwBTWrekening(), 0)[3], ""); // 1500: no mutations
    EXPECT_EQ(rij(f.lvwBTWrekening(), 1)[3], "150,00");
    const auto kleur = [&](int r, int k) {
        return f.lvwBTWrekening()->model()->index(r, k).data(Qt::ForegroundRole).value<QColor>();
    };
    // Colour is asked per cell, so all four columns are checked: the whole row of 1600 is red and
    // no cell of the row of 1500 is.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(kleur(1, k), QColor(255, 0, 0));
        EXPECT_NE(kleur(0, k), QColor(255, 0, 0));
    }
    EXPECT_EQ(rij(f.lvwBTWrekening(), 2)[3], "1.234,99");
    EXPECT_EQ(rij(f.lvwBTWrekening(), 3)[3], "");
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.cmdExecute()->isEnabled());
    EXPECT_FALSE(f.OptionPeriode(0)->isEnabled());

    // A row click, Opslaan and a second run give the same figures.
    klikRij(f.lvwBTWrekening(), 1);
    adm.ui.expectMessage("zijn opgeslagen.");
    klik(f.cmdSave());
    ASSERT_TRUE(f.cmdExecute()->isEnabled());
    klik(f.cmdExecute());
    EXPECT_EQ(rij(f.lvwBTWrekening(), 1)[3], "150,00");
    EXPECT_EQ(rij(f.lvwBTWrekening(), 3)[3], "999,99"); // saved now
    // Still 15000 and not 30000: a second run starts from nothing and does not add to the result
    // of the first.
    EXPECT_EQ(f.resultaat()->BTWSaldo[0], Currency::fromCents(15000));
}

TEST_F(VatReturnScreen, TotalModeRunsWithoutThePeriodBoxes)
{
    rekeningen();
    koppel("1600", 0);
    boek("1600", 3, "C", 1000);
    frmBTWAangifte f(adm.session);
    toon(f);
    // At opening the boxes follow "Totaal-berekening BTW": locked, and the Tab key passes them.
    ASSERT_TRUE(f.totaalBerekening());
    for (int i : {1, 2}) {
        EXPECT_FALSE(f.usertext(i)->isEnabled()) << i;
        EXPECT_TRUE(f.usertext(i)->isReadOnly()) << i;
    }
    f.cmdRekeningschema()->setFocus();
    // Each key goes to whichever widget has the focus at that moment, so the loop walks along the
    // tab chain from cmdRekeningschema.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f.usertext(1));
        EXPECT_NE(QApplication::focusWidget(), f.usertext(2));
    }
    // The picker and the kind options work; the run needs no period and brings no message.
    klik(f.cmdRekeningschema());
    EXPECT_TRUE(f.rekSchemaOpen());
    klikRij(f.lvwRekSchema(), 3);
    klik(f.BTWOptie(6));
    EXPECT_TRUE(f.BTWOptie(6)->isChecked());
    // The account and kind chosen above were not assigned with cmdBTW; the run goes by the stored
    // mapping of 1600 and gives its 1000 cents.
    klik(f.cmdExecute());
    ASSERT_TRUE(f.resultaat());
    EXPECT_EQ(f.resultaat()->BTWSaldo[0], Currency::fromCents(1000));
    EXPECT_TRUE(adm.ui.shown().empty());
}

TEST_F(VatReturnScreen, ThePeriodBoxesFollowTheOption)
{
    rekeningen();
    frmBTWAangifte f(adm.session);
    toon(f);
    klik(f.OptionPeriode(0));
    EXPECT_TRUE(f.usertext(1)->isEnabled());
    EXPECT_FALSE(f.usertext(1)->isReadOnly());
    klik(f.OptionPeriode(1));
    EXPECT_TRUE(f.totaalBerekening());
    EXPECT_FALSE(f.usertext(1)->isEnabled());
    EXPECT_FALSE(f.usertext(2)->isEnabled());
}

TEST_F(VatReturnScreen, PeriodModeNeedsBothBoxes)
{
    rekeningen();
    koppel("1600", 0);
    // Amounts of 100, 1000 and 10000 show by their sum which periods were counted. From 3 to 3
    // must give exactly 1000: both ends are included, and periods 0 and 4 stay out.
    boek("1600", 0, "C", 100);
    boek("1600", 3, "C", 1000);
    boek("1600", 4, "C", 10000);
    frmBTWAangifte f(adm.session);
    toon(f);
    klik(f.OptionPeriode(0));
    EXPECT_FALSE(f.totaalBerekening());
    adm.ui.expectMessage("Periode dient tussen\r\n1 en 12 te liggen...");
    klik(f.cmdExecute());
    EXPECT_FALSE(f.resultaat()); // nothing run
    EXPECT_TRUE(f.cmdExecute()->isEnabled());

    f.usertext(1)->setFocus();
    QTest::keyClicks(f.usertext(1), "3");
    f.usertext(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.usertext(2), "3");
    klik(f.cmdExecute());
    ASSERT_TRUE(f.resultaat());
    EXPECT_EQ(f.resultaat()->BTWSaldo[0], Currency::fromCents(1000));
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(VatReturnScreen, PeriodBoxChecks)
{
    rekeningen();
    koppel("1600", 0);
    frmBTWAangifte f(adm.session);
    toon(f);
    klik(f.OptionPeriode(0));
    f.usertext(1)->setFocus();
    QTest::keyClicks(f.usertext(1), "13");
    adm.ui.expectMessage("Periode dient tussen");
    f.usertext(2)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(f.usertext(1)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.usertext(1));
    QTest::keyClicks(f.usertext(1), "5");
    // 5 and 3 are each a valid period, but the start lies after the end. That pair is checked on
    // leaving the second box, and a refusal empties both.
    f.usertext(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.usertext(2), "3");
    adm.ui.expectMessage("Deze selectie is onjuist - opnieuw s.v.p.");
    f.cmdExecute()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.usertext(1)->text().isEmpty());
    EXPECT_TRUE(f.usertext(2)->text().isEmpty());
    // "&Sluiten" leaves an invalid box without a message.
    f.usertext(1)->setFocus();
    QTest::keyClicks(f.usertext(1), "0");
    klik(f.cmdClose());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(VatReturnScreen, EmptyChartLocksTheScreen)
{
    frmBTWAangifte f(adm.session);
    // The accessors return different widget types, so the list needs its element type spelled out.
    // No account exists here, and closing is what remains possible.
    for (QWidget* w : std::initializer_list<QWidget*>{f.OptionPeriode(0), f.OptionPeriode(1), f.cmdExecute(), f.cmdSave(),
                                                      f.cmdPrinten(), f.cmdRekeningschema(), f.cmdBTW()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(f.cmdClose()->isEnabled());
}

} // namespace
} // namespace tv
