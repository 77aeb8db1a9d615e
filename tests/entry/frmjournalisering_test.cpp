// The entry screen driven through its real widgets on a fixture administration.
#include "SchermFixture.h"
#include "support/GetypteBedragen.h"
#include "support/Uitgesteld.h"

#include "common/CodeLijst.h"
#include "entry/JournaliseringStaat.h"
#include "entry/frmJournalisering.h"
#include "ledger/GrootboekControle.h"
#include "platform/ui/Ui.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace tv::ledger;
using namespace tv::entry;

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

// Text goes in by key clicks and the focus moves with naar(), because the screen completes,
// formats and checks its fields as they are left. A value set directly on a widget would pass by
// much of that work.
class FormTest : public SchermTest {
protected:
    void SetUp() override
    {
        // The base setup runs before anything touches the session s. Account 4100 then gets VAT
        // code 5, a cost centre and side D; the bank statement test relies on each of these when
        // it expects a cost-centre question, a proposed D and 21% split off.
        EntryTest::SetUp();
        btwKodes(false);
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BTWRekening = 1, BTWKODE = 5, BTWTeVorderen = 1, "
                                            "Kostenplaats = 1, BoekingsTeken = 'D' WHERE GrootboekReknr = '4100'"));
        kostenplaatsAlgemeen();
    }
    // This name and regel() below hide the functions of the same name in EntryTest, so a test that
    // needs those has to write EntryTest::kop or EntryTest::regel. The old text of the date is not
    // selected first, so kop() suits a newly opened header.
    void kop(const QString& dagboek, const QString& datum, const QString& eindsaldo)
    {
        typ(f->usertext(0), dagboek);
        naar(f->usertext(1));
        naar(f->usertext(2));
        QTest::keyClicks(f->usertext(2), datum);
        naar(f->usertext(3));
        typ(f->usertext(22), eindsaldo);
        naar(f->usertext(3)); // leaving the end balance sends the focus to the account
        QApplication::processEvents();
    }
    // The account box is left for the description before anything else is typed, so that the
    // account is completed and its own settings are in place. An empty dc types nothing and leaves
    // the side to the account. The last step moves to the VAT amount, so that the D/C field has
    // been left as well.
    void regel(const QString& rek, const QString& oms, const QString& bedrag, const QString& dc)
    {
        typ(f->usercombo(0), rek);
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), oms);
        typ(f->usertext(10), bedrag);
        typ(f->usertext(11), dc);
        naar(f->usertext(12));
    }
};

