// The entry screen's window, document header and keys, driven through its real widgets on
// fixture administrations: the blocked and stopped loads, the VAT code list, the journal
// pick list, showing a journal and its balances, the document number and date checks, the
// header completeness check, the one-sided booking key and the handling of a failure.
#include "SchermFixture.h"
#include "support/Lijsten.h"
#include "support/Uitgesteld.h"

#include "entry/JournaliseringStaat.h"
#include "entry/frmJournalisering.h"
#include "platform/ui/Ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace tv::entry;

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

class EntryHeaderTest : public SchermTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // four-digit document numbers: bank journal 5 last posted 2045, memorial 12 last 0099
        s.PositiesBoeknr = 4;
        s.database().execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = '2045', Periodenummer = '3' WHERE DagboekKode = 5"));
        s.database().execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = '0099' WHERE DagboekKode = 12"));
        btwKodes(true);
    }
    // Types a whole field: the old text is selected and replaced.
    void vervang(QLineEdit* e, const QString& tekst)
    {
        naar(e);
        e->selectAll();
        QTest::keyClicks(e, tekst);
    }
    // The header up to and including leaving the end balance.
    void kop(const QString& dagboek, const QString& eindsaldo)
    {
        typ(f->usertext(0), dagboek);
        naar(f->usertext(1));
        naar(f->usertext(2));
        naar(f->usertext(3));
        typ(f->usertext(22), eindsaldo);
        naar(f->usertext(3));
        QApplication::processEvents();
    }
    QLineEdit* ut(int i) const { return f->usertext(i); }
    QStringList dagboekLijst() const
    {
        QStringList l;
        for (int i = 0; i < aantalRijen(f->lvwAlgemeen()); ++i)
            l << cel(f->lvwAlgemeen(), i, 0) + u' ' + cel(f->lvwAlgemeen(), i, 1);
        return l;
    }
    const ShownMessage& laatsteMelding() const { return t.ui.lastShown(); }
};

// ---- the window's load

TEST_F(EntryHeaderTest, WithoutJournalsOrAccountsTheScreenOpensBlockedWithoutAMessage)
{
    struct Geval { const char* naam; const char* leeg; bool dagboekknop; };
    for (const Geval& g : {Geval{"geen dagboeken", "Dagboek", false}, Geval{"geen rekeningen", "RekeningSchema", true}}) {
        SCOPED_TRACE(g.naam);
        s.database().execute(QStringLiteral("SAVEPOINT leeg"));
        s.database().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(g.leeg)));
        open();
        EXPECT_TRUE(f->Geblokkeerd());
        for (int i : {0, 1, 2, 3, 22, 10, 11, 12, 7})
            EXPECT_FALSE(ut(i)->isEnabled()) << "Usertext" << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(f->usercombo(i)->isEnabled()) << "Usercombo" << i;
        EXPECT_FALSE(f->lvwJournaal()->isEnabled());
        EXPECT_FALSE(f->lvwAlgemeen()->isEnabled());
        EXPECT_FALSE(f->cmdSave()->isEnabled());
        EXPECT_EQ(f->cmdDagboek()->isEnabled(), g.dagboekknop);
        EXPECT_TRUE(t.ui.shown().empty());
        // "Sluiten" still closes it, without a question
        f->cmdClose()->click();
        EXPECT_FALSE(f->isVisible());
        f.reset();
        s.database().execute(QStringLiteral("ROLLBACK TO leeg"));
        s.database().execute(QStringLiteral("RELEASE leeg"));
    }
    // with both the header is open and the journal button works
    open();
    EXPECT_FALSE(f->Geblokkeerd());
    EXPECT_TRUE(ut(0)->isEnabled());
    EXPECT_TRUE(f->cmdDagboek()->isEnabled());
    EXPECT_FALSE(f->usercombo(0)->isEnabled());
}

