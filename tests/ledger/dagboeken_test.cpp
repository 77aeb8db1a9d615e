// Journal maintenance: its rules, the screen driven through its widgets, and the journal
// list report.
#include "LedgerData.h"
#include "common/Overdracht.h"
#include "../printing/PrintTestSupport.h"

#include "common/Boekingsperiode.h"
#include "common/Snelzoeken.h"
#include "ledger/frmDagboeken.h"
#include "platform/db/Transaction.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Gevonden.h"

using namespace tv::common;
using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

// Tests journals at three levels: the rules called directly, the screen driven by real keys and
// clicks, and the list report on the recording printer. The Journals fixture ties them together
// with one session, whose number widths and stored rows they all use. Rows go in before a form is
// built, since a form built without accounts has adding disabled. Much of the form's work happens
// when a field loses the focus, so the tests move the focus before they look, and a message is
// announced to adm.ui before the action that raises it.
TEST(JournalRules, ProposalsAndFilledAccountNumbers)
{
    // The proposal is the journal code filled up with zeros on the right to the given width: 3 at
    // width 8 gives 30000000.
    EXPECT_EQ(EersteBoekstukNr(QStringLiteral("3"), 8), QStringLiteral("30000000"));
    EXPECT_EQ(EersteBoekstukNr(QStringLiteral("12"), 4), QStringLiteral("1200"));
    const struct {
        const char* in;
        // Blank gives all zeros and a short number is filled on the left; a text that is not a
        // number, such as 12a, is left as typed.
        const char* uit;
    } gevallen[] = {{"", "0000"}, {"  ", "0000"}, {"12", "0012"}, {"1234", "1234"}, {"12a", "12a"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(VulGrootboekReknr(QString::fromUtf8(g.in), 4), QString::fromUtf8(g.uit)) << g.in;
}

TEST(JournalRules, QuickSearch)
{
    const std::vector<std::pair<QString, QString>> rijen{
        {QStringLiteral("1"), QStringLiteral("Kas")}, {QStringLiteral("12"), QStringLiteral("Bank")},
        {QStringLiteral("20"), QStringLiteral("Memoriaal")}};
    // The result is the index of the row, not its code: code 12 stands at index 1.
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral("12")), 1);
    // Code 12 contains a 2 as well, but the row whose code starts with it is the one found.
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral("2")), 2);
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral(" ba")), 1);
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral("0")), -1) << "0 searches the descriptions";
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral("giro")), -1);
    EXPECT_EQ(common::ZoekInLijst(rijen, QStringLiteral("  ")), -1);
}

class Journals : public PrintTest {
protected:
    // Account numbers are four digits wide and document numbers eight. Expected values such as
    // 0012 and 30000000 rest on these two settings.
    Journals()
    {
        s.PositiesGrbnr = 4;
        s.PositiesBoeknr = 8;
    }
    // Stores an account named after its number. The two amounts are its cumulative debit and
    // credit, from which the recap is made.
    void rekening(const QString& nr, Currency d = {}, Currency c = {})
    {
        Administratie(s).rekening(nr, QStringLiteral("Rekening ") + nr,
                                  {.hoofdSub = QString(), .pkn = QString(), .cumD = d, .cumC = c});
    }
    // Stores a journal past the checks of SaveDagboek, so a test can also set up an account that
    // is not in the chart or is too short. A Null bank value becomes an absent one.
    void dagboek(int code, const QString& omschrijving, const QString& rek, const db::Value& bank = {}, bool saldo = false)
    {
        Administratie(s).dagboek(code, omschrijving,
                                 {.reknr = rek, .boekstukNr = QStringLiteral("120"), .periode = QStringLiteral("1"),
                                  .bankrekening = bank.isNull() ? std::nullopt : std::optional(bank.toString()),
                                  .saldoControle = saldo});
    }
    // Reads one column of one journal. The marker for a missing row keeps it apart from a row
    // whose column is empty.
    QString veld(const char* sql, int code)
    {
        auto q = s.database().query(QString::fromUtf8(sql), {db::Value(code)});
        return q.next() ? q.value(0).toString() : QStringLiteral("<geen>");
    }
    // Clicks a row and checks that it became the current one. A failed assertion leaves only this
    // helper; the calling test goes on.
    static void kies(frmDagboeken& f, int rij)
    {
        test::klikLijstRij(f.lvwDagboeken(), rij);
        ASSERT_EQ(test::huidigeRij(f.lvwDagboeken()), rij);
    }
    // Qt gives the keyboard focus only within the active window, so each test that types or checks
    // the focus must call this first.
    static void toon(frmDagboeken& f)
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Sends the text key by key, so that the filters and focus handling of the form take part;
    // setText would go past the keys.
    static void typ(QLineEdit* e, const QString& t)
    {
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e, t);
    }
};

