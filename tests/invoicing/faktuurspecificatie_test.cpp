// The closing text of invoices and the view of one invoice with its lines, driven through their
// screens: the one row of Sluitregel, a failing save, the relation's own open item and its
// age, and only that relation's invoice lines.
#include "support/Administratie.h"
#include "common/Overdracht.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Lijsten.h"
#include "support/Typen.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>

#include "invoicing/FaktuurSpecificatie.h"
#include "invoicing/FaktuurKop.h"
#include "invoicing/SluitregelFakturen.h"
#include "invoicing/frmFaktuurSpecificatie.h"
#include "invoicing/frmSluitregelFakturen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "shell/Dispatch.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace invoicing;

// Covers two screens on an administration that is made anew for each test. The base fixture holds
// the session and reads the stored closing texts; the derived one adds two relations that both
// have an invoice 57, so that a lookup by number alone gives a wrong result. Screen tests type and
// click and then compare the stored rows or the boxes, while others call the reading functions
// directly, with a fixed day as today where an age is counted. Each message a test announces must
// really appear, or the test fails when it is torn down.
class InvoiceScreen : public ::testing::Test {
protected:
    InvoiceScreen() : s(adm.session) {}
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // Returns all rows, where LeesSluitregel gives only one text. A save that added a row instead
    // of changing the existing one would show up here.
    std::vector<QString> sluitregels()
    {
        std::vector<QString> r;
        auto q = s.database().query(QStringLiteral("SELECT sluitregelmemo FROM Sluitregel ORDER BY rowid"));
        while (q.next())
            r.push_back(q.value(0).toString());
        return r;
    }

    // Must stay declared before s, which is bound to its session; members are initialised in the
    // order of declaration.
    TestAdministratie adm;
    Session& s;
};

// ---- the closing text

TEST_F(InvoiceScreen, TheMenuEntryOpensTheClosingText)
{
    // The menu entry names its screen as text, so the test looks up the action and opens nothing.
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_Sluitregelfakturen")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmSluitregelFakturen"));
}

TEST_F(InvoiceScreen, TheClosingTextIsTheOneRowOfItsTable)
{
    {
        // Each screen lives in a block of its own and is gone before the next one opens, so what
        // that one shows was read from the database.
        frmSluitregelFakturen f(s);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tresvana"));
        EXPECT_TRUE(f.memoText()->toPlainText().isEmpty());
        f.memoText()->setFocus();
        QTest::keyClicks(f.memoText(), QStringLiteral("Betaling binnen 30 dagen."));
        // Return starts a new line in the text and does not press the save button.
        QTest::keyClick(f.memoText(), Qt::Key_Return);
        QTest::keyClicks(f.memoText(), QStringLiteral("Hartelijk dank!"));
        klik(f.cmdSave());
        EXPECT_FALSE(f.isVisible()); // saving closes
    }
    // The break is stored as a single line feed.
    EXPECT_EQ(sluitregels(), (std::vector<QString>{"Betaling binnen 30 dagen.\nHartelijk dank!"}));
    EXPECT_EQ(LeesSluitregel(s.database()), QStringLiteral("Betaling binnen 30 dagen.\nHartelijk dank!"));
    {
        // A second save changes the row; the first focus selects the whole text.
        frmSluitregelFakturen f(s);
        f.show();
        // A widget gets the focus only in the active window, and the selection checked below
        // depends on that focus.
        f.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(f.memoText()->toPlainText(), QStringLiteral("Betaling binnen 30 dagen.\nHartelijk dank!"));
        f.memoText()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(f.memoText()->textCursor().hasSelection());
        // The whole text is selected, so typing replaces it. Without the selection the old lines
        // would remain beside the new one.
        QTest::keyClicks(f.memoText(), QStringLiteral("Met dank."));
        klik(f.cmdSave());
    }
    EXPECT_EQ(sluitregels(), (std::vector<QString>{"Met dank."}));
    {
        // Closing after typing keeps the stored text.
        frmSluitregelFakturen f(s);
        f.show();
        QApplication::processEvents();
        QTest::keyClicks(f.memoText(), QStringLiteral("weg"));
        klik(f.cmdClose());
    }
    EXPECT_EQ(sluitregels(), (std::vector<QString>{"Met dank."}));
}

