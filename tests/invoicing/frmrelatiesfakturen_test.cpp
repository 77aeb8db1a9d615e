// The invoice entry screen driven through its real widgets: the start state and its lists,
// the journal and the relation stages, the typed fields and their refusals, storing the
// header as the invoice amount line, the dialogs it opens and closing it.
#include "FaktuurSchermFixture.h"
#include "common/Overdracht.h"

#include "common/Bedrag.h"
#include "entry/JournaalRegel.h"
#include "invoicing/FaktuurDocument.h"
#include "invoicing/RelatiesFakturen.h"
#include "support/DatabaseDump.h"
#include "support/GetypteBedragen.h"

#include <QtGui/QAction>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using db::Value;

// The invoice entry screen is opened through the fixture, worked by typing, moving the focus and
// clicking, and then read back from its widgets, the Journaal table and the recorded messages and
// dialogs. Order matters throughout: a journal has to be chosen before the other header fields
// take input, and the dates, the relation and the amount are checked when the focus leaves them,
// so a typed value is judged at the step after it. An expected message is queued before the step
// that raises it. Leaving the description forwards stores the header as one journal line and locks
// it, while Shift+Tab out of it stores nothing. Tests that open the screen more than once close it
// in between, because the session and database are shared within a test.
class InvoiceScreenHeaderTest : public FaktuurSchermTest {};

// Compares the Base colour, which a line edit paints behind its text, with the application's
// Button colour. Making a field read-only does not change its palette, so the tests check the grey
// and the read-only state separately.
bool grijs(QWidget* w)
{
    return w->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Button);
}