TEST_F(Journals, SaveChecksInOrderAndStoresTheForms)
{
    DagboekInvoer in;
    // One input is filled step by step, and each refusal names the next missing field: code,
    // description, document number.
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::CodeLeeg);
    // 00 is accepted as a code and stored as the number 0, which is why the rows below are looked
    // up under 0.
    in.code = QStringLiteral("00");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::OmschrijvingLeeg);
    in.omschrijving = QStringLiteral("Kas");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::BoekstukLeeg);
    // A document number of zeros passes; the refusal above was for an empty one.
    in.boekstukNr = QStringLiteral("00000000");
    in.bankrekening = QStringLiteral("12.34.56.789");
    in.datum = QStringLiteral("5 jan 2012");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::Opgeslagen);
    // Saving changes the input itself: the empty period has become 1 for the caller too.
    EXPECT_EQ(in.periode, QStringLiteral("1"));
    EXPECT_EQ(veld("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("1"));
    // The account was left empty and is stored as zeros over the four positions.
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("0000"));
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("123456789"));
    EXPECT_EQ(veld("SELECT BoekingsDatum FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("20120105"));
}

TEST_F(Journals, APeriodWithoutValueIsStoredAsOne)
{
    const struct {
        const char* in;
        const char* opgeslagen;
    } gevallen[] = {{"", "1"}, {"0", "1"}, {"00", "1"}, {"3", "3"}, {"12", "12"}};
    int code = 0;
    for (const auto& g : gevallen) {
        // Raised before use, so the cases take codes 1 to 5; a repeated code would be refused and
        // hide what the period does.
        ++code;
        DagboekInvoer in;
        in.code = QString::number(code);
        in.omschrijving = QStringLiteral("Kas");
        in.grootboekReknr = QStringLiteral("1000");
        in.boekstukNr = QStringLiteral("100");
        in.periode = QString::fromUtf8(g.in);
        ASSERT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::Opgeslagen) << g.in;
        EXPECT_EQ(veld("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = ?", code), QString::fromUtf8(g.opgeslagen))
            << g.in;
    }
}

TEST_F(Journals, RecapShowsTheBalanceWithoutSignAndItsSide)
{
    // 300 debit against 450 credit is 150 on the credit side, and the reverse is 150 debit. With
    // 80 on both sides the balance is zero, which counts as debit.
    const struct {
        const char* nr;
        std::int64_t debet, credit, saldo;
        bool credit_;
    } gevallen[] = {{"1000", 300, 450, 150, true}, {"1100", 450, 300, 150, false}, {"1200", 80, 80, 0, false}};
    // All three accounts are stored before the first is read, so a recap that does not select by
    // number would show.
    for (const auto& g : gevallen)
        rekening(QString::fromUtf8(g.nr), euro(g.debet), euro(g.credit));
    for (const auto& g : gevallen) {
        const auto r = RecapVanRekening(s, QString::fromUtf8(g.nr));
        ASSERT_TRUE(r) << g.nr;
        EXPECT_EQ(r->debet, euro(g.debet)) << g.nr;
        EXPECT_EQ(r->credit, euro(g.credit)) << g.nr;
        EXPECT_EQ(r->saldo, euro(g.saldo)) << g.nr;
        EXPECT_EQ(r->creditSaldo, g.credit_) << g.nr;
    }
    // An unknown account gives no recap at all, which differs from one with zero amounts.
    EXPECT_FALSE(RecapVanRekening(s, QStringLiteral("9999")));
}