// The period follows the booking date until the user types one: a date typed with dashes
// proposes its month over the journal's own period, a typed period stays through later dates.
TEST_F(FormTest, TheDateProposesItsPeriodUntilOneIsTyped)
{
    open();
    typ(f->usertext(0), QStringLiteral("5"));
    naar(f->usertext(1));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("2")) << "the journal's own period";
    // Selecting the old text lets the same lambda enter a first date and later ones. Moving on to
    // the period field is what makes the screen read the date, and the period is checked after
    // that.
    auto datum = [&](const QString& d) {
        naar(f->usertext(2));
        f->usertext(2)->selectAll();
        QTest::keyClicks(f->usertext(2), d);
        naar(f->usertext(3));
        QApplication::processEvents();
    };
    datum(QStringLiteral("10-06-2012"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("10 jun 2012"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("6"));
    // The 6 proposed by the previous date gives way to 11, so a proposed period does not count as
    // a typed one.
    datum(QStringLiteral("01112012"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("11"));
    // The period field still has the focus from the last datum() call. 13 differs from the 12 that
    // December would propose, so the last check can tell a kept period from a new proposal.
    f->usertext(3)->selectAll();
    QTest::keyClicks(f->usertext(3), QStringLiteral("13"));
    datum(QStringLiteral("05-12-2012"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("5 dec 2012"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("13")) << "a typed period stays";
}

TEST_F(FormTest, ABankStatementIsTypedBookedAndSaved)
{
    open();
    // The statement goes from 0 to 250, so the lines have to add up to a receipt of 250: 371
    // received on 8000 less 121 paid on 4100.
    kop(QStringLiteral("5"), QStringLiteral("15032012"), QStringLiteral("250"));
    EXPECT_EQ(f->usertext(20)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("00001"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->usertext(23)->text(), QStringLiteral("250,00"));
    // Accepting the header alone puts one row in the list, the counter line on the journal's own
    // account. Row counts further on therefore start at 1, not 0.
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 0, 0), QStringLiteral("1100 - Bank"));
    EXPECT_TRUE(f->usertext(0)->isReadOnly());

    regel(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("371"), QStringLiteral("c"));
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("8000 - Collecten"));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    // 371 credit stands against a movement of 250, which leaves 121 open, and an unbalanced
    // document cannot be saved.
    EXPECT_FALSE(f->cmdSave()->isEnabled());

    // the next line starts with the same account; typing replaces it
    regel(QStringLiteral("4100"), QStringLiteral("Papier"), QStringLiteral("121"), QString());
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("D")); // the account's side
    EXPECT_TRUE(f->usercombo(1)->isEnabled());
    EXPECT_FALSE(f->RegelBoekbaar()); // a cost centre is asked
    // The box is entered and left again, and the amount too, so that the screen works out the VAT
    // with the cost centre in place: 121,00 including 21% is 100,00 plus 21,00.
    f->usercombo(1)->setCurrentIndex(0);
    naar(f->usercombo(1));
    naar(f->usertext(10));
    naar(f->usertext(12));
    EXPECT_EQ(f->usercombo(3)->currentText(), QStringLiteral("21,00% - incl."));
    EXPECT_EQ(f->usertext(12)->text(), QStringLiteral("21,00"));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 2, 2), QStringLiteral("100,00"));
    // Nothing is left to book: 371 - 121 = 250. That opens the save button, which takes the focus
    // by itself.
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->cmdSave()->hasFocus());
    // the counter line carries the statement's movement on the bank account
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 0, 0), QStringLiteral("1100 - Bank"));
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 0, 2), QStringLiteral("250,00"));
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 0, 3), QStringLiteral("D"));

    f->cmdSave()->click();
    // Three journal lines give four mutations, since the VAT of the 4100 line gets one of its own.
    // Debit 250 + 100 + 21 equals credit 371.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = '4100' AND Kostenplaats = 1 "
                                   "AND Bedrag = ? AND DCKode = 'D'"),
                    {Value(euro(100))}),
              1);
    // A debit balance is positive and a credit balance negative, so the four balances together
    // come to zero.
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("1100")), euro(250));
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("8000")), euro(-371));
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("4100")), euro(100));
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("1520")), euro(21));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 0")), 0);
    // The journal's period 2 gave way to the period of the date typed (March).
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Dagboek WHERE DagboekKode = 5 AND BoekstukNr = '00001' "
                                   "AND Periodenummer = '3' AND BoekingsDatum = '20120315'")),
              1);
    // The booking date comes from the session's clock, so the expected value is taken from there
    // and not from the system date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 1 AND DatumMutatieGeboekt = ?"),
                    {Value(s.klok.vandaag().toString(QStringLiteral("yyyyMMdd")))}),
              3);
    // ready for the next document of the same journal
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(f->usertext(20)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(f->usertext(21)->text(), QStringLiteral("250,00")); // the new begin balance
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->usertext(0)->hasFocus());
    // the balances the posting wrote agree with its mutations
    const GrootboekControleResultaat controle = ControleerGrootboek(s, false);
    // An examination that looked at no account would also find no differences, so the number
    // checked has to be above zero.
    EXPECT_GT(controle.gecontroleerd, 0);
    EXPECT_EQ(controle.onjuist, 0);
    EXPECT_TRUE(controle.verschillen.empty());
}

// Amounts typed as a treasurer types them: each line stores the amount typed, a text that is
// no amount is refused in the field and kept, and no line is made of it.
class AmountsTest : public SchermTest {};

