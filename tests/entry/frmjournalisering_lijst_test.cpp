// The entry screen's line list, booking and saving, driven through the real widgets: taking
// lines back for change, the counter line, deleting, the sub-administration questions, and
// what a failed store or a refused posting leaves on the screen.
#include "SchermFixture.h"
#include "common/Ledenkoppeling.h"

#include "common/CodeLijst.h"
#include "common/Logbestand.h"
#include "entry/frmJournalisering.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "support/PrintTo.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

class EntryListTest : public SchermTest {
protected:
    // Runs before the form exists, since each test calls open() itself; the changed account table
    // is thus in place when the form starts.
    void SetUp() override
    {
        EntryTest::SetUp();
        btwKodes(false);
        // Crediteuren carries a sub-administration of relations.
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 1 WHERE GrootboekReknr = '1600'"));
        kostenplaatsAlgemeen();
    }
    // A header of bank journal 5 dated 15 March 2012; the document number as proposed or typed.
    void kop(const QString& eindsaldo, const QString& nummer = QString())
    {
        // Journal 5 books against the bank account 1100, so the typed end balance decides the
        // counter line: 250 on an empty ledger gives 250,00 D.
        typ(f->usertext(0), QStringLiteral("5"));
        naar(f->usertext(1));
        // Without a number the proposed one stands, 00001 in a fresh set of books. A typed number
        // is filled out to five digits, so 2046 becomes 02046.
        if (!nummer.isEmpty()) {
            // Keys are inserted at the cursor, so a proposed number left in the box could end up
            // mixed with the typed one.
            f->usertext(1)->clear();
            QTest::keyClicks(f->usertext(1), nummer);
        }
        naar(f->usertext(2));
        // Day, month and year as bare digits; the counter line's description shows them as "15 mrt
        // 2012".
        QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
        naar(f->usertext(3));
        typ(f->usertext(22), eindsaldo);
        // Leaving the end balance box is what gets the header accepted. Skip this move and there
        // is no counter line for the later steps to count on.
        naar(f->usertext(3));
        // Lets queued events run first, so that the list and the focus have settled when the test
        // reads them.
        QApplication::processEvents();
    }
    // Fills in one line without booking it, for tests that change a field or expect a question
    // between typing and booking.
    void regel(const QString& rek, const QString& oms, const QString& bedrag, const QString& dc)
    {
        typ(f->usercombo(0), rek);
        naar(f->usercombo(2));
        // After an incomplete booking this box already holds the previous description. Selecting
        // it makes the new text replace the old instead of joining it.
        f->usercombo(2)->lineEdit()->selectAll();
        QTest::keyClicks(f->usercombo(2)->lineEdit(), oms);
        typ(f->usertext(10), bedrag);
        typ(f->usertext(11), dc);
        // Moves on from the D/C box so that amount and side have both been left, as the form needs
        // before RegelBoekbaar is asked; 60 then reads 60,00.
        naar(f->usertext(12));
    }
    // Registers no message, so a line that raises a question, such as one on 1600 without an
    // allocation, has to go through regel and an expected message instead.
    void boek(const QString& rek, const QString& oms, const QString& bedrag, const QString& dc)
    {
        regel(rek, oms, bedrag, dc);
        // A failing ASSERT leaves just this helper, not the test: the button is not clicked and
        // the caller carries on. The row counts checked after booking show such a miss.
        ASSERT_TRUE(f->RegelBoekbaar()) << rek.toStdString() << " " << bedrag.toStdString();
        f->cmdBoekRegel()->click();
    }
    // A click on line `index` (0 = line 1) of the list.
    void kies(int index)
    {
        klikLijstRij(f->lvwJournaal(), index);
        QApplication::processEvents();
    }
    // Moves the list's current row without choosing it. The form goes on working with the line
    // last clicked, and several tests depend on that difference.
    void pijlOmhoog()
    {
        QTest::keyClick(f->lvwJournaal(), Qt::Key_Up);
        QApplication::processEvents();
    }
    // Row and column both count from 0: account, description, amount, D/C, VAT code, VAT amount,
    // relation. The call is qualified because the plain name would find this member itself.
    QString cel(int index, int kolom) const { return tv::test::cel(f->lvwJournaal(), index, kolom); }
    // Counts the counter line too: an accepted bank header gives 1, and two booked lines make it
    // 3.
    int items() const { return aantalRijen(f->lvwJournaal()); }
    // The stored lines of a document as "line|line part of the key|account|description|amount|D/C".
    QStringList rijen(const QString& nr)
    {
        QStringList r;
        // Shows the line number beside the last three digits of the key, because deleting
        // renumbers both. For key 00001002 the result starts with "2|002"; a row where just one of
        // them moved would stand out.
        for (const JournaalRegel& j : LeesBoekstukRegels(s, nr))
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(j.RecordTeller)
                     .arg(j.BoekStukRecordTeller.right(3), j.GrootboekReknr, j.Omschrijving, FormatBedrag(s, j.Bedrag), j.DCKode);
        return r;
    }
    // The sub-administration lines as "key|relation|amount", in stored order.
    QStringList subAdmin()
    {
        QStringList r;
        // Sorting by rowid gives a fixed order, so two readings can be compared as whole lists,
        // also after an allocation was taken out and put back.
        auto q = s.database().query(
            QStringLiteral("SELECT BoekStukRecordTeller, relnr, Bedrag FROM JournaalSubAdministratie ORDER BY rowid"));
        while (q.next())
            r << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + FormatBedrag(s, q.currency(2));
        return r;
    }
    // Writes an allocation straight into the table; the form is not told. Where the line must
    // carry the relation as well, the test calls UpdateSubAdm afterwards.
    void subAdminRegel(const QString& sleutel, const QString& relnr, double bedrag)
    {
        addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", sleutel}, {"BoekstukNr", sleutel.left(5)},
                                              {"relnr", relnr}, {"Bedrag", euro(bedrag)}});
    }
    // Counts posted ledger lines. Storing a line in Journaal does not change this number; saving
    // the document does.
    int mutaties() { return count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")); }
};