TEST_F(Journals, TheUniqueIndexRefusesACodeStoredMeanwhile)
{
    // This row plays the one stored by somebody else between the check on the screen and the save.
    dagboek(3, QStringLiteral("Bank"), QStringLiteral("1100"));
    DagboekInvoer in;
    in.code = QStringLiteral("3");
    in.omschrijving = QStringLiteral("Kas");
    in.grootboekReknr = QStringLiteral("1000");
    in.boekstukNr = QStringLiteral("30000000");
    // The clash comes back as a result to report, and the checks below show that the row already
    // there was neither changed nor joined by a second.
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::CodeBezet);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("Bank"));
    auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM Dagboek"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
}

TEST_F(Journals, WithoutAccountsAddingIsDisabled)
{
    // Nothing is stored: no accounts to link a new journal to, and no journals to print or search.
    frmDagboeken f(s);
    EXPECT_FALSE(f.cmdAdd()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.ZoekText()->isEnabled());
}

TEST_F(Journals, AddingANewJournal)
{
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    EXPECT_EQ(f.userText(5)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_FALSE(f.userText(2)->isReadOnly()) << "a new journal's account can be typed too";
    // The letter is refused while typing, so that just the digit is left in the field.
    typ(f.userText(0), QStringLiteral("3a"));
    EXPECT_EQ(f.userText(0)->text(), QStringLiteral("3"));
    typ(f.userText(1), QStringLiteral("kas en bank"));
    // Going to the description left the code field, and that put the proposal in: code 3 filled up
    // to eight positions.
    EXPECT_EQ(f.userText(4)->text(), QStringLiteral("30000000"));
    f.userText(4)->setFocus(Qt::TabFocusReason);
    // The description gets its capitals when it is left, not while it is being typed.
    EXPECT_EQ(f.userText(1)->text(), QStringLiteral("Kas En Bank"));
    // A valid nine-digit bank number shows with dots.
    typ(f.userText(10), QStringLiteral("123456789"));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("12.34.56.789"));
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    // The dots are for show; the column holds the bare digits.
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("123456789"));
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("0000"));
    EXPECT_EQ(test::aantalRijen(f.lvwDagboeken()), 1);
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());
    // After the save the form is no longer adding, so the list can be printed again.
    EXPECT_FALSE(f.nieuwDagboek());

    // Shown again: no account, so the name is unknown and the check box disabled.
    kies(f, 0);
    EXPECT_EQ(f.userText(3)->text(), QStringLiteral("onbekende grootboekrekening!"));
    EXPECT_FALSE(f.chkSaldoControle()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    // The mutations of a journal can be opened even when its account is unknown.
    EXPECT_TRUE(f.cmdDagboekSpecs()->isEnabled());
}

TEST_F(Journals, TabFollowsTheFieldsFromDescriptionToPeriod)
{
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("3"));
    // Moving on from the code first lets the form handle it, so the Tab keys below start from a
    // settled description field.
    f.userText(1)->setFocus(Qt::TabFocusReason);
    QStringList volgorde;
    for (int i = 0; i < 3; ++i) {
        // Each key goes to the widget that has the focus at that moment, so the walk follows the
        // form and not a list kept here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        volgorde << QApplication::focusWidget()->objectName();
    }
    // From the description the order is document number, period, account, which is not the order
    // of the field numbers.
    EXPECT_EQ(volgorde, (QStringList{"UserText4", "UserText9", "UserText2"}));
}

// The banner names the screen; Tab from the code goes to the description, never into the date
// that only shows, so nothing typed after it is lost.
TEST_F(Journals, TheBannerAndTabFromTheCodeSkipTheDate)
{
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    EXPECT_EQ(gevonden<QLabel>(f, QStringLiteral("lblKop"))->text(), QStringLiteral("Onderhoud dagboeken"));
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("4"));
    QTest::keyClick(f.userText(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.userText(1));
    // Typed into whatever has the focus, so a Tab that landed in the date would show up in the two
    // texts compared below.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("giro"));
    // Still in small letters, because the field has not been left yet.
    EXPECT_EQ(f.userText(1)->text(), QStringLiteral("giro"));
    EXPECT_EQ(f.userText(5)->text(), QStringLiteral("15 mrt 2012"));
    // These five only show values: the account name, the date and the three recap amounts.
    for (int i : {3, 5, 6, 7, 8})
        EXPECT_EQ(f.userText(i)->focusPolicy(), Qt::NoFocus) << i;
}