TEST_F(EntryHeaderTest, TheVatListFollowsTheKeysAndStopsBeforeAnIncompleteCode)
{
    s.database().execute(QStringLiteral("DELETE FROM BTWKodering"));
    // stored out of key order
    Administratie(s)
        .btwCode(5, QStringLiteral("21,00"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(1, QStringLiteral("0,00"), {.inkoop = QString(), .verkoop = QString()})
        .btwCode(2, QStringLiteral("6,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    open();
    ASSERT_EQ(f->usercombo(3)->count(), 3);
    EXPECT_EQ(f->usercombo(3)->itemText(0), QStringLiteral("0,00% - n.v.t."));
    EXPECT_EQ(f->usercombo(3)->itemText(1), QStringLiteral("6,00% - incl."));
    EXPECT_EQ(f->usercombo(3)->itemText(2), QStringLiteral("21,00% - excl."));
    EXPECT_EQ(f->usercombo(3)->itemData(2).toInt(), 5);
    EXPECT_FALSE(f->Geblokkeerd());
    sluit();

    // the codes are incomplete: the list ends before a code without both VAT accounts, and
    // the form stops once it has been shown
    struct Geval { const char* naam; const char* sql; int lengte; const char* ontbreekt; };
    const Geval gevallen[] = {
        {"9 % zonder verkooprekening", "INSERT INTO BTWKodering (BTWKODE, BTWPercentage, InEx, GrootboekreknrInkoop, "
                                       "GrootboekreknrVerkoop) VALUES (3, '9,00', 0, '1520', '')", 2,
         "BTW-code 3 (9,00%) heeft geen grootboekrekening voor verkoop."},
        {"6 % met rekening 0", "UPDATE BTWKodering SET GrootboekreknrInkoop = '0000' WHERE BTWKODE = 2", 1,
         "BTW-code 2 (6,00%) heeft geen grootboekrekening voor inkoop."},
        {"geen code 5", "DELETE FROM BTWKodering WHERE BTWKODE = 5", 2,
         "BTW-code 5, met de standaard BTW-rekeningen, ontbreekt."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        t.ui.clear();
        s.database().execute(QStringLiteral("SAVEPOINT kodes"));
        s.database().execute(QLatin1String(g.sql));
        f = std::make_unique<frmJournalisering>(s);
        EXPECT_TRUE(f->Geblokkeerd());
        EXPECT_EQ(f->usercombo(3)->count(), g.lengte);
        EXPECT_EQ(f->usercombo(3)->itemText(0), QStringLiteral("0,00% - n.v.t."));
        t.ui.expectMessage(QStringLiteral("De BTW-optie bij de bedrijfsgegevens is geactiveerd,\r\nmaar de BTW-coderingen zijn "
                                          "(nog) niet ingevoerd.\r\n\r\n")
                               + QString::fromUtf8(g.ontbreekt) + QStringLiteral("\r\n\r\nDe journalisering wordt derhalve gestopt."),
                           ui::vbOK);
        f->show();
        EXPECT_EVENTUALLY(!f->isVisible());
        ASSERT_EQ(t.ui.shown().size(), 1u);
        EXPECT_EQ(t.ui.shownAt(0).flags & 0x70, int(ui::vbExclamation));
        f.reset();
        s.database().execute(QStringLiteral("ROLLBACK TO kodes"));
        s.database().execute(QStringLiteral("RELEASE kodes"));
    }
}

// ---- the journal pick list

// The open list closes once the focus leaves it for another control: the close button too
// (the leave checks of the fields do not run for that button; the list's rule does), and the
// journal field it was opened from.
TEST_F(EntryHeaderTest, TheJournalListClosesWhenTheFocusLeavesIt)
{
    open();
    for (QWidget* naar : {static_cast<QWidget*>(f->cmdClose()), static_cast<QWidget*>(ut(0))}) {
        SCOPED_TRACE(naar->objectName().toStdString());
        QTest::keyClick(ut(0), Qt::Key_F3);
        QApplication::processEvents();
        ASSERT_TRUE(f->DagboekLijstOpen());
        ASSERT_TRUE(f->lvwAlgemeen()->hasFocus());
        naar->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(f->DagboekLijstOpen());
        EXPECT_FALSE(f->lvwAlgemeen()->isVisible());
        EXPECT_TRUE(f->isVisible());
        ut(0)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
}

TEST_F(EntryHeaderTest, TheJournalListLeavesOutPurchaseAndSalesAndEscapeRestores)
{
    for (const auto& [kode, oms] : std::vector<std::pair<int, const char*>>{
             {1, "Inkoop"}, {2, "VERKOOP"}, {3, "Verenigingskas"}, {7, "Kas"}})
        addRow(s.Dagboek(), {{"DagboekKode", kode}, {"Omschrijving", oms}, {"GrootboekReknr", "0000"}, {"BoekstukNr", "0001"},
                             {"Periodenummer", "1"}});
    open();
    typ(ut(0), QStringLiteral("12"));
    QTest::keyClick(ut(0), Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_TRUE(f->DagboekLijstOpen());
    EXPECT_EQ(dagboekLijst(), (QStringList{QStringLiteral("5 Bank"), QStringLiteral("7 Kas"), QStringLiteral("12 Memoriaal")}));
    ASSERT_GE(huidigeRij(f->lvwAlgemeen()), 0);
    EXPECT_EQ(cel(f->lvwAlgemeen(), huidigeRij(f->lvwAlgemeen())), QStringLiteral("12"));

    // moving through the list shows the code in the field; Escape puts the typed one back
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Up);
    EXPECT_EQ(ut(0)->text(), QStringLiteral("7"));
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Up);
    EXPECT_EQ(ut(0)->text(), QStringLiteral("5"));
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->DagboekLijstOpen());
    EXPECT_FALSE(f->lvwAlgemeen()->isVisible());
    EXPECT_EQ(ut(0)->text(), QStringLiteral("12"));
    EXPECT_TRUE(ut(0)->hasFocus());
    EXPECT_TRUE(f->isVisible()); // Escape in the list does not close the form

    // Enter picks the item: the journal is shown and the number field is next
    QTest::keyClick(ut(0), Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_TRUE(f->DagboekLijstOpen());
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Up);
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f->DagboekLijstOpen());
    EXPECT_EQ(ut(0)->text(), QStringLiteral("7"));
    EXPECT_EQ(ut(20)->text(), QStringLiteral("Kas"));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("0002"));
    EXPECT_EVENTUALLY(ut(1)->hasFocus());

    // a journal left out of the list can still be typed
    vervang(ut(0), QStringLiteral("2"));
    naar(ut(1));
    EXPECT_EQ(ut(20)->text(), QStringLiteral("VERKOOP"));
    EXPECT_TRUE(t.ui.shown().empty());
}

// ---- showing a journal and the balance control

TEST_F(EntryHeaderTest, AJournalCodeShowsTheJournalAProposalAndThePeriod)
{
    open();
    typ(ut(0), QStringLiteral("05"));
    naar(ut(1));
    EXPECT_EQ(ut(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(ut(20)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("2046"));
    EXPECT_EQ(ut(3)->text(), QStringLiteral("3"));

    // an unknown code is refused and emptied, the focus stays
    t.ui.expectMessage(QStringLiteral("9 is geen correct dagboeknr. Selecteer een ander dagboek."));
    vervang(ut(0), QStringLiteral("9"));
    naar(ut(1));
    EXPECT_EVENTUALLY(ut(0)->hasFocus());
    EXPECT_TRUE(ut(0)->text().isEmpty());
    EXPECT_TRUE(ut(20)->text().isEmpty());
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(EntryHeaderTest, TheBalanceCheckShowsWhatIsLeftToBookBeforeAndAfterTheClosingBalance)
{
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = ? WHERE GrootboekReknr = '1100'"),
                         {Value(euro(1000))});
    open();
    typ(ut(0), QStringLiteral("5"));
    naar(ut(1));
    EXPECT_EQ(ut(21)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(ut(22)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(ut(23)->text(), QStringLiteral("-1.000,00"));

    naar(ut(2));
    naar(ut(3));
    vervang(ut(22), QStringLiteral("1500"));
    naar(ut(3));
    EXPECT_EQ(ut(22)->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(ut(23)->text(), QStringLiteral("500,00"));
    EXPECT_EQ(ut(5)->text(), QStringLiteral("-500,00"));
    EXPECT_EQ(ut(4)->text(), QStringLiteral("0,00"));
    // the header is accepted: locked, with the counter line, and the account is next
    EXPECT_TRUE(ut(0)->isReadOnly());
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 0, 0), QStringLiteral("1100 - Bank"));
    EXPECT_EVENTUALLY(f->usercombo(0)->hasFocus());
}

TEST_F(EntryHeaderTest, AJournalWithoutContraAccountSetsTheClosingBalanceToZero)
{
    struct Geval { const char* eindsaldo; bool melding; };
    for (const Geval& g : {Geval{"100", true}, Geval{"0", false}}) {
        SCOPED_TRACE(g.eindsaldo);
        t.ui.clear();
        open();
        if (g.melding)
            t.ui.expectMessage(QStringLiteral("Er is geen tegenrekening bij het dagboek aangetroffen, eindsaldo wordt op 0,00 gezet!"));
        kop(QStringLiteral("12"), QLatin1String(g.eindsaldo));
        EXPECT_TRUE(t.ui.allShown());
        ASSERT_EQ(t.ui.shown().size(), g.melding ? 1u : 0u);
        if (g.melding) {
            EXPECT_EQ(laatsteMelding().title, QStringLiteral("Foutmelding dagboekgegevens"));
            EXPECT_EQ(laatsteMelding().flags & 0x70, int(ui::vbExclamation));
        }
        EXPECT_EQ(ut(22)->text(), QStringLiteral("0,00"));
        EXPECT_EQ(ut(23)->text(), QStringLiteral("0,00"));
        ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
        sluit();
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

// The memorial journal as a person types it: the closing balance left with the Tab key, then
// the first line's account typed at once into whatever has the focus. The journal has no
// account of its own, so its counter line "0000 - (n/a)" is in the list; the account typed is
// taken, not called unknown.
TEST_F(EntryHeaderTest, AfterTheMemorialCounterLineTheAccountTypedIsTaken)
{
    open();
    typ(ut(0), QStringLiteral("12"));
    naar(ut(1));
    naar(ut(2));
    naar(ut(3));
    typ(ut(22), QStringLiteral("0"));
    QTest::keyClick(ut(22), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_TRUE(cel(f->lvwJournaal(), 0, 0).startsWith(QStringLiteral("0000"))) << cel(f->lvwJournaal(), 0, 0).toStdString();
    for (QChar c : QStringLiteral("8000")) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w, c.toLatin1());
    }
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(t.ui.shown().empty()) << t.ui.lastShown().text.toStdString();
    EXPECT_TRUE(f->usercombo(0)->currentText().startsWith(QStringLiteral("8000"))) << f->usercombo(0)->currentText().toStdString();
}

// ---- the document number

TEST_F(EntryHeaderTest, AUsedDocumentNumberInABankJournalProposesTheFirstFreeOne)
{
    for (const char* nr : {"2045", "2046"})
        ASSERT_TRUE(tegenregel(EntryTest::kop(5, QLatin1String(nr)), 250).ok());
    open();
    typ(ut(0), QStringLiteral("5"));
    naar(ut(1));
    ASSERT_EQ(ut(1)->text(), QStringLiteral("2046"));
    t.ui.expectMessage(QStringLiteral("Het boekstuknummer '2046' is reeds in gebruik.\r\nHet wijzigen van dit boekstuknummer is niet "
                                      "toegestaan.\r\n\r\nSelecteer een ander boekstuknummer."));
    naar(ut(2));
    EXPECT_EVENTUALLY(ut(1)->hasFocus());
    EXPECT_EQ(ut(1)->text(), QStringLiteral("2047"));
    EXPECT_EQ(ut(1)->selectedText(), QStringLiteral("2047"));
    EXPECT_EQ(laatsteMelding().flags & 0x70, int(ui::vbExclamation));
    // the proposal passes
    naar(ut(2));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("2047"));
    EXPECT_TRUE(ut(2)->hasFocus());
    EXPECT_EQ(f->HuidigBoekstukNr(), QStringLiteral("2047"));
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(EntryHeaderTest, AUsedDocumentNumberInAMemorialJournalAsksToShowIt)
{
    ASSERT_TRUE(nieuweRegel(EntryTest::kop(12, QStringLiteral("0100")), 1, regel(QStringLiteral("8000"), "C", 5)).ok());
    ASSERT_TRUE(nieuweRegel(EntryTest::kop(12, QStringLiteral("0100")), 2, regel(QStringLiteral("4100"), "D", 5)).ok());
    const QString vraag = QStringLiteral("Het boekstuknummer '0100' is reeds in gebruik, wilt u deze journaalpostgegevens weergeven ?");
    open();
    typ(ut(0), QStringLiteral("12"));
    naar(ut(1));
    ASSERT_EQ(ut(1)->text(), QStringLiteral("0100"));

    // No: the number stays and so does the focus
    t.ui.expectMessage(vraag, ui::vbNo);
    naar(ut(2));
    EXPECT_EVENTUALLY(ut(1)->hasFocus());
    EXPECT_EQ(ut(1)->text(), QStringLiteral("0100"));
    EXPECT_EQ(laatsteMelding().flags, int(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2));
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);

    // Yes: the stored lines fill the list and the account field is next
    t.ui.expectMessage(vraag, ui::vbYes);
    naar(ut(2));
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 1, 0), QStringLiteral("4100 - Kantoorkosten"));
    EXPECT_EQ(f->lvwJournaal()->model()->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("Locked"));
    EXPECT_EVENTUALLY(f->usercombo(0)->hasFocus());
    EXPECT_TRUE(ut(0)->isReadOnly());
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(EntryHeaderTest, AnUncheckedProposalIsCheckedAtTheClosingBalance)
{
    // the number field is passed by with the mouse: its proposal was never checked
    struct Geval { const char* naam; bool inGebruik; };
    for (const Geval& g : {Geval{"vrij", false}, Geval{"in gebruik", true}}) {
        SCOPED_TRACE(g.naam);
        t.ui.clear();
        if (g.inGebruik) {
            ASSERT_TRUE(tegenregel(EntryTest::kop(5, QStringLiteral("2046")), 250).ok());
        }
        open();
        typ(ut(0), QStringLiteral("5"));
        naar(ut(2));
        naar(ut(3));
        ASSERT_EQ(ut(1)->text(), QStringLiteral("2046"));
        if (g.inGebruik)
            t.ui.expectMessage(QStringLiteral("Het boekstuknummer '2046' is reeds in gebruik."));
        typ(ut(22), QStringLiteral("100"));
        naar(ut(3));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), g.inGebruik ? 1u : 0u);
        if (g.inGebruik) {
            // the header is not accepted; the number field holds the first free number
            EXPECT_EVENTUALLY(ut(1)->hasFocus());
            EXPECT_EQ(ut(1)->text(), QStringLiteral("2045"));
            EXPECT_FALSE(ut(0)->isReadOnly());
            EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
        } else {
            EXPECT_EQ(f->HuidigBoekstukNr(), QStringLiteral("2046"));
            ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekStukRecordTeller = '2046001'")), 1);
        }
        sluit();
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

TEST_F(EntryHeaderTest, DocumentNumberZeroIsFilledZeroZeroAndMinusIsRefused)
{
    struct Geval { const char* invoer; bool getypt; const char* getoond; const char* melding; };
    const Geval gevallen[] = {
        {"0", true, "0000", nullptr},
        {"7", true, "0007", nullptr},
        {"00", true, "00", "Er is nog geen correct boekstuknummer ingegeven."},
        {"-5", true, "0005", nullptr}, // the field takes digits only: the minus never arrives
        {"-5", false, "-5", "Er is nog geen correct boekstuknummer ingegeven."}, // pasted
        {"", true, "", "Er is nog geen boekstuknummer ingegeven."},
    };
    open();
    typ(ut(0), QStringLiteral("5"));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.invoer) + (g.getypt ? " getypt" : " geplakt"));
        naar(ut(1));
        ut(1)->clear();
        if (g.getypt)
            QTest::keyClicks(ut(1), QLatin1String(g.invoer));
        else
            ut(1)->insert(QLatin1String(g.invoer));
        if (g.melding)
            t.ui.expectMessage(QLatin1String(g.melding));
        naar(ut(2));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(ut(1)->text(), QLatin1String(g.getoond));
        if (g.melding)
            EXPECT_EVENTUALLY(ut(1)->hasFocus());
        else
            EXPECT_TRUE(ut(2)->hasFocus());
    }
}

TEST_F(EntryHeaderTest, ThePeriodTakesOnlyDigits)
{
    struct Geval { const char* invoer; bool getypt; const char* getoond; bool geweigerd; };
    const Geval gevallen[] = {
        {"0", true, "0", false},
        {"13", true, "13", false},
        {"-1", true, "1", false},  // the minus never arrives
        {"-1", false, "-1", true}, // pasted
        {"1a", false, "1a", true},
    };
    open();
    typ(ut(0), QStringLiteral("5"));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.invoer) + (g.getypt ? " getypt" : " geplakt"));
        naar(ut(3));
        ut(3)->clear();
        if (g.getypt)
            QTest::keyClicks(ut(3), QLatin1String(g.invoer));
        else
            ut(3)->insert(QLatin1String(g.invoer));
        if (g.geweigerd)
            t.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsperiode ingegeven."));
        naar(ut(1));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(ut(3)->text(), QLatin1String(g.getoond));
        if (g.geweigerd)
            EXPECT_EVENTUALLY(ut(3)->hasFocus());
        else
            EXPECT_TRUE(ut(1)->hasFocus());
    }
}

