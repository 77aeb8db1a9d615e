// The relations sub-administration dialog opened from the real journal-entry screen: finding
// the relation, the proposal, booking on an invoice, the hand-back of the rest, and invoice
// entry opened from it (a recording double in the opener table).
#include "entry/SchermFixture.h"
#include "common/Overdracht.h"

#include "common/RapportLijst.h"
#include "relations/frmJournaliseringSubAdmin.h"
#include "support/Gevonden.h"
#include "support/GetypteBedragen.h"
#include "support/Typen.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace tv;
using namespace tv::test;
using relations::frmJournaliseringSubAdmin;
using db::Value;

namespace {

// Runs the dialog inside the click that opens it: cmdSubAdmin on the entry screen reaches the
// opener installed in SetUp, which builds the dialog, shows it and passes it to inDialoog. A test
// therefore fills the entry line with regel(), sets inDialoog and only then clicks; what stands
// after the click checks what the entry screen made of the result. The two windows share
// s.overdracht and the rows of JournaalSubAdministratie, which rijen() reads back. The amounts
// start from a line of 100,00 and one open invoice of 250,00 for relation 10001.
class SubAdminDialogTest : public SchermTest {
protected:
    // Runs with the dialog open; it ends by closing the dialog.
    std::function<void(frmJournaliseringSubAdmin&)> inDialoog;
    // Holds what the invoice entry was opened with. The values are copied during the call, because
    // the dialog has emptied the context again by the time the click returns.
    struct Factuurinvoer { QString context, veld0, veld99; bool actief; };
    std::vector<Factuurinvoer> factuurinvoer;