// A typed account is looked up when it is left: its name shows and it is stored; one that is
// not in the chart is said, stays typed and keeps the focus.
TEST_F(Journals, ATypedAccountIsLookedUpAndStored)
{
    rekening(QStringLiteral("1220"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("4"));
    typ(f.userText(1), QStringLiteral("Giro"));
    typ(f.userText(2), QStringLiteral("1220"));
    // The lookup belongs to leaving the field, so the name is not filled in before this Tab.
    QTest::keyClick(f.userText(2), Qt::Key_Tab);
    EXPECT_EQ(f.userText(2)->text(), QStringLiteral("1220"));
    EXPECT_EQ(f.userText(3)->text(), QStringLiteral("Rekening 1220"));
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 4), QStringLiteral("1220"));

    kies(f, 0);
    f.userText(2)->setFocus(Qt::TabFocusReason);
    // The number already there must be selected, or the new digits would be added to it.
    f.userText(2)->selectAll();
    QTest::keyClicks(f.userText(2), QStringLiteral("1230"));
    // Announced first, since the message comes while the key press below is still being handled.
    adm.ui.expectMessage(QStringLiteral("Grootboekrekening 1230 komt niet voor in het rekeningschema."));
    QTest::keyClick(f.userText(2), Qt::Key_Tab);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(f.userText(2)->text(), QStringLiteral("1230"));
    EXPECT_EQ(f.userText(3)->text(), QStringLiteral("onbekende grootboekrekening!"));
    // Lets pending events run before the focus is checked, so that a focus change still waiting in
    // the queue has been carried out.
    QApplication::processEvents();
    EXPECT_TRUE(f.userText(2)->hasFocus());
    // The refused number stays on the screen alone; the stored account is still the one saved
    // before.
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 4), QStringLiteral("1220"));
}

// Tab from the account goes on to the bank account, past the chart button: the bank number
// typed next is the journal's.
TEST_F(Journals, TabFromTheAccountGoesToTheBankAccount)
{
    rekening(QStringLiteral("1220"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("4"));
    typ(f.userText(1), QStringLiteral("Bank"));
    typ(f.userText(2), QStringLiteral("1220"));
    QTest::keyClick(f.userText(2), Qt::Key_Tab);
    QApplication::processEvents();
    // An assertion that stops the test, as the digits below go to whatever has the focus.
    ASSERT_EQ(QApplication::focusWidget(), f.userText(10));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456789"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("12.34.56.789"));
}

// A sales journal (found by its description) needs its account, which the posting of the
// invoice mutations books on; other journals may be without one.
TEST_F(Journals, ASalesJournalWithoutAnAccountIsRefused)
{
    // Empty and all zeros both mean that there is no account.
    for (const char* rek : {"", "0000"}) {
        DagboekInvoer in;
        in.code = QStringLiteral("8");
        in.omschrijving = QStringLiteral("Verkoopboek");
        in.boekstukNr = QStringLiteral("800");
        in.grootboekReknr = QString::fromUtf8(rek);
        EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::RekeningNodig) << rek;
    }
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 8), QStringLiteral("<geen>"));
    DagboekInvoer in;
    in.code = QStringLiteral("8");
    in.omschrijving = QStringLiteral("Verkoopboek");
    in.boekstukNr = QStringLiteral("800");
    // 1300 is not in the chart of this test and yet the save succeeds: the rule asks for an
    // account to be filled in, not for one that exists.
    in.grootboekReknr = QStringLiteral("1300");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::Opgeslagen);
    DagboekInvoer memo;
    memo.code = QStringLiteral("9");
    memo.omschrijving = QStringLiteral("Memoriaal");
    memo.boekstukNr = QStringLiteral("900");
    EXPECT_EQ(SaveDagboek(s, memo, true, -1), DagboekOpslag::Opgeslagen) << "a memorial journal has no account";

    // Through the screen: the message, the focus in the account.
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("7"));
    // Small letters and a longer name do not matter: the word for sales in the description makes
    // it a sales journal here too.
    typ(f.userText(1), QStringLiteral("verkoop zaalhuur"));
    // The expected text comes from the function that words the save results, so the screen must
    // show the very message of that rule.
    adm.ui.expectMessage(DagboekOpslagMelding(DagboekOpslag::RekeningNodig));
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 7), QStringLiteral("<geen>"));
    EXPECT_EQ(QApplication::focusWidget(), f.userText(2));
}