// The lists are filled while the screen opens, before any choice is made, so their contents can be
// checked although all but the journal list are still disabled.
TEST_F(InvoiceScreenHeaderTest, OpensWithOnlyTheJournalListTakingInput)
{
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Invoeren van factuurgegevens"));
    EXPECT_TRUE(f->usercombo(0)->isEnabled());
    // The same eight header fields are tested again after storing, then for being read-only
    // instead of disabled.
    for (int i : {0, 1, 2, 3, 9, 10, 11, 12})
        EXPECT_FALSE(ut(i)->isEnabled()) << i;
    for (int i : {2, 20, 21, 22, 23})
        EXPECT_FALSE(f->usercombo(i)->isEnabled()) << i;
    EXPECT_EQ(f->lblSoortFaktuur()->text(), QStringLiteral("Nog geen actie gekozen"));
    // The clock's day, 5 January 2012, lies in the open year and is offered as booking date. A
    // date field shows this long form while it lacks the focus and eight digits while it has it.
    EXPECT_EQ(ut(1)->text(), QStringLiteral("5 jan 2012"));
    // The button is enabled while RegelBoekbaar still says no, so the button's state must not be
    // read as a sign that a line can be booked.
    EXPECT_FALSE(f->RegelBoekbaar());
    EXPECT_TRUE(f->cmdBoekRegel()->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(f->cmdSave()), static_cast<QWidget*>(f->cmdDelete()),
                       static_cast<QWidget*>(f->cmdAllRelaties()), static_cast<QWidget*>(f->cmdFaktnr()),
                       static_cast<QWidget*>(f->cmdSaldoSpec())})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->toolbarKnop(QStringLiteral("adres"))->isEnabled());
    EXPECT_FALSE(f->toolbarKnop(QStringLiteral("note"))->isEnabled());
    EXPECT_TRUE(f->toolbarKnop(QStringLiteral("new"))->isEnabled());

    QComboBox* dagboeken = f->usercombo(0);
    ASSERT_EQ(dagboeken->count(), 3);
    EXPECT_EQ(dagboeken->itemText(0), QStringLiteral("Verkoopboek"));
    EXPECT_EQ(dagboeken->itemText(1), QStringLiteral("Inkoopboek"));
    EXPECT_EQ(dagboeken->itemText(2), QStringLiteral("VERKOOP facturen"));
    // The journal code travels as item data and differs from the position: the entry at position 2
    // is journal 9. Code that needs the journal has to read the data, not the index.
    EXPECT_EQ(dagboeken->itemData(2).toInt(), 9);
    // An index of -1 is how QComboBox reports that nothing is chosen; the screen does not
    // preselect a journal even though the list is filled.
    EXPECT_EQ(dagboeken->currentIndex(), -1);
    QComboBox* btw = f->usercombo(23);
    ASSERT_EQ(btw->count(), 4);
    EXPECT_EQ(btw->itemText(3), QStringLiteral("21,00% - hoog - inclusief BTW"));
    // Here too position and code part ways: position 2 carries code 4.
    EXPECT_EQ(btw->itemData(2).toInt(), 4);
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Bank/giro"));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("13>"));
    EXPECT_TRUE(f->pictKenmerk(0)->isVisible());
    EXPECT_FALSE(f->pictKenmerk(1)->isVisible());
    EXPECT_FALSE(f->pictCode()->isVisible());
    EXPECT_EQ(f->usercombo(20)->itemText(0), QStringLiteral("0400 - Inventaris"));
    EXPECT_TRUE(f->btwOption(0)->isVisible());
    EXPECT_FALSE(f->btwOption(0)->isEnabled());
    // Escape never closes the screen
    QTest::keyClick(f->usercombo(0), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(InvoiceScreenHeaderTest, ACompleteSalesHeaderIsStoredAsTheAmountLine)
{
    open();
    // Choosing the sales journal proposes document number 000120 and period 1, ticks the second
    // VAT option and unlocks the relation field. A purchase journal ticks the first option
    // instead.
    kies(0, QStringLiteral("Verkoopboek"));
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000120"));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lblSoortFaktuur()->text(), QStringLiteral("--> Inboeken van debiteurfacturen."));
    EXPECT_TRUE(f->btwOption(1)->isChecked());
    EXPECT_FALSE(f->btwOption(0)->isChecked());
    EXPECT_TRUE(f->cmdAllRelaties()->isEnabled());
    EXPECT_TRUE(ut(3)->isEnabled());

    typ(ut(3), QStringLiteral("1001"));
    // The relation is looked up when its field is left, so the address, the debtor label and
    // fields 4 and 6 can only be checked after this step.
    naar(ut(9));
    EXPECT_TRUE(f->txtAdres()->toPlainText().contains(QStringLiteral("Jansen BV")));
    EXPECT_TRUE(f->txtAdres()->toPlainText().startsWith(u' '));
    EXPECT_EQ(f->lblDebCred()->text(), QStringLiteral("Debiteur"));
    EXPECT_FALSE(f->lblDebiteur()->isVisible());
    EXPECT_EQ(ut(4)->text(), QStringLiteral("015-1234567"));
    EXPECT_EQ(ut(6)->text(), QStringLiteral("250,00"));
    EXPECT_TRUE(f->usercombo(2)->isEnabled());
    EXPECT_TRUE(f->toolbarKnop(QStringLiteral("adres"))->isEnabled());
    EXPECT_FALSE(f->cmdFaktnr()->isEnabled()); // no open item yet

    QTest::keyClicks(ut(9), QStringLiteral("A-17"));
    naar(ut(10));
    EXPECT_EQ(ut(10)->text(), QStringLiteral("05012012")); // the booking date proposed
    // The proposed date arrives selected, so the first digit typed replaces it instead of being
    // added to the eight digits already there.
    EXPECT_EQ(ut(10)->selectedText(), QStringLiteral("05012012"));
    naar(ut(11));
    EXPECT_EQ(ut(10)->text(), QStringLiteral("5 jan 2012"));
    QTest::keyClicks(ut(11), QStringLiteral("121"));
    naar(ut(12));
    EXPECT_EQ(ut(11)->text(), QStringLiteral("121,00"));
    // The description is proposed from the relation and the invoice number: 1001 and A-17 give
    // 1001/A-17.
    EXPECT_EQ(ut(12)->text(), QStringLiteral("1001/A-17"));
    // Every header field is filled at this point and still nothing is stored; leaving the
    // description is what writes the line.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);

    verlaatOmschrijving();
    const auto rijen = entry::LeesBoekstukRegels(s, QStringLiteral("000120"));
    // An ASSERT, because rijen[0] on an empty vector would be undefined behaviour and take the
    // whole test program down.
    ASSERT_EQ(rijen.size(), 1u);
    const entry::JournaalRegel& r = rijen[0];
    EXPECT_EQ(r.BoekStukRecordTeller, QStringLiteral("000120001"));
    EXPECT_EQ(r.GrootboekReknr, QStringLiteral("1300"));
    EXPECT_EQ(r.DCKode, QStringLiteral("D"));
    EXPECT_EQ(r.Bedrag, Currency::fromCents(12100));
    // The amount line carries no VAT of its own: the amount without VAT equals the full 12100
    // cents, the VAT is zero and the code is -1, for which the list shows n.v.t.
    EXPECT_EQ(r.BTWEXBedrag, Currency::fromCents(12100));
    EXPECT_EQ(r.BtwBedrag, Currency());
    EXPECT_EQ(r.BTWKODE, -1);
    // The stored line gets a generated text, not the 1001/A-17 of the description field. The list
    // below writes the same text with blanks around the dash, so the two strings are not
    // interchangeable.
    EXPECT_EQ(r.Omschrijving, QStringLiteral("Mutatieboeking-boekstuk 000120"));
    EXPECT_EQ(r.relnr, QStringLiteral("1001"));
    EXPECT_EQ(r.FAKTNR, QStringLiteral("A-17"));
    EXPECT_EQ(r.BoekingsDatum, QStringLiteral("20120105"));
    EXPECT_EQ(r.DagboekKode, 7);
    EXPECT_EQ(r.Periode, 1);
    EXPECT_FALSE(r.MutatieGeboekt);
    // A line that has not been processed has a date of eight zeros, not an empty one, next to its
    // flag being false.
    EXPECT_EQ(r.DatumMutatieGeboekt, QStringLiteral("00000000"));

    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 0), QStringLiteral("1300 - Debiteuren"));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 1), QStringLiteral("Mutatieboeking - boekstuk 000120"));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 2), QStringLiteral("121,00"));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 3), QStringLiteral("D"));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 4), QStringLiteral("n.v.t."));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 5), QString());
    // Field 13 totals the debit side, 14 the credit side and 15 is credit less debit: 0,00 -
    // 121,00 = -121,00. With only the header line stored the entry does not balance yet, and
    // saving is still disabled.
    EXPECT_EQ(ut(13)->text(), QStringLiteral("121,00"));
    EXPECT_EQ(ut(14)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(ut(15)->text(), QStringLiteral("-121,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(f->KopVergrendeld());
    // Locked fields are read-only and not disabled, so they can still take the focus; the last
    // steps of this test go back into the description that way.
    for (int i : {0, 1, 2, 3, 9, 10, 11, 12}) {
        EXPECT_TRUE(ut(i)->isReadOnly()) << i;
        EXPECT_TRUE(grijs(ut(i))) << i;
    }
    EXPECT_FALSE(f->btwOption(0)->isChecked());
    EXPECT_FALSE(f->btwOption(1)->isChecked());
    EXPECT_TRUE(f->usercombo(20)->isEnabled());
    EXPECT_TRUE(ut(20)->isEnabled());
    // After storing, the focus moves on to the account list, where the next line of the entry
    // begins.
    EXPECT_TRUE(f->usercombo(20)->hasFocus());

    // leaving the locked description again stores nothing more
    naar(ut(12));
    verlaatOmschrijving();
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);
}

// The invoice amount as a treasurer types it: the header is stored with the amount typed (a
// credit note below zero), and a text that is no amount is refused and kept, storing nothing.
TEST_F(InvoiceScreenHeaderTest, TheInvoiceAmountIsTheAmountTyped)
{
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        open();
        kies(0, QStringLiteral("Verkoopboek"));
        typ(ut(3), QStringLiteral("1001"));
        typ(ut(9), QStringLiteral("A-17"));
        naar(ut(10));
        typ(ut(11), QLatin1String(g.getypt));
        EXPECT_EQ(ut(11)->text(), QLatin1String(g.getypt)) << "what is typed stays readable";
        // An entry without an amount marks a text the screen must refuse. The message has to be
        // queued before the Tab, since leaving the field runs the check.
        if (!g.bedrag)
            adm.ui.expectMessage(GeenBedragMelding(g.getypt));
        QTest::keyClick(ut(11), Qt::Key_Tab);
        wacht();
        EXPECT_TRUE(adm.ui.allShown());
        if (!g.bedrag) {
            EXPECT_EQ(ut(11)->text(), QLatin1String(g.getypt));
            EXPECT_TRUE(ut(11)->hasFocus());
            EXPECT_FALSE(f->KopVergrendeld());
            EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
        } else {
            // An accepted amount is rewritten in the fixed form, as 121 becomes 121,00, whereas a
            // refused text is left exactly as typed so it can be corrected.
            EXPECT_EQ(ut(11)->text(), common::FormatBedrag(s, *g.bedrag));
            verlaatOmschrijving();
            const auto rijen = entry::LeesBoekstukRegels(s, ut(0)->text());
            ASSERT_EQ(rijen.size(), 1u);
            // The sign is not kept in the amount but in the side. In a sales journal -50 is stored
            // as 50,00 with C, and zero or more is stored with D.
            EXPECT_EQ(rijen[0].Bedrag, g.bedrag->abs());
            EXPECT_EQ(rijen[0].DCKode, *g.bedrag < Currency() ? QStringLiteral("C") : QStringLiteral("D"));
        }
        sluit();
        // A header line left over from this round would spoil the count of zero that a refused
        // text in a later round expects.
        s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    }
}