TEST_F(InvoiceScreen, AFailingSaveKeepsTheScreenAndTheText)
{
    // With a row already stored, the failing save is a change of an existing text. The dump is
    // taken after this write, so it holds "Oud".
    BewaarSluitregel(s.database(), QStringLiteral("Oud"));
    const QString voor = dumpDatabase(s.database());
    frmSluitregelFakturen f(s);
    f.show();
    QApplication::processEvents();
    f.memoText()->setPlainText(QStringLiteral("Nieuw"));
    // Every write fails from here on. The error is a database error, unlike the plain exception in
    // the tests of the clean-ups, and its message has another wording.
    s.database().setWriteHook([](const QString&) {
        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
    });
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: "));
    klik(f.cmdSave());
    s.database().setWriteHook({});
    EXPECT_TRUE(f.isVisible());
    // The screen still holds the new text while the database keeps the old one, so nothing typed
    // is lost.
    EXPECT_EQ(f.memoText()->toPlainText(), QStringLiteral("Nieuw"));
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// ---- one invoice with its lines

class InvoiceSpecification : public InvoiceScreen {
protected:
    // Both relations have an open item 57 and history lines for it, with other dates, amounts and
    // descriptions, so a mix-up is visible. The item of 5678 is stored first; taking the first
    // item numbered 57 would show 999 euro instead of 63,57. The second line of 1234 has no price,
    // quantity or discount, to show what an almost empty line looks like.
    InvoiceSpecification()
    {
        Administratie a(s);
        a.instellingen({.btwOptie = true})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("6,00"))
            .relatie(QStringLiteral("1234"), QStringLiteral("Bakkerij De Korenaar"),
                     {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12a"),
                      .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Utrecht"),
                      .telefoon = QStringLiteral("030-1234567")})
            .relatie(QStringLiteral("5678"), QStringLiteral("Smederij"))
            .openstaandePost(QStringLiteral("5678"), {.faktuurnr = QStringLiteral("57"), .datum = QStringLiteral("20110101"),
                                                      .bedrag = test::euro(999)})
            .openstaandePost(QStringLiteral("1234"), {.faktuurnr = QStringLiteral("57"), .datum = QStringLiteral("20120301"),
                                                      .bedrag = Currency::fromCents(6357)})
            .faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 57, .artikelNr = QStringLiteral("100"),
                                                      .omschrijving = QStringLiteral("Collectebonnen"),
                                                      .prijs = Currency::fromCents(1999), .aantal = 3, .btwKode = 2,
                                                      .korting = QStringLiteral("10")})
            .faktuurHistorie(QStringLiteral("1234"), {.faktuurnr = 57, .artikelNr = QStringLiteral("vrij"),
                                                      .omschrijving = QStringLiteral("Bezorgd op zaterdag")})
            .faktuurHistorie(QStringLiteral("5678"), {.faktuurnr = 57, .omschrijving = QStringLiteral("Hoefijzers")});
    }
    // The message about an unknown invoice appears during this call, so a test that expects it
    // must announce it beforehand.
    std::unique_ptr<frmFaktuurSpecificatie> open(const QString& relnr, const QString& faktnr)
    {
        auto f = std::make_unique<frmFaktuurSpecificatie>(s, relnr, faktnr);
        f->show();
        QApplication::processEvents();
        return f;
    }
    std::vector<QStringList> regels(const frmFaktuurSpecificatie& f)
    {
        std::vector<QStringList> r;
        for (int i = 0; i < aantalRijen(f.lvwFakturen()); ++i) {
            QStringList l;
            // The five columns are article number, description, price, discount and quantity.
            for (int c = 0; c < 5; ++c)
                l << cel(f.lvwFakturen(), i, c);
            r.push_back(l);
        }
        return r;
    }
};