TEST_F(EntryListTest, AnIncompleteBookingProposesTheNextLineAndAChosenLineIsRewrittenInItsPlace)
{
    open();
    kop(QStringLiteral("250"));
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("100"), QStringLiteral("C"));
    ASSERT_EQ(items(), 2);
    // Credit less debit: 100 booked against the 250 of the counter line gives 100 - 250 = -150.
    // Save stays disabled until this is zero.
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("-150,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    // The next line starts as a copy of account and description, the account selected.
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(f->usercombo(0)->lineEdit()->selectedText(), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Collecte"));
    EXPECT_TRUE(f->usercombo(0)->hasFocus());
    EXPECT_TRUE(f->usertext(0)->isReadOnly());

    // The boxes already hold the proposed copy here, so this also covers typing over a proposal.
    // 100 + 150 closes the 250.
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("150"), QStringLiteral("C"));
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->cmdSave()->hasFocus());

    // Line 2 taken back while the document balances: saving is refused until it is booked.
    kies(1);
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("8000 - Collecten"));
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->cmdDelete()->isEnabled());
    // The expected text is a part of the message; its ending is checked separately below.
    t.ui.expectMessage(QStringLiteral("U bent bezig een journaalregel te wijzigen."));
    f->cmdSave()->click();
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_TRUE(t.ui.lastShown().text.endsWith(
        QStringLiteral("U dient de wijziging eerst af te maken voordat u kunt opslaan!")));
    // Masks the flags, so the check passes whatever other flags come with the exclamation mark.
    EXPECT_EQ(t.ui.lastShown().flags & ui::vbExclamation, ui::vbExclamation);
    EXPECT_EQ(mutaties(), 0);

    // 120 + 150 = 270 against 250: booking this change puts the document out of balance, which the
    // new end balance further down has to repair.
    typ(f->usertext(10), QStringLiteral("120"));
    naar(f->usertext(12));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    // Still three rows: a changed line keeps its place and its key 002 instead of being added at
    // the end as 004.
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(cel(1, 2), QStringLiteral("120,00"));
    EXPECT_EQ(cel(2, 2), QStringLiteral("150,00"));
    EXPECT_EQ(rijen(QStringLiteral("00001")),
              (QStringList{"1|001|1100|Mutatieboeking 15 mrt 2012|250,00|D", "2|002|8000|Collecte|120,00|C",
                           "3|003|8000|Collecte|150,00|C"}));
    EXPECT_TRUE(f->usercombo(0)->currentText().isEmpty()); // a rewritten line proposes nothing
    EXPECT_FALSE(f->cmdDelete()->isEnabled());

    // Line 1 reopens the header; a new end balance rewrites the counter line in place.
    kies(0);
    EXPECT_FALSE(f->usertext(0)->isReadOnly());
    EXPECT_FALSE(f->usertext(22)->isReadOnly());
    EXPECT_FALSE(f->usercombo(0)->isEnabled());
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());
    EXPECT_FALSE(f->cmdDelete()->isEnabled());
    EXPECT_TRUE(f->usertext(0)->hasFocus());
    // 270 equals the booked 120 + 150, so accepting this header brings the difference back to
    // zero.
    typ(f->usertext(22), QStringLiteral("270"));
    naar(f->usertext(3));
    QApplication::processEvents();
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(cel(0, 0), QStringLiteral("1100 - Bank"));
    EXPECT_EQ(cel(0, 2), QStringLiteral("270,00"));
    EXPECT_EQ(cel(0, 3), QStringLiteral("D"));
    EXPECT_EQ(rijen(QStringLiteral("00001")).first(), QStringLiteral("1|001|1100|Mutatieboeking 15 mrt 2012|270,00|D"));
    // The counter line must be rewritten, not stored a second time beside the old one.
    EXPECT_EQ(rijen(QStringLiteral("00001")).size(), 3);
    EXPECT_TRUE(f->usertext(0)->isReadOnly());
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    f->cmdSave()->click();
    // One ledger line for each of the three document lines, the counter line included.
    EXPECT_EQ(mutaties(), 3);
    // Posted on an empty ledger, the bank account ends at exactly the end balance typed in the
    // header.
    EXPECT_EQ(LeesRekeningSaldo(s, QStringLiteral("1100")), euro(270));
}

// Separates two ways of passing the account box. Leaving it untouched keeps the VAT direction
// stored with the line; typing in it, even the same number, brings back the account's own
// proposal.
TEST_F(EntryListTest, ALineTakenBackKeepsItsVatUntilItsAccountIsTypedAgain)
{
    // Kantoorkosten proposes VAT code 5, to reclaim.
    s.database().execute(QStringLiteral(
        "UPDATE RekeningSchema SET BTWRekening = 1, BTWKODE = 5, BTWTeVorderen = 1 WHERE GrootboekReknr = '4100'"));
    open();
    kop(QStringLiteral("-121"));
    // Typed with regel, because the direction has to be switched between filling in the line and
    // booking it.
    regel(QStringLiteral("4100"), QStringLiteral("Papier"), QStringLiteral("121"), QStringLiteral("D"));
    // Shows that the proposal was made at all; without it the switch to the other option would
    // prove nothing.
    ASSERT_TRUE(f->btwOption(0)->isChecked());
    QTest::mouseClick(f->btwOption(1), Qt::LeftButton); // the user makes it VAT to pay
    ASSERT_TRUE(f->btwOption(1)->isChecked());
    ASSERT_FALSE(f->btwOption(0)->isChecked());
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    ASSERT_EQ(items(), 2);

    // Taken back, the line keeps its own direction when its account box is left.
    kies(1);
    EXPECT_TRUE(f->btwOption(1)->isChecked());
    // Leaves the account box with its text unchanged. If the form made its proposal on each leave,
    // the user's choice would be lost here.
    naar(f->usercombo(2));
    EXPECT_TRUE(f->btwOption(1)->isChecked());
    EXPECT_FALSE(f->btwOption(0)->isChecked());
    // Compares the data behind the item, which is the code itself; the position in the list is a
    // different number.
    EXPECT_EQ(f->usercombo(3)->currentData().toInt(), 5);

    // The account typed anew takes the account's direction again; the line is still rewritten
    // in its place.
    naar(f->usercombo(0));
    // The number typed is the account the line already has. What counts is that the box was
    // edited, not that the account differs.
    f->usercombo(0)->lineEdit()->selectAll();
    QTest::keyClicks(f->usercombo(0)->lineEdit(), QStringLiteral("4100"));
    naar(f->usercombo(2));
    EXPECT_TRUE(f->btwOption(0)->isChecked());
    EXPECT_FALSE(f->btwOption(1)->isChecked());
    EXPECT_TRUE(f->usertext(12)->text().isEmpty()); // the code chosen anew: the VAT follows once the amount is left
    naar(f->usertext(10));
    naar(f->usertext(12));
    // Code 5 is 21% included in the amount: 121 x 21 / 121 = 21,00, leaving 100,00 net.
    EXPECT_EQ(f->usertext(12)->text(), QStringLiteral("21,00"));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    ASSERT_EQ(items(), 2);
    const auto regels = LeesBoekstukRegels(s, QStringLiteral("00001"));
    // Guards the indexing below: with fewer than two rows regels[1] would read past the end.
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_TRUE(regels[1].BTWOptieTeVorderen);
    EXPECT_FALSE(regels[1].BTWOptieTeBetalen);
    EXPECT_EQ(regels[1].BTWRekNr, QStringLiteral("1520"));
}