// A capital letter is typed with Shift held; the Tab that follows leaves the description like
// any other and stores the header.
TEST_F(InvoiceScreenHeaderTest, ACapitalLetterInTheDescriptionThenTabStoresTheHeader)
{
    open();
    verkoopKop();
    // The proposed description is selected and deleted first, so that the text starts with the
    // capital typed next.
    ut(12)->selectAll();
    QTest::keyClick(ut(12), Qt::Key_Delete);
    // The press and the release of Shift reach the field as key events of their own. If the screen
    // still took Shift as held after the release, the Tab below would count as going back and the
    // header would not be stored.
    QTest::keyPress(ut(12), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(ut(12), 'S', Qt::ShiftModifier);
    QTest::keyRelease(ut(12), Qt::Key_Shift, Qt::NoModifier);
    QTest::keyClicks(ut(12), QStringLiteral("childerwerk"));
    EXPECT_EQ(ut(12)->text(), QStringLiteral("Schilderwerk"));
    QTest::keyClick(ut(12), Qt::Key_Tab);
    wacht();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
    EXPECT_TRUE(grijs(ut(12)));
    EXPECT_TRUE(f->usercombo(20)->isEnabled());
    EXPECT_TRUE(f->usercombo(20)->hasFocus());
}

TEST_F(InvoiceScreenHeaderTest, DatesTypedWithDashesAreAcceptedInBothDateFields)
{
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(1), QStringLiteral("14-06-2012"));
    // The dashes are dropped while the field still has the focus: 14-06-2012 reads 14062012 at
    // once, and becomes 14 jun 2012 only when the field is left.
    EXPECT_EQ(ut(1)->text(), QStringLiteral("14062012"));
    typ(ut(3), QStringLiteral("1001"));
    typ(ut(9), QStringLiteral("A-17"));
    typ(ut(10), QStringLiteral("15-06-2012"));
    EXPECT_EQ(ut(10)->text(), QStringLiteral("15062012"));
    naar(ut(11));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("14 jun 2012"));
    EXPECT_EQ(ut(10)->text(), QStringLiteral("15 jun 2012"));
    // Leaving the booking date puts its month, 6 for June, in place of the period that came with
    // the journal.
    EXPECT_EQ(ut(2)->text(), QStringLiteral("6")) << "the booking date proposes its period";
    // A typed period stays when the booking date changes again.
    typ(ut(2), QStringLiteral("13"));
    typ(ut(1), QStringLiteral("01-08-2012"));
    naar(ut(3));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("1 aug 2012"));
    // August would propose 8, but a period that was typed wins over the proposal. Thirteen is also
    // a reminder that periods may run past the twelve months.
    EXPECT_EQ(ut(2)->text(), QStringLiteral("13"));
}