TEST_F(AmountsTest, AnAmountTypedWithThousandsPointsIsTheAmountTyped)
{
    // An entry without a bedrag is a text that the field must refuse; the others carry the amount
    // that must be read from it. Each turn opens a screen of its own and closes it again.
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // The query at the end of the turn expects exactly one line on 8000, so lines from an
        // earlier turn must be gone.
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
        openBankKop();
        typ(f->usercombo(0), QStringLiteral("8000"));
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), QStringLiteral("Collecte"));
        typ(f->usertext(10), QLatin1String(g.getypt));
        EXPECT_EQ(f->usertext(10)->text(), QLatin1String(g.getypt)) << "what is typed stays readable";
        if (!g.bedrag)
            t.ui.expectMessage(GeenBedragMelding(g.getypt));
        // Leaving the field is what checks the amount, so the message has to be expected before
        // this key.
        QTest::keyClick(f->usertext(10), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        if (!g.bedrag) {
            EXPECT_EQ(f->usertext(10)->text(), QLatin1String(g.getypt));
            // The focus is waited for because it may come back only after further events have been
            // handled.
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->usertext(10)->hasFocus(); }));
            EXPECT_FALSE(f->RegelBoekbaar());
        } else {
            typ(f->usertext(11), QStringLiteral("c"));
            naar(f->usertext(12));
            EXPECT_EQ(f->usertext(10)->text(), FormatBedrag(s, *g.bedrag));
            if (*g.bedrag < Currency()) { // a line is a side and an amount above what its sub-administration holds
                EXPECT_FALSE(f->RegelBoekbaar());
                // The continue skips the sluit() at the end of the loop, so the screen is closed
                // here.
                sluit();
                continue;
            }
            ASSERT_TRUE(f->RegelBoekbaar());
            f->cmdBoekRegel()->click();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE GrootboekReknr = '8000' AND Bedrag = ?"),
                            {Value(*g.bedrag)}),
                      1);
        }
        sluit();
    }
}

// The screen stores its counter line in Journaal as soon as the header is accepted, hence two rows
// before anything is saved. Answering No leaves both; answering Yes removes the screen's own and
// leaves the one of document 00007.
TEST_F(FormTest, ClosingRemovesOnlyTheOwnLines)
{
    // a stored line of another document stays
    ASSERT_TRUE(nieuweRegel(EntryTest::kop(12, QStringLiteral("00007")), 1, EntryTest::regel(QStringLiteral("8000"), "C", 5)).ok());
    open();
    kop(QStringLiteral("5"), QStringLiteral("15032012"), QStringLiteral("250"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 2);
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u het journaliseren wilt beëindigen?"), ui::vbNo);
    f->cmdClose()->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 2);
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    f->cmdClose()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
}