// Period 20 (or 16) would post outside every column of the period reports: refused when the
// field is left, and the header is never accepted with it; 15 is the last period.
TEST_F(EntryHeaderTest, APeriodAboveFifteenIsRefusedAndNothingIsStored)
{
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = ? WHERE GrootboekReknr = '1100'"),
                         {Value(euro(1000))});
    open();
    typ(ut(0), QStringLiteral("5"));
    naar(ut(1));
    naar(ut(2));
    for (const char* periode : {"20", "16"}) {
        SCOPED_TRACE(periode);
        vervang(ut(3), QLatin1String(periode));
        t.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsperiode ingegeven."));
        naar(ut(22));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_TRUE(QTest::qWaitFor([&] { return ut(3)->hasFocus(); }));
        EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    }
    // the header check refuses it as well, when the field was passed by
    EXPECT_EQ(ControleerKopgegevens(QStringLiteral("5"), QStringLiteral("2046"), QStringLiteral("15 mrt 2012"),
                                    QStringLiteral("20"))
                  .value_or(KopFout{}).melding,
              QStringLiteral("Er is geen correcte boekingsperiode ingegeven."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);

    vervang(ut(3), QStringLiteral("15"));
    vervang(ut(22), QStringLiteral("1500"));
    naar(ut(3));
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE Periode = 15")), 1);
}