// The period is not checked in its own field: 20 passes every later field and is refused only when
// the description is left. Of the two values tried, 20 is refused and 15 is stored, so the limit
// itself is still allowed.
TEST_F(InvoiceScreenHeaderTest, APeriodAboveFifteenKeepsTheHeaderFromBeingStored)
{
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(2), QStringLiteral("20"));
    typ(ut(3), QStringLiteral("1001"));
    typ(ut(9), QStringLiteral("A-17"));
    naar(ut(10));
    naar(ut(11));
    QTest::keyClicks(ut(11), QStringLiteral("121"));
    naar(ut(12));
    adm.ui.expectMessage(QStringLiteral("Er is geen correcte boekingsperiode ingegeven."));
    verlaatOmschrijving();
    EXPECT_TRUE(adm.ui.allShown());
    // The focus stays in the description instead of jumping to the faulty period, so the way back
    // has to be made by hand below.
    EXPECT_TRUE(ut(12)->hasFocus());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
    // back with Shift+Tab, which checks nothing, to correct the period
    QTest::keyClick(ut(12), Qt::Key_Backtab, Qt::ShiftModifier);
    wacht();
    typ(ut(2), QStringLiteral("15"));
    naar(ut(12));
    verlaatOmschrijving();
    // Counting on Periode = 15 shows that the corrected value was stored, and that the refused
    // attempt left no line of its own with it.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE Periode = 15")), 1);
}

TEST_F(InvoiceScreenHeaderTest, APurchaseCreditNoteListsItsSideAndAShiftTabStoresNothing)
{
    open();
    kies(0, QStringLiteral("Inkoopboek"));
    EXPECT_TRUE(f->btwOption(0)->isChecked());
    EXPECT_EQ(f->lblSoortFaktuur()->text(), QStringLiteral("--> Inboeken van crediteurfacturen."));
    typ(ut(3), QStringLiteral("1001")); // a debtor in a purchase journal is only a warning
    naar(ut(9));
    EXPECT_TRUE(f->lblDebiteur()->isVisible());
    EXPECT_TRUE(f->pictDebiteur(0)->isVisible());
    typ(ut(3), QStringLiteral("42"));
    naar(ut(9));
    // A short number is filled with zeros to four places, so 42 becomes 0042, which is found as a
    // creditor and takes the debtor warning away.
    EXPECT_EQ(ut(3)->text(), QStringLiteral("0042"));
    EXPECT_EQ(f->lblDebCred()->text(), QStringLiteral("Crediteur"));
    EXPECT_FALSE(f->lblDebiteur()->isVisible());
    QTest::keyClicks(ut(9), QStringLiteral("F-1"));
    naar(ut(10));
    naar(ut(11));
    // The minus makes this a credit note. In a purchase journal -50 is stored as 50,00 on the
    // debit side, where the same sign in a sales journal gives credit.
    QTest::keyClicks(ut(11), QStringLiteral("-50"));
    naar(ut(12));
    // Shift+Tab back out of the description books nothing
    QTest::keyClick(ut(12), Qt::Key_Backtab, Qt::ShiftModifier);
    wacht();
    EXPECT_TRUE(f->usercombo(2)->hasFocus()); // the payment type stands before it
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
    naar(ut(12));
    verlaatOmschrijving();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 1);
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 2), QStringLiteral("50,00"));
    EXPECT_EQ(cel(f->lvwJournaal(), 0, 3), QStringLiteral("D"));
    EXPECT_EQ(ut(13)->text(), QStringLiteral("50,00"));
    // Account, side and amount are asked of one row, so a line on the right account but the wrong
    // side cannot pass.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE GrootboekReknr = '1600' AND DCKode = 'D' AND Bedrag = ?"),
                  {Value(Currency::fromCents(5000))}),
              1);
}

