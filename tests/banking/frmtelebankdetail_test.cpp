// The line detail on the real statement window and the real Interpay screen: the opening
// from the chosen line, the three search lists, the field checks and the write-back into the
// caller's list, driven through the widgets with the message seam answering.
#include "banking/InterpayFixture.h"
#include "common/Overdracht.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebanklijst.h"
#include "banking/frmTelebankDetail.h"
#include "common/Kleuren.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"
#include "support/Gevonden.h"

#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPlainTextEdit>

namespace tv::test {
namespace {

using banking::frmTelebankDetail;
using banking::Kol;

// Carries the shared steps of these tests. A test first fills the administration with vulDetail,
// then brings the statement window to its matched state with openLijst, and then opens a row
// through detail, whose callback works the dialog while it is modal. What the dialog wrote back is
// read afterwards with lijstCel. The order counts: the dialog looks up accounts, relations and
// invoices that must exist by then, and it opens on the row chosen in the list.
class LineDetailScreen : public InterpayTest {
protected:
    // Relation numbers are eight positions wide here, so a typed "12" stands for the key 00000012
    // and "120" for 00000120. The tests that type short numbers depend on it.
    LineDetailScreen() { s.PositiesRelnr = 8; }

    // The statement administration with sub-administration accounts, a chart heading, a
    // four-digit cash account and relations with open items.
    void vulDetail()
    {
        // The 4 is the width of an account number, which makes a typed "100" find 0100. The
        // fixture adds accounts and relations of its own: the lists below also expect 1100, 1300,
        // 1600 and 1999, and a relation "100" with an open item.
        vul(4, [](Administratie& a) {
            // The descriptions matter as much as the numbers: "Debiteuren" or "Crediteuren" in
            // them decides which relations the relation list offers. 13** is a heading and must
            // stay out of the account list, and soort 1 on 4000 makes it a profit and loss
            // account.
            a.rekening(QStringLiteral("0100"), QStringLiteral("Kas"))
                .rekening(QStringLiteral("13**"), QStringLiteral("Vorderingen"))
                .rekening(QStringLiteral("1310"), QStringLiteral("Debiteuren leden"), {.subAdmin = true})
                .rekening(QStringLiteral("1610"), QStringLiteral("Crediteuren kerk"), {.subAdmin = true})
                .rekening(QStringLiteral("4000"), QStringLiteral("Collecten"), {.soort = 1});
            // Relation 12 has one invoice in each state: 2011-7 with 80,00 still open, 2011-8 paid
            // exactly, 2011-9 overpaid by 20,00. Relation 120 repeats the number 2011-7, so an
            // invoice number alone does not identify an item. The others cover a relation without
            // items, a deactivated one (recordKode 9) and a creditor (soort 1).
            a.relatie(QStringLiteral("00000012"), QStringLiteral("Jansen/de"),
                      {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12a"), .postkode = QStringLiteral("1234AB"),
                       .woonplaats = QStringLiteral("Dorp"), .saldo = euro(400), .kontakt = QStringLiteral("Piet"),
                       .telefoon = QStringLiteral("0101234567"), .bankNr = QStringLiteral("111111111"),
                       .postbankNr = QStringLiteral("7777")})
                .openstaandePost(QStringLiteral("00000012"), {.faktuurnr = QStringLiteral("2011-7"), .datum = QStringLiteral("20111201"),
                                                              .bedrag = euro(100), .betaald = euro(20)})
                .openstaandePost(QStringLiteral("00000012"), {.faktuurnr = QStringLiteral("2011-8"), .datum = QStringLiteral("20111202"),
                                                              .bedrag = euro(100), .betaald = euro(100)})
                .openstaandePost(QStringLiteral("00000012"), {.faktuurnr = QStringLiteral("2011-9"), .datum = QStringLiteral("20111203"),
                                                              .bedrag = euro(100), .betaald = euro(120)})
                .relatie(QStringLiteral("00000120"), QStringLiteral("Pietersen"), {.bankNr = QStringLiteral("222222222")})
                .openstaandePost(QStringLiteral("00000120"), {.faktuurnr = QStringLiteral("2011-7"), .datum = QStringLiteral("20111205"),
                                                              .bedrag = euro(70)})
                .relatie(QStringLiteral("00000200"), QStringLiteral("Zonder posten"))
                .relatie(QStringLiteral("00000300"), QStringLiteral("Afgevoerd"), {.recordKode = 9})
                .relatie(QStringLiteral("00000400"), QStringLiteral("Leverancier"), {.soort = 1});
        });
    }

    // The statement window with these lines, matched.
    void openLijst(const std::vector<banking::Afschriftregel>& regels)
    {
        // The one-line file is read and matched just to bring the window into the state in which
        // details can be opened; its line is replaced further down.
        open();
        s.openers.insert(QStringLiteral("frmTelebankDetail"), banking::OpenFrmTelebankDetail);
        kiesDagboek(QStringLiteral("Bank"));
        leesIn(bestand(giro({{"", "20,00", "B"}})));
        klik(f->cmdKoppel);
        // A fatal assertion in a helper leaves this helper, not the test that called it, so after
        // a failure here the test runs on with the line from the file.
        ASSERT_FALSE(f->cmdKoppel->isEnabled());
        // The lines go in after the matching, so the link, account, relation and invoice a test
        // gives them reach the dialog as written. The list and the totals are then rebuilt from
        // them.
        f->sessie().zetRegels(regels, true);
        f->toonRegels();
        f->HerberekenTotalen();
    }