// Taking a line back marks the form as busy with a change, which blocks saving. Going from there
// to the header must drop that mark, or a balanced document could no longer be saved.
TEST_F(EntryListTest, AChangeLeftDoesNotStopSavingAfterReopeningTheHeader)
{
    open();
    kop(QStringLiteral("250"));
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("250"), QStringLiteral("C"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    kies(1); // taken back while the document balances
    kies(0); // and left for the header, which is accepted again as it was
    // While the header is open the document cannot be saved, even though its lines still balance.
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    // Passing through the end balance box and out again accepts the header with nothing retyped.
    naar(f->usertext(22));
    naar(f->usertext(3));
    QApplication::processEvents();
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    f->cmdSave()->click();
    // Counter line and booked line give two postings, and a successful save empties the list for
    // the next document.
    EXPECT_EQ(mutaties(), 2);
    EXPECT_EQ(items(), 0);
}

// The current row and the chosen line can differ. Deleting or rewriting by the current row would
// hit the counter line here, so each step first moves the selection away from the line it means to
// change.
TEST_F(EntryListTest, DeletingAndRewritingTouchOnlyTheChosenLineEvenWhenTheArrowsMoveTheSelection)
{
    open();
    kop(QStringLiteral("300"));
    boek(QStringLiteral("8000"), QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("C"));
    boek(QStringLiteral("8000"), QStringLiteral("B"), QStringLiteral("50"), QStringLiteral("C"));
    boek(QStringLiteral("8000"), QStringLiteral("C"), QStringLiteral("150"), QStringLiteral("C"));
    ASSERT_EQ(items(), 4);

    kies(1);
    pijlOmhoog(); // the selection moves onto the counter line; line 2 stays the chosen one
    // Makes sure the arrow key really moved the row; otherwise both readings of "selected" would
    // be the same line and the test would show nothing.
    ASSERT_EQ(huidigeRij(f->lvwJournaal()), 0);
    const QString vraag = QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?");
    t.ui.expectMessage(vraag, ui::vbNo);
    f->cmdDelete()->click();
    // Compared as a whole, because the default matters: the second button is No, so a careless
    // Enter does not delete.
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(items(), 4);
    EXPECT_EQ(rijen(QStringLiteral("00001")).size(), 4);
    // Answering No also withdraws the choice for deletion, which is why the line is clicked again
    // before the second attempt.
    EXPECT_FALSE(f->cmdDelete()->isEnabled());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100,00")); // the chosen line stays in the fields

    kies(1);
    pijlOmhoog();
    t.ui.expectMessage(vraag, ui::vbYes);
    f->cmdDelete()->click();
    ASSERT_EQ(items(), 3);
    EXPECT_EQ(cel(0, 1), QStringLiteral("Mutatieboeking 15 mrt 2012"));
    EXPECT_EQ(cel(1, 1), QStringLiteral("B"));
    EXPECT_EQ(cel(2, 1), QStringLiteral("C"));
    // The lines after the deleted one move up in both number and key: B goes from 3|003 to 2|002
    // and C from 4|004 to 3|003, leaving no gap.
    EXPECT_EQ(rijen(QStringLiteral("00001")),
              (QStringList{"1|001|1100|Mutatieboeking 15 mrt 2012|300,00|D", "2|002|8000|B|50,00|C",
                           "3|003|8000|C|150,00|C"}));
    EXPECT_EQ(f->AantalRegels(), 3);
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("3"));
    // 50 + 150 - 300 = -100: the deleted 100 is missing again, so saving is blocked.
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("-100,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->usercombo(0)->hasFocus());

    // A change booked while the selection sits on line 1 rewrites the chosen line.
    kies(2);
    pijlOmhoog();
    pijlOmhoog();
    // 50 + 250 = 300 matches the counter line, so the rewritten document can be saved.
    typ(f->usertext(10), QStringLiteral("250"));
    naar(f->usertext(12));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    EXPECT_EQ(rijen(QStringLiteral("00001")),
              (QStringList{"1|001|1100|Mutatieboeking 15 mrt 2012|300,00|D", "2|002|8000|B|50,00|C",
                           "3|003|8000|C|250,00|C"}));
    EXPECT_EQ(cel(0, 2), QStringLiteral("300,00"));
    EXPECT_EQ(cel(2, 2), QStringLiteral("250,00"));
    EXPECT_TRUE(f->cmdSave()->isEnabled());

    // Deleting down to the counter line leaves nothing to save.
    for (int n : {2, 1}) {
        // Works from the end, so deleting row 2 does not shift row 1 before its turn.
        kies(n);
        t.ui.expectMessage(vraag, ui::vbYes);
        f->cmdDelete()->click();
    }
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(rijen(QStringLiteral("00001")).size(), 1);
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->usercombo(0)->hasFocus());
}