    // The openers capture this and look up inDialoog when they run, so a test can replace
    // inDialoog between two clicks.
    void SetUp() override
    {
        EntryTest::SetUp();
        s.PositiesBoeknr = 8;
        // The second relation has no invoice and a name without "Jans", so a search that finds one
        // row has really selected.
        Administratie(s)
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"), {.subAdmin = true})
            .relatie(QStringLiteral("10001"), QStringLiteral("Jansen BV"), {.adres = QStringLiteral("Kerkstraat"),
                                                                          .huisnr = QStringLiteral("12"),
                                                                          .woonplaats = QStringLiteral("Zwolle"),
                                                                          .saldo = euro(250),
                                                                          .telefoon = QStringLiteral("038-1234567")})
            .relatie(QStringLiteral("10003"), QStringLiteral("Pietersen"))
            .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120110"),
                                                       .bedrag = euro(250)});
        s.openers[QStringLiteral("frmJournaliseringSubAdmin")] = [this](Session& ss, QWidget* ouder) {
            // The dialog reads its line from the widget that opened it, so that widget must also
            // be a SubAdminRegelBron. A failing assertion leaves only this lambda, not the test.
            auto* regel = dynamic_cast<entry::SubAdminRegelBron*>(ouder);
            ASSERT_NE(regel, nullptr);
            frmJournaliseringSubAdmin d(ss, *regel, ouder);
            d.show();
            // Delivers the events of showing before the callback looks at the dialog.
            QApplication::processEvents();
            if (inDialoog)
                inDialoog(d);
            // The dialog lives in this call, so the callback has to close it before it returns;
            // one left showing fails here.
            EXPECT_FALSE(d.isVisible());
        };
        s.openers[QStringLiteral("frmRelatiesFakturen")] = [this](Session& ss, QWidget* ouder) {
            // The property on the parent is read here because it is set only while invoice entry
            // is open.
            factuurinvoer.push_back({ss.overdracht.DialoogContext, ss.overdracht.DialoogVelden[0], ss.overdracht.DialoogVelden[99],
                                     ouder && ouder->property(relations::SubadminInvoerActief).toBool()});
            // Stands in for an invoice entered by the user: 30,00 for the relation passed in the
            // context, which the dialog must list when control returns to it.
            Administratie(ss).openstaandePost(ss.overdracht.DialoogContext, {.faktuurnr = QStringLiteral("2012-11"),
                                                                  .datum = QStringLiteral("20120301"), .bedrag = euro(30)});
        };
    }

    // The bank document 123 with its counter line, and line 2 on 1300 of 100,00 C.
    void regel()
    {
        // The two assertions at the end only return from this helper; a test that calls it goes on
        // after a failure.
        open();
        typ(f->usertext(0), QStringLiteral("5"));
        naar(f->usertext(1));
        // keyClicks adds to the text already in the box, so a number proposed there has to go
        // first.
        f->usertext(1)->clear();
        QTest::keyClicks(f->usertext(1), QStringLiteral("123"));
        naar(f->usertext(2));
        QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
        naar(f->usertext(3));
        typ(f->usertext(22), QStringLiteral("100"));
        naar(f->usertext(3));
        f->usercombo(0)->setEditText(QString());
        typ(f->usercombo(0), QStringLiteral("1300"));
        naar(f->usercombo(2));
        QTest::keyClicks(f->usercombo(2)->lineEdit(), QStringLiteral("Ontvangst"));
        // setText raises no key events and no textEdited, so amount and side are simply placed in
        // the line without the typing rules.
        f->usertext(10)->setText(QStringLiteral("100,00"));
        f->usertext(11)->setText(QStringLiteral("C"));
        ASSERT_TRUE(f->cmdSubAdmin()->isEnabled());
        ASSERT_EQ(f->GetBoekStukRecordTeller(), QStringLiteral("00000123002"));
    }
    static void zoek(frmJournaliseringSubAdmin& d, const QString& tekst)
    {
        // The search text replaces the old one, and Enter starts the search; the result can be
        // read as soon as this returns.
        d.usertext(0)->setFocus(Qt::OtherFocusReason);
        d.usertext(0)->clear();
        QTest::keyClicks(d.usertext(0), tekst);
        QTest::keyClick(d.usertext(0), Qt::Key_Return);
    }
    static void boek(frmJournaliseringSubAdmin& d, const QString& bedrag)
    {
        // Overwrites the proposed amount. click() does nothing on a disabled button, so check the
        // rows to know that a booking was made.
        d.usertext(19)->setText(bedrag);
        d.cmdOK()->click();
    }
    QStringList rijen()
    {
        // Gives each stored row as eight fields joined by "|". The query has no ORDER BY, so the
        // order of several rows is not fixed; the tests compare whole lists only where one row is
        // expected.
        QStringList uit;
        auto q = s.database().query(QStringLiteral("SELECT BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, FAKTNR, "
                                                   "Relsoort, Bedrag, MutatieGeboekt FROM JournaalSubAdministratie"));
        while (q.next())
            uit << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), FormatBedrag(s, q.currency(6)),
                            q.value(7).toString());
        return uit;
    }
};