TEST_F(InvoiceSpecification, TheRelationsInvoiceWithItsBlockAmountsAgeAndLines)
{
    auto f = open(QStringLiteral("1234"), QStringLiteral("57"));
    // Boxes 0 to 4 describe the relation, 5 to 9 the invoice. The house number is joined to the
    // street, 1234AB gets its blank and 20120301 becomes a readable date. Amount and balance are
    // equal because nothing has been paid. The age is the 14 days from 1 to 15 March.
    const QStringList verwacht{"1234", "Bakkerij De Korenaar", "Kerkstraat 12a", "1234 AB Utrecht", "030-1234567",
                               "57", "1 mrt 2012", "63,57", "63,57", "14"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f->usertext(i)->text(), verwacht[i]) << i;
        EXPECT_TRUE(f->usertext(i)->isReadOnly()) << i;
    }
    // Only this relation's lines, in stored order.
    EXPECT_EQ(regels(*f), (std::vector<QStringList>{{"100", "Collectebonnen", "19,99", "10,0", "3"},
                                                    {"vrij", "Bezorgd op zaterdag", "0,00", "", "1"}}));
    EXPECT_TRUE(f->cmdFaktuur()->isEnabled());
    // Filled beforehand so that the check after the click proves that cancelling empties the
    // field.
    s.overdracht.DialoogVelden[90] = QStringLiteral("57");
    klik(f->cmdAnnuleren());
    EXPECT_TRUE(s.overdracht.DialoogVelden[90].isEmpty());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(InvoiceSpecification, TheAgeCountsToTheLastPaymentDate)
{
    struct Geval {
        // No value, an empty text and eight zeros are three ways of having no payment date, and
        // each has a case below.
        std::optional<QString> betaaldatum;
        const char* saldo;
        const char* ouderdom;
    };
    // The age is the number of days from the invoice date, 1 March 2012. To 11 March that is 10.
    // From 25 February it is -5, since 2012 is a leap year, and the negative number is shown as it
    // is.
    const Geval gevallen[] = {
        {std::nullopt, "100,00", "14"},           // to today, 15 March 2012
        {QStringLiteral("00000000"), "100,00", "14"},
        {QStringLiteral(""), "100,00", "14"},
        {QStringLiteral("20120311"), "60,00", "10"}, // partly paid: to the payment date
        {QStringLiteral("20120225"), "60,00", "-5"}, // paid before the invoice date
        {QStringLiteral("2012xx11"), "60,00", ""},   // an unreadable date: no age
    };
    int nr = 100;
    for (const Geval& g : gevallen) {
        // Every case gets its own number, starting at 101, because all the items are stored under
        // the same relation.
        const QString faktnr = QString::number(++nr);
        // The unreadable date counts as paid too, as it is neither empty nor zeros. That item
        // therefore has 40 of its 100 euro paid and shows a balance of 60,00 with an empty age.
        const bool betaald = g.betaaldatum && !g.betaaldatum->isEmpty() && *g.betaaldatum != u"00000000";
        Administratie(s).openstaandePost(QStringLiteral("1234"),
                                         {.faktuurnr = faktnr, .datum = QStringLiteral("20120301"), .bedrag = test::euro(100),
                                          .betaald = betaald ? test::euro(40) : Currency(), .betaaldatum = g.betaaldatum});
        // Today is passed in, so the expected ages do not depend on the clock.
        const FaktuurSpecificatieGegevens d = LeesFaktuurSpecificatie(s, QStringLiteral("1234"), faktnr, QDate(2012, 3, 15));
        EXPECT_FALSE(d.FaktuurOnbekend) << nr;
        EXPECT_EQ(d.saldo, QString::fromUtf8(g.saldo)) << nr;
        EXPECT_EQ(d.ouderdom, QString::fromUtf8(g.ouderdom)) << nr;
    }
}