// A recalled document mixes two kinds of lines: those already stored when it was loaded, which
// stay fixed, and those added on this screen, which can be changed, deleted and withdrawn on
// closing.
TEST_F(EntryListTest, LinesOfALoadedDocumentAreUntouchableAndStayOnClosing)
{
    // A memorial document stored by an earlier session.
    const KopWaarden oud = EntryTest::kop(12, QStringLiteral("00050"));
    // Stored through nieuweRegel, not the form, so the screen has no part in these lines. 10 D
    // against 10 C keeps the old document in balance.
    ASSERT_TRUE(nieuweRegel(oud, 1, EntryTest::regel(QStringLiteral("4100"), "D", 10, QStringLiteral("Oud 1"))).ok());
    ASSERT_TRUE(nieuweRegel(oud, 2, EntryTest::regel(QStringLiteral("8000"), "C", 10, QStringLiteral("Oud 2"))).ok());
    // The reference for the rest of the test: these two rows must read the same after each action.
    const QStringList opgeslagen = rijen(QStringLiteral("00050"));
    open();
    typ(f->usertext(0), QStringLiteral("12"));
    naar(f->usertext(1));
    f->usertext(1)->clear();
    QTest::keyClicks(f->usertext(1), QStringLiteral("50"));
    // The question comes as soon as the number box is left, so it has to be expected before the
    // move to the next box.
    t.ui.expectMessage(QStringLiteral("wilt u deze journaalpostgegevens weergeven ?"), ui::vbYes);
    naar(f->usertext(2));
    QApplication::processEvents();
    // Just the two stored lines; recalling a document adds no counter line of its own.
    ASSERT_EQ(items(), 2);

    const QString geboekt = QStringLiteral("Deze journaalpostregel is reeds geboekt en verwerkt.\r\n"
                                           "Een wijziging hierop is niet toegestaan.\r\n\r\n"
                                           "Gebruik hiervoor het programmaonderdeel: Corrigeren journaalposten!");
    t.ui.expectMessage(geboekt);
    kies(1);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
    // The refusal must come before the fields are filled, or a posted line could be booked again
    // from them.
    EXPECT_TRUE(f->usercombo(0)->currentText().isEmpty());
    EXPECT_FALSE(f->cmdDelete()->isEnabled());

    boek(QStringLiteral("8000"), QStringLiteral("Nieuw"), QStringLiteral("5"), QStringLiteral("C"));
    ASSERT_EQ(items(), 3);

    // Line 3 chosen, the selection moved onto a posted line: Enter there is refused, and a
    // change or a delete still acts on line 3 only.
    kies(2);
    pijlOmhoog();
    t.ui.expectMessage(geboekt);
    QTest::keyClick(f->lvwJournaal(), Qt::Key_Return);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("5,00"));
    typ(f->usertext(10), QStringLiteral("7"));
    naar(f->usertext(12));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    // Rows 1 and 2 are compared with the stored state; row 3 is read with value(), which gives an
    // empty string instead of failing if it is missing.
    EXPECT_EQ(rijen(QStringLiteral("00050")).mid(0, 2), opgeslagen);
    EXPECT_EQ(rijen(QStringLiteral("00050")).value(2), QStringLiteral("3|003|8000|Nieuw|7,00|C"));
    EXPECT_EQ(cel(1, 1), QStringLiteral("Oud 2"));
    EXPECT_EQ(cel(2, 2), QStringLiteral("7,00"));

    kies(2);
    pijlOmhoog();
    t.ui.expectMessage(QStringLiteral("wilt verwijderen ?"), ui::vbYes);
    f->cmdDelete()->click();
    EXPECT_EQ(rijen(QStringLiteral("00050")), opgeslagen);
    EXPECT_EQ(items(), 2);

    // Closing asks about the line this screen stored; No keeps it, Yes takes only that one.
    boek(QStringLiteral("8000"), QStringLiteral("Nieuw"), QStringLiteral("5"), QStringLiteral("C"));
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbNo);
    f->cmdClose()->click();
    // No keeps both the form and the stored line, so the same question comes again at the next
    // attempt to close.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(rijen(QStringLiteral("00050")).size(), 3);
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    f->cmdClose()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rijen(QStringLiteral("00050")), opgeslagen);
}

TEST_F(EntryListTest, TheHeadsNameTheirColumnsAndAZeroCounterLineShowsNoSide)
{
    open();
    // Reads the headings from the model, in the same column order that cel uses.
    const QAbstractItemModel* m = f->lvwJournaal()->model();
    QStringList koppen;
    for (int c = 0; c < m->columnCount(); ++c)
        koppen << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, (QStringList{"reknr.", "omschrijving", "bedrag", "D/C", "BTW-code", "BTW-bedrag", "relnr."}));

    // A memorial document: its counter line moves nothing until a line is booked.
    typ(f->usertext(0), QStringLiteral("12"));
    // Goes through the header by hand, since kop is tied to journal 5. The end balance box is
    // passed without typing, which is enough to have the header accepted.
    naar(f->usertext(1));
    naar(f->usertext(2));
    QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
    naar(f->usertext(3));
    naar(f->usertext(22));
    naar(f->usertext(3));
    QApplication::processEvents();
    boek(QStringLiteral("8000"), QStringLiteral("Nieuw"), QStringLiteral("5"), QStringLiteral("C"));
    ASSERT_EQ(items(), 2);
    EXPECT_EQ(cel(0, 1), QStringLiteral("Mutatieboeking 15 mrt 2012"));
    // A counter line without an amount shows blank cells, not 0,00, and no D or C, even after
    // another line was booked.
    EXPECT_EQ(cel(0, 2), QString());
    EXPECT_EQ(cel(0, 3), QString());
    EXPECT_TRUE(t.ui.allShown());
}

// Recalling a document is allowed while the screen is empty. Once it keeps lines of its own,
// typing the number of a stored document must be refused, or the two sets of lines would get
// mixed.
TEST_F(EntryListTest, AnotherDocumentIsNotLoadedWhileThisScreenKeepsLines)
{
    // A memorial document stored by an earlier session.
    const KopWaarden oud = EntryTest::kop(12, QStringLiteral("00050"));
    ASSERT_TRUE(nieuweRegel(oud, 1, EntryTest::regel(QStringLiteral("4100"), "D", 10, QStringLiteral("Oud 1"))).ok());
    ASSERT_TRUE(nieuweRegel(oud, 2, EntryTest::regel(QStringLiteral("8000"), "C", 10, QStringLiteral("Oud 2"))).ok());
    const QStringList opgeslagen = rijen(QStringLiteral("00050"));
    open();
    typ(f->usertext(0), QStringLiteral("12"));
    naar(f->usertext(1));
    f->usertext(1)->clear();
    QTest::keyClicks(f->usertext(1), QStringLiteral("60"));
    naar(f->usertext(2));
    QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
    naar(f->usertext(3));
    naar(f->usertext(22));
    naar(f->usertext(3));
    QApplication::processEvents();
    boek(QStringLiteral("8000"), QStringLiteral("Nieuw"), QStringLiteral("5"), QStringLiteral("C"));
    const QStringList eigen = rijen(QStringLiteral("00060"));
    // Without this the later comparison would also pass if nothing had been booked at all.
    ASSERT_FALSE(eigen.isEmpty());

    // The header opened again and the stored document's number typed: refused, not recalled.
    kies(0);
    naar(f->usertext(1));
    // The box still shows 00060, so the typed 50 has to replace it.
    f->usertext(1)->selectAll();
    QTest::keyClicks(f->usertext(1), QStringLiteral("50"));
    t.ui.expectMessage(QStringLiteral("Het boekstuknummer '00050' is reeds in gebruik.\r\nHet wijzigen van dit "
                                      "boekstuknummer is niet toegestaan."));
    naar(f->usertext(2));
    EXPECT_TRUE(t.ui.allShown());
    // The refused number does not stay in the box either, so the screen does not end up pointing
    // at the other document.
    EXPECT_NE(f->usertext(1)->text(), QStringLiteral("00050"));
    EXPECT_EQ(rijen(QStringLiteral("00050")), opgeslagen);
    EXPECT_EQ(rijen(QStringLiteral("00060")), eigen);

    // Closing takes this screen's own lines and leaves the other document as it was.
    t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    // Closes while the header is still open after the refusal; the lines of 00060 must be found
    // and removed in that state too.
    f->cmdClose()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rijen(QStringLiteral("00050")), opgeslagen);
    EXPECT_TRUE(rijen(QStringLiteral("00060")).isEmpty());
}