// The period of a journal is refused outside 0 to 15 by the one period rule, and nothing is
// stored.
TEST_F(Journals, APeriodOutsideTheYearIsRefused)
{
    // 16 is the first value past the last period, 15.
    for (const char* p : {"16", "20", "99"}) {
        DagboekInvoer in;
        in.code = QStringLiteral("7");
        in.omschrijving = QStringLiteral("Kas");
        in.boekstukNr = QStringLiteral("100");
        in.periode = QString::fromUtf8(p);
        EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::PeriodeOnjuist) << p;
        // The journal rule has no wording of its own for this; it must give the shared period
        // message.
        EXPECT_EQ(DagboekOpslagMelding(DagboekOpslag::PeriodeOnjuist), OnjuistePeriodeMelding());
        EXPECT_EQ(veld("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = ?", 7), QStringLiteral("<geen>")) << p;
    }
    // Through the screen: the message, the focus in the period.
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("7"));
    typ(f.userText(1), QStringLiteral("Kas"));
    typ(f.userText(9), QStringLiteral("20"));
    adm.ui.expectMessage(OnjuistePeriodeMelding());
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(veld("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = ?", 7), QStringLiteral("<geen>"));
    // The field at fault gets the focus after the message, so the user can correct it at once.
    EXPECT_EQ(QApplication::focusWidget(), f.userText(9));
}

TEST_F(Journals, AnExistingCodeWhileAddingShowsThatJournal)
{
    // These totals come back in the recap below: 300 debit against 450 credit shows 150 with the
    // credit label.
    rekening(QStringLiteral("1100"), euro(300), euro(450));
    dagboek(5, QStringLiteral("Bank"), QStringLiteral("1100"), db::Value(QStringLiteral("1234567890")), true);
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd(), Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("5"));
    adm.ui.expectMessage(QStringLiteral("Deze dagboekkode is reeds in gebruik, selecteer een andere dagboekcode."));
    // Typing the code is not enough; leaving the field is what compares it with the stored
    // journals.
    f.userText(1)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(adm.ui.allShown());
    // The form has dropped the new journal and turned to editing the one that was found, so a save
    // from here changes that row.
    EXPECT_FALSE(f.nieuwDagboek());
    // The edit state of that journal: save and delete, no adding, no printing.
    EXPECT_TRUE(f.cmdSave()->isEnabled());
    EXPECT_TRUE(f.cmdDelete()->isEnabled());
    EXPECT_FALSE(f.cmdAdd()->isEnabled());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_EQ(f.userText(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(f.userText(1)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("1234.567.890"));
    // The recap of the linked account, ticked from the row.
    EXPECT_TRUE(f.chkSaldoControle()->isChecked());
    EXPECT_EQ(f.userText(6)->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.userText(7)->text(), QStringLiteral("450,00"));
    EXPECT_EQ(f.userText(8)->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f.DCLabel()->text(), QStringLiteral("cr."));
}

TEST_F(Journals, AWrongBankNumberIsRefusedAndAnAccountlessCheckToo)
{
    rekening(QStringLiteral("1000"));
    // Zeros as the account make this a journal without one, which the check box further down
    // needs.
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("0000"));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    // One digit off the number accepted elsewhere. By the eleven test, with weights 9 down to 1,
    // 123456789 adds up to 165, which is 15 times 11, while 123456788 gives 164.
    typ(f.userText(10), QStringLiteral("123456788"));
    adm.ui.expectMessage(QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p."));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(adm.ui.allShown());
    // A refused old-style number is cleared, unlike a refused IBAN, which stays to be mended.
    EXPECT_TRUE(f.userText(10)->text().isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(f.userText(10)->hasFocus()) << "the focus goes back to the bank number";
    // A seven-digit giro number stays unchecked.
    typ(f.userText(10), QStringLiteral("1234567"));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("1234567"));

    // The form keeps this box disabled without an account; it is enabled by hand to reach the
    // check behind it.
    f.chkSaldoControle()->setEnabled(true);
    adm.ui.expectMessage(QStringLiteral("Saldocontrole kan niet geactiveerd worden...gekoppelde grootboekrekening ontbreekt!"));
    // Ticking it in code sets off the same handler as a click, and the refusal takes the tick away
    // again.
    f.chkSaldoControle()->setChecked(true);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(f.chkSaldoControle()->isChecked());

    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    // Neither the refused number nor the refused tick hinders the save: the giro number typed last
    // is stored.
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("1234567"));
}

