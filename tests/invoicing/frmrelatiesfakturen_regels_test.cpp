// The lines of an invoice on the screen, driven through its real widgets: the account box
// with its VAT code and direction, booking a line until nothing is left to book, opening a
// listed line for change (the amount line reopens the header), deleting the opened line, and
// "&Opslaan" posting the invoice and proposing the next number.
#include "FaktuurSchermFixture.h"
#include "common/Overdracht.h"

#include "entry/JournaalRegel.h"
#include "invoicing/FaktuurDocument.h"
#include "support/DatabaseDump.h"
#include "support/Gevonden.h"

namespace tv::test {
namespace {

using namespace tv::invoicing;
using db::Value;

// The helpers are meant to run in order: a stored header first, then a typed line, then the
// booking click. An ASSERT inside a helper ends that helper and not the test, so a test goes on
// after a failed one; that is why several tests check the row count again themselves.
class InvoiceScreenLineTest : public FaktuurSchermTest {
protected:
    // The header of the examples stored as the amount line.
    void kopOpgeslagen()
    {
        // Leaving the description is the step that stores the header, and the amount line must
        // then be the one row in the list. The line fields cannot be used before this: with no
        // header stored the account box is disabled.
        open();
        verkoopKop();
        verlaatOmschrijving();
        ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    }
    // A counter line typed into the line fields, the focus on the VAT amount at the end.
    void regel(const QString& rek, const QString& oms, const QString& bedrag, const QString& dc)
    {
        // The account is looked up when its box loses the focus, so the move to the description
        // box is part of entering it. Nothing is booked here: the caller still has to click
        // cmdBoekRegel or press Enter.
        typ(f->usercombo(20), rek);
        naar(f->usercombo(22));
        // These keys go in at the caret and replace just what is selected. When a line before this
        // one left its description proposed in the box, the text has to be selected first.
        QTest::keyClicks(f->usercombo(22)->lineEdit(), oms);
        typ(ut(20), bedrag);
        typ(ut(21), dc);
        // Leaving the debit/credit field completes the entry, so that amount, direction and VAT
        // amount are filled in before a test reads them or books the line.
        naar(ut(22));
    }
    // The header's counter line on revenue booked, and the invoice saved.
    void boekOmzetEnSlaOp()
    {
        // 121 including VAT on the credit side cancels the header's 121, so one line is enough to
        // enable saving. A smaller amount would leave cmdSave disabled and stop this helper at its
        // ASSERT.
        regel(QStringLiteral("8000"), QStringLiteral("Omzet januari"), QStringLiteral("121"), QStringLiteral("c"));
        f->cmdBoekRegel()->click();
        wacht();
        ASSERT_TRUE(f->cmdSave()->isEnabled());
        f->cmdSave()->click();
        wacht();
    }
    // The index is the row in the list, counted from 0, and row 0 is the amount line of the
    // header. The first counter line is therefore row 1, while its stored line number is 2.
    void klikRegel(int index)
    {
        klikLijstRij(f->lvwJournaal(), index);
        wacht();
    }
    // The six cells in order: account, description, amount without VAT, direction, VAT code and
    // VAT amount.
    QStringList item(int index) const
    {
        QStringList t;
        for (int c = 0; c < 6; ++c)
            t << cel(f->lvwJournaal(), index, c);
        return t;
    }
};

// The account box shows its number, not the end of a long name: the start of the text is in
// view once the box is left, and when a line is opened for change.
TEST_F(InvoiceScreenLineTest, TheAccountBoxShowsTheNumberOnceLeft)
{
    kopOpgeslagen();
    // The line edit is held for the whole test, so the same caret is followed while typing, after
    // leaving the box and after the line is opened again.
    QLineEdit* rek = f->usercombo(20)->lineEdit();
    typ(f->usercombo(20), QStringLiteral("8000"));
    EXPECT_GT(rek->cursorPosition(), 0); // typing: the caret after the completion
    naar(f->usercombo(22));
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("8000 - Omzet"));
    EXPECT_EQ(rek->cursorPosition(), 0);
    QTest::keyClicks(f->usercombo(22)->lineEdit(), QStringLiteral("Omzet januari"));
    typ(ut(20), QStringLiteral("121"));
    typ(ut(21), QStringLiteral("c"));
    naar(ut(22));
    f->cmdBoekRegel()->click();
    wacht();
    // Booking this line balances the invoice and puts the focus on the save button, so the focus
    // goes back to a line field before the row is clicked.
    naar(ut(20));
    klikRegel(1);
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("8000 - Omzet"));
    naar(ut(20));
    EXPECT_EQ(rek->cursorPosition(), 0);
}