// Another relation's item of the same number is never shown; the history of relation 12 and
// invoice 345 is not that of relation 123 and invoice 45, though their keys join alike.
TEST_F(InvoiceSpecification, OnlyThatRelationsItemAndLines)
{
    // Written one after the other, 12 and 345 give 12345, and so do 123 and 45. Relation and
    // invoice number must therefore be compared separately.
    Administratie(s)
        .relatie(QStringLiteral("12"), QStringLiteral("Twaalf"))
        .relatie(QStringLiteral("123"), QStringLiteral("Honderddrieëntwintig"))
        .openstaandePost(QStringLiteral("12"), {.faktuurnr = QStringLiteral("345"), .datum = QStringLiteral("20120301"),
                                                .bedrag = test::euro(1)})
        .faktuurHistorie(QStringLiteral("123"), {.faktuurnr = 45, .omschrijving = QStringLiteral("Van 123")})
        .faktuurHistorie(QStringLiteral("12"), {.faktuurnr = 345, .omschrijving = QStringLiteral("Van 12")});
    const auto r = LeesFaktuurRegels(s.database(), QStringLiteral("12"), QStringLiteral("345"));
    // Fatal, since the next line reads the first element. Exactly one line also means that the one
    // of relation 123 was left out.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].ArtOmschrijving1, QStringLiteral("Van 12"));

    // Relation 1235 has no item 57, relation 5678 has: unknown, and nothing of 5678 shown.
    Administratie(s).relatie(QStringLiteral("1235"), QStringLiteral("Nieuw"));
    adm.ui.expectMessage(FaktuurOnbekendMelding);
    auto f = open(QStringLiteral("1235"), QStringLiteral("57"));
    EXPECT_EQ(adm.ui.lastShown().flags, int(ui::vbExclamation));
    EXPECT_TRUE(f->FaktuurOnbekend());
    // These are the date, the amount, the balance and the age. Any value here would have come from
    // another relation's invoice.
    for (int i = 6; i <= 9; ++i)
        EXPECT_TRUE(f->usertext(i)->text().isEmpty()) << i;
    EXPECT_EQ(aantalRijen(f->lvwFakturen()), 0);
    EXPECT_TRUE(f->cmdFaktuur()->isEnabled()); // kept for an unknown invoice
}

TEST_F(InvoiceSpecification, AnInvoiceWithoutLinesHasNoCopy)
{
    // The invoice number is text and may contain a dash. No history line was stored for it.
    Administratie(s).openstaandePost(QStringLiteral("1234"), {.faktuurnr = QStringLiteral("2012-7"),
                                                              .datum = QStringLiteral("20120301"), .bedrag = test::euro(5)});
    auto f = open(QStringLiteral("1234"), QStringLiteral("2012-7"));
    EXPECT_FALSE(f->FaktuurOnbekend());
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(aantalRijen(f->lvwFakturen()), 0);
    // The invoice is known but has no lines, and that turns the button off; the unknown invoice in
    // the test above leaves it on.
    EXPECT_FALSE(f->cmdFaktuur()->isEnabled());
}

TEST_F(InvoiceSpecification, TheCopyKeepsTheRatesAndTheVatOptionOfTheOpening)
{
    const FaktuurSpecificatieGegevens d = LeesFaktuurSpecificatie(s, QStringLiteral("1234"), QStringLiteral("57"), QDate(2012, 3, 15));
    // The rates follow the order of their codes: code 1 is at index 0 and code 2 at index 1, so a
    // line with code 2 finds its 6,00 one place lower than its code.
    EXPECT_EQ(d.BTWPercentages, (std::vector<QString>{"0,00", "6,00"}));
    // Follows the option that the fixture switched on in the settings.
    EXPECT_TRUE(d.FaktuurBTWOptie);
}

} // namespace
} // namespace tv::test