// One open screen goes through the header from top to bottom, and later stages lean on earlier
// ones: a valid booking date and a known relation must be in place before the invoice number can
// be tested.
TEST_F(InvoiceScreenHeaderTest, TypedFieldsRefuseWhatCannotBeBooked)
{
    // The open item's number has blanks around it and is typed later as a-17, so its refusal shows
    // that the comparison looks past both the blanks and the case.
    Administratie(s).openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral(" A-17 "),
                                                              .datum = QStringLiteral("20111201"),
                                                              .bedrag = Currency::fromCents(1000)});
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    // the document number: digits only, zero-filled; anything else puts the number back
    typ(ut(0), QStringLiteral("7"));
    naar(ut(1));
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000007"));
    typ(ut(0), QString());
    naar(ut(1));
    // An emptied number falls back on the last one accepted, 000007, and not on the 000120 the
    // journal proposed.
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000007"));
    // the booking date: a date that does not exist and a year alone are refused
    for (const char* fout : {"31022012", "2012"}) {
        typ(ut(1), QString::fromLatin1(fout));
        adm.ui.expectMessage(QStringLiteral("Er is geen correcte boekdatum ingegeven."));
        naar(ut(2));
        EXPECT_TRUE(ut(1)->hasFocus()) << fout;
        // The refused date is replaced by the date the screen offers, and it appears as digits
        // because the focus is kept in the field.
        EXPECT_EQ(ut(1)->text(), QStringLiteral("05012012"));
    }
    // Six digits are accepted too: 150311 is read as 15 March 2011, with the century filled in.
    typ(ut(1), QStringLiteral("150311"));
    naar(ut(2));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("15 mrt 2011"));
    EXPECT_TRUE(f->pictDateError(0)->isVisible()); // another year than the clock's: a warning only
    naar(ut(1));
    // Coming back shows all eight digits, 15032011, not the six that were typed. Leaving again
    // without a change must give the same date, so the two forms have to convert into each other
    // without loss.
    EXPECT_EQ(ut(1)->text(), QStringLiteral("15032011"));
    naar(ut(2));
    EXPECT_EQ(ut(1)->text(), QStringLiteral("15 mrt 2011"));

    // the relation: unknown, by postcode, several by name through the search dialog
    typ(ut(3), QStringLiteral("9999"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p."));
    naar(ut(9));
    EXPECT_TRUE(ut(3)->hasFocus());
    EXPECT_TRUE(f->txtAdres()->toPlainText().isEmpty());
    // A text shaped like a postcode with digits behind it is looked up by postcode and replaced by
    // the number of the relation found, 1001.
    typ(ut(3), QStringLiteral("1234AB12"));
    naar(ut(9));
    EXPECT_EQ(ut(3)->text(), QStringLiteral("1001"));
    // The dialog's answer is set beforehand, because the search opens while the focus is leaving
    // the relation field and its result is used there and then.
    zoekAntwoord = QStringLiteral("1002");
    typ(ut(3), QStringLiteral("jans"));
    EXPECT_TRUE(f->txtAdres()->toPlainText().isEmpty()); // typing clears the relation shown
    naar(ut(9));
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmOrderRelgegevens"));
    EXPECT_EQ(geopend[0].dialoogContext, QStringLiteral("jans"));
    EXPECT_EQ(geopend[0].formOpdracht, QStringLiteral("Bedrijfsnaam"));
    EXPECT_EQ(ut(3)->text(), QStringLiteral("1002"));
    // The slots that carried the search to the dialog are emptied afterwards. They are shared by
    // the whole session, so a value left behind could reach the next screen that reads them.
    EXPECT_TRUE(s.overdracht.DialoogVelden[99].isEmpty());
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    EXPECT_TRUE(ut(3)->hasFocus());

    // the invoice number the relation already has is refused, for another relation accepted
    typ(ut(3), QStringLiteral("1001"));
    naar(ut(9));
    typ(ut(9), QStringLiteral("a-17"));
    adm.ui.expectMessage(QStringLiteral("Deze factuur is reeds ingeboekt."));
    naar(ut(10));
    EXPECT_TRUE(ut(9)->hasFocus());
    // The open item added at the start enables this button; in the sales test above relation 1001
    // has none and the button stays disabled.
    EXPECT_TRUE(f->cmdFaktnr()->isEnabled());

    // an incomplete header is named when the description is left
    typ(ut(9), QStringLiteral("A-18"));
    naar(ut(10));
    typ(ut(10), QString());
    naar(ut(11));
    // An emptied invoice date is only marked when its field is left; the message that stops the
    // storing comes at the description.
    EXPECT_TRUE(ut(10)->text().isEmpty());
    EXPECT_TRUE(f->pictDateError(1)->isVisible());
    naar(ut(12));
    adm.ui.expectMessage(QStringLiteral("De factuurdatum is nog niet ingegeven."));
    verlaatOmschrijving();
    EXPECT_TRUE(ut(12)->hasFocus());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
}

// Tab from the amount goes to the description, so what is typed next lands there; Shift+Tab
// from the description goes back to the payment type without storing anything.
TEST_F(InvoiceScreenHeaderTest, TabFromTheAmountGoesToTheDescription)
{
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(3), QStringLiteral("1001"));
    typ(ut(9), QStringLiteral("A-17"));
    naar(ut(10));
    typ(ut(11), QStringLiteral("121"));
    // A real Tab key, because the order in which the keyboard walks the fields is what is tested
    // here.
    QTest::keyClick(ut(11), Qt::Key_Tab);
    wacht();
    ASSERT_TRUE(ut(12)->hasFocus());
    ut(12)->selectAll();
    QTest::keyClicks(ut(12), QStringLiteral("Huur zaal"));
    EXPECT_EQ(ut(12)->text(), QStringLiteral("Huur zaal"));
    // A list box picks entries by the letters typed into it, so if Tab had stopped at the payment
    // type, the letters of the description would have gone there and might have changed it.
    EXPECT_EQ(f->usercombo(2)->currentText(), QStringLiteral("Bank/giro"));
    // The description, the open item's payment reference, keeps what is typed (up to its 32 places).
    ut(12)->selectAll();
    QTest::keyClicks(ut(12), QStringLiteral("Huur zaal januari 2026"));
    EXPECT_EQ(ut(12)->text(), QStringLiteral("Huur zaal januari 2026"));
    QTest::keyClick(ut(12), Qt::Key_Backtab, Qt::ShiftModifier);
    wacht();
    EXPECT_TRUE(f->usercombo(2)->hasFocus());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
}