TEST_F(InvoiceScreenLineTest, ASalesInvoiceIsBookedAndPostedAndTheNextNumberProposed)
{
    kopOpgeslagen();
    typ(f->usercombo(20), QStringLiteral("8000"));
    naar(f->usercombo(22));
    // Leaving the box completes the number to number and name, and brings the account's own VAT
    // code and direction with it; neither is typed in this test.
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("8000 - Omzet"));
    EXPECT_EQ(f->lblGrootboekNaam()->text(), QStringLiteral("Gekozen rekening: Omzet"));
    EXPECT_EQ(f->usercombo(23)->currentText(), QStringLiteral("21,00% - hoog - inclusief BTW"));
    EXPECT_TRUE(f->btwOption(1)->isChecked());
    QTest::keyClicks(f->usercombo(22)->lineEdit(), QStringLiteral("Omzet januari"));
    typ(ut(20), QStringLiteral("121"));
    typ(ut(21), QStringLiteral("c"));
    naar(ut(22));
    // The fields are rewritten when they are left: "121" becomes "121,00" and "c" becomes "C". The
    // VAT is taken out of an amount that includes it: 121 x 21 / 121 = 21,00.
    EXPECT_EQ(ut(20)->text(), QStringLiteral("121,00"));
    EXPECT_EQ(ut(21)->text(), QStringLiteral("C"));
    EXPECT_EQ(ut(22)->text(), QStringLiteral("21,00"));
    ASSERT_TRUE(f->RegelBoekbaar());
    f->cmdBoekRegel()->click();
    wacht();

    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    // The list shows the amount without VAT, 100,00, although 121 was typed. The stored line keeps
    // both amounts, as the checks on the record below show.
    EXPECT_EQ(item(1), (QStringList{QStringLiteral("8000 - Omzet"), QStringLiteral("Omzet januari"), QStringLiteral("100,00"),
                                    QStringLiteral("C"), QStringLiteral("21,00% - hoog - inclusief BTW"),
                                    QStringLiteral("21,00")}));
    const auto r = entry::ZoekJournaalRegel(s, QStringLiteral("000120002"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Bedrag, Currency::fromCents(12100));
    EXPECT_EQ(r->BTWEXBedrag, Currency::fromCents(10000));
    EXPECT_EQ(r->BtwBedrag, Currency::fromCents(2100));
    EXPECT_EQ(r->BTWKODE, 5);
    EXPECT_TRUE(r->BTWOptieTeBetalen);
    EXPECT_EQ(r->BTWRekNr, QStringLiteral("1520"));
    // The relation and the invoice number are typed in the header alone, and booking copies them
    // onto the counter line.
    EXPECT_EQ(r->relnr, QStringLiteral("1001"));
    EXPECT_EQ(r->FAKTNR, QStringLiteral("A-17"));
    // The header's 121 debit against 121 credit leaves 0,00 to book, and that zero is what enables
    // saving and moves the focus to the button.
    EXPECT_EQ(ut(13)->text(), QStringLiteral("121,00"));
    EXPECT_EQ(ut(14)->text(), QStringLiteral("-121,00"));
    EXPECT_EQ(ut(15)->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->cmdSave()->hasFocus());

    // two quick clicks post once
    f->cmdSave()->click();
    // No events are processed between the clicks, so the second one arrives straight after the
    // first. Posting twice would show in the counts below, as more than three ledger rows and one
    // open item.
    f->cmdSave()->click();
    wacht();
    // Two journal lines give three ledger rows, because the counter line carries VAT: 121 for the
    // amount line, 100 for revenue and 21 for VAT.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 3);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 1);
    // Both lines are marked as posted with the invoice date, the 5 jan 2012 still shown on the
    // screen, and not with the day the test runs.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 1 AND DatumMutatieGeboekt = '20120105'")), 2);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    // The number goes up by one and whatever belongs to the posted invoice is cleared: relation,
    // address, invoice number and totals. Journal, date, payment type and code stay for the next
    // invoice, and the line boxes remain closed until its header is stored.
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000121"));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("1"));
    EXPECT_TRUE(ut(3)->text().isEmpty());
    EXPECT_TRUE(ut(3)->hasFocus());
    EXPECT_TRUE(f->txtAdres()->toPlainText().isEmpty());
    EXPECT_TRUE(ut(9)->text().isEmpty());
    EXPECT_TRUE(ut(13)->text().isEmpty());
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_FALSE(f->KopVergrendeld());
    EXPECT_FALSE(ut(0)->isReadOnly());
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("Verkoopboek"));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("5 jan 2012"));
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Bank/giro"));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("13>"));
    EXPECT_FALSE(f->usercombo(20)->isEnabled());
}

