// The open items of one relation: the age in days, the current and history views, the delete
// with its balance correction, the openers' boxes, the invoice view and the printed list.
#include "relations/OpenpostenFixture.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "common/RapportLijst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "relations/OpenstaandePosten.h"
#include "relations/OpenstaandePostenRapport.h"
#include "relations/frmOpenstaandePosten.h"
#include "support/Invarianten.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <optional>

namespace tv::test {
namespace {

using namespace tv::relations;

TEST(ItemAge, CountsToThePaymentOrToToday)
{
    const QDate vandaag(2012, 6, 1);
    struct Geval {
        const char* factuur;
        const char* betaald;
        std::optional<int> dagen;
    };
    // An age may be negative and is not cut off at 0. Only an empty or all-zero payment date
    // counts as unpaid. An invalid one gives no age at all: taken as unpaid, the last case would
    // show the 92 days from 1 March to 1 June.
    const std::vector<Geval> gevallen{
        {"20120301", "20120310", 9},         // paid: the age at the payment, on any later day
        {"20120601", "", 0},                 // unpaid, invoiced today
        {"20120501", "", 31},                // unpaid: up to today
        {"20120501", "00000000", 31},        // a zero payment date is none
        {"20120701", "", -30},               // dated after today
        {"20120320", "20120310", -10},       // paid before the invoice date
        {"", "", std::nullopt},              // no invoice date: no age
        {"20120231", "", std::nullopt},      // no such day
        {"2012031", "", std::nullopt},       // too short
        {"20120301", "20121340", std::nullopt}, // an invalid payment date
    };
    for (const Geval& g : gevallen) {
        tabellen::OpenstaandePostRij p;
        p.Faktuurdatum = QString::fromLatin1(g.factuur);
        p.Betaaldatum = QString::fromLatin1(g.betaald);
        EXPECT_EQ(OuderdomTotBetaling(p, vandaag), g.dagen) << g.factuur << " " << g.betaald;
    }
    // The age of a paid item stands still: eighteen years later it is still the nine days between
    // invoice and payment.
    tabellen::OpenstaandePostRij p{.Faktuurdatum = QStringLiteral("20120301"), .Betaaldatum = QStringLiteral("20120310")};
    EXPECT_EQ(OuderdomTotBetaling(p, QDate(2030, 1, 1)), 9);
}

class OpenItems : public OpenpostenTest {
protected:
    // Debtor 0100 with a balance of 1.000,00 and a limit of 4.000,00: an item of 1 March paid
    // 40,00 on 10 March, one fully paid, one whose open amount rounds to 0,00, an unpaid one.
    void debiteur()
    {
        // Amounts are held in ten-thousandths, so raw 999960 is 99,9960 and leaves 0,0040 open on
        // 2012-9, which shows as 0,00. Relation 0200 also has a 2012-7: an invoice number
        // identifies an item only together with its relation, and not even then when a relation
        // has it twice.
        Administratie(s)
            .relatie("0100", "Bakker BV", {.saldo = euro(1000), .limiet = euro(4000)})
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120301"),
                                      .bedrag = euro(100), .betaald = euro(40),
                                      .betaaldatum = QStringLiteral("20120310")})
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-8"), .datum = QStringLiteral("20120302"),
                                      .bedrag = euro(100), .betaald = euro(100),
                                      .betaaldatum = QStringLiteral("20120305")})
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-9"), .datum = QStringLiteral("20120303"),
                                      .bedrag = euro(100), .betaald = Currency::fromRaw(999960)})
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-10"), .datum = QStringLiteral("20120315"),
                                      .bedrag = euro(-25.5)})
            .openstaandePost("0200", {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120301"),
                                      .bedrag = euro(77)});
        // The values an opening dialog leaves for this screen. The telephone number has blanks
        // around it on purpose, because the box must show it trimmed.
        s.overdracht.DialoogVelden[0] = QStringLiteral("Bakker BV");
        s.overdracht.DialoogVelden[1] = QStringLiteral("Dorpsstraat");
        s.overdracht.DialoogVelden[2] = QStringLiteral("12");
        s.overdracht.DialoogVelden[4] = QStringLiteral("1234 AB");
        s.overdracht.DialoogVelden[5] = QStringLiteral("Ede");
        s.overdracht.DialoogVelden[6] = QStringLiteral("J. Bakker");
        s.overdracht.DialoogVelden[9] = QStringLiteral(" 0318-123456 ");
        s.overdracht.DialoogVelden[11] = QStringLiteral("0318-654321");
        // Taken last, when relation and items are both in place. From here on the balance may
        // change only together with the open items.
        boeken = LeesBoekenstand(s.database());
    }
    // Whatever a test deleted or failed to: the balance moved with the open items.
    void TearDown() override
    {
        // The check runs after the base class has finished, and is skipped for a test that never
        // took a snapshot, such as those that fill their own data without debiteur().
        OpenpostenTest::TearDown();
        if (boeken)
            ExpectBoekingInvarianten(s.database(), *boeken);
    }
    // A test that adds or removes items directly in the database must take this again afterwards.
    // Otherwise TearDown would see open items that moved without the balance and report the test's
    // own preparation as an error.
    std::optional<Boekenstand> boeken; // the books as filled
    // Balance and limit are passed as text, the same two amounts for each relation and mode; what
    // the boxes make of them depends on the mode. The wait for an active window comes before any
    // click is sent to the screen.
    std::unique_ptr<frmOpenstaandePosten> open(const QString& modus = AanroepRelaties,
                                               const QString& relnr = QStringLiteral("0100"))
    {
        auto f = std::make_unique<frmOpenstaandePosten>(
            s, OpenstaandePostenAanroep{modus, relnr, QStringLiteral("1.000,00"), QStringLiteral("4.000,00")});
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Reads the shown text in the shown order, so the result follows the current sorting and view.
    static QStringList kolom(const frmOpenstaandePosten& f, int k)
    {
        QStringList r;
        for (int i = 0; i < f.lijst->aantal(); ++i)
            r << f.lijst->tekst(i, k);
        return r;
    }
};