    // The detail of list row `rij` opened by `knop` and handled by `doe`; closed afterwards
    // when `doe` left it open.
    void detail(QTableView* lijst, QAbstractButton* knop, int rij, const std::function<void(frmTelebankDetail&)>& doe)
    {
        // The row has to be chosen before the button is clicked, since the dialog opens on the
        // list's current row.
        klikLijstRij(lijst, rij);
        bool geopend = false;
        // Queued before the click, because the click does not come back until the modal dialog has
        // closed. The timer fires inside the dialog's own event loop, and that is where the
        // callback gets its turn.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmTelebankDetail*>(QApplication::activeModalWidget());
            // With no dialog, or another window on top, the callback is skipped and geopend stays
            // false, which the check after the click reports.
            if (!d)
                return;
            geopend = true;
            d->activateWindow();
            doe(*d);
            // A successful write-back or a cancel inside the callback has already hidden the
            // dialog. Otherwise it must be closed here, or the click below would keep waiting in
            // the modal loop.
            if (d->isVisible())
                klik(d->cmdClose);
        });
        klik(knop);
        // Without this check a dialog that failed to open would let the test pass, as none of the
        // expectations in the callback would have run.
        EXPECT_TRUE(geopend);
    }
    // The short form for the statement window; the Interpay test passes its own list and button to
    // the long one.
    void detail(int rij, const std::function<void(frmTelebankDetail&)>& doe) { detail(f->lvwTelebank, f->cmdDetails, rij, doe); }

    // Types `tekst` into the field (emptied first) and leaves it with Tab.
    static void typ(QLineEdit* e, const QString& tekst)
    {
        // Gaining focus can change the text, as with a date that turns into bare digits, so the
        // first wait comes before the old text is selected and deleted. Tab then sets off the
        // field's check, and the second wait lets its after-effects finish before the caller looks
        // at the field. A message the check will show must be announced before this call.
        e->setFocus(Qt::MouseFocusReason);
        WachtOpUitgesteld();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, tekst);
        QTest::keyClick(e, Qt::Key_Tab);
        WachtOpUitgesteld();
    }
    // The index is a DetailVeld value; the cast is there because Usertext is indexed by an
    // unsigned size.
    static QString veld(const frmTelebankDetail& d, int i) { return d.Usertext[std::size_t(i)]->text(); }
    // An empty block gives a list with one empty string. The tests read lines with value(), which
    // yields an empty string past the end, so a short block fails a comparison and does not stop
    // the run.
    static QStringList adres(const frmTelebankDetail& d) { return d.txtAdres->toPlainText().split(u'\n'); }
    // The row is the displayed one: after a sort, the same number reads another line.
    QString lijstCel(int rij, int k) const { return f->lijst().tekst(rij, k); }
};

using V = banking::DetailVeld;

// Four matched lines of one relation that differ mainly in their counter account: a bank number
// that passes the eleven-test, one that fails it, a giro number and all zeros. What is shown as
// the relation's bank and giro number depends on which it is.
TEST_F(LineDetailScreen, OpensTheChosenStatementLineWithItsRelationAndInvoices)
{
    vulDetail();
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-9", "0123456789", "Factuur 2011-9", "leden", " bijdrage "),
               Lijnregel("2", "ja", "1310", "00000012", "2011-7", "0123456788"),
               Lijnregel("3", "ja", "1310", "00000012", "2011-7", "P0001234567"),
               Lijnregel("4", "ja", "1310", "00000012", "2011-7", "0000000000")});
    detail(0, [&](frmTelebankDetail& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tresvana"));
        // Each fault the window inspection returns becomes a failure of its own, so one run shows
        // them together.
        for (const QString& fout : KeurVenster(&d))
            ADD_FAILURE() << fout.toStdString();
        EXPECT_EQ(veld(d, V::Lijstnummer), QStringLiteral("1"));
        EXPECT_EQ(veld(d, V::Koppeling), QStringLiteral("ja"));
        EXPECT_EQ(veld(d, V::Rekening), QStringLiteral("1310"));
        EXPECT_EQ(veld(d, V::RekeningOmschrijving), QStringLiteral("Debiteuren leden"));
        EXPECT_EQ(veld(d, V::DebetCredit), QStringLiteral("Credit"));
        EXPECT_EQ(veld(d, V::Boekdatum), QStringLiteral("5 mrt 2012"));
        // The counter account passes the eleven-test: shown dotted, and for a matched line
        // over the relation's own differing bank number.
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("12.34.56.789"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("12.34.56.789"));
        // A bank number on the line leaves the relation's own giro number in place.
        EXPECT_EQ(veld(d, V::Postbank), QStringLiteral("7777"));
        EXPECT_EQ(veld(d, V::Openstaand), QStringLiteral("400,00"));
        // The three description parts come together on one line with the outer spaces gone, while
        // the information box keeps each part on a line of its own, spaces included.
        EXPECT_EQ(veld(d, V::Omschrijving), QStringLiteral("Factuur 2011-9 leden bijdrage"));
        EXPECT_EQ(d.txtInformatie->toPlainText(), QStringLiteral("Factuur 2011-9\nleden\n bijdrage "));
        // The part of the name after the slash moves to the front, "Jansen/de" becoming "de
        // Jansen", and the postcode gets its space. On opening, the block starts with a heading
        // and an empty line, so the name is at index 2; once a relation is chosen or typed it is
        // at index 0.
        EXPECT_EQ(adres(d), (QStringList{"Relatiegegevens:", "", "de Jansen", "t.a.v. Piet", "Kerkstraat 12a", "1234 AB Dorp", "",
                                         "Telnr.: 0101234567"}));
        EXPECT_TRUE(d.IsSubAdminRekening);
        // The relation's open items, 100,00 of 100,00 left out, the overpaid one listed, the
        // line's invoice selected.
        EXPECT_EQ(d.lijstSoort(), 2);
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0), (QStringList{"00000012", "00000012"}));
        // Invoice numbers are padded with spaces on the left in the list, but the invoice field
        // shows them bare. A comparison with a cell needs the padding or a trim.
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 1), (QStringList{"         2011-7", "         2011-9"}));
        // 2011-8 is not listed, so 2011-9 is the second row.
        EXPECT_EQ(huidigeRij(d.lvwRekening), 1);
        EXPECT_TRUE(rijGeselecteerd(d.lvwRekening));
        EXPECT_FALSE(d.pictGeenFakturen->isVisible());
        QStringList koppen;
        for (int k = 0; k < d.zoeklijst().columnCount(); ++k)
            koppen << d.zoeklijst().headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(koppen, (QStringList{"Relnr.", "Factuurnr.", "Datum", "Bedrag", "Kenmerk", "Reeds betaald"}));
    });
    // Failing the eleven-test: the bare digits, the bank number untouched.
    detail(1, [&](frmTelebankDetail& d) {
        // The last digit is one lower than in the first line: the weighted sum is 164, not a
        // multiple of 11.
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("123456788"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("11.11.11.111"));
    });
    detail(2, [&](frmTelebankDetail& d) {
        // The P marks a giro number. The zeros behind it are dropped, and it takes the place of
        // the relation's own 7777 in the giro field.
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("P 1234567"));
        EXPECT_EQ(veld(d, V::Postbank), QStringLiteral("P 1234567"));
    });
    detail(3, [&](frmTelebankDetail& d) {
        // Ten zeros count as no counter account, so the field is empty and the relation's own bank
        // number is shown.
        EXPECT_EQ(veld(d, V::Tegenrekening), QString());
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("11.11.11.111"));
    });
}