// An acceptgiro invoice: the four reference groups become the open item's reference and the
// chosen code entry "13>" its acceptgiro code.
TEST_F(InvoiceScreenLineTest, AnAcceptgiroInvoiceStoresItsReferenceAndCodeOnTheOpenItem)
{
    open();
    verkoopKop();
    typ(ut(12), QStringLiteral("0123456789012345"));
    // Shift+Tab leaves the description backwards, towards the payment type that is chosen next,
    // instead of going on to the lines.
    QTest::keyClick(ut(12), Qt::Key_Backtab, Qt::ShiftModifier);
    wacht();
    kies(2, QStringLiteral("Acceptgiro"));
    naar(ut(33));
    naar(f->usercombo(1));
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("13>"));
    boekOmzetEnSlaOp();
    ASSERT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 1);
    auto q = s.database().query(QStringLiteral("SELECT relnr, Faktuurnr, Faktuurbedrag, Betalingskenmerk, Acceptcode, "
                                               "IncassoStatus, Faktuurnrindex FROM OpenstaandePosten"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("1001"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("A-17"));
    // The open item holds the full 121 the relation owes, VAT included.
    EXPECT_EQ(q.currency(2), Currency::fromCents(12100));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("0123456789012345"));
    // The code is stored without the ">" that the box shows behind it.
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("13"));
    EXPECT_EQ(q.value(5).toInt(), -1);
    // The index value is the invoice number with a 0 added: "A-17" becomes "A-170".
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("A-170"));
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 3);
    // the next invoice keeps the payment type and its code
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000121"));
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Acceptgiro"));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("13>"));
}

// The description of a bank or giro invoice takes its 32 places, typed key by key, and the
// open item keeps it whole as its payment reference (a SEPA file carries it so).
TEST_F(InvoiceScreenLineTest, ABankInvoicesDescriptionTakesItsThirtyTwoPlaces)
{
    open();
    verkoopKop();
    const QString tekst = QStringLiteral("Huur kerkzaal maart en april 2012"); // 33 characters
    typ(ut(12), tekst);
    // The last key is refused by the field itself, so the text ends in "201" and the stored
    // reference is compared with the same 32 characters.
    EXPECT_EQ(ut(12)->text(), tekst.left(32));
    verlaatOmschrijving();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    boekOmzetEnSlaOp();
    auto q = s.database().query(QStringLiteral("SELECT Betalingskenmerk FROM OpenstaandePosten"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), tekst.left(32));
}

TEST_F(InvoiceScreenLineTest, ALineThatDoesNotBalanceProposesTheNextWithItsAccount)
{
    kopOpgeslagen();
    // Half of 121 leaves 60,50 open. It shows as -60,50 because the field gives credit minus
    // debit: 60,50 - 121,00.
    regel(QStringLiteral("8000"), QStringLiteral("Deel een"), QStringLiteral("60,50"), QStringLiteral("C"));
    f->cmdBoekRegel()->click();
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    // With an amount still open, the account and description of the booked line are proposed again
    // and the focus returns to the account box, ready for the next part.
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("8000 - Omzet"));
    EXPECT_EQ(f->usercombo(22)->currentText(), QStringLiteral("Deel een"));
    EXPECT_EQ(ut(15)->text(), QStringLiteral("-60,50"));
    EXPECT_TRUE(f->usercombo(20)->hasFocus());
}