// The code column must look the code up in the box's items. Taking code 5 as position 4 would
// miss, because with two codes it stands at position 1.
TEST_F(EntryListTest, ALoadedLineShowsTheTextOfItsOwnVatCode)
{
    // Codes 1 and 5 only: the list position of code 5 is not 5 - 1.
    const KopWaarden oud = EntryTest::kop(12, QStringLiteral("00050"));
    RegelWaarden r = EntryTest::regel(QStringLiteral("8000"), "C", 121, QStringLiteral("Met BTW"));
    r.btwKode = 5;
    r.richting = BtwRichting::TeBetalen;
    ASSERT_TRUE(nieuweRegel(oud, 1, r).ok());
    // The contra line keeps the document in balance and has no VAT code, so its cell has to stay
    // empty.
    ASSERT_TRUE(nieuweRegel(oud, 2, EntryTest::regel(QStringLiteral("8000"), "D", 121, QStringLiteral("Tegen"))).ok());
    open();
    typ(f->usertext(0), QStringLiteral("12"));
    naar(f->usertext(1));
    f->usertext(1)->clear();
    QTest::keyClicks(f->usertext(1), QStringLiteral("50"));
    t.ui.expectMessage(QStringLiteral("wilt u deze journaalpostgegevens weergeven ?"), ui::vbYes);
    naar(f->usertext(2));
    QApplication::processEvents();
    ASSERT_EQ(items(), 2);
    // Compared with the box's own item first and with the literal text next, so list and box
    // cannot show different wordings for one code.
    EXPECT_EQ(cel(0, 4), f->usercombo(3)->itemText(1));
    EXPECT_EQ(cel(0, 4), QStringLiteral("21,00% - incl."));
    EXPECT_EQ(cel(1, 4), QString());
    EXPECT_TRUE(t.ui.allShown());
}

// Booking on a sub-administration account compares the amount with what is allocated to that line.
// A wrong allocation is refused outright; a missing one can be passed over after a question, and
// that leaves a trace in the log.
TEST_F(EntryListTest, ASubAdministrationAccountAsksForTheProcessingAndLogsTheSkip)
{
    open();
    kop(QStringLiteral("150"), QStringLiteral("2046"));
    // The keys and messages below spell out 02046, so the test stops here if the number was not
    // filled out that way.
    ASSERT_EQ(f->HuidigBoekstukNr(), QStringLiteral("02046"));
    const QString log = s.DataPad + LogBestandsnaam;

    // 100,00 allocated to the line against 150,00 to book: nothing is booked.
    subAdminRegel(QStringLiteral("02046002"), QStringLiteral("K001"), 100);
    regel(QStringLiteral("1600"), QStringLiteral("Betaling"), QStringLiteral("150"), QStringLiteral("C"));
    ASSERT_TRUE(f->RegelBoekbaar());
    t.ui.expectMessage(QStringLiteral("Het geboekte bedrag in de subadministratie (100,00) is niet gelijk aan het te "
                                      "boeken bedrag van 150,00.\r\n\r\nU dient deze boeking opnieuw in de "
                                      "subadministratie te verwerken."));
    f->cmdBoekRegel()->click();
    EXPECT_TRUE(t.ui.allShown());
    // Just the counter line is left, both in the list and in the table.
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(rijen(QStringLiteral("02046")).size(), 1);

    // Nothing allocated: the question; No books nothing, Yes books and logs once.
    s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie"));
    const QString vraag = QStringLiteral("De rekening Crediteuren is een subadministratie rekening.\r\n"
                                         "Het bedrag van 150,00 is echter NIET verwerkt in de subadministratie.\r\n\r\n"
                                         "Wilt u toch doorgaan ?");
    t.ui.expectMessage(vraag, ui::vbNo);
    f->cmdBoekRegel()->click();
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(items(), 1);
    // The log entry belongs to the answer Yes; after No there must not even be a file.
    EXPECT_FALSE(QFile::exists(log));
    t.ui.expectMessage(vraag, ui::vbYes);
    // Clicked again without retyping: after No the line is still in the fields, ready to be
    // booked.
    f->cmdBoekRegel()->click();
    ASSERT_EQ(items(), 2);
    EXPECT_EQ(rijen(QStringLiteral("02046")).value(1), QStringLiteral("2|002|1600|Betaling|150,00|C"));
    QFile bestand(log);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    const QString inhoud = QString::fromLatin1(bestand.readAll());
    // Counts the marker and then the full sentence. Both being 1 means there is one warning and
    // that it names this amount and document.
    EXPECT_EQ(inhoud.count(QStringLiteral("LET OP")), 1);
    EXPECT_EQ(inhoud.count(QStringLiteral("LET OP: Subadministratie wordt overgeslagen, bedrag: 150,00, boekstuknr.: 02046")), 1);
}