// The first line is matched, so its IBAN also fills the bank field. The second is written in lower
// case and must still come out in capitals and in groups of four.
TEST_F(LineDetailScreen, AnIbanCounterAccountShowsInGroupsAndTheBankFieldTakesOne)
{
    vulDetail();
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-9", "NL44RABO0123456789"),
               Lijnregel("2", "nee", "1999", "nee", "nee", "pl61109010140000071219812874")});
    detail(0, [&](frmTelebankDetail& d) {
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("NL44 RABO 0123 4567 89"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("NL44 RABO 0123 4567 89"));
        EXPECT_EQ(veld(d, V::Postbank), QStringLiteral("7777"));
        // The final 1 where the check digits call for a 0 makes the number fail. The message shows
        // the IBAN in groups, but the field keeps the text as it was typed, so it can be
        // corrected.
        t.ui.expectMessage(QStringLiteral("De IBAN NL91 ABNA 0417 1643 01 heeft een onjuist controlegetal."));
        typ(d.Usertext[V::Bankrekening], QStringLiteral("NL91ABNA0417164301"));
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("NL91ABNA0417164301"));
        // Lower case is accepted: with the right check digits the number is turned into capitals
        // and grouped on leaving the field.
        typ(d.Usertext[V::Bankrekening], QStringLiteral("nl91abna0417164300"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("NL91 ABNA 0417 1643 00"));
    });
    // A Polish IBAN is no giro number for all its P.
    detail(1, [&](frmTelebankDetail& d) {
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("PL61 1090 1014 0000 0712 1981 2874"));
    });
}

// With no relation to narrow it down, the invoice list covers the whole administration, and
// choosing a row has to bring in the relation as well as the invoice.
TEST_F(LineDetailScreen, AnUnmatchedLineListsTheOpenItemsOfEveryRelation)
{
    vulDetail();
    openLijst({Lijnregel("1", "nee", "1999", "nee", "nee", "", "Onbekend")});
    detail(0, [&](frmTelebankDetail& d) {
        EXPECT_TRUE(veld(d, V::Relatie) == QStringLiteral("nee"));
        EXPECT_EQ(d.txtAdres->toPlainText(), QString());
        // Ordered by relation number; the invoice 2011-7 of two relations.
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0), (QStringList{"00000012", "00000012", "00000120", "100"}));
        EXPECT_FALSE(rijGeselecteerd(d.lvwRekening));
        // Each row shows its own relation, whichever comes first with the number.
        klikLijstRij(d.lvwRekening, 2);
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000120"));
        EXPECT_EQ(veld(d, V::Factuur), QStringLiteral("2011-7"));
        EXPECT_EQ(adres(d).value(0), QStringLiteral("Pietersen"));
        EXPECT_EQ(d.Usertext[V::Relatie]->palette().color(QPalette::Text), common::Kleuren::Rood);
        // Moving through the list with the arrow keys chooses a row just as a click does; two
        // steps up lead from row 2 to row 0.
        QTest::keyClick(d.lvwRekening, Qt::Key_Up);
        QTest::keyClick(d.lvwRekening, Qt::Key_Up);
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000012"));
        EXPECT_EQ(veld(d, V::Factuur), QStringLiteral("2011-7"));
        EXPECT_EQ(adres(d).value(0), QStringLiteral("de Jansen"));
        // A relation without open items.
        typ(d.Usertext[V::Relatie], QStringLiteral("200"));
        klik(d.cmdZoek[2]);
        EXPECT_EQ(aantalRijen(d.lvwRekening), 0);
        EXPECT_TRUE(d.pictGeenFakturen->isVisible());
        EXPECT_EQ(gevonden<QLabel>(d.pictGeenFakturen)->text(),
                  QStringLiteral(" ( Er zijn geen openstaande fakturen gevonden voor de gekozen relatie  )"));
        // The notice belongs to the invoice list and has to go when another list is shown.
        klik(d.cmdZoek[0]);
        EXPECT_FALSE(d.pictGeenFakturen->isVisible());
    });
}