// Enter searches the relation and goes on to the invoice number, does nothing in the other
// header fields, and books the line from a line field or a line box.
TEST_F(InvoiceScreenLineTest, EnterFindsTheRelationAndBooksTheLineFromAFieldOrABox)
{
    open();
    // The header is filled by hand here instead of through verkoopKop, because the Enter key has
    // to be pressed halfway through it.
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(3), QStringLiteral("1001"));
    QTest::keyClick(ut(3), Qt::Key_Return);
    wacht();
    EXPECT_TRUE(ut(9)->hasFocus());
    EXPECT_FALSE(f->txtAdres()->toPlainText().isEmpty());
    QTest::keyClicks(ut(9), QStringLiteral("A-17"));
    // Enter must leave both the focus and the typed number as they were. The test then moves on to
    // the other header fields itself.
    QTest::keyClick(ut(9), Qt::Key_Return);
    wacht();
    EXPECT_TRUE(ut(9)->hasFocus());
    EXPECT_EQ(ut(9)->text(), QStringLiteral("A-17"));
    naar(ut(10));
    naar(ut(11));
    QTest::keyClicks(ut(11), QStringLiteral("121"));
    naar(ut(12));
    verlaatOmschrijving();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);

    typ(f->usercombo(20), QStringLiteral("8000"));
    naar(f->usercombo(22));
    QTest::keyClicks(f->usercombo(22)->lineEdit(), QStringLiteral("Deel een"));
    typ(ut(20), QStringLiteral("60,50"));
    typ(ut(21), QStringLiteral("C"));
    // Enter is pressed in the direction field, before the VAT amount has been reached, so booking
    // may not depend on the focus having passed through every line field.
    QTest::keyClick(ut(21), Qt::Key_Return);
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_EQ(cel(f->lvwJournaal(), 1, 1), QStringLiteral("Deel een"));
    EXPECT_TRUE(f->usercombo(20)->hasFocus());

    naar(f->usercombo(22));
    // The box still holds the proposed "Deel een". Without selecting it, the new words would be
    // added to that text.
    f->usercombo(22)->lineEdit()->selectAll();
    QTest::keyClicks(f->usercombo(22)->lineEdit(), QStringLiteral("Deel twee"));
    typ(ut(20), QStringLiteral("60,50"));
    typ(ut(21), QStringLiteral("C"));
    naar(f->usercombo(22));
    // The key is sent to the box itself, whereas the description was typed into its line edit.
    QTest::keyClick(f->usercombo(22), Qt::Key_Return);
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 1), QStringLiteral("Deel twee"));
    // The second 60,50 completes the 121, so this time the focus goes to the save button and not
    // back to the account box.
    EXPECT_TRUE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->cmdSave()->hasFocus());
}