// Follows 100,00 through the dialog: 60,00 is booked, 40,00 is left and handed back, and the entry
// line ends at 60,00.
TEST_F(SubAdminDialogTest, BookingOnAnInvoiceAndHandingBackTheRest)
{
    regel();
    inDialoog = [this](frmJournaliseringSubAdmin& d) {
        EXPECT_EQ(d.windowTitle(), s.MeldingTitel);
        EXPECT_EQ(gevonden<QLabel>(d, QStringLiteral("lblTitel"))->text(), QStringLiteral("Verwerken in subadministratie"));
        // Field 13 shows the amount of the line and field 14 what is still to be booked; they are
        // equal as long as no row is stored.
        EXPECT_EQ(d.usertext(13)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d.relatiesoort(), 0);
        EXPECT_EQ(d.selectie()->aantal(), 0); // nothing handed over: no search
        zoek(d, QStringLiteral("Jans"));
        ASSERT_EQ(d.selectie()->aantal(), 1);
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("10001"));
        EXPECT_EQ(d.usertext(11)->text(), QStringLiteral("Kerkstraat 12"));
        EXPECT_EQ(d.lblRelatie()->text(), QStringLiteral("Ontvangen:"));
        ASSERT_EQ(d.fakturen()->aantal(), 1);
        EXPECT_EQ(d.usertext(18)->text(), QStringLiteral("250,00"));
        EXPECT_EQ(d.usertext(19)->text(), QStringLiteral("100,00")); // the rest, not the whole invoice
        EXPECT_TRUE(d.cmdOK()->isEnabled());

        boek(d, QStringLiteral("60,00"));
        EXPECT_EQ(rijen(), QStringList{QStringLiteral("00000123002|00000123|0|10001|2012-7|0|60,00|0")});
        // Column 3 is the amount booked from this line and column 4 what stays open on the
        // invoice: 250,00 less 60,00 is 190,00. The rest to book is 100,00 less 60,00.
        EXPECT_EQ(d.fakturen()->tekst(0, 3), QStringLiteral("60,00"));
        EXPECT_EQ(d.fakturen()->tekst(0, 4), QStringLiteral("190,00"));
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("40,00"));
        EXPECT_EQ(d.usertext(19)->text(), QStringLiteral("40,00"));
        // bound to the relation: its row alone, no more searching
        EXPECT_EQ(d.selectie()->aantal(), 1);
        EXPECT_EQ(d.selectie()->tekst(0, 5), QStringLiteral("038-1234567"));
        EXPECT_FALSE(d.pictLogo()->isEnabled());
        // The relation reaches the entry line at the first booking, while the dialog is still
        // open, and is locked there so that it keeps agreeing with the stored row.
        EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("10001"));
        EXPECT_TRUE(f->usertext(7)->isReadOnly());

        // a zero amount is refused with the icon only
        boek(d, QStringLiteral("0"));
        EXPECT_FALSE(d.pictErrorIcon()->isHidden());
        EXPECT_EQ(rijen().size(), 1);

        // The question comes up inside the click below, so its answer has to be ready before it.
        t.ui.expectMessage(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo.\r\nWilt u het mutatiebedrag aanpassen ?"),
                           ui::vbYes);
        d.cmdAnnuleren()->click();
        // Answering yes leaves the rest in FormOpdracht for the entry screen, which reads it after
        // the dialog has gone.
        EXPECT_EQ(s.overdracht.FormOpdracht, QStringLiteral("40,00"));
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("cancel"));
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
    // 100,00 less the 40,00 handed back, so the line equals the one row that was stored.
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("60,00"));
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("C"));
    EXPECT_EQ(rijen().size(), 1);
}