TEST_F(LineDetailScreen, TheAccountAndRelationListsAndTheirSearch)
{
    vulDetail();
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-7")});
    detail(0, [&](frmTelebankDetail& d) {
        klik(d.cmdZoek[0]);
        // The heading 13** is left out, since nothing can be booked on it. The row numbers used
        // further on follow this order: row 0 is 0100 and row 5 is 1610.
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0), (QStringList{"0100", "1100", "1300", "1310", "1600", "1610", "1999", "4000"}));
        EXPECT_EQ(cel(d.lvwRekening, 0, 2), QStringLiteral("Balansrekening"));
        EXPECT_EQ(cel(d.lvwRekening, 7, 2), QStringLiteral("Verlies/winstrekening"));
        EXPECT_EQ(d.zoeklijst().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Soort rekening"));

        // "Debiteuren" in the account's description: the debtors, deactivated ones too.
        klik(d.cmdZoek[1]);
        // The creditor 00000400 is missing because the line's account 1310 is described as
        // "Debiteuren leden".
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0), (QStringList{"00000012", "00000120", "00000200", "00000300", "100"}));
        EXPECT_EQ(cel(d.lvwRekening, 0, 2), QStringLiteral("Kerkstraat 12a"));
        EXPECT_EQ(cel(d.lvwRekening, 0, 3), QStringLiteral("1234 AB Dorp"));
        EXPECT_EQ(cel(d.lvwRekening, 0, 4), QStringLiteral("11.11.11.111"));

        // The incremental search: a number selects the first relation number beginning with it
        // and chooses it when it is exactly its number; a word searches the names.
        d.ZoekText->setFocus();
        // Row 0, 00000012, is the first number that begins with these seven digits.
        QTest::keyClicks(d.ZoekText, QStringLiteral("0000001"));
        EXPECT_EQ(huidigeRij(d.lvwRekening), 0);
        d.ZoekText->clear();
        // "0000012" is the beginning of 00000120, so row 1 is selected, yet the relation field
        // still holds 00000012. The next key, a 0, completes the number, and then the relation is
        // chosen too.
        QTest::keyClicks(d.ZoekText, QStringLiteral("0000012"));
        EXPECT_EQ(huidigeRij(d.lvwRekening), 1);
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000012"));
        QTest::keyClick(d.ZoekText, Qt::Key_0);
        EXPECT_EQ(huidigeRij(d.lvwRekening), 1);
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000120"));
        // Emptying the search text takes the selection away but leaves the relation chosen before:
        // the field still holds 00000120 a few steps on.
        d.ZoekText->clear();
        EXPECT_FALSE(rijGeselecteerd(d.lvwRekening));
        QTest::keyClicks(d.ZoekText, QStringLiteral("Jan"));
        EXPECT_EQ(huidigeRij(d.lvwRekening), 0);
        d.ZoekText->clear();
        // No relation number begins with this and no name contains it, so nothing may be selected.
        QTest::keyClicks(d.ZoekText, QStringLiteral("-5"));
        EXPECT_FALSE(rijGeselecteerd(d.lvwRekening));
        d.ZoekText->clear();
        // The search ignores case. Finding a name selects its row without choosing it, which is
        // why the relation field changes no sooner than the Down key at the end of the text.
        QTest::keyClicks(d.ZoekText, QStringLiteral("zonder"));
        EXPECT_EQ(huidigeRij(d.lvwRekening), 2);
        // Down with the caret inside the text does nothing; at its end it goes to the row.
        d.ZoekText->setCursorPosition(2);
        QTest::keyClick(d.ZoekText, Qt::Key_Down);
        EXPECT_TRUE(d.ZoekText->hasFocus());
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000120"));
        d.ZoekText->end(false);
        QTest::keyClick(d.ZoekText, Qt::Key_Down);
        EXPECT_TRUE(d.lvwRekening->hasFocus());
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("00000200"));

        // An account described "Crediteuren": the creditors.
        klik(d.cmdZoek[0]);
        // Row 5 of the account list is 1610, "Crediteuren kerk". The relation list asked for next
        // follows this new account, not the one the line opened with.
        klikLijstRij(d.lvwRekening, 5);
        EXPECT_EQ(veld(d, V::Rekening), QStringLiteral("1610"));
        klik(d.cmdZoek[1]);
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0), (QStringList{"00000400"}));
        // An account without sub-administration empties the relation's fields.
        klik(d.cmdZoek[0]);
        // Row 0 is 0100, the cash account. Relation, numbers, balance, invoice and address have no
        // meaning on it and must not linger from the account before.
        klikLijstRij(d.lvwRekening, 0);
        EXPECT_FALSE(d.IsSubAdminRekening);
        for (int i : {V::Relatie, V::Bankrekening, V::Postbank, V::Openstaand, V::Factuur})
            EXPECT_EQ(veld(d, i), QString()) << i;
        EXPECT_EQ(d.txtAdres->toPlainText(), QString());
    });
}