TEST_F(OpenItems, TheCurrentViewLeavesOutWhatShowsAsNothingAndTheHistoryListsEverything)
{
    debiteur();
    auto f = open();
    QStringList koppen;
    for (int k = 0; k < f->lijst->columnCount(); ++k)
        koppen << f->lijst->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, (QStringList{"factuurnr.", "fact. datum", "fact. bedrag", "datum betaald", "bedrag betaald",
                                   "saldo", "dagen"}));
    EXPECT_TRUE(f->blnActueel);
    // 2012-8 is fully paid and 2012-9 has 0,0040 open, which shows as 0,00; both are left out. A
    // credit stays: 2012-10 is negative but not nothing. The items come in the order in which they
    // were stored, since as text "2012-10" would precede "2012-7".
    EXPECT_EQ(kolom(*f, 0), (QStringList{"2012-7", "2012-10"}));
    EXPECT_EQ(f->lijst->rij(0).tag, QStringLiteral("2012-7"));
    EXPECT_EQ(kolom(*f, 1), (QStringList{"1 mrt 2012", "15 mrt 2012"}));
    EXPECT_EQ(kolom(*f, 3), (QStringList{"10 mrt 2012", ""}));
    EXPECT_EQ(kolom(*f, 5), (QStringList{"60,00", "-25,50"}));
    // 2012-7 is only partly paid, yet its age stops at the payment date, 1 to 10 March. 2012-10
    // has the loading date as its invoice date and is 0 days old.
    EXPECT_EQ(kolom(*f, 6), (QStringList{"9", "0"}));
    EXPECT_FALSE(f->cmdActueel->isEnabled());
    EXPECT_TRUE(f->cmdHistorie->isEnabled());
    // No row is chosen after loading, so there is no invoice to show yet.
    EXPECT_FALSE(f->cmdDetails->isEnabled());

    klik(f->cmdHistorie);
    EXPECT_FALSE(f->blnActueel);
    EXPECT_EQ(kolom(*f, 0), (QStringList{"2012-7", "2012-8", "2012-9", "2012-10"}));
    // The history includes the item with 0,0040 open. Its amount is rounded for display only; the
    // row itself is there.
    EXPECT_EQ(kolom(*f, 5), (QStringList{"60,00", "0,00", "0,00", "-25,50"}));
    EXPECT_TRUE(f->cmdActueel->isEnabled());
    EXPECT_FALSE(f->cmdHistorie->isEnabled());
    klik(f->cmdActueel);
    EXPECT_EQ(f->lijst->aantal(), 2);
}