// Booking the negated amount on the invoice removes its row and "Te boeken:" is whole again;
// reopening for the line starts from the rows stored, and the reference opens a search.
TEST_F(SubAdminDialogTest, ANegatedBookingRemovesTheRowAndReopeningStartsFromTheRows)
{
    regel();
    inDialoog = [this](frmJournaliseringSubAdmin& d) {
        zoek(d, QStringLiteral("Jans"));
        boek(d, QStringLiteral("60,00"));
        // 60,00 and -60,00 add up to zero, and a sum of zero deletes the row instead of keeping
        // one of 0,00.
        boek(d, QStringLiteral("-60,00"));
        EXPECT_TRUE(rijen().isEmpty());
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d.fakturen()->tekst(0, 3), QStringLiteral("0,00"));
        // Leaves 75,00 unbooked, so closing asks; the answer no hands back nothing and the line
        // keeps its 100,00.
        boek(d, QStringLiteral("25,00"));
        t.ui.expectMessage(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo."), ui::vbNo);
        d.cmdAnnuleren()->click();
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    };
    f->cmdSubAdmin()->click();
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100,00"));

    inDialoog = [this](frmJournaliseringSubAdmin& d) {
        // the reference "10001" searches relation and invoice numbers at once
        ASSERT_EQ(d.selectie()->aantal(), 1);
        // The rest is worked out from the stored row: 100,00 less the 25,00 of the first opening.
        EXPECT_EQ(d.usertext(14)->text(), QStringLiteral("75,00"));
        EXPECT_EQ(d.fakturen()->tekst(0, 3), QStringLiteral("25,00"));
        EXPECT_EQ(d.usertext(19)->text(), QStringLiteral("75,00"));
        boek(d, QStringLiteral("75,00"));
        // The second booking is added to the row of the same invoice, 25,00 and 75,00 making
        // 100,00, and gives no second row.
        EXPECT_EQ(rijen(), QStringList{QStringLiteral("00000123002|00000123|0|10001|2012-7|0|100,00|0")});
        EXPECT_FALSE(d.pictTeBoeken()->isVisible()); // only set at opening
        d.cmdAnnuleren()->click(); // nothing left: no question
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100,00"));
}

// The amount typed is the amount booked on the invoice, each row of the typed-amount table,
// each booked and then negated away; a text that is no amount is refused and kept.
TEST_F(SubAdminDialogTest, TheAmountTypedIsTheAmountBookedOnTheInvoice)
{
    regel();
    inDialoog = [this](frmJournaliseringSubAdmin& d) {
        zoek(d, QStringLiteral("Jans"));
        for (const GetyptBedrag& g : GetypteBedragen) {
            SCOPED_TRACE(g.getypt);
            QLineEdit* e = d.usertext(19);
            // False means the text was refused as an amount, so there is nothing to book for this
            // entry.
            if (!TypBedrag(e, g, t.ui))
                continue;
            EXPECT_EQ(e->text(), FormatBedrag(s, *g.bedrag));
            d.cmdOK()->click();
            // Reads the amount as stored, so a fault in the display format cannot hide a wrong
            // value.
            auto q = s.database().query(QStringLiteral("SELECT Bedrag FROM JournaalSubAdministratie WHERE FAKTNR = '2012-7'"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.currency(0), *g.bedrag);
            // Takes the booking back, so the next entry starts again with no row and the full
            // rest.
            boek(d, FormatBedrag(s, -*g.bedrag));
            EXPECT_TRUE(rijen().isEmpty());
        }
        // Everything was negated away, so the whole 100,00 is still open and closing asks about
        // it.
        t.ui.expectMessage(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo."), ui::vbNo);
        d.cmdAnnuleren()->click();
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
}

// Uses the invoice entry double to check both directions: what the dialog hands over, and that it
// reads its invoices again afterwards.
TEST_F(SubAdminDialogTest, InvoiceEntryFromTheDialogListsTheNewInvoice)
{
    regel();
    inDialoog = [this](frmJournaliseringSubAdmin& d) {
        zoek(d, QStringLiteral("Jans"));
        d.cmdInvoerenFaktuur()->click();
        // Has to hold before the first record is read below.
        ASSERT_EQ(factuurinvoer.size(), 1u);
        EXPECT_EQ(factuurinvoer[0].context, QStringLiteral("10001"));
        EXPECT_EQ(factuurinvoer[0].veld0, QStringLiteral("0"));
        EXPECT_EQ(factuurinvoer[0].veld99, QStringLiteral("0"));
        EXPECT_TRUE(factuurinvoer[0].actief);
        // Seen as true by the double and false here: the mark covers only the time that invoice
        // entry is open.
        EXPECT_FALSE(d.property(relations::SubadminInvoerActief).toBool());
        EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
        EXPECT_EQ(d.fakturen()->aantal(), 2);
        // a search for an unknown name tells so, and keeps the relation number shown
        t.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
        zoek(d, QStringLiteral("Onbekend"));
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("10001"));
        // The failed search empties the relation's details and blocks booking, although its number
        // stays in the box.
        EXPECT_TRUE(d.usertext(10)->text().isEmpty());
        EXPECT_FALSE(d.cmdOK()->isEnabled());
        // Escape takes the same way out as the button: nothing was booked, so the question about
        // the rest comes first.
        t.ui.expectMessage(QStringLiteral("Let op"), ui::vbNo);
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
}

} // namespace