TEST_F(LineDetailScreen, TheFieldChecks)
{
    vulDetail();
    // The description is exactly forty characters long; the checks near the end of the test count
    // on that.
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-7", "", "Een omschrijving van veertig tekens lang", "", "")});
    detail(0, [&](frmTelebankDetail& d) {
        // Width 4: "100" finds 0100 and shows its description; the field keeps the text.
        typ(d.Usertext[V::Rekening], QStringLiteral("100"));
        EXPECT_EQ(veld(d, V::Rekening), QStringLiteral("100"));
        EXPECT_EQ(veld(d, V::RekeningOmschrijving), QStringLiteral("Kas"));
        EXPECT_FALSE(d.IsSubAdminRekening);
        // This also clears the invoice the line opened with, so the test has to choose one again
        // before it can write back.
        for (int i : {V::Relatie, V::Bankrekening, V::Postbank, V::Openstaand, V::Factuur})
            EXPECT_EQ(veld(d, i), QString()) << i;
        // 9999 is not in the chart. Unlike the date and the IBAN, a wrong account number is wiped
        // from its field.
        t.ui.expectMessage(QStringLiteral("Er is een onjuist rekeningnummer ingevoerd - opnieuw s.v.p."));
        typ(d.Usertext[V::Rekening], QStringLiteral("9999"));
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbCritical);
        EXPECT_EQ(veld(d, V::Rekening), QString());
        // The focus comes back after the field has been left, not during the key press, hence the
        // check that waits for it.
        EXPECT_EVENTUALLY(d.Usertext[V::Rekening]->hasFocus());
        // Back to an account with sub-administration; without it the relation and bank checks
        // below would have nothing to work on.
        typ(d.Usertext[V::Rekening], QStringLiteral("1310"));

        // The booking date: edited as digits, a whole date, shown again in its display form.
        d.Usertext[V::Boekdatum]->setFocus(Qt::TabFocusReason);
        WachtOpUitgesteld();
        EXPECT_EQ(veld(d, V::Boekdatum), QStringLiteral("05032012"));
        t.ui.expectMessage(QStringLiteral("Dit is geen correcte datum"));
        // 31 February has the right number of digits but is no day in the calendar. The rejected
        // text stays in the field.
        typ(d.Usertext[V::Boekdatum], QStringLiteral("31022012"));
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
        EXPECT_EQ(veld(d, V::Boekdatum), QStringLiteral("31022012"));
        // Six digits are enough: 01, 05 and 12 give 1 May 2012.
        typ(d.Usertext[V::Boekdatum], QStringLiteral("010512"));
        EXPECT_EQ(veld(d, V::Boekdatum), QStringLiteral("1 mei 2012"));
        typ(d.Usertext[V::Boekdatum], QStringLiteral("15-01-2012")); // with dashes, as every date field takes it
        EXPECT_EQ(veld(d, V::Boekdatum), QStringLiteral("15 jan 2012"));
        // Set once more to 1 May, because the write-back at the end is checked on that date.
        typ(d.Usertext[V::Boekdatum], QStringLiteral("010512"));

        // Relation "12" with eight-digit numbers: found, its block and numbers shown.
        typ(d.Usertext[V::Relatie], QStringLiteral("12"));
        // The field keeps the short text; only the look-up uses the full width.
        EXPECT_EQ(veld(d, V::Relatie), QStringLiteral("12"));
        EXPECT_EQ(adres(d).value(0), QStringLiteral("de Jansen"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("11.11.11.111"));
        t.ui.expectMessage(QStringLiteral("Onjuist relatienummer ingevoerd - opnieuw s.v.p."));
        // No relation 00000077 exists. The valid 12 is typed again afterwards, as the bank number
        // and the invoice list need a relation that was found.
        typ(d.Usertext[V::Relatie], QStringLiteral("77"));
        ASSERT_TRUE(t.ui.allShown());
        typ(d.Usertext[V::Relatie], QStringLiteral("12"));

        // The bank number: bare digits while edited, the eleven-test on leaving.
        d.Usertext[V::Bankrekening]->setFocus(Qt::TabFocusReason);
        WachtOpUitgesteld();
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("111111111"));
        t.ui.expectMessage(QStringLiteral("Dit is geen correct bankrekeningnummer."));
        // 123456788 gives a weighted sum of 164 and is refused; 123456789 gives 165, a multiple of
        // 11, and comes back dotted.
        typ(d.Usertext[V::Bankrekening], QStringLiteral("123456788"));
        ASSERT_TRUE(t.ui.allShown());
        typ(d.Usertext[V::Bankrekening], QStringLiteral("123456789"));
        EXPECT_EQ(veld(d, V::Bankrekening), QStringLiteral("12.34.56.789"));

        // The forty characters of the opening stay: typing is limited, not the text.
        EXPECT_EQ(veld(d, V::Omschrijving).size(), 40);
        EXPECT_FALSE(d.OmschrijvingGewijzigd);
        // The invoice was emptied when the account changed, and on a sub-administration account
        // the write-back refuses to go on without one. Row 0 is 2011-7.
        klik(d.cmdZoek[2]);
        klikLijstRij(d.lvwRekening, 0);
        klik(d.cmdChange);
    });
    // The word in the link column changes from "ja" to "aangepast!", which tells a line changed by
    // hand from one the matching linked.
    EXPECT_EQ(lijstCel(0, Kol::Koppeling), QStringLiteral("aangepast!"));
    EXPECT_EQ(lijstCel(0, Kol::Grbrek), QStringLiteral("1310"));
    EXPECT_EQ(lijstCel(0, Kol::Relatienr), QStringLiteral("00000012"));
    EXPECT_EQ(lijstCel(0, Kol::BoekDatum), QStringLiteral("1 mei 2012"));
    // The session keeps the date as year, month, day; the text in the list is just its display
    // form.
    EXPECT_EQ(f->sessie().regels().front().boekdatum, QStringLiteral("20120501"));
    EXPECT_EQ(lijstCel(0, Kol::Omschrijving1), QStringLiteral("Een omschrijving van veertig tekens lang"));

    // Any key in the description marks it changed, even one that changes nothing.
    detail(0, [&](frmTelebankDetail& d) {
        d.Usertext[V::Omschrijving]->setFocus(Qt::MouseFocusReason);
        d.Usertext[V::Omschrijving]->end(false);
        // With the caret at the end, Right does nothing to the text, but it sets the flag. The
        // write-back then takes the description from the field, and the forty characters must
        // still land whole in the first column with the second one empty.
        QTest::keyClick(d.Usertext[V::Omschrijving], Qt::Key_Right);
        EXPECT_TRUE(d.OmschrijvingGewijzigd);
        klik(d.cmdChange);
    });
    EXPECT_EQ(lijstCel(0, Kol::Omschrijving1), QStringLiteral("Een omschrijving van veertig tekens lang"));
    EXPECT_EQ(lijstCel(0, Kol::Omschrijving2), QString());
}