TEST_F(InvoiceScreenHeaderTest, TheAcceptgiroReferenceIsCheckedOnItsLastGroup)
{
    open();
    verkoopKop();
    typ(ut(12), QStringLiteral("0123456789012345"));
    // back to the payment type with Shift+Tab: the description is not checked on the way
    QTest::keyClick(ut(12), Qt::Key_Backtab, Qt::ShiftModifier);
    wacht();
    kies(2, QStringLiteral("Acceptgiro"));
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
    EXPECT_TRUE(f->pictKenmerk(1)->isVisible());
    EXPECT_TRUE(f->pictCode()->isVisible());
    EXPECT_EQ(f->lblKenmerk()->text(), QStringLiteral("Bet. kenmerk:"));
    // The sixteen digits of the description are divided over groups of four: 0123, 4567, 8901 and
    // 2345. The first and the last group are checked here.
    EXPECT_EQ(ut(30)->text(), QStringLiteral("0123"));
    EXPECT_EQ(ut(33)->text(), QStringLiteral("2345"));
    // a wrong check digit is marked and the focus goes to the first group
    typ(ut(30), QStringLiteral("1123"));
    wacht();
    EXPECT_TRUE(ut(31)->hasFocus()); // the fourth digit completes the group
    QTest::keyClick(ut(31), Qt::Key_Backspace);
    EXPECT_TRUE(ut(30)->hasFocus()); // Backspace at the start goes back
    // Moving between the groups raises no message although the reference is already wrong; the
    // check waits until the last group is left.
    naar(ut(33));
    adm.ui.expectMessage(QStringLiteral("Het ingegeven betalingskenmerk is onjuist."));
    naar(f->usercombo(1));
    EXPECT_TRUE(f->pictError()->isVisible());
    EXPECT_TRUE(ut(30)->hasFocus());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
    // correcting the first digit hides the mark while typing
    ut(30)->setText(QStringLiteral("0123"));
    // The mark disappears on the change of text itself, before the check has run again, so a
    // hidden mark does not yet mean a correct reference.
    EXPECT_FALSE(f->pictError()->isVisible());
    naar(ut(33));
    naar(f->usercombo(1));
    // With this payment type, leaving the last group with a correct reference stores the header,
    // as leaving the description does for the other type.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
}

TEST_F(InvoiceScreenHeaderTest, ANumberHoldingAnotherWritersLineIsRefusedAndNothingChanges)
{
    entry::JournaalRegel vreemd;
    vreemd.RecordTeller = 1;
    vreemd.GrootboekReknr = QStringLiteral("1000");
    vreemd.BoekstukNr = QStringLiteral("000120");
    vreemd.DagboekKode = 1;
    vreemd.DCKode = QStringLiteral("D");
    vreemd.BoekStukRecordTeller = QStringLiteral("000120001");
    entry::VoegJournaalRegelToe(s, vreemd);
    // The whole database is compared before and after, so a change in another table than Journaal
    // would be noticed as well.
    const QString voor = dumpDatabase(s.database());
    open();
    verkoopKop();
    adm.ui.expectMessage(QStringLiteral("Boekstuknummer 000120 is in gebruik door een andere journaalpost"));
    verlaatOmschrijving();
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    // After the refusal the header must stay open for input, so that another document number can
    // be typed; the account list stays closed because there is no header line to add to.
    EXPECT_FALSE(f->KopVergrendeld());
    EXPECT_FALSE(ut(0)->isReadOnly());
    EXPECT_FALSE(f->usercombo(20)->isEnabled());
    // the close box takes only this screen's lines: here none, the other writer's stays
    f->close();
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(InvoiceScreenHeaderTest, ARefusedDateKeepsTheFocusAndSluitenClickedLeavesWithoutTheCheck)
{
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(1), QStringLiteral("31022012"));
    adm.ui.expectMessage(QStringLiteral("Er is geen correcte boekdatum ingegeven."));
    naar(ut(2));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(ut(1)->hasFocus());
    // The same date, and the close button clicked: no check, no message, the screen closes.
    typ(ut(1), QStringLiteral("31022012"));
    // The number of messages is taken just before the click, so that a second refusal of the same
    // date would show as one more.
    const std::size_t gezien = adm.ui.shown().size();
    // A mouse click, not a call of click(): the press can take the focus from the date field
    // before the button acts, and that is the moment at which the date would otherwise be checked.
    QTest::mouseClick(f->cmdClose(), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(adm.ui.shown().size(), gezien);
}

// Today is 5 January 2012: in another year's administration the screen offers that year's first
// day, on opening and after a refused date, and the invoice date takes it over.
// The date the screen offers comes with its period: a December day is not booked in the
// journal's period 1. A period typed over it stays.
TEST_F(InvoiceScreenHeaderTest, TheDateOfferedProposesItsPeriod)
{
    // The clock is set before the screen opens, because the date is offered during opening.
    adm.klok.zet(QDateTime(QDate(2012, 12, 19), QTime(10, 0)));
    open();
    EXPECT_EQ(ut(1)->text(), QStringLiteral("19 dec 2012"));
    kies(0, QStringLiteral("Verkoopboek"));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("12"));
    typ(ut(1), QStringLiteral("14-06-2012"));
    naar(ut(2));
    EXPECT_EQ(ut(2)->text(), QStringLiteral("6"));
    typ(ut(2), QStringLiteral("13"));
    typ(ut(1), QStringLiteral("15-07-2012"));
    naar(ut(3));
    // The period follows the date as long as it has not been typed, giving 6 for June. Once 13 is
    // typed, July no longer turns it into 7.
    EXPECT_EQ(ut(2)->text(), QStringLiteral("13")) << "a typed period stays";
}