TEST_F(OpenItems, TheBoxesFollowTheOpener)
{
    debiteur();
    {
        // Opened from the relations screen, the block comes from the dialog values: street and
        // number are joined with one blank, postal code and town with two. Balance and limit are
        // the texts passed by the caller. Each form goes out of scope before the next one opens.
        auto f = open();
        EXPECT_EQ(f->userText(0)->text(), QStringLiteral("Bakker BV"));
        EXPECT_EQ(f->userText(1)->text(), QStringLiteral("J. Bakker"));
        EXPECT_EQ(f->userText(2)->text(), QStringLiteral("Dorpsstraat 12"));
        EXPECT_EQ(f->userText(3)->text(), QStringLiteral("1234 AB  Ede"));
        EXPECT_EQ(f->userText(7)->text(), QStringLiteral("0318-123456"));
        EXPECT_EQ(f->userText(12)->text(), QStringLiteral("0100"));
        EXPECT_EQ(f->userText(11)->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(f->userText(10)->text(), QStringLiteral("4.000,00"));
    }
    {
        // From the opening balance the items are listed as usual, but the two amounts stay empty
        // although the call passes them.
        auto f = open(AanroepBeginbalansRelaties);
        EXPECT_EQ(f->userText(12)->text(), QStringLiteral("0100"));
        EXPECT_TRUE(f->userText(11)->text().isEmpty());
        EXPECT_TRUE(f->userText(10)->text().isEmpty());
        EXPECT_EQ(f->lijst->aantal(), 2);
    }
    {
        // From invoice entry the dialog values belong to another dialog: the block is read
        // from the relation itself.
        s.overdracht.DialoogVelden[0] = QStringLiteral("Iemand anders");
        // Written straight to the table after the dialog values were set, so the new contact and
        // the fax number can only come from the database. The number is stored with blanks and
        // must be shown without them.
        sql(QStringLiteral("UPDATE RelatieGegevens SET BedrijfsKontakt = 'P. Smit', Faxnr = ' 0318-1 ' WHERE relnr = '0100'"));
        auto f = open(AanroepRelatiesFakturen);
        EXPECT_EQ(f->userText(0)->text(), QStringLiteral("Bakker BV"));
        EXPECT_EQ(f->userText(1)->text(), QStringLiteral("P. Smit"));
        EXPECT_EQ(f->userText(9)->text(), QStringLiteral("0318-1"));
        EXPECT_EQ(f->userText(11)->text(), QStringLiteral("niet beschikbaar"));
        EXPECT_EQ(f->userText(10)->text(), QStringLiteral("niet beschikbaar"));
    }
    {
        // An unknown mode leaves the relation number empty and lists nothing, even though a valid
        // number is passed.
        auto f = open(QStringLiteral("iets anders"));
        EXPECT_TRUE(f->userText(12)->text().isEmpty());
        EXPECT_EQ(f->lijst->aantal(), 0);
    }
}

TEST_F(OpenItems, TheOpenerTakesTheRelationFromTheFormThatOpensIt)
{
    debiteur();
    QWidget factuur;
    // The opener gets no relation number as an argument. It reads this property from the parent
    // widget and takes the mode from DialoogContext, so both must be set before the call.
    factuur.setProperty("RelatieNr", QStringLiteral("0100"));
    s.overdracht.DialoogContext = AanroepRelatiesFakturen;
    QString gezien;
    // The dialog is modal, so OpenFrmOpenstaandePosten returns only when it closes. The timer
    // fires once the dialog's own event loop runs, notes the two boxes and closes it; the values
    // are compared after the return, when the form may be gone.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmOpenstaandePosten*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        gezien = f->userText(12)->text() + u'|' + f->userText(11)->text();
        f->reject();
    });
    OpenFrmOpenstaandePosten(s, &factuur);
    EXPECT_EQ(gezien, QStringLiteral("0100|niet beschikbaar"));
}