TEST_F(LineDetailScreen, TheWriteBackAsksAndRefusesAsTheFieldsSay)
{
    vulDetail();
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-7"), Lijnregel("2", "ja", "1310", "00000012", "2011-7"),
               Lijnregel("3", "nee", "1999", "nee", "nee")});
    detail(0, [&](frmTelebankDetail& d) {
        // A zero passes the check on leaving the field, as no message is announced here, and is
        // stopped at the write-back with a wording and title of its own.
        typ(d.Usertext[V::Relatie], QStringLiteral("0"));
        t.ui.expectMessage(QStringLiteral("Onjuist relatienummer ingevoerd...opnieuw s.v.p."));
        klik(d.cmdChange);
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Incomplete gegevens specificatie"));
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
        typ(d.Usertext[V::Relatie], QStringLiteral("12"));
        // The line opened with 2011-7, but typing the relation anew means an invoice has to be
        // chosen again, and the write-back says so.
        t.ui.expectMessage(QStringLiteral("Onjuist factuurnummer ingevoerd...opnieuw s.v.p."));
        klik(d.cmdChange);
        ASSERT_TRUE(t.ui.allShown());
        klik(d.cmdZoek[2]);
        klikLijstRij(d.lvwRekening, 0);
        EXPECT_EQ(veld(d, V::Factuur), QStringLiteral("2011-7"));
        // Another relation's invoice: the question, No keeps the screen open.
        typ(d.Usertext[V::Relatie], QStringLiteral("120"));
        // Put in directly, without typing or leaving the field, so that the write-back is the one
        // to discover that relation 120 has no such invoice.
        d.Usertext[V::Factuur]->setText(QStringLiteral("X-1"));
        t.ui.expectMessage(QStringLiteral("De gekozen relatie heeft geen openstaande factuur met factuurnr: 'X-1'.\r\n"
                                          "Wilt u deze mutatie toch aanbrengen ?"),
                           ui::vbNo);
        klik(d.cmdChange);
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_TRUE(d.isVisible());
        // Cancel writes nothing.
        klik(d.cmdClose);
        EXPECT_FALSE(d.isVisible());
    });
    // The relation, account and invoice were altered in the dialog several times, but the list
    // still has the line as it was before opening.
    EXPECT_EQ(lijstCel(0, Kol::Koppeling), QStringLiteral("ja"));
    EXPECT_EQ(lijstCel(0, Kol::Relatienr), QStringLiteral("00000012"));

    // The unmatched line on the suspense account without relation or invoice: "nee" twice,
    // without a question.
    detail(2, [&](frmTelebankDetail& d) {
        // 1999 has no sub-administration, so neither relation nor invoice is required. No message
        // is announced, as none may appear.
        typ(d.Usertext[V::Rekening], QStringLiteral("1999"));
        klik(d.cmdChange);
    });
    EXPECT_EQ(lijstCel(2, Kol::Koppeling), QStringLiteral("aangepast!"));
    EXPECT_EQ(lijstCel(2, Kol::Relatienr), QStringLiteral("nee"));
    EXPECT_EQ(lijstCel(2, Kol::Factuurnr), QStringLiteral("nee"));

    // After sorting the list on "nr." descending, displayed line 3 is the first line.
    klikLijstKop(f->lvwTelebank, Kol::Nr);
    klikLijstKop(f->lvwTelebank, Kol::Nr);
    ASSERT_EQ(lijstCel(2, Kol::Nr), QStringLiteral("1"));
    detail(2, [&](frmTelebankDetail& d) {
        EXPECT_EQ(veld(d, V::Lijstnummer), QStringLiteral("1"));
        // The short "100" is written back as the full account 0100, and the relation becomes "nee"
        // because cash has no sub-administration.
        typ(d.Usertext[V::Rekening], QStringLiteral("100"));
        klik(d.cmdChange);
    });
    EXPECT_EQ(lijstCel(2, Kol::Grbrek), QStringLiteral("0100"));
    EXPECT_EQ(lijstCel(2, Kol::Relatienr), QStringLiteral("nee"));
    EXPECT_EQ(lijstCel(0, Kol::Grbrek), QStringLiteral("1999"));
}