// ---- the booking date

TEST_F(EntryHeaderTest, TheBookingDateIsShownOrRefused)
{
    struct Geval { const char* invoer; const char* getoond; bool geweigerd; };
    const Geval gevallen[] = {
        {"15032012", "15 mrt 2012", false},
        {"01062012", "1 jun 2012", false},
        {"30022012", "", true},
        {"1 mrt 12", "", true},
    };
    open();
    typ(ut(0), QStringLiteral("5"));
    // entering the empty field offers today, selected
    naar(ut(2));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("15032012"));
    EXPECT_EQ(ut(2)->selectedText(), QStringLiteral("15032012"));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.invoer);
        vervang(ut(2), QLatin1String(g.invoer));
        if (g.geweigerd)
            t.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsdatum ingegeven."));
        naar(ut(3));
        EXPECT_TRUE(t.ui.allShown());
        if (g.geweigerd) {
            EXPECT_EVENTUALLY(ut(2)->hasFocus());
            EXPECT_TRUE(ut(2)->text().isEmpty()); // emptied, not filled with a proposal again
        } else {
            EXPECT_EQ(ut(2)->text(), QLatin1String(g.getoond));
            // entering it again gives the digits back to type over
            naar(ut(2));
            EXPECT_EQ(ut(2)->text(), QString(QLatin1String(g.invoer)));
        }
    }
}