TEST_F(InvoiceScreenHeaderTest, TheDateOfferedLiesInTheOpenYear)
{
    // The fields hold the open year, the offered date as shown without the focus, and the same
    // date as digits while the field has the focus.
    struct Geval { const char* boekjaar; const char* getoond; const char* cijfers; };
    for (const Geval& g : {Geval{"2012", "5 jan 2012", "05012012"}, Geval{"2013", "1 jan 2013", "01012013"},
                           Geval{"2011", "1 jan 2011", "01012011"}}) {
        SCOPED_TRACE(g.boekjaar);
        // The open year belongs to the shared session and is read on opening, so it is set before
        // open and each round closes its screen before the next.
        s.HuidigBoekjaar = QLatin1String(g.boekjaar);
        open();
        EXPECT_EQ(ut(1)->text(), QLatin1String(g.getoond));
        kies(0, QStringLiteral("Verkoopboek"));
        typ(ut(1), QStringLiteral("31022012"));
        adm.ui.expectMessage(QStringLiteral("Er is geen correcte boekdatum ingegeven."));
        naar(ut(2));
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_EQ(ut(1)->text(), QLatin1String(g.cijfers));
        naar(ut(2));
        // The replacement date is itself acceptable: leaving the field a second time raises no
        // message and shows the long form.
        EXPECT_EQ(ut(1)->text(), QLatin1String(g.getoond));
        typ(ut(3), QStringLiteral("1001"));
        typ(ut(9), QStringLiteral("A-17"));
        naar(ut(10));
        EXPECT_EQ(ut(10)->text(), QLatin1String(g.cijfers));
        naar(ut(11));
        sluit();
    }
}

TEST_F(InvoiceScreenHeaderTest, ClosingAsksAndRemovesOnlyTheOwnLines)
{
    open();
    verkoopKop();
    verlaatOmschrijving();
    ASSERT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
    // The expected text is only a part of the question; the full wording is compared below with
    // the message that was really shown. Answering No must keep both the screen and the stored
    // line.
    adm.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!"), ui::vbNo);
    f->cmdClose()->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
    const ShownMessage& vraag = adm.ui.lastShown();
    EXPECT_EQ(vraag.text, QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!\r\n\r\n"
                                         "Weet u zeker dat u het invoeren facturen wilt beëindigen?\r\n"
                                         "(De onverwerkte journaalpost gaat bij het sluiten verloren.)"));
    // The second button, No, is the default, so pressing Enter by habit does not throw the entry
    // away.
    EXPECT_TRUE(vraag.flags & ui::vbDefaultButton2);
    adm.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
    f->cmdClose()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
}

// An invoice begun but not stored yet (its header has not been left) is not lost on "Sluiten"
// without a question either; a screen with only a journal chosen closes at once.
TEST_F(InvoiceScreenHeaderTest, ClosingWithAnInvoiceBegunAsksFirst)
{
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(3), QStringLiteral("1001"));
    typ(ut(9), QStringLiteral("A-17"));
    naar(ut(10));
    // Nothing is in Journaal yet, so the question below arises from the typed fields alone, and
    // has a text of its own, apart from the one for stored lines.
    ASSERT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
    adm.ui.expectMessage(BegonnenFactuurVraag, ui::vbNo);
    f->cmdClose()->click();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ut(9)->text(), QStringLiteral("A-17"));
    EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);
    adm.ui.expectMessage(BegonnenFactuurVraag, ui::vbYes);
    f->cmdClose()->click();
    EXPECT_FALSE(f->isVisible());

    open();
    kies(0, QStringLiteral("Verkoopboek"));
    f->cmdClose()->click();
    EXPECT_FALSE(f->isVisible()) << "nothing typed: no question";
}

TEST_F(InvoiceScreenHeaderTest, TheCloseBoxRemovesTheLinesWithoutAsking)
{
    open();
    verkoopKop();
    verlaatOmschrijving();
    ASSERT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 1);
    // Closing the window directly removes the stored line without the question that the Sluiten
    // button asks, so no message is queued here.
    f->close();
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal")), 0);
}