TEST_F(Journals, ABankJournalTakesAnIbanShownInGroupsAndStoredWithoutSpaces)
{
    rekening(QStringLiteral("1000"));
    dagboek(1, QStringLiteral("Bank"), QStringLiteral("1000"), db::Value(QStringLiteral("123456789")));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("12.34.56.789")) << "an old number shows as it always did";
    f.userText(10)->setFocus(Qt::TabFocusReason);
    f.userText(10)->selectAll();
    QTest::keyClicks(f.userText(10), QStringLiteral("NL44RABO0123456789"));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    // Grouped in fours when the field is left; the save below takes the spaces out again.
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("NL44 RABO 0123 4567 89"));
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("NL44RABO0123456789"));
    // Picked from the list once more, so the groups now come from the stored text and not from
    // what was typed.
    kies(f, 0);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("NL44 RABO 0123 4567 89"));

    // A wrong length is named and stays to be mended.
    f.userText(10)->setFocus(Qt::TabFocusReason);
    f.userText(10)->selectAll();
    // One digit short: 17 characters where a Dutch IBAN has 18.
    QTest::keyClicks(f.userText(10), QStringLiteral("NL44RABO012345678"));
    adm.ui.expectMessage(QStringLiteral("De IBAN NL44 RABO 0123 4567 8 moet 18 tekens lang zijn."));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(adm.ui.allShown());
    // Still without groups: the text is only put in groups once it has been accepted.
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("NL44RABO012345678"));
    QApplication::processEvents();
    EXPECT_TRUE(f.userText(10)->hasFocus());
}

// A wrong IBAN is said once: left again unchanged, for "Opslaan" too, it keeps the focus
// without the same message a second time, and it is never stored; a changed text is checked
// anew, and the mended one is stored.
TEST_F(Journals, ARefusedIbanIsSaidOnceAndNeverStored)
{
    rekening(QStringLiteral("1000"));
    dagboek(1, QStringLiteral("Bank"), QStringLiteral("1000"), db::Value(QStringLiteral("123456789")));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    // Replaces the whole number. The text is selected explicitly because the field often has the
    // focus already, and setting it again would then select nothing.
    auto typIban = [&](const char* iban) {
        f.userText(10)->setFocus(Qt::TabFocusReason);
        f.userText(10)->selectAll();
        QTest::keyClicks(f.userText(10), QString::fromLatin1(iban));
    };
    typIban("NL44RABO012345678");
    adm.ui.expectMessage(QStringLiteral("De IBAN NL44 RABO 0123 4567 8 moet 18 tekens lang zijn."));
    QTest::keyClick(f.userText(10), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(adm.ui.allShown());
    ASSERT_TRUE(f.userText(10)->hasFocus());
    // The count so far; a repeated refusal would raise it, even if its text were the same.
    const std::size_t gezegd = adm.ui.shown().size();
    // Saving with the refused number still in the field: no message, and the old number stays in
    // the row.
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClick(f.userText(10), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(adm.ui.shown().size(), gezegd) << "the same refusal is not said again";
    EXPECT_TRUE(f.userText(10)->hasFocus());
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("NL44RABO012345678"));
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("123456789"));

    // Another wrong IBAN is said, on "Opslaan" as on leaving.
    typIban("NL45RABO0123456789");
    // Just the number in its groups is given here, as the part of the message that matters.
    adm.ui.expectMessage(QStringLiteral("NL45 RABO 0123 4567 89"));
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("123456789"));

    // Refused, mended and left, then typed wrong again: said again, for the text changed.
    typIban("NL44RABO012345678");
    adm.ui.expectMessage(QStringLiteral("De IBAN NL44 RABO 0123 4567 8 moet 18 tekens lang zijn."));
    QTest::keyClick(f.userText(10), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(adm.ui.allShown());
    typIban("NL44RABO0123456789");
    QTest::keyClick(f.userText(10), Qt::Key_Tab);
    QApplication::processEvents();
    // The mended number must really have been accepted and left, or the next refusal would not be
    // a new one.
    ASSERT_FALSE(f.userText(10)->hasFocus());
    typIban("NL44RABO012345678");
    adm.ui.expectMessage(QStringLiteral("De IBAN NL44 RABO 0123 4567 8 moet 18 tekens lang zijn."));
    QTest::keyClick(f.userText(10), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(f.userText(10)->hasFocus());

    typIban("NL44RABO0123456789");
    // No Tab this time: the button alone must have the mended number checked and stored.
    QTest::mouseClick(f.cmdSave(), Qt::LeftButton);
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("NL44RABO0123456789"));
}