// Many open items: the list reads them a page at a time, and reads on to the line's invoice.
TEST_F(LineDetailScreen, ALongInvoiceListIsReadAsFarAsItIsWanted)
{
    vul(4, [](Administratie& a) {
        a.rekening(QStringLiteral("1310"), QStringLiteral("Debiteuren leden"), {.subAdmin = true});
        a.relatie(QStringLiteral("00000012"), QStringLiteral("Jansen"));
        // The even numbers are unpaid and the odd ones paid in full, which leaves 300 of the 600
        // items open.
        for (int i = 0; i < 600; ++i)
            a.openstaandePost(QStringLiteral("00000012"), {.faktuurnr = QStringLiteral("R-%1").arg(i), .datum = QStringLiteral("20111201"),
                                                           .bedrag = euro(10), .betaald = euro(i % 2 ? 10 : 0)});
    });
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "R-590"), Lijnregel("2", "nee", "1999", "nee", "nee")});
    detail(0, [&](frmTelebankDetail& d) {
        ASSERT_TRUE(rijGeselecteerd(d.lvwRekening));
        EXPECT_EQ(cel(d.lvwRekening, huidigeRij(d.lvwRekening), 1).trimmed(), QStringLiteral("R-590"));
        // The odd numbers are missing, so R-590 stands at 590 / 2 = 295. That lies beyond the
        // first page of 256 rows, so the list had to read on to select it.
        EXPECT_EQ(huidigeRij(d.lvwRekening), 295);
    });
    detail(1, [&](frmTelebankDetail& d) {
        // Without an invoice to look for, the list stops after its first page.
        EXPECT_EQ(d.zoeklijst().aantal(), 256);
        EXPECT_TRUE(d.zoeklijst().heeftMeer());
        EXPECT_FALSE(rijGeselecteerd(d.lvwRekening));
        // A search looks at every row; the paid items are not among them.
        d.ZoekText->setFocus();
        QTest::keyClicks(d.ZoekText, QStringLiteral("R-598"));
        // The search has read the list to its end: the 300 open items of relation 12 and the one
        // the fixture brings along.
        EXPECT_EQ(d.zoeklijst().aantal(), 301);
        EXPECT_EQ(cel(d.lvwRekening, huidigeRij(d.lvwRekening), 1).trimmed(), QStringLiteral("R-598"));
        EXPECT_EQ(veld(d, V::Factuur), QStringLiteral("R-598"));
    });
}

// A relation typed short is written back as its stored key, so the posting settles the invoice.
TEST_F(LineDetailScreen, ARelationTypedShortIsSettledByThePosting)
{
    vulDetail();
    openLijst({Lijnregel("1", "nee", "1999", "nee", "nee", "", "Onbekend")});
    detail(0, [&](frmTelebankDetail& d) {
        // The account goes first: 1999 carries no relation, so the field can be used once the line
        // is on 1310.
        typ(d.Usertext[V::Rekening], QStringLiteral("1310"));
        typ(d.Usertext[V::Relatie], QStringLiteral("12"));
        klik(d.cmdZoek[2]);
        klikLijstRij(d.lvwRekening, 0);
        ASSERT_EQ(veld(d, V::Factuur), QStringLiteral("2011-7"));
        klik(d.cmdChange);
    });
    ASSERT_EQ(lijstCel(0, Kol::Relatienr), QStringLiteral("00000012"));
    // Announced before the click, because the posting shows its message while the click is being
    // handled.
    t.ui.expectMessage(banking::TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE relnr = '00000012' AND Faktuurnr = '2011-7'")),
              QStringLiteral("70")); // 20,00 paid before, 50,00 now
}

// Money paid back to a debtor (a collection returned that the matching could not place): the
// invoice list offers the relation's items that received money, paid in full too, and the one
// chosen is taken back by the posting, on the relation.
TEST_F(LineDetailScreen, AReturnLineListsThePaidItemsOfItsRelationAndThePostingTakesBackTheOneChosen)
{
    vulDetail();
    banking::Afschriftregel terug = Lijnregel("1", "nee", "1999", "nee", "nee", "", "Storno incasso");
    // The debit side is what makes this a return; apart from its description the line is the same
    // as an unmatched receipt.
    terug.zijde = banking::Zijde::Debet;
    openLijst({terug});
    detail(0, [&](frmTelebankDetail& d) {
        typ(d.Usertext[V::Rekening], QStringLiteral("1310"));
        typ(d.Usertext[V::Relatie], QStringLiteral("12"));
        klik(d.cmdZoek[2]);
        // The three items have received 20,00, 100,00 and 120,00. The fully paid 2011-8, left out
        // for a receipt, is offered here.
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 1), (QStringList{"         2011-7", "         2011-8", "         2011-9"}));
        klikLijstRij(d.lvwRekening, 1);
        ASSERT_EQ(veld(d, V::Factuur), QStringLiteral("2011-8"));
        klik(d.cmdChange);
    });
    ASSERT_EQ(lijstCel(0, Kol::Factuurnr), QStringLiteral("2011-8"));
    t.ui.expectMessage(banking::TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE relnr = '00000012' AND Faktuurnr = '2011-8'")),
              QStringLiteral("50")); // 100,00 paid before, 50,00 of it back
    // Paying 50,00 back means the relation owes that much more: the balance goes from 400 to 450.
    EXPECT_EQ(een(QStringLiteral("SELECT SALDO FROM RelatieGegevens WHERE relnr = '00000012'")), QStringLiteral("450"));
    // The columns come back joined by a bar: one debit entry of 50 on the debtors' account of the
    // line.
    EXPECT_EQ(een(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties WHERE Faktuurnr = '2011-8'")),
              QStringLiteral("1310|D|50"));
}