// The sub-administration step can refuse a posting by returning a message. The ledger must then be
// untouched and the document still on screen, so that the same save can be repeated.
TEST_F(EntryListTest, ARefusedSubAdministrationStepBooksNothingAndLeavesTheDocument)
{
    RecordingSubAdmin stap;
    stap.refuseRun = QStringLiteral("De relatie (K001) is niet langer aanwezig in het bestand.");
    open();
    f->zetSubAdminVerwerker(&stap);
    kop(QStringLiteral("150"));
    subAdminRegel(QStringLiteral("00001002"), QStringLiteral("K001"), 150);
    regel(QStringLiteral("1600"), QStringLiteral("Betaling"), QStringLiteral("150"), QStringLiteral("C"));
    f->UpdateSubAdm(QStringLiteral("K001")); // as the relations dialog hands it back
    naar(f->usertext(12));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    ASSERT_EQ(items(), 2);
    ASSERT_TRUE(f->cmdSave()->isEnabled());

    // A dump of the whole database: comparing it afterwards also catches a leftover in a table
    // that no other check looks at.
    const QString voor = dumpDatabase(s.database());
    t.ui.expectMessage(stap.refuseRun);
    f->cmdSave()->click();
    EXPECT_TRUE(t.ui.allShown());
    // The step was really asked, so the refusal came from it and not from an earlier check.
    EXPECT_EQ(stap.calls.size(), 1u);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(f->HuidigBoekstukNr(), QStringLiteral("00001"));
    EXPECT_TRUE(f->cmdSave()->isEnabled());

    // Once the relation is back the same document posts.
    stap.refuseRun.clear();
    f->cmdSave()->click();
    // Counts on from the refused attempt: the second save asks the step again instead of relying
    // on the first answer.
    EXPECT_EQ(stap.calls.size(), 2u);
    EXPECT_EQ(mutaties(), 2);
    EXPECT_EQ(items(), 0);
}

// The form still shows the document while its rows are gone from the table. Saving has to notice
// this, post nothing and say so, instead of treating an empty result as success.
TEST_F(EntryListTest, ADocumentGoneMeanwhileIsReportedAndNotSilentlyStored)
{
    struct Geval {
        const char* naam;
        const char* weg; // what another computer removed meanwhile
        const char* melding;
    };
    // The first case leaves document 00007 in the table and the second empties it, so the message
    // may not depend on Journaal being empty.
    const Geval gevallen[] = {
        {"dit boekstuk", "DELETE FROM Journaal WHERE BoekstukNr = '00001'",
         "De journaalpost kon niet meer gevonden worden en is niet verwerkt."},
        {"alle regels", "DELETE FROM Journaal", "De journaalpost kon niet meer gevonden worden en is niet verwerkt."},
    };
    for (const Geval& g : gevallen) {
        // A bystander under another journal; its presence does not change the proposed number,
        // which stays 00001.
        ASSERT_TRUE(nieuweRegel(EntryTest::kop(12, QStringLiteral("00007")), 1,
                                EntryTest::regel(QStringLiteral("8000"), "C", 5)).ok());
        open();
        kop(QStringLiteral("250"));
        boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("250"), QStringLiteral("C"));
        ASSERT_TRUE(f->cmdSave()->isEnabled()) << g.naam;
        s.database().execute(QString::fromUtf8(g.weg));
        if (g.melding)
            t.ui.expectMessage(QString::fromUtf8(g.melding));
        f->cmdSave()->click();
        EXPECT_TRUE(t.ui.allShown()) << g.naam;
        EXPECT_EQ(mutaties(), 0) << g.naam;
        // The lines remain visible and the number stays, so the user can see which document was
        // lost.
        EXPECT_EQ(items(), 2) << g.naam;
        EXPECT_EQ(f->HuidigBoekstukNr(), QStringLiteral("00001")) << g.naam;
        EXPECT_EQ(f->cmdSave()->isEnabled(), g.melding != nullptr) << g.naam;
        sluit();
        // Clears what a case left behind, so the next one starts from the same empty table.
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

// When storing a line fails, list, table, line count and difference must stay at their old values
// and the typed line must stay in the fields. This is tried for a new line and for a changed one.
TEST_F(EntryListTest, AFailedSaveLeavesTheListUnchanged)
{
    open();
    kop(QStringLiteral("250"));
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("100"), QStringLiteral("C"));
    ASSERT_EQ(items(), 2);
    // Flattens the seven columns of all rows into one list, so that a change in any cell shows up
    // in a single comparison.
    const auto lijst = [&] {
        QStringList l;
        for (int i = 0; i < items(); ++i)
            for (int c = 0; c < 7; ++c)
                l << cel(i, c);
        return l;
    };
    // Switches a simulated write failure on or off; an empty hook removes it.
    const auto faal = [&](bool aan) {
        if (!aan)
            return s.database().setWriteHook({});
        s.database().setWriteHook([](const QString& wat) {
            // The space after Journaal matters: it limits the failure to that table and leaves
            // JournaalSubAdministratie alone.
            if ((wat.startsWith(u"INSERT") || wat.startsWith(u"UPDATE")) && wat.contains(QStringLiteral("Journaal ")))
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
        });
    };

    struct Geval {
        const char* naam;
        int kiezen; // the list line taken back first, -1 for a new line
    };
    // The order counts: the changed line comes last and is still in the fields after the loop,
    // where the final click stores it.
    for (const Geval& g : {Geval{"nieuwe regel", -1}, Geval{"gewijzigde regel", 1}}) {
        if (g.kiezen >= 0) {
            kies(g.kiezen);
            typ(f->usertext(10), QStringLiteral("60"));
            naar(f->usertext(12));
        } else {
            regel(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("60"), QStringLiteral("C"));
        }
        ASSERT_TRUE(f->RegelBoekbaar()) << g.naam;
        // Taken after typing and before the failing click, so the comparison covers the booking
        // attempt alone.
        const QStringList voor = lijst();
        const QStringList opgeslagen = rijen(QStringLiteral("00001"));
        faal(true);
        t.ui.expectMessage(QStringLiteral("SaveJournaalpostRegel"));
        f->cmdBoekRegel()->click();
        faal(false);
        EXPECT_TRUE(t.ui.allShown()) << g.naam;
        EXPECT_EQ(lijst(), voor) << g.naam;
        EXPECT_EQ(rijen(QStringLiteral("00001")), opgeslagen) << g.naam;
        EXPECT_EQ(f->AantalRegels(), 2) << g.naam;
        EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("60,00")) << g.naam; // the line stays in the fields
        // Still 100 - 250: the 60 in the fields must not be counted while it has not been stored.
        EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("-150,00")) << g.naam;
    }
    // Without the failure the changed line is stored and shown.
    f->cmdBoekRegel()->click();
    EXPECT_EQ(cel(1, 2), QStringLiteral("60,00"));
    EXPECT_EQ(rijen(QStringLiteral("00001")).value(1), QStringLiteral("2|002|8000|Collecte|60,00|C"));
}