// Today is 15 March 2012: in another year's administration the date offered is that year's
// first day, and its period takes the place of the journal's 3.
TEST_F(EntryHeaderTest, TheDateOfferedLiesInTheOpenYearAndGivesItsPeriod)
{
    struct Geval { const char* boekjaar; const char* voorstel; const char* getoond; const char* periode; };
    const Geval gevallen[] = {
        {"2012", "15032012", "15 mrt 2012", "3"},
        {"2013", "01012013", "1 jan 2013", "1"},
        {"2011", "01012011", "1 jan 2011", "1"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.boekjaar);
        s.HuidigBoekjaar = QLatin1String(g.boekjaar);
        open();
        typ(ut(0), QStringLiteral("5"));
        naar(ut(2));
        EXPECT_EQ(ut(2)->text(), QLatin1String(g.voorstel));
        EXPECT_EQ(ut(2)->selectedText(), QLatin1String(g.voorstel));
        naar(ut(3));
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(ut(2)->text(), QLatin1String(g.getoond));
        EXPECT_EQ(ut(3)->text(), QLatin1String(g.periode));
        sluit();
    }
}

TEST_F(EntryHeaderTest, ABookingDateTypedWithDashesIsShown)
{
    open();
    typ(ut(0), QStringLiteral("5"));
    vervang(ut(2), QStringLiteral("15-01-2026"));
    EXPECT_EQ(ut(2)->text(), u"15012026");
    naar(ut(3));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(ut(2)->text(), u"15 jan 2026");
}