TEST_F(InvoiceScreenLineTest, TheOpenedLineIsTheOneChangedAndDeleted)
{
    kopOpgeslagen();
    // Each amount also serves as the description, which keeps the three rows apart. Together they
    // make 90 of the 121, so the invoice stays open and every round can start with the account
    // box.
    for (const char* bedrag : {"20", "30", "40"}) {
        regel(QStringLiteral("1000"), QString::fromLatin1(bedrag), QString::fromLatin1(bedrag), QStringLiteral("C"));
        f->cmdBoekRegel()->click();
        wacht();
    }
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 4);
    klikRegel(2);
    EXPECT_TRUE(f->RegelWijzigen());
    EXPECT_EQ(f->GeopendeRegel(), 3);
    EXPECT_EQ(ut(20)->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(f->cmdDelete()->isEnabled());
    EXPECT_TRUE(f->KopVergrendeld());
    // the selection moved to the amount line with the arrow keys: the opened line is deleted
    f->lvwJournaal()->setFocus();
    QTest::keyClick(f->lvwJournaal(), Qt::Key_Up);
    QTest::keyClick(f->lvwJournaal(), Qt::Key_Up);
    // The answer has to be set before the click, since the question is asked while the click is
    // being handled.
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbNo);
    f->cmdDelete()->click();
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 4);
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);
    // Answering No also switches the delete button off, so the line must be opened again before a
    // second attempt.
    EXPECT_FALSE(f->cmdDelete()->isEnabled());
    klikRegel(2);
    adm.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    f->cmdDelete()->click();
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_FALSE(f->RegelWijzigen()); // a confirmed delete ends the change
    const auto regels = entry::LeesBoekstukRegels(s, QStringLiteral("000120"));
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(regels[0].GrootboekReknr, QStringLiteral("1300"));
    // The lines after the deleted one move up: the line of 40 was number 4 and is now 3, so the
    // numbers stay without a gap.
    EXPECT_EQ(regels[2].RecordTeller, 3);
    EXPECT_EQ(regels[2].Bedrag, Currency::fromUnits(40));
    EXPECT_EQ(item(2)[2], QStringLiteral("40,00"));
    // 20 and 40 remain on the credit side: 60 - 121 = -61.
    EXPECT_EQ(ut(15)->text(), QStringLiteral("-61,00"));

    // a changed line is rewritten in place
    klikRegel(1);
    // The line of 20 becomes 81, which with the other 40 makes exactly 121, so the change itself
    // balances the invoice. The key 000120002 stays the same.
    typ(ut(20), QStringLiteral("81"));
    naar(ut(22));
    f->cmdBoekRegel()->click();
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 3);
    EXPECT_EQ(item(1)[2], QStringLiteral("81,00"));
    EXPECT_EQ(aanwezig(entry::ZoekJournaalRegel(s, QStringLiteral("000120002")), "entry::ZoekJournaalRegel").Bedrag, Currency::fromUnits(81));
    EXPECT_EQ(ut(15)->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f->cmdSave()->isEnabled());
}

TEST_F(InvoiceScreenLineTest, SavingIsRefusedWhileALineOrTheHeaderIsOpen)
{
    kopOpgeslagen();
    regel(QStringLiteral("8000"), QStringLiteral("Omzet"), QStringLiteral("121"), QStringLiteral("C"));
    f->cmdBoekRegel()->click();
    wacht();
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    // the amount line opened: the header unlocks and the line fields close
    klikRegel(0);
    EXPECT_FALSE(f->KopVergrendeld());
    EXPECT_FALSE(f->usercombo(20)->isEnabled());
    EXPECT_FALSE(f->cmdDelete()->isEnabled());
    EXPECT_TRUE(f->usercombo(0)->hasFocus());
    // The invoice balances and the button can still be clicked, so the refusal must come from the
    // save itself, with a message and without any ledger row.
    adm.ui.expectMessage(QStringLiteral("U bent bezig een journaalregel te wijzigen."));
    f->cmdSave()->click();
    wacht();
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 0);
    // the header stored again rewrites the amount line; then it posts
    naar(ut(12));
    // Leaving the description stores the header once more. The amount line keeps its key 000120001
    // and the counter line stays in place, so there are still two rows in the list and in the
    // table.
    verlaatOmschrijving();
    EXPECT_TRUE(f->KopVergrendeld());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 2);
    EXPECT_EQ(aanwezig(entry::ZoekJournaalRegel(s, QStringLiteral("000120001")), "entry::ZoekJournaalRegel").Omschrijving,
              QStringLiteral("Mutatieboeking - boekstuk 0001"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    f->cmdSave()->click();
    wacht();
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 3);
}

TEST_F(InvoiceScreenLineTest, APostingRefusedKeepsTheScreenAndTheLines)
{
    kopOpgeslagen();
    regel(QStringLiteral("8000"), QStringLiteral("Omzet"), QStringLiteral("121"), QStringLiteral("C"));
    f->cmdBoekRegel()->click();
    wacht();
    // The account disappears after the line was booked, so booking succeeds and the missing
    // account comes to light at posting.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '8000'"));
    // The dump is taken after the delete, so the comparison covers the refused posting alone and
    // would show any row it left behind.
    const QString voor = dumpDatabase(s.database());
    adm.ui.expectMessage(QStringLiteral("De grootboekrekening 8000 is niet (meer) aanwezig."));
    f->cmdSave()->click();
    wacht();
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 2);
    // The button stays enabled, so the user can save again once the account is back.
    EXPECT_TRUE(f->cmdSave()->isEnabled());
}