// Choosing a line on a sub-administration account takes its allocation out of the table so that it
// can be made anew. The old rows must return when the change is abandoned, and must not return
// once the line is booked again or deleted.
TEST_F(EntryListTest, AnAbandonedChangeOfASubAdministrationLinePutsTheAllocationBack)
{
    open();
    kop(QStringLiteral("300"));
    // Two rows for one line: 100 + 50 = 150. The allocation is judged by its sum, and putting it
    // back has to restore both rows.
    subAdminRegel(QStringLiteral("00001002"), QStringLiteral("K001"), 100);
    subAdminRegel(QStringLiteral("00001002"), QStringLiteral("K001"), 50);
    regel(QStringLiteral("1600"), QStringLiteral("Betaling"), QStringLiteral("150"), QStringLiteral("C"));
    f->UpdateSubAdm(QStringLiteral("K001"));
    naar(f->usertext(12));
    f->cmdBoekRegel()->click();
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("150"), QStringLiteral("C"));
    ASSERT_EQ(items(), 3);
    const QStringList verdeling = subAdmin();
    ASSERT_EQ(verdeling.size(), 2);

    const QString opnieuw = QStringLiteral("Let op: De gedane boekingen in de subadministratie dienen opnieuw te worden gemaakt.");
    struct Geval {
        const char* naam;
        // The ways of leaving the change. Both use the form through captured references and run
        // inside this test.
        std::function<void()> afbreken;
    };
    const std::vector<Geval> gevallen = {
        {"een andere regel gekozen", [&] { kies(2); }},
        {"de kop heropend", [&] {
             kies(0);
             naar(f->usertext(22));
             naar(f->usertext(3)); // the header is accepted again unchanged
         }},
    };
    for (const Geval& g : gevallen) {
        // Expected anew in each round: because the allocation was put back, choosing the line
        // takes it out and warns again.
        t.ui.expectMessage(opnieuw);
        kies(1);
        EXPECT_TRUE(t.ui.allShown()) << g.naam;
        EXPECT_TRUE(subAdmin().isEmpty()) << g.naam;
        // The relation stays in its box and can be changed, although the allocation rows are gone.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("K001")) << g.naam;
        EXPECT_FALSE(f->usertext(7)->isReadOnly()) << g.naam;
        // A new allocation made meanwhile goes with the abandoned change.
        subAdminRegel(QStringLiteral("00001002"), QStringLiteral("K009"), 150);
        g.afbreken();
        // The old rows are back in their order, and the K009 row made meanwhile is gone. Keeping
        // both would leave 300 allocated to a line of 150.
        EXPECT_EQ(subAdmin(), verdeling) << g.naam;
    }

    // Booked again with a new allocation: that one stays, the old one does not come back.
    t.ui.expectMessage(opnieuw);
    kies(1);
    subAdminRegel(QStringLiteral("00001002"), QStringLiteral("K002"), 150);
    f->UpdateSubAdm(QStringLiteral("K002"));
    naar(f->usertext(12));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    EXPECT_EQ(subAdmin(), QStringList{QStringLiteral("00001002|K002|150,00")});
    // Choosing another line is what brought the old allocation back in the loop above; after
    // booking there must be nothing left to bring back.
    kies(2);
    EXPECT_EQ(subAdmin(), QStringList{QStringLiteral("00001002|K002|150,00")});
    EXPECT_EQ(LeesBoekstukRegels(s, QStringLiteral("00001")).at(1).relnr, QStringLiteral("K002"));

    // Deleting the line takes its allocation with it.
    t.ui.expectMessage(opnieuw);
    kies(1);
    t.ui.expectMessage(QStringLiteral("wilt verwijderen ?"), ui::vbYes);
    f->cmdDelete()->click();
    // Choosing the line had already taken the rows out. Deleting must not count as an abandoned
    // change, which would put them back for a line that no longer exists.
    EXPECT_TRUE(subAdmin().isEmpty());
}

// Posts an unbalanced document while a sub-administration line is taken back. Its allocation is
// out of the table at that moment and must return before the posting looks for it.
TEST_F(EntryListTest, AOneSidedSaveWithALineTakenBackBooksTheStoredAllocation)
{
    // Records how many sub-administration lines the posting finds.
    struct TellendeStap : RecordingSubAdmin {
        // Stays -1 if the check is never called, which sets that apart from a check that finds 0
        // rows.
        int gevonden = -1;
        QString controleer(Session& ss, const QString& nr) override
        {
            auto q = ss.database().query(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie"));
            q.next();
            gevonden = int(q.integer(0));
            // Hands on to the base version so that the call is still recorded and answered as
            // usual.
            return RecordingSubAdmin::controleer(ss, nr);
        }
    } stap;
    open();
    f->zetSubAdminVerwerker(&stap);
    typ(f->usertext(0), QStringLiteral("12"));
    naar(f->usertext(1));
    naar(f->usertext(2));
    QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
    naar(f->usertext(3));
    naar(f->usertext(22));
    naar(f->usertext(3));
    QApplication::processEvents();
    ASSERT_EQ(items(), 1);
    const QString nr = f->HuidigBoekstukNr();
    subAdminRegel(nr + QStringLiteral("002"), QStringLiteral("K001"), 150);
    // 150 D against the 100 C booked next leaves the document 50 out of balance, so Save cannot be
    // enabled in the normal way.
    regel(QStringLiteral("1600"), QStringLiteral("Betaling"), QStringLiteral("150"), QStringLiteral("D"));
    f->UpdateSubAdm(QStringLiteral("K001"));
    naar(f->usertext(12));
    f->cmdBoekRegel()->click();
    boek(QStringLiteral("8000"), QStringLiteral("Collecte"), QStringLiteral("100"), QStringLiteral("C"));
    ASSERT_EQ(items(), 3);
    ASSERT_FALSE(f->cmdSave()->isEnabled());

    t.ui.expectMessage(QStringLiteral("dienen opnieuw te worden gemaakt."));
    kies(1);
    EXPECT_TRUE(subAdmin().isEmpty());
    t.ui.expectMessage(QStringLiteral("Wilt u daadwerkelijk een enkelzijdige boeking verrichten ?"), ui::vbYes);
    // Shift+F12 in the account box asks for a one-sided booking; answering Yes enables Save
    // despite the difference.
    QTest::keyClick(f->usercombo(0)->lineEdit(), Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    // Saving leaves the change: the line posts as stored, with its allocation.
    f->cmdSave()->click();
    EXPECT_TRUE(t.ui.allShown());
    // Counted during the posting itself, which shows that the row was back in time and not merely
    // afterwards.
    EXPECT_EQ(stap.gevonden, 1);
    EXPECT_EQ(stap.calls.size(), 1u);
    EXPECT_EQ(subAdmin(), QStringList{nr + QStringLiteral("002|K001|150,00")});
    // Three lines in the list but two postings: the memorial counter line has no amount and adds
    // none.
    EXPECT_EQ(mutaties(), 2);
    EXPECT_EQ(items(), 0);
}

// A line whose row went missing behind the form (another computer, say) is reported when it
// is chosen or deleted, and the form is closed the usual way: the question about its
// unposted lines still decides.
TEST_F(EntryListTest, ALineGoneIsReportedAndTheScreenClosesAsUsual)
{
    // One case for each pair of moment and answer, so both routes to the error are followed by
    // both ways of closing.
    struct Geval {
        const char* naam;
        bool verwijderen; // the row goes after choosing the line, before deleting it
        int antwoord;     // to the closing question
    };
    const Geval gevallen[] = {
        {"kiezen, blijven", false, ui::vbNo},
        {"kiezen, sluiten", false, ui::vbYes},
        {"verwijderen, blijven", true, ui::vbNo},
        {"verwijderen, sluiten", true, ui::vbYes},
    };
    for (const Geval& g : gevallen) {
        // Adds the case name to each failure in this round, including those raised inside the
        // helpers.
        SCOPED_TRACE(g.naam);
        open();
        kop(QStringLiteral("300"));
        boek(QStringLiteral("8000"), QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("C"));
        boek(QStringLiteral("8000"), QStringLiteral("B"), QStringLiteral("50"), QStringLiteral("C"));
        ASSERT_EQ(items(), 3);
        const QString procedure = g.verwijderen ? QStringLiteral("'DeleteJournaalpostRegel'")
                                                : QStringLiteral("'EditJournaalpostRegel'");
        if (g.verwijderen) {
            kies(2);
            // The confirmation comes before the missing row is noticed, so it is registered ahead
            // of the two messages below.
            t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel"), ui::vbYes);
        }
        s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE RecordTeller = 3"));
        // One action raises both messages: first the error, naming the procedure in quotes, then
        // the closing question.
        t.ui.expectMessage(procedure);
        t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), g.antwoord);
        if (g.verwijderen)
            f->cmdDelete()->click();
        else
            kies(2);
        EXPECT_TRUE(t.ui.allShown());
        if (g.antwoord == ui::vbNo) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(rijen(QStringLiteral("00001")).size(), 2); // nothing else was touched
        } else {
            EXPECT_FALSE(f->isVisible());
            EXPECT_TRUE(rijen(QStringLiteral("00001")).isEmpty()); // the form's own rows went
        }
        // Also reached when the form has already closed itself after Yes.
        sluit();
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

} // namespace