// ---- the header completeness check

TEST_F(EntryHeaderTest, EmptyHeaderFieldsReportTheFirstInOrder)
{
    struct Geval { const char* dagboek; const char* nr; const char* datum; const char* periode; const char* melding; int veld; };
    const Geval gevallen[] = {
        {"", "", "", "", "U heeft nog geen dagboek gekozen. Kies eerst een dagboek.", 0},
        {"", "2046", "15 mrt 2012", "3", "U heeft nog geen dagboek gekozen. Kies eerst een dagboek.", 0},
        {"5", "", "", "", "Er is nog geen boekstuknr. ingegeven.", 1},
        {"5", "", "15 mrt 2012", "3", "Er is nog geen boekstuknr. ingegeven.", 1},
        {"5", "2046", "", "", "Er is nog geen boekdatum ingegeven.", 2},
        {"5", "2046", "15 mrt 2012", "", "Er is nog geen boekingsperiode ingegeven.", 3},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding);
        SCOPED_TRACE(g.veld);
        t.ui.clear();
        open();
        naar(ut(22));
        // the fields hold these texts without having been checked
        ut(0)->setText(QLatin1String(g.dagboek));
        ut(1)->setText(QLatin1String(g.nr));
        ut(2)->setText(QLatin1String(g.datum));
        ut(3)->setText(QLatin1String(g.periode));
        t.ui.expectMessage(QLatin1String(g.melding));
        f->lvwJournaal()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), 1u);
        EXPECT_EVENTUALLY(ut(g.veld)->hasFocus());
        EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
        EXPECT_FALSE(ut(0)->isReadOnly());
        t.ui.clear();
        sluit();
    }
}