TEST_F(OpenItems, TheInvoiceViewIsOfferedForADebtorOnly)
{
    debiteur();
    Administratie(s).relatie("0300", "Leverancier", {.soort = 1, .saldo = euro(50)})
        .openstaandePost("0300", {.soort = 1, .faktuurnr = QStringLiteral("L-1"), .datum = QStringLiteral("20120301"),
                                  .bedrag = euro(50)});
    QStringList geopend;
    // Takes the place of the real invoice screen and notes what is handed over at the moment of
    // the call: the invoice number in value 90 and the relation number in value 91.
    s.openers.insert(QStringLiteral("frmFaktuurSpecificatie"), [&](Session& ss, QWidget*) {
        geopend << ss.overdracht.DialoogVelden[90] + u'/' + ss.overdracht.DialoogVelden[91];
    });
    {
        auto f = open();
        f->lvwOpenstaand->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        kiesRij(f->lvwOpenstaand, 1);
        EXPECT_TRUE(f->cmdDetails->isEnabled());
        klik(f->cmdDetails);
        // Sorted on the shown text, the first click descending: the row keeps its number.
        f->lijst->kopKlik(0);
        // Compared as text, "2012-7" is greater than "2012-10" because "7" follows "1". Descending
        // therefore leaves the two rows where they were, and the double click on row 1 must again
        // hand over 2012-10.
        EXPECT_EQ(f->lijst->tekst(0, 0), QStringLiteral("2012-7"));
        dubbelklikRij(f->lvwOpenstaand, 1);
        EXPECT_EQ(geopend, (QStringList{"2012-10/0100", "2012-10/0100"}));
        // Switching the view reloads the list and drops the selection, which disables the button
        // again.
        klik(f->cmdHistorie);
        EXPECT_FALSE(f->cmdDetails->isEnabled());
    }
    geopend.clear();
    auto f = open(AanroepRelaties, QStringLiteral("0300"));
    EXPECT_EQ(f->iRelsoort, 1);
    // Relation 0300 is of kind 1. Choosing its row does not enable the button, and the double
    // click must be held back separately, because it does not go through the button. Value 90 is
    // filled with the chosen number all the same.
    kiesRij(f->lvwOpenstaand, 0);
    EXPECT_FALSE(f->cmdDetails->isEnabled());
    dubbelklikRij(f->lvwOpenstaand, 0);
    EXPECT_TRUE(geopend.isEmpty());
    EXPECT_EQ(s.overdracht.DialoogVelden[90], QStringLiteral("L-1"));
}

TEST_F(OpenItems, TheDeleteRemovesTheChosenRowAndLowersTheBalanceByItsOpenAmount)
{
    debiteur();
    // A second item numbered 2012-7, after the others.
    Administratie(s).openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-7"), .datum = QStringLiteral("20120305"),
                                              .bedrag = euro(300)});
    // The item of 300,00 was added without touching the balance, so the books are read again to
    // make this the starting point for TearDown.
    boeken = LeesBoekenstand(s.database());
    auto f = open();
    // The delete button is hidden until Label14 is clicked.
    EXPECT_FALSE(f->cmdDelete->isVisible());
    QTest::mouseClick(f->Label14, Qt::LeftButton);
    EXPECT_TRUE(f->cmdDelete->isVisible());
    klik(f->cmdHistorie);
    // In the history both items numbered 2012-7 are visible, at rows 0 and 4. Deleting by relation
    // and invoice number would remove both, so the delete has to go by the row itself.
    ASSERT_EQ(kolom(*f, 0), (QStringList{"2012-7", "2012-8", "2012-9", "2012-10", "2012-7"}));

    // "No" deletes nothing.
    kiesRij(f->lvwOpenstaand, 0);
    // The whole database is compared, so a changed balance or date would be noticed as well as a
    // missing item. The selection survives the "No": the second click below deletes the same row
    // without choosing it again.
    const QString voor = dump();
    adm.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbNo);
    klik(f->cmdDelete);
    EXPECT_EQ(dump(), voor);

    adm.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    adm.ui.expectMessage(PostVerwijderdMelding);
    klik(f->cmdDelete);
    // Two messages were shown, the question and then the confirmation, so the question is the last
    // but one. Its default button is the second, "No", so that pressing Enter by habit deletes
    // nothing.
    const auto& vraag = adm.ui.shownAt(adm.ui.shown().size() - 2);
    EXPECT_EQ(vraag.text, QStringLiteral("Weet u zeker dat u de openstaande post met factuurnr 2012-7 wilt verwijderen ?"
                                         "\r\n\r\nLET OP: Alleen de openstaande post wordt verwijderd!"));
    EXPECT_EQ(vraag.flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(vraag.title, QStringLiteral("Tresvana"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    // The first 2012-7 (100,00 with 40,00 paid) is gone; the later one of 300,00 stays, and so
    // does the other relation's 2012-7.
    EXPECT_EQ(saldo(QStringLiteral("0100")), euro(940));
    // The balance falls by the open 60,00 and not by the invoiced 100,00, which gives 940,00. The
    // relation also gets the loading date as its date of change.
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieDatum FROM RelatieGegevens WHERE relnr = '0100'")).toString(),
              QStringLiteral("20120315"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT group_concat(Faktuurbedrag / 10000, ',') FROM OpenstaandePosten"
                                    " WHERE Faktuurnr = '2012-7'")).toString(),
              QStringLiteral("77,300"));
    // Back in the current view.
    EXPECT_TRUE(f->blnActueel);
    // The delete was started from the history but ends in the current view. The remaining 2012-7
    // comes last, although its date is earlier than that of 2012-10: the order is that of storing.
    EXPECT_EQ(kolom(*f, 0), (QStringList{"2012-10", "2012-7"}));
    // The box keeps the text passed when the screen was opened, while the stored balance is now
    // 940,00.
    EXPECT_EQ(f->userText(11)->text(), QStringLiteral("1.000,00"));
}