TEST_F(InvoiceScreenHeaderTest, WithoutInvoiceJournalsEverythingIsDisabledAndTheUserIsTold)
{
    // Journal 7 is the sales journal used in these tests. With 7, 8 and 9 gone the list has
    // nothing to offer, and since every other field waits for a journal, only closing remains
    // possible.
    s.database().execute(QStringLiteral("DELETE FROM Dagboek WHERE DagboekKode IN (7, 8, 9)"));
    adm.ui.expectMessage(QStringLiteral("Er is geen inkoop- en/of verkoopboek aangetroffen."));
    open();
    wacht();
    EXPECT_FALSE(f->usercombo(0)->isEnabled());
    EXPECT_FALSE(ut(0)->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(InvoiceScreenHeaderTest, TheSubAdministrationHandsOverItsRelation)
{
    // the relation sub-administration dialog opens the screen for debtor 1001
    QWidget opener;
    // The screen learns from a property of the widget that opened it that a relation is being
    // handed over; the relation number itself travels in the session's shared fields.
    opener.setProperty("SubadminInvoerActief", true);
    s.overdracht.DialoogContext = QStringLiteral("1001");
    s.overdracht.DialoogVelden[99] = QStringLiteral("0");
    open(&opener);
    wacht();
    // two sales journals: none is chosen, the relation is shown
    ASSERT_EQ(f->usercombo(0)->count(), 2);
    EXPECT_EQ(f->usercombo(0)->currentIndex(), -1);
    EXPECT_EQ(ut(3)->text(), QStringLiteral("1001"));
    EXPECT_TRUE(f->txtAdres()->toPlainText().contains(QStringLiteral("Jansen BV")));
    sluit();

    // with one sales journal it is chosen and the focus waits in the invoice number
    s.database().execute(QStringLiteral("DELETE FROM Dagboek WHERE DagboekKode = 9"));
    open(&opener);
    wacht();
    ASSERT_EQ(f->usercombo(0)->count(), 1);
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("Verkoopboek"));
    EXPECT_EQ(ut(0)->text(), QStringLiteral("000120"));
    // the screen moves the focus there a moment after it has opened
    EXPECT_TRUE(QTest::qWaitFor([&] { return ut(9)->hasFocus(); }));
    sluit();
}

TEST_F(InvoiceScreenHeaderTest, TheDialogsLearnTheRelationAndTheCallerGlobalsAreCleared)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET Memoveld = ? WHERE relnr = '1001'"),
                         {Value(QStringLiteral("bellen"))});
    // The item is billed at 1000 cents and paid with 1000, so nothing is left open on it, yet it
    // has to count for the buttons tested below.
    Administratie(s).openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("A-1"),
                                                              .datum = QStringLiteral("20111201"),
                                                              .bedrag = Currency::fromCents(1000),
                                                              .betaald = Currency::fromCents(1000)});
    open();
    kies(0, QStringLiteral("Verkoopboek"));
    typ(ut(3), QStringLiteral("1001"));
    naar(ut(9));
    EXPECT_TRUE(f->pictMemo()->isVisible());
    EXPECT_TRUE(f->cmdSaldoSpec()->isEnabled()); // a paid item counts too
    f->toolbarKnop(QStringLiteral("adres"))->trigger();
    f->toolbarKnop(QStringLiteral("note"))->trigger();
    f->cmdFaktnr()->click();
    f->cmdSaldoSpec()->click();
    f->subInvoerenFacturen(0)->trigger();
    f->toolbarKnop(QStringLiteral("new"))->trigger();
    // The records follow the order of the six actions above, so the index in each check below
    // depends on that order. The ASSERT keeps the checks from reading past the end.
    ASSERT_EQ(geopend.size(), 6u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmOrderAdres"));
    // Each record holds the shared fields as they were when its dialog opened, which is why they
    // can still be compared although the fields have been cleared since.
    EXPECT_EQ(geopend[0].aanroepNotitieAdres, AanroepFakturen);
    EXPECT_EQ(geopend[0].aanroependForm, AanroepFakturen);
    EXPECT_EQ(geopend[0].relatieNr, QStringLiteral("1001"));
    EXPECT_EQ(geopend[1].naam, QStringLiteral("frmOrderNotitie"));
    EXPECT_EQ(geopend[1].aanroepNotitieAdres, AanroepFakturen);
    EXPECT_EQ(geopend[2].naam, QStringLiteral("frmRelatiesFaktnrs"));
    EXPECT_EQ(geopend[2].aanroependForm, AanroepFakturen);
    EXPECT_EQ(geopend[3].naam, QStringLiteral("frmOpenstaandePosten"));
    EXPECT_EQ(geopend[3].dialoogContext, AanroepFakturen);
    EXPECT_EQ(geopend[4].naam, QStringLiteral("frmGrootboek"));
    EXPECT_EQ(geopend[5].naam, QStringLiteral("frmRelaties"));
    // Every dialog reads these shared fields to learn who called it; a value left standing would
    // make a later dialog act as if this screen had opened it.
    EXPECT_TRUE(s.overdracht.AanroepNotitieAdres.isEmpty());
    EXPECT_TRUE(s.overdracht.AanroependForm.isEmpty());
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
    EXPECT_EQ(f->GetRelatieNr(), QStringLiteral("1001"));
    EXPECT_TRUE(ut(3)->hasFocus()); // after the open items
}

} // namespace
} // namespace tv::test