TEST_F(InvoiceScreenLineTest, AVatAmountWithoutAVatAccountIsNotListed)
{
    // An account of '0' counts as no VAT account. Code 5 is the one that comes with account 8000
    // on a sales invoice, and the change is made before the screen is opened.
    s.database().execute(QStringLiteral("UPDATE BTWKodering SET GrootboekreknrVerkoop = '0' WHERE BTWKODE = 5"));
    s.database().execute(QStringLiteral("UPDATE BTWKodering SET GrootboekreknrVerkoop = '0' WHERE BTWKODE = 4"));
    kopOpgeslagen();
    regel(QStringLiteral("8000"), QStringLiteral("Omzet"), QStringLiteral("121"), QStringLiteral("C"));
    // The line passes the check on its fields, so the refusal that follows comes from booking it.
    // The dump is taken with the header already stored, which leaves the amount line as the one
    // row.
    ASSERT_TRUE(f->RegelBoekbaar());
    const QString voor = dumpDatabase(s.database());
    adm.ui.expectMessage(QStringLiteral("Bij deze BTW-code is geen BTW-rekening ingesteld."));
    f->cmdBoekRegel()->click();
    wacht();
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(ut(20)->text(), QStringLiteral("121,00")); // the line stays in the fields
}

TEST_F(InvoiceScreenLineTest, AnUnknownAccountIsOfferedOnlyForAFullNumber)
{
    kopOpgeslagen();
    typ(f->usercombo(20), QStringLiteral("1234"));
    // Leaving the box starts the lookup, so the message has to be expected before the focus moves.
    // After No the focus is back in the box and the number can be corrected.
    adm.ui.expectMessage(QStringLiteral("Het rekeningnummer '1234' is niet bekend."), ui::vbNo);
    naar(f->usercombo(22));
    EXPECT_TRUE(f->usercombo(20)->hasFocus());
    typ(f->usercombo(20), QStringLiteral("12.3"));
    // "12.3" is not a whole account number, so the message just reports it and does not offer to
    // create an account.
    adm.ui.expectMessage(QStringLiteral("Er is een onbekend rekeningnummer ingegeven."));
    naar(f->usercombo(22));
    EXPECT_TRUE(f->usercombo(20)->hasFocus());
    // "10" takes the first account in the list that begins so: 1000 before 1010
    typ(f->usercombo(20), QStringLiteral("10"));
    naar(f->usercombo(22));
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("1000 - Kas"));
}

TEST_F(InvoiceScreenLineTest, TheAccountBoxOpensTheChartAndTheDetailsWithTheirCommands)
{
    QString grootboek, details;
    // The openers stand in for the two screens and record the command each one is given. This one
    // also creates account 1234, as a user would there, so that the box can find it afterwards.
    s.openers.insert(QStringLiteral("frmGrootboek"), [&](Session& ss, QWidget*) {
        grootboek = ss.overdracht.FormOpdracht;
        Administratie(ss).rekening(QStringLiteral("1234"), QStringLiteral("Nieuwe rekening"));
    });
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& ss, QWidget*) { details = ss.overdracht.FormOpdracht; });
    kopOpgeslagen();
    typ(f->usercombo(20), QStringLiteral("1234"));
    adm.ui.expectMessage(QStringLiteral("Wilt u een nieuwe grootboekrekening aanmaken ?"), ui::vbYes);
    naar(f->usercombo(22));
    EXPECT_EQ(grootboek, QStringLiteral("action:addgrb:1234"));
    // The command is cleared once the screen has been opened; left in place, it could be picked up
    // by the next screen that reads it.
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    EXPECT_EQ(f->usercombo(20)->currentText(), QStringLiteral("1234 - Nieuwe rekening"));
    // The Tag keeps the bare number beside the text with the name, and it is the bare number that
    // the F5 command below carries.
    EXPECT_EQ(f->usercombo(20)->property("Tag").toString(), QStringLiteral("1234"));
    naar(f->usercombo(20));
    QTest::keyClick(f->usercombo(20)->lineEdit(), Qt::Key_F5);
    EXPECT_EQ(details, QStringLiteral("action:getmut:1234"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
}

} // namespace
} // namespace tv::test