TEST_F(FormTest, HeaderFieldsTakeOnlyDigitsAndUsedNumbersAreRefused)
{
    // This document takes number 00001, and a typed 1 is later refused as the same number.
    bankDocument(QStringLiteral("00001"));
    open();
    typ(f->usertext(0), QStringLiteral("a-5"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("5"));
    naar(f->usertext(1));
    f->usertext(1)->clear();
    QTest::keyClicks(f->usertext(1), QStringLiteral("-1"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("1"));
    t.ui.expectMessage(QStringLiteral("' is reeds in gebruik."));
    naar(f->usertext(2));
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("0")); // the first free number from the last one
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(FormTest, WithoutJournalsTheScreenOpensBlockedWithoutAMessage)
{
    // The journals are removed before the screen opens, as it finds out on opening whether there
    // are any.
    s.database().execute(QStringLiteral("DELETE FROM Dagboek"));
    open();
    EXPECT_TRUE(f->Geblokkeerd());
    EXPECT_FALSE(f->usertext(0)->isEnabled());
    EXPECT_FALSE(f->cmdDagboek()->isEnabled());
    EXPECT_TRUE(t.ui.shown().empty());
}

TEST_F(FormTest, IncompleteVatCodesStopTheScreenAfterShowing)
{
    // VAT code 2 gets an account for purchases but an empty one for sales, which makes it
    // incomplete. Code 1 comes before it and is still listed.
    Administratie(s).btwCode(2, QStringLiteral("6,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QString()});
    f = std::make_unique<frmJournalisering>(s);
    t.ui.expectMessage(QStringLiteral("De journalisering wordt derhalve gestopt."), ui::vbOK);
    f->show();
    // The screen is first shown and then closes itself, so the test waits for that instead of
    // checking at once.
    EXPECT_EVENTUALLY(!f->isVisible());
    EXPECT_EQ(f->usercombo(3)->count(), 1); // the list stops before the incomplete code
    EXPECT_EQ(f->usercombo(3)->itemText(0), QStringLiteral("0,00% - n.v.t."));
}

TEST_F(FormTest, F3InTheAmountPutsItOnTheClipboardAndStartsTheCalculator)
{
    // The dash stands for not started, so that a start with an empty program name would be noticed
    // too.
    QString gestart = QStringLiteral("-");
    // The starter is set outside the form and the session, so the old one is kept and put back at
    // the end. The replacement refers to the local gestart and must not outlive this test.
    auto oud = ZetRekenmachineStarter([&](const QString& p) { gestart = p; return true; });
    open();
    kop(QStringLiteral("5"), QStringLiteral("15032012"), QStringLiteral("250"));
    typ(f->usertext(10), QStringLiteral("12,5"));
    QTest::keyClick(f->usertext(10), Qt::Key_F3);
    // The clipboard gets the text as typed, 12,5, and not the formatted 12,50, because the field
    // has not been left.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,5"));
    EXPECT_NE(gestart, QStringLiteral("-"));
    // Without a calculator program F3 says what to install; the amount is on the clipboard.
    ZetRekenmachineStarter([](const QString&) { return false; });
    t.ui.expectMessage(RekenmachineOntbreektTekst);
    QTest::keyClick(f->usertext(10), Qt::Key_F3);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,5"));
    ZetRekenmachineStarter(oud);
}

TEST(JournalEntryState, TheLineCompleteCheckFollowsEveryRule)
{
    // The rules are checked on a plain struct without a form, so a failure here points at
    // IsRegelCompleet and not at the widgets.
    TestAdministratie t;
    RegelVeldenStaat basis;
    basis.rekening = QStringLiteral("4100 - Kantoorkosten");
    basis.omschrijving = QStringLiteral("Papier");
    basis.bedrag = {false, euro(20)};
    basis.dc = QStringLiteral("d");
    basis.btwOptie = true;
    EXPECT_TRUE(IsRegelCompleet(t.session, basis));
    struct Geval { const char* naam; std::function<void(RegelVeldenStaat&)> zet; };
    // Each case spoils one thing in a complete line of 20,00, so a refusal can be put down to that
    // rule. The VAT of 25 comes with a code and a direction, leaving its size as the fault; the
    // VAT of 2 lacks just the direction. A line of 20 also fails when 30 is booked in the
    // sub-administration.
    const std::vector<Geval> gevallen = {
        {"geen rekeningnummer", [](auto& r) { r.rekening = QStringLiteral("Kantoor"); }},
        {"geen omschrijving", [](auto& r) { r.omschrijving = QStringLiteral(" "); }},
        {"D/C fout", [](auto& r) { r.dc = QStringLiteral("x"); }},
        {"negatief zonder subadministratie", [](auto& r) { r.bedrag = {false, euro(-5)}; }},
        {"BTW hoger dan bedrag", [](auto& r) { r.btwBedrag = {false, euro(25)}; r.btwKodeGekozen = true; r.teVorderen = true; }},
        {"BTW zonder richting", [](auto& r) { r.btwBedrag = {false, euro(2)}; r.btwKodeGekozen = true; }},
        {"kostenplaats niet gekozen", [](auto& r) { r.kostenplaatsActief = true; }},
        {"minder dan de subadministratie", [](auto& r) { r.geboektSubAdmin = euro(30); }},
    };
    for (const auto& g : gevallen) {
        // A fresh copy for each case keeps the change of one from helping the next to fail.
        RegelVeldenStaat r = basis;
        g.zet(r);
        EXPECT_FALSE(IsRegelCompleet(t.session, r)) << g.naam;
    }
}

} // namespace