TEST_F(OpenItems, ADeleteOfARowThatIsGoneWritesNothing)
{
    debiteur();
    auto f = open();
    QTest::mouseClick(f->Label14, Qt::LeftButton);
    kiesRij(f->lvwOpenstaand, 0);
    // The row disappears behind the screen's back, as when another user deletes it. This leaves
    // the balance as it was, so the books are read again below.
    sql(QStringLiteral("DELETE FROM OpenstaandePosten WHERE Faktuurnr = '2012-7' AND relnr = '0100'"));
    boeken = LeesBoekenstand(s.database());
    const QString voor = dump();
    adm.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("De openstaande post is niet meer aanwezig; er is niets verwijderd."));
    klik(f->cmdDelete);
    // With no row to delete the balance must not be lowered either, or it would drop by an amount
    // that is no longer open. The list is reloaded, so the vanished row is gone from the screen.
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(kolom(*f, 0), QStringList{"2012-10"});
}

TEST_F(OpenItems, AFailedWriteLeavesItemAndBalanceAsTheyWere)
{
    debiteur();
    // Two relations have this invoice number, so the row is looked up by relation and number and
    // then deleted by its rowid.
    const std::int64_t rowid =
        waarde(QStringLiteral("SELECT rowid FROM OpenstaandePosten WHERE relnr = '0100' AND Faktuurnr = '2012-7'")).toInt();
    const QString voor = dump();
    // The delete is repeated with the fault at the next write each time, until one attempt
    // succeeds. The first function reports success, with a database error counting as failure; the
    // second checks after each failure that nothing has changed.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            try {
                return VerwijderOpenstaandePost(s.database(), QStringLiteral("0100"), rowid, QStringLiteral("20120315")) ==
                       PostVerwijdering::Verwijderd;
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), voor) << "fout bij schrijfactie " << n; });
    // Two writes could fail, one for the item and one for the balance, and each failure was undone
    // in full. The final attempt, without a fault, lowered the balance from 1.000,00 to 940,00.
    EXPECT_EQ(fouten, 2);
    EXPECT_EQ(saldo(QStringLiteral("0100")), euro(940));

    // Through the screen the failure is reported and the list stays.
    ExpectBoekingInvarianten(s.database(), *boeken);
    Administratie(s).openstaandePost("0100", {.faktuurnr = QStringLiteral("2012-11"),
                                              .datum = QStringLiteral("20120301"), .bedrag = euro(5)});
    // A new starting point for the part on the screen. The books were checked just before the
    // extra item was added, since this snapshot replaces the one that covers the first delete.
    boeken = LeesBoekenstand(s.database());
    auto f = open();
    QTest::mouseClick(f->Label14, Qt::LeftButton);
    kiesRij(f->lvwOpenstaand, 0);
    const QString daarvoor = dump();
    // Only an UPDATE fails, while the removal of the item is let through. That the database still
    // equals the earlier dump shows that the two writes stand or fall together.
    s.database().setWriteHook([](const QString& wat) {
        if (wat.contains(QStringLiteral("UPDATE")))
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    adm.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("cmdDelete_Click"));
    klik(f->cmdDelete);
    // Removed before anything else uses the database, because the hook would also hit later
    // updates.
    s.database().setWriteHook({});
    EXPECT_EQ(dump(), daarvoor);
    // 2012-7 was already deleted in the first part, so the chosen row was 2012-10, and it is still
    // there after the failed delete.
    EXPECT_EQ(kolom(*f, 0), (QStringList{"2012-10", "2012-11"}));
}