TEST_F(LineDetailScreen, WithoutAChosenLineNothingOpens)
{
    vulDetail();
    openLijst({Lijnregel("1", "ja", "1310", "00000012", "2011-7")});
    // Takes away the current row, so the opener finds no line to work on.
    f->lvwTelebank->setCurrentIndex({});
    bool geopend = false;
    // A guard: should the dialog open after all, it is rejected at once, so the test fails on its
    // expectation and does not hang in a modal loop.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmTelebankDetail*>(QApplication::activeModalWidget())) {
            geopend = true;
            d->reject();
        }
    });
    banking::OpenFrmTelebankDetail(s, f.get());
    // When nothing opens, no event loop has run yet. This lets the timer fire while the variable
    // it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(geopend);
}

// The same dialog on the Interpay list. There the write-back also fills in what the dialog does
// not ask for: the debtors' account and the kind of the relation.
TEST_F(LineDetailScreen, AChangedInterpayLineGetsTheDebtorsAccountAndTheRelationsKind)
{
    vulInterpay([](Administratie& a) {
        a.relatie(QStringLiteral("00000777"), QStringLiteral("Nieuwe betaler"))
            .openstaandePost(QStringLiteral("00000777"), {.faktuurnr = QStringLiteral("N-1"), .datum = QStringLiteral("20111201"),
                                                          .bedrag = euro(200)});
    });
    openInterpay();
    // openLijst does this for the statement window; this test does not use it and has to register
    // the dialog itself.
    s.openers.insert(QStringLiteral("frmTelebankDetail"), banking::OpenFrmTelebankDetail);
    leesGmu(GmuBestand({{10000, "0123456789", "0000000000012345"}, {20000, "P001234567", "0000000000054321"}}));
    klik(g->cmdKoppel);
    ASSERT_EQ(gmuKolom(banking::GmuKol::Koppeling), (QStringList{"ja", "nee"}));
    // The matched line opens with its account and relation, found by their stored keys.
    detail(g->lvwGMU, g->cmdDetails, 0, [&](frmTelebankDetail& d) {
        EXPECT_EQ(veld(d, V::RekeningOmschrijving), QStringLiteral("Debiteuren"));
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("12.34.56.789"));
        EXPECT_EQ(adres(d).value(2), QStringLiteral("Jansen"));
        // The matched relation has no open items left to offer, and an Interpay line brings no
        // description for the information box.
        EXPECT_EQ(aantalRijen(d.lvwRekening), 0);
        EXPECT_EQ(d.txtInformatie->toPlainText(), QString());
    });
    // The unmatched line tied to a debtor by hand.
    detail(g->lvwGMU, g->cmdDetails, 1, [&](frmTelebankDetail& d) {
        EXPECT_EQ(veld(d, V::Tegenrekening), QStringLiteral("P 1234567"));
        // A creditors' account on purpose. The relation list follows it, but the line is still
        // written back on 1300, as the check on the account column shows.
        typ(d.Usertext[V::Rekening], QStringLiteral("1600"));
        klik(d.cmdZoek[1]);
        EXPECT_EQ(kolomTeksten(d.lvwRekening, 0).contains(QStringLiteral("00000456")), false);
        // The typed 777 is found although 1600 was entered, and its one open item, N-1, is row 0.
        typ(d.Usertext[V::Relatie], QStringLiteral("777"));
        klik(d.cmdZoek[2]);
        klikLijstRij(d.lvwRekening, 0);
        EXPECT_EQ(veld(d, V::Factuur), QStringLiteral("N-1"));
        klik(d.cmdChange);
    });
    const common::RapportLijstModel& m = g->lijst();
    EXPECT_EQ(m.tekst(1, banking::GmuKol::Koppeling), QStringLiteral("aangepast!"));
    EXPECT_EQ(m.tekst(1, banking::GmuKol::Grbrek), QStringLiteral("1300"));
    EXPECT_EQ(m.tekst(1, banking::GmuKol::Tegenrekening), QStringLiteral("P 1234567"));
    // Written back as the full key, not as the 777 that was typed.
    EXPECT_EQ(m.tekst(1, banking::GmuKol::Relatienr), QStringLiteral("00000777"));
    EXPECT_EQ(m.tekst(1, banking::GmuKol::Factuurnr), QStringLiteral("N-1"));
    // The row's tag holds the relation's kind: 0 for this debtor, where a creditor has 1.
    EXPECT_EQ(m.rij(1).tag, QStringLiteral("0"));
}

} // namespace
} // namespace tv::test