// Saving posts the line's relation payment with the ledger; a document with receipts for a
// linked member administration that cannot be reached posts nothing.
TEST_F(EntryListTest, SavingPaysTheOpenItemAndWithoutMemberLinkNothingIsBooked)
{
    // The year that the payment record has to carry in its last field.
    s.HuidigBoekjaar = QStringLiteral("2012");
    // One relation with one open invoice, both at 400, so the effect of a part payment can be read
    // from each.
    Administratie(s)
        .relatie(QStringLiteral("K001"), QStringLiteral("Leverancier"), {.soort = 1, .saldo = euro(400)})
        .openstaandePost(QStringLiteral("K001"), {.soort = 1, .faktuurnr = QStringLiteral("F1"), .bedrag = euro(400)});
    open();
    kop(QStringLiteral("150"));
    // Written out in full because the payment needs the invoice number and the kind of relation,
    // which subAdminRegel does not fill in.
    addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", "00001002"}, {"BoekstukNr", "00001"}, {"relnr", "K001"},
                                          {"FAKTNR", "F1"}, {"Relsoort", 1}, {"Bedrag", euro(150)}});
    regel(QStringLiteral("1600"), QStringLiteral("Betaling"), QStringLiteral("150"), QStringLiteral("C"));
    f->UpdateSubAdm(QStringLiteral("K001"));
    naar(f->usertext(12));
    f->cmdBoekRegel()->click();
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    // Read before saving, because a successful save clears the screen and the payment record is
    // compared with it below.
    const QString periode = f->usertext(3)->text();
    f->cmdSave()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(mutaties(), 2);
    auto q = s.database().query(QStringLiteral("SELECT r.SALDO, o.bedragbetaald, o.Betaaldatum FROM RelatieGegevens r, "
                                               "OpenstaandePosten o WHERE r.relnr = 'K001' AND o.relnr = r.relnr"));
    ASSERT_TRUE(q.next());
    // 400 - 150 = 250 still owed, while the open item itself records the 150 paid and the document
    // date as yyyymmdd.
    EXPECT_EQ(q.currency(0), euro(250));
    EXPECT_EQ(q.currency(1), euro(150));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("20120315"));
    auto b = s.database().query(QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Betaaldatum, BoekstukNr, Periodenr, "
                                               "Dagboekcode, Boekjaar FROM Betalingen"));
    ASSERT_TRUE(b.next());
    QStringList velden;
    for (int i = 0; i < 8; ++i)
        velden << b.value(i).toString();
    EXPECT_EQ(velden.join(u'|'), QStringLiteral("K001|1|F1|20120315|00001|%1|5|2012").arg(periode));

    // receipts for the member administration, which is not to be found
    s.koppeling.TiskelKoppeling = true;
    // Points to a folder that this test names but does not create, so the link fails when the
    // document is saved.
    s.VVBDataPad = t.root() + QStringLiteral("vvb/");
    f->usertext(0)->clear();
    kop(QStringLiteral("160")); // the bank's balance after the first document and this receipt
    // Asked from the form, since the first document has used its number and the allocation key
    // must match the new one.
    const QString nr = f->HuidigBoekstukNr();
    // An allocation for a member instead of a relation: it has a local number and a year, and
    // relnr is left out.
    addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", nr + QStringLiteral("002")}, {"BoekstukNr", nr},
                                          {"subadmsoort", 1}, {"LokaalNr", "1234"}, {"Jaar", "2012"}, {"Bedrag", euro(10)}});
    regel(QStringLiteral("1600"), QStringLiteral("Bijdrage"), QStringLiteral("10"), QStringLiteral("C"));
    f->UpdateSubAdm(QStringLiteral("VVB (1)"));
    naar(f->usertext(12));
    f->cmdBoekRegel()->click();
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    const QString voor = dumpDatabase(s.database());
    t.ui.expectMessage(QStringLiteral("Er kon geen koppeling meer met de VVB subadministratie gemaakt worden."));
    f->cmdSave()->click();
    EXPECT_TRUE(t.ui.allShown());
    // The refusal must come before anything is written; the document stays stored and Save stays
    // enabled for another try.
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_TRUE(f->cmdSave()->isEnabled());
}