TEST_F(OpenItems, ThePrintRequestNamesTheView)
{
    debiteur();
    auto f = open();
    QStringList layouts;
    // Replaces the print manager, so no dialog waits for input. The function runs during the click
    // on cmdPrinten, when context and layout names must already be set. The second choice is empty
    // both times.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager&) {
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("openstaandeposten"));
        layouts << s.venster.PrintKeuzes[1] << s.venster.PrintKeuzes[2];
    };
    klik(f->cmdPrinten);
    klik(f->cmdHistorie);
    klik(f->cmdPrinten);
    EXPECT_EQ(layouts, (QStringList{"Overzicht openstaande posten", "", "Overzicht openstaande posten - historisch", ""}));
}

TEST_F(OpenItems, ThePrintedListMatchesItsGoldenPage)
{
    debiteur();
    s.PrintArcering = true;
    auto f = open();
    klik(f->cmdHistorie);
    f->lijst->kopKlik(5); // sorted on the shown open amount: the print keeps that order
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    // The cover of 1.000,00 by 4.000,00, and the grand total from the balance box.
    EXPECT_EQ(tekst(*c, QStringLiteral("25,00 %")).font.vet, true);
    // The items add up to 60,00 less 25,50, which is 34,50, but the total printed is the 1.000,00
    // from the balance box. It is looked up by the height of its label and its plain font, as the
    // amount alone does not say which text is meant.
    const DrawnItem& totaal = tekst(*c, QStringLiteral("Totaal-generaal:"));
    const auto regel = c->texts();
    EXPECT_TRUE(std::any_of(regel.begin(), regel.end(),
                            [&](const DrawnItem& i) { return i.y == totaal.y && i.text == u"1.000,00" && !i.font.vet; }));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("openstaandeposten_historisch")));
}

TEST_F(OpenItems, AnEmptyListAndABalanceThatIsNoAmount)
{
    // Without debiteur() there is no snapshot, so TearDown leaves the books unchecked. The balance
    // of 10,00 does not reach the print: from invoice entry the box says "niet beschikbaar", which
    // is no amount and counts as 0,00.
    Administratie(s).relatie("0100", "Bakker BV", {.saldo = euro(10)});
    auto f = open(AanroepRelatiesFakturen);
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    const DrawnItem& leeg = tekst(*c, QStringLiteral("Er zijn geen openstaande posten gevonden."));
    EXPECT_TRUE(leeg.font.cursief);
    EXPECT_EQ(leeg.x, 250);
    const DrawnItem& totaal = tekst(*c, QStringLiteral("Totaal-generaal:"));
    const DrawnItem& nul = tekst(*c, QStringLiteral("0,00"));
    EXPECT_EQ(nul.y, totaal.y);
    // The zero is set flush right, with its right edge where the heading "fakt. datum" would end
    // if it started at 1850. The edge is compared because the starting point depends on the width
    // of the text.
    EXPECT_NEAR(nul.x + textWidthTwips(nul.font, nul.text), 1850 + textWidthTwips(nul.font, QStringLiteral("fakt. datum")), 1.5);
    // No limit: the cover is the sign alone.
    EXPECT_TRUE(c->find(QStringLiteral(" %")));
}

TEST_F(OpenItems, ALongListRepeatsTheHeadingBlockOnTheNextPage)
{
    Administratie a(s);
    a.relatie("0100", "Bakker BV", {.saldo = euro(1000)});
    // Three digits with leading zeros give F001 to F120, so the last number is also the last item
    // stored and can be looked for on the final page.
    for (int i = 1; i <= 120; ++i)
        a.openstaandePost("0100", {.faktuurnr = QStringLiteral("F%1").arg(i, 3, 10, QChar(u'0')),
                                   .datum = QStringLiteral("20120301"), .bedrag = euro(i)});
    a.klaar();
    auto f = open();
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    ASSERT_GE(c->pages(), 2);
    // Each heading text must occur exactly once on page 2: none would mean the block was not
    // repeated, two that it was drawn twice at the page break. One text comes from the relation's
    // block, the other from the column headings.
    std::vector<DrawnItem> blad2 = c->texts(2);
    EXPECT_EQ(std::count_if(blad2.begin(), blad2.end(), [](const DrawnItem& i) { return i.text == u"Kontaktpersoon"; }), 1);
    EXPECT_EQ(std::count_if(blad2.begin(), blad2.end(), [](const DrawnItem& i) { return i.text == u"factuurbedrag"; }), 1);
    EXPECT_EQ(tekst(*c, QStringLiteral("F120")).page, c->pages());
}

} // namespace
} // namespace tv::test