// ---- Shift+F12: the one-sided booking of a memorial journal

TEST_F(EntryHeaderTest, ShiftF12OpensSavingOnlyInAMemorialJournal)
{
    struct Geval { const char* naam; const char* dagboek; const char* eindsaldo; Qt::KeyboardModifiers toetsen; bool vraag; };
    const Geval gevallen[] = {
        {"memoriaal", "12", "", Qt::ShiftModifier, true},
        {"memoriaal met Ctrl", "12", "", Qt::ShiftModifier | Qt::ControlModifier, false},
        {"bank", "5", "250", Qt::ShiftModifier, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        t.ui.clear();
        open();
        kop(QLatin1String(g.dagboek), QLatin1String(g.eindsaldo));
        // one line that leaves the document out of balance
        typ(f->usercombo(0), QStringLiteral("8000"));
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), QStringLiteral("Gift"));
        typ(ut(10), QStringLiteral("50"));
        typ(ut(11), QStringLiteral("c"));
        naar(ut(12));
        ASSERT_TRUE(f->RegelBoekbaar());
        f->cmdBoekRegel()->click();
        ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
        ASSERT_FALSE(f->cmdSave()->isEnabled());
        naar(f->usercombo(0));
        if (g.vraag)
            t.ui.expectMessage(QStringLiteral("U heeft de toetscombinatie SHIFT-F12 ingetoetst!\r\n\r\nWilt u daadwerkelijk een "
                                              "enkelzijdige boeking verrichten ?"),
                               ui::vbYes);
        QTest::keyClick(f->usercombo(0)->lineEdit(), Qt::Key_F12, g.toetsen);
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.shown().size(), g.vraag ? 1u : 0u);
        if (g.vraag) {
            EXPECT_EQ(laatsteMelding().flags, int(ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2));
        }
        EXPECT_EQ(f->cmdSave()->isEnabled(), g.vraag);
        sluit();
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