TEST_F(Journals, DeleteAsksWithNoAsTheDefault)
{
    rekening(QStringLiteral("1000"));
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    // The second argument is the answer given to the question. The first round says no and must
    // leave the row, the second says yes.
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u dit dagboek wilt verwijderen ?"), ui::vbNo);
    QTest::mouseClick(f.cmdDelete(), Qt::LeftButton);
    // The flags make No the default button, so that pressing Enter without reading does not
    // delete.
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("Kas"));
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u dit dagboek wilt verwijderen ?"), ui::vbYes);
    QTest::mouseClick(f.cmdDelete(), Qt::LeftButton);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("<geen>"));
    EXPECT_EQ(test::aantalRijen(f.lvwDagboeken()), 0);
}

TEST_F(Journals, MutationListOpensWithCodeAndDescription)
{
    rekening(QStringLiteral("1000"));
    dagboek(7, QStringLiteral("Memoriaal"), QStringLiteral("1000"));
    QString code, omschrijving;
    // Takes the place of the window that would open under this name. The two values are copied
    // here, during the call, because the form empties them once the opener returns.
    s.openers.insert(QStringLiteral("frmDagboekMutaties"), [&](Session& ss, QWidget*) {
        code = ss.overdracht.DialoogVelden[0];
        omschrijving = ss.overdracht.DialoogVelden[1];
    });
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    QTest::mouseClick(f.cmdDagboekSpecs(), Qt::LeftButton);
    EXPECT_EQ(code, QStringLiteral("7"));
    EXPECT_EQ(omschrijving, QStringLiteral("Memoriaal"));
    EXPECT_TRUE(s.overdracht.DialoogVelden[0].isEmpty());
}

TEST_F(Journals, JournalListReport)
{
    rekening(QStringLiteral("1100"));
    // Three cases for the account and bank columns: an unknown account without a bank number, a
    // known one with ten digits, and a short account with a giro number.
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("9999"));
    dagboek(2, QStringLiteral("Bank"), QStringLiteral("1100"), db::Value(QStringLiteral("1234567890")), true);
    dagboek(3, QStringLiteral("Giro"), QStringLiteral("12"), db::Value(QStringLiteral("1234567")));
    DagboekenReport report(s);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    // The texts on the line of a text, left to right, with their offsets from x.
    auto regel = [&](const QString& t) {
        // Collects all texts with the same y as the one searched for, which makes them one printed
        // line. The margin of 250 is taken off, so the offsets are those of the columns. A text
        // that is not found gives an empty list, and the comparison then fails without reading a
        // null item.
        std::vector<std::pair<QString, int>> r;
        const DrawnItem* eerste = c->find(t);
        if (!eerste)
            return r;
        for (const DrawnItem& i : c->texts())
            if (i.y == eerste->y)
                r.emplace_back(i.text, int(i.x) - 250);
        return r;
    };
    using Regel = std::vector<std::pair<QString, int>>;
    // The line is found by this heading because Omschrijving stands in it twice.
    const Regel koppen = regel(QStringLiteral("Koppeling"));
    ASSERT_EQ(koppen.size(), 7u);
    const Regel verwachteKoppen{{"Dagboek", 0},      {"Omschrijving", 750}, {"Koppeling", 3500},   {"Bank/postbanknr.", 4500},
                                {"Omschrijving", 6000}, {"Boekstuknr", 8500},   {"Saldocontrole", 9600}};
    EXPECT_EQ(koppen, verwachteKoppen);

    // The document number ends where its heading ends.
    const DrawnItem* kop = c->find(QStringLiteral("Boekstuknr"));
    // All three journals have document number 120, so any of the three rows would do for the edge.
    const DrawnItem* nr = c->find(QStringLiteral("120"));
    ASSERT_TRUE(kop && nr);
    EXPECT_NEAR(nr->x + textWidthTwips(nr->font, nr->text), kop->x + textWidthTwips(kop->font, kop->text), 1.0);
    // Its left side depends on the width of the digits in the font, so it is taken from the print
    // and used in the rows below.
    const int boekstuk = int(nr->x) - 250;
    EXPECT_GT(boekstuk, 8500);

    // Kas: an account that does not exist, no bank number (Null: nothing in that column).
    EXPECT_EQ(regel(QStringLiteral("Kas")),
              (Regel{{"1", 0}, {"Kas", 750}, {"9999", 3500}, {"onbekende grootboekrekening!", 6000}, {"120", boekstuk},
                     {"Nee", 9600}}));
    // Bank: ten digits in groups of 4, 3 and 3.
    EXPECT_EQ(regel(QStringLiteral("Bank")),
              (Regel{{"2", 0}, {"Bank", 750}, {"1100", 3500}, {"1234.567.890", 4500}, {"Rekening 1100", 6000},
                     {"120", boekstuk}, {"Ja", 9600}}));
    // Giro: the account number left-filled with zeros, a short giro number as stored.
    EXPECT_EQ(regel(QStringLiteral("Giro")),
              (Regel{{"3", 0}, {"Giro", 750}, {"0012", 3500}, {"1234567", 4500}, {"onbekende grootboekrekening!", 6000},
                     {"120", boekstuk}, {"Nee", 9600}}));
}

