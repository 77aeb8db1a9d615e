// The payment history of one relation: what a typed text is, the lookup by number (zero-filled)
// or through the search dialog, the invoice groups with their totals, the export and the print.
#include "relations/BetalingenFixture.h"
#include "common/Overdracht.h"
#include "support/Uitgesteld.h"
#include "support/Gevonden.h"

#include "relations/RelatiesBetaaloverzicht.h"
#include "relations/frmRelatiesBetaaloverzicht.h"
#include "shell/Dispatch.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::test {
namespace {

using namespace relations;

// The inputs sit on the borders between the three kinds. "1234AB" also has a digit and six
// characters, just like "AB1234", so the postcode pattern has to win over the number rule. "A1"
// has a digit but is too short for a number with letters in it.
TEST(RelationEntry, TheTextIsANumberAPostcodeOrAName)
{
    TestAdministratie adm;
    Session& s = adm.session;
    // The width the fill works to: "12" gets four zeros to become "000012". It is set here because
    // the expectations below depend on it.
    s.PositiesRelnr = 6;
    struct Geval {
        const char* tekst;
        RelatieInvoerSoort soort;
    };
    const Geval gevallen[] = {
        {"12", RelatieInvoerSoort::Nummer},
        {"123456789", RelatieInvoerSoort::Nummer},
        {"AB1234", RelatieInvoerSoort::Nummer},   // a digit and six characters
        {"1234AB", RelatieInvoerSoort::Postcode},
        {"1234AB12", RelatieInvoerSoort::Postcode},
        {"1234 AB", RelatieInvoerSoort::Naam},    // its first six characters hold five without blanks
        {"BERG", RelatieInvoerSoort::Naam},
        {"A1", RelatieInvoerSoort::Naam},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed text tells which input failed.
    for (const Geval& g : gevallen)
        EXPECT_EQ(BepaalRelatieInvoer(s, QString::fromUtf8(g.tekst)), g.soort) << g.tekst;
    EXPECT_EQ(AangevuldRelatienummer(s, QStringLiteral("12")), QStringLiteral("000012"));
    // No value means there is nothing to fill: this text already has six digits. "1,,2" on the
    // next line is shorter than six but is not made of digits alone, so it gets no zeros either.
    EXPECT_EQ(AangevuldRelatienummer(s, QStringLiteral("123456")), std::nullopt);
    EXPECT_EQ(AangevuldRelatienummer(s, QStringLiteral("1,,2")), std::nullopt);
    EXPECT_EQ(BetaaldatumTekst(QStringLiteral("20120305")), QStringLiteral("2012-03-05"));
}

// Seeds two relations and their payments, and puts a fake in the place of the search dialog. The
// fake notes what the screen asked for in zoekopdrachten and answers with kiest, so a test sets
// kiest before the step that opens the search.
class PaymentHistory : public BetalingenTest {
protected:
    // Made by open() and not by the constructor, so that a test can still add payments or change
    // settings before the window exists.
    std::unique_ptr<frmRelatiesBetaaloverzicht> f;
    struct Zoekopdracht {
        QString tekst, index;
    };
    std::vector<Zoekopdracht> zoekopdrachten;
    QString kiest; // what the fake search dialog picks

    PaymentHistory()
    {
        // Stored in the split form, name before the slash and prefix after it; the screen shows it
        // as "van der Berg".
        relatie(QStringLiteral("000012"), QStringLiteral("Berg/van der"));
        relatie(QStringLiteral("000013"), QStringLiteral("Zonder betalingen"), 1);
        // Amounts are in cents, so 10000 shows as 100,00. The invoices are entered alternately, A,
        // B, A, B, A, so the list comes out grouped only if the screen orders the rows itself.
        betaling(QStringLiteral("000012"), QStringLiteral("A"), QStringLiteral("20120110"), 10000, 0, QStringLiteral("000101"));
        betaling(QStringLiteral("000012"), QStringLiteral("B"), QStringLiteral("20120301"), 0, 0, QStringLiteral("000102"));
        betaling(QStringLiteral("000012"), QStringLiteral("A"), QStringLiteral("20120201"), 2550, 0, QStringLiteral("000103"));
        betaling(QStringLiteral("000012"), QStringLiteral("B"), QStringLiteral("20120302"), 4000, 0, QStringLiteral("000104"));
        betaling(QStringLiteral("000012"), QStringLiteral("A"), QStringLiteral("20120315"), -550, 7, QStringLiteral("000105"));
        // Outside the year 2012 that the screen opens with. If the year were not applied, an
        // invoice C would show up as a third group and the row counts below would fail.
        betaling(QStringLiteral("000012"), QStringLiteral("C"), QStringLiteral("20110315"), 9900); // last year
        // The request is copied before the answer is written, because the screen empties these
        // transfer fields once the search is over. Entry 99 is where the screen reads the chosen
        // relation number.
        s.openers.insert(QStringLiteral("frmOrderRelgegevens"), [this](Session& ss, QWidget*) {
            zoekopdrachten.push_back({ss.overdracht.DialoogContext, ss.overdracht.FormOpdracht});
            ss.overdracht.DialoogVelden[99] = kiest;
        });
    }
    void TearDown() override
    {
        // The window works on the session, so it goes before the base class clears up. Left to the
        // unique_ptr, it would live on until the fixture's destructor, which runs after TearDown.
        f.reset();
        BetalingenTest::TearDown();
    }
    void open()
    {
        f = std::make_unique<frmRelatiesBetaaloverzicht>(s);
        f->show();
        // Focus and key handling need an active window; the events are processed so that the
        // showing and activation are handled before a test starts typing.
        f->activateWindow();
        QApplication::processEvents();
    }
    // Types the relation text and leaves the box.
    void typRelatie(const QString& t)
    {
        f->userText(1)->setFocus();
        // Selecting everything makes the new text replace the old one, so the helper can be called
        // several times in one test. The Tab at the end is what starts the lookup.
        f->userText(1)->selectAll();
        QTest::keyClicks(f->userText(1), t);
        QTest::keyClick(f->userText(1), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_F(PaymentHistory, TheMenuEntryOpensTheScreen)
{
    // Ties the menu entry's id to the form name, so a change on one side alone fails here.
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_RelatiesBetaaloverzicht")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmRelatiesBetaaloverzicht"));
}

// Invoices A, A, A, B, B: A's total on its third row, a blank row, then B with its total.
TEST_F(PaymentHistory, ANumberShowsTheRelationAndItsPaymentsPerInvoice)
{
    open();
    typRelatie(QStringLiteral("12"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("000012"));
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("Debiteur"));
    EXPECT_EQ(f->userText(4)->text(), QStringLiteral("van der Berg"));
    EXPECT_EQ(f->userText(8)->text(), QStringLiteral("1234 AB"));
    // Three rows for A, a blank one and two for B. No blank row follows the last group, and the
    // 2011 payment is absent.
    ASSERT_EQ(f->lijst()->aantal(), 6);
    EXPECT_EQ(rij(*f->lijst(), 0), QStringList({"000012", "A", "2012-01-10", "100,00", "000101", ""}));
    EXPECT_EQ(rij(*f->lijst(), 1), QStringList({"000012", "A", "2012-02-01", "25,50", "000103", ""}));
    // The total stands on the last row of the group only: 100,00 + 25,50 - 5,50 = 120,00. The
    // negative amount is subtracted, not skipped.
    EXPECT_EQ(rij(*f->lijst(), 2), QStringList({"000012", "A", "2012-03-15", "-5,50", "000105", "120,00"}))
        << "a gift under the relation's number counts like any payment";
    EXPECT_EQ(rij(*f->lijst(), 3), QStringList(6, QString()));
    // A payment of zero is a row of its own and shows 0,00 in the list, unlike on the print.
    EXPECT_EQ(rij(*f->lijst(), 4), QStringList({"000012", "B", "2012-03-01", "0,00", "000102", ""}));
    EXPECT_EQ(rij(*f->lijst(), 5), QStringList({"000012", "B", "2012-03-02", "40,00", "000104", "40,00"}));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdExporteren()->isEnabled());

    // "&Annuleren" empties the relation and the list; the year stays.
    QTest::mouseClick(f->cmdAnnuleren(), Qt::LeftButton);
    EXPECT_TRUE(f->userText(1)->text().isEmpty());
    EXPECT_TRUE(f->userText(4)->text().isEmpty());
    EXPECT_EQ(f->lijst()->aantal(), 0);
    // The relation box is emptied but the year is not, so the next relation is looked up in the
    // same year.
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("2012"));
}

// Enter in the relation box looks the relation up as Tab does, the keypad's Enter too; an
// unknown number keeps the focus. Enter in the year box checks the year and moves on.
TEST_F(PaymentHistory, EnterInTheBoxesActsAsTab)
{
    open();
    QLineEdit* relatie = f->userText(1);
    relatie->setFocus();
    QTest::keyClicks(relatie, QStringLiteral("12"));
    QTest::keyClick(relatie, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(relatie->text(), QStringLiteral("000012"));
    EXPECT_EQ(f->lijst()->aantal(), 6);
    // After a successful lookup Enter has moved on to another box; after an unknown number, below,
    // the focus has to come back.
    EXPECT_FALSE(relatie->hasFocus());

    relatie->setFocus();
    relatie->selectAll();
    QTest::keyClicks(relatie, QStringLiteral("123456789"));
    // An expected message is announced before the key that triggers it, since the message is shown
    // while that key is being handled.
    adm.ui.expectMessage(QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p."));
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so a screen that
    // handles just one of them would pass only half of this test.
    QTest::keyClick(relatie, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(adm.ui.allShown());
    // The focus may return a moment after the message, so the check waits for it instead of
    // looking once.
    EXPECT_EVENTUALLY(relatie->hasFocus());
    // Empties the box before the focus goes to the year, so that leaving it does not look up the
    // unknown number again and raise a message nobody expects.
    relatie->selectAll();
    QTest::keyClick(relatie, Qt::Key_Backspace);

    QLineEdit* jaar = f->userText(0);
    jaar->setFocus();
    jaar->selectAll();
    QTest::keyClicks(jaar, QStringLiteral("1999"));
    adm.ui.expectMessage(QStringLiteral("Er is een onwaarschijnlijk jaar ingegeven...opnieuw s.v.p."));
    QTest::keyClick(jaar, Qt::Key_Return);
    ASSERT_TRUE(adm.ui.allShown());
    // The refused 1999 is replaced by the year that stood there before, and the focus still moves
    // on to the relation box.
    EXPECT_EQ(jaar->text(), QStringLiteral("2012"));
    EXPECT_TRUE(relatie->hasFocus());
}

TEST_F(PaymentHistory, AnUnknownNumberKeepsTheFocusAndNoPaymentsClearTheFields)
{
    open();
    adm.ui.expectMessage(QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p."));
    typRelatie(QStringLiteral("123456789"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    // Lets the focus return to the box before it is checked; the message comes first.
    QApplication::processEvents();
    EXPECT_TRUE(f->userText(1)->hasFocus());
    // "AB1234" counts as a number too, because of its digit and six characters. It therefore gets
    // the same message as an unknown number and not the search dialog.
    adm.ui.expectMessage(QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p."));
    typRelatie(QStringLiteral("AB1234"));
    EXPECT_TRUE(zoekopdrachten.empty()) << "a number never opens the search";

    // Relation 000013 exists but has no payments, so the number itself is accepted and a different
    // message follows. The fields are then emptied, and with no rows there is nothing to print or
    // export.
    adm.ui.expectMessage(QStringLiteral("Er zijn GEEN gegevens op de ingevoerde selectie gevonden!"));
    typRelatie(QStringLiteral("13"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Historisch overzichte relaties"));
    EXPECT_TRUE(f->userText(1)->text().isEmpty());
    EXPECT_TRUE(f->userText(2)->text().isEmpty());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdExporteren()->isEnabled());
}

TEST_F(PaymentHistory, APostcodeOrANameGoesToTheSearchDialog)
{
    open();
    // The blanks around the number check that the pick is trimmed before it is looked up.
    kiest = QStringLiteral(" 000012 ");
    typRelatie(QStringLiteral("1234AB"));
    ASSERT_EQ(zoekopdrachten.size(), 1u);
    EXPECT_EQ(zoekopdrachten[0].tekst, QStringLiteral("1234AB"));
    EXPECT_EQ(zoekopdrachten[0].index, QStringLiteral("PostcodeHuisNrIndex"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("000012"));
    EXPECT_EQ(f->lijst()->aantal(), 6);
    // Both transfer fields are empty again after the search, so a later dialog does not find this
    // request or this pick in them.
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
    EXPECT_TRUE(s.overdracht.DialoogVelden[99].isEmpty());

    // Letters become capitals; "1234 AB" is a name because of its blank.
    kiest.clear();
    // Typed in small letters on purpose: the search has to receive "1234 AB".
    typRelatie(QStringLiteral("1234 ab"));
    ASSERT_EQ(zoekopdrachten.size(), 2u);
    EXPECT_EQ(zoekopdrachten[1].tekst, QStringLiteral("1234 AB"));
    EXPECT_EQ(zoekopdrachten[1].index, QStringLiteral("Bedrijfsnaam"));
    EXPECT_EQ(f->lijst()->aantal(), 6) << "nothing picked: nothing changes";

    // The button with an empty box lists everything.
    f->userText(1)->clear();
    QTest::mouseClick(f->cmdRelaties(), Qt::LeftButton);
    ASSERT_EQ(zoekopdrachten.size(), 3u);
    EXPECT_EQ(zoekopdrachten[2].tekst, QStringLiteral("*"));
    EXPECT_TRUE(zoekopdrachten[2].index.isEmpty());
    // setText puts the number in the box without any typing. The button opens the search even for
    // a number, by PrimaryKey, whereas leaving the box with a number never does.
    f->userText(1)->setText(QStringLiteral("000012"));
    QTest::mouseClick(f->cmdRelaties(), Qt::LeftButton);
    EXPECT_EQ(zoekopdrachten.back().index, QStringLiteral("PrimaryKey"));
}

TEST_F(PaymentHistory, TheExportHasTheRowsBlankOnesIncluded)
{
    open();
    typRelatie(QStringLiteral("12"));
    const QString pad = adm.root() + QStringLiteral("historie.csv");
    // The file name and the closing message are both prepared before the click, because the export
    // asks for them while the click is being handled.
    adm.ui.answerFile(pad);
    adm.ui.expectMessage(QStringLiteral("De gegevens zijn met succes opgeslagen."));
    QTest::mouseClick(f->cmdExporteren(), Qt::LeftButton);
    ASSERT_TRUE(adm.ui.allShown());
    // A blank row still has six quoted fields, each followed by a semicolon. The file also ends
    // with such a row after the last invoice, which the list on the screen does not have.
    const QByteArray leeg = "\"\";\"\";\"\";\"\";\"\";\"\";\r\n";
    EXPECT_EQ(leesBestand(pad), "\"Relnr.\";\"Factuurnr.\";\"Betaaldatum\";\"Bedrag\";\"Boekstuknr.\";\"Totaal factuurnr.\";\r\n"
                                "\"000012\";\"A\";\"2012-01-10\";\"100,00\";\"000101\";\"\";\r\n"
                                "\"000012\";\"A\";\"2012-02-01\";\"25,50\";\"000103\";\"\";\r\n"
                                "\"000012\";\"A\";\"2012-03-15\";\"-5,50\";\"000105\";\"120,00\";\r\n"
                                    + leeg
                                    + "\"000012\";\"B\";\"2012-03-01\";\"0,00\";\"000102\";\"\";\r\n"
                                      "\"000012\";\"B\";\"2012-03-02\";\"40,00\";\"000104\";\"40,00\";\r\n"
                                    + leeg);
}

// Two pages: the heading block with the relation on each, a payment of 0 left blank.
TEST_F(PaymentHistory, ThePrintMatchesItsGoldenPages)
{
    {
        Administratie a(s);
        // Eight payments on invoice D, from 0,00 to 70,00. The first, with i = 0, gives the blank
        // amount, and together they give the list enough rows to run on to a second page.
        for (int i = 0; i < 8; ++i)
            a.betaling(QStringLiteral("000012"), {.faktuurnr = QStringLiteral("D"), .datum = QStringLiteral("20120401"),
                                                  .bedrag = Currency::fromCents(1000 * i), .boekstukNr = QStringLiteral("000200")});
    }
    s.PrintArcering = true;
    // A lower page than normal, so that these few rows need two pages. It is set before the window
    // opens and prints.
    catalog.a4.hoogte = 6000;
    open();
    typRelatie(QStringLiteral("12"));
    RecordingCanvas& c = druk(*f, 1);
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatiebetaalhistorie")));
    voorbeeldFaalt(*f, f->cmdPrinten());
}

} // namespace
} // namespace tv::test