// ---- a failure inside a handler

TEST_F(EntryHeaderTest, AnUnexpectedFaultIsReportedAndTheScreenStaysUsable)
{
    open();
    typ(ut(0), QStringLiteral("5"));
    naar(ut(1));
    // the lines table becomes unreadable behind the form's back
    s.database().execute(QStringLiteral("ALTER TABLE Journaal RENAME TO JournaalWeg"));
    t.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Journalisering: 'Usertext_Validate'"));
    naar(ut(2));
    EXPECT_EVENTUALLY(ut(1)->hasFocus());
    ASSERT_EQ(t.ui.shown().size(), 1u);
    EXPECT_EQ(laatsteMelding().flags & 0x70, int(ui::vbCritical));
    EXPECT_TRUE(laatsteMelding().text.contains(QStringLiteral("Sluit dit onderdeel af en herstart het weer.")));
    EXPECT_TRUE(laatsteMelding().text.contains(QStringLiteral("Foutmelding: ")));
    EXPECT_TRUE(f->isVisible());

    // once the table is back the same field passes and the form goes on
    s.database().execute(QStringLiteral("ALTER TABLE JournaalWeg RENAME TO Journaal"));
    naar(ut(2));
    EXPECT_TRUE(ut(2)->hasFocus());
    EXPECT_EQ(f->HuidigBoekstukNr(), QStringLiteral("2046"));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("15032012")); // prepared as usual on entering
    EXPECT_TRUE(t.ui.allShown());
}

} // namespace