TEST_F(Journals, JournalListBreaksWhenTwoLinesNoLongerFit)
{
    // A low page, set before the printer page is made up, so that forty lines are enough for
    // several breaks.
    catalog.a4.hoogte = 4000;
    {
        db::Transaction t(s.database());
        for (int i = 1; i <= 40; ++i)
            dagboek(i, QStringLiteral("Dagboek %1").arg(i), QStringLiteral("0000"));
        t.commit();
    }
    DagboekenReport report(s);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    // More than two pages means there is at least one that both follows and precedes a break.
    ASSERT_GT(c->pages(), 2);
    const double th = c->TextHeight();
    const double onderkant = p.PaginaHoogte;
    int regels = 0;
    for (int pg = 1; pg <= c->pages(); ++pg) {
        std::vector<double> rijen;
        int koppen = 0;
        for (const DrawnItem& t : c->texts(pg)) {
            // Adds one for each match; the heading must stand on a page exactly once.
            koppen += t.text == QStringLiteral("Saldocontrole");
            // The blank after the word keeps out the column heading, which is the same word alone.
            if (t.text.startsWith(QStringLiteral("Dagboek ")))
                rijen.push_back(t.y);
        }
        EXPECT_EQ(koppen, 1) << "page " << pg;
        // Two lines at least, as the distance between the first two gives the line step used
        // below.
        ASSERT_GE(rijen.size(), 2u) << "page " << pg;
        regels += int(rijen.size());
        const double stap = rijen[1] - rijen[0];
        // Every line was started with two text heights of room left below it ...
        EXPECT_LE(rijen.back() + 2 * th, onderkant) << "page " << pg;
        // ... and a page ends only when the next line would not have had them.
        if (pg < c->pages()) {
            EXPECT_GT(rijen.back() + stap + 2 * th, onderkant) << "page " << pg;
        }
    }
    // No journal is lost at a break and none is printed twice.
    EXPECT_EQ(regels, 40);
}

// The journal list against its golden page: a missing account, a ten-digit bank number, a
// short one, a number filled with zeros, shading on.
TEST_F(Journals, JournalListMatchesItsGoldenPage)
{
    // Must be set before printing, as the shading is part of the page that is compared.
    s.PrintArcering = true;
    rekening(QStringLiteral("1100"));
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("9999"));
    dagboek(2, QStringLiteral("Bank"), QStringLiteral("1100"), db::Value(QStringLiteral("1234567890")), true);
    dagboek(3, QStringLiteral("Giro"), QStringLiteral("12"), db::Value(QStringLiteral("1234567")));
    DagboekenReport report(s);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("dagboeken")));
}

} // namespace
} // namespace tv::test
