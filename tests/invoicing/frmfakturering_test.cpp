// The invoicing screen driven through its widgets: opening, the relation and article
// fields, the line OK with its checks, the list and totals, taking a line back, a reopened
// invoice, the own layout and the close.
#include "invoicing/FaktureringFixture.h"
#include "support/GetypteBedragen.h"
#include "support/Uitgesteld.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "invoicing/FaktuurKop.h"
#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace tv::test {
namespace {

using namespace tv::invoicing;

using InvoicingScreenTest = FaktureringTest;

TEST_F(InvoicingScreenTest, OpensWithTheNextNumberTodayAndTheVatList)
{
    auto f = open();
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("42"));
    EXPECT_EQ(f->HuidigFaktuurNr, 42);
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdOK->isEnabled());
    // These fields stay closed until a relation is shown, so a line cannot be started for nobody.
    for (int i = 4; i <= 14; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    for (int i : {17, 18})
        EXPECT_TRUE(f->usertext(i)->isReadOnly()) << i;
    QStringList teksten;
    for (int i = 0; i < f->Usercombo0->count(); ++i) {
        teksten << f->Usercombo0->itemText(i);
        // The data of an entry is its VAT code, one higher than its row. Rows count from zero and
        // codes from one, and mixing them up would book the neighbouring rate.
        EXPECT_EQ(f->Usercombo0->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(teksten, (QStringList{"0,00% - n.v.t.", "6,00% - excl.", "6,00% - incl.", "19,00% - excl.", "19,00% - incl."}));
    EXPECT_EQ(f->BTWPercentages.size(), 5u);
    EXPECT_FALSE(f->Usercombo0->isEnabled());
    EXPECT_FALSE(f->chkEigenFaktuur->isVisible());
    // The first screen goes away before the stored number changes, so that the next one reads it
    // afresh. A stored 0 offers invoice 1.
    f.reset();

    sql(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '0'"));
    EXPECT_EQ(open()->usertext(0)->text(), QStringLiteral("1"));
}

// Today is 15 March 2012: in another year's administration the invoice date offered is that
// year's first day.
TEST_F(InvoicingScreenTest, TheInvoiceDateOfferedLiesInTheOpenYear)
{
    for (const auto& [jaar, datum] : {std::pair{"2012", "15 mrt 2012"}, std::pair{"2013", "1 jan 2013"},
                                      std::pair{"2011", "1 jan 2011"}}) {
        SCOPED_TRACE(jaar);
        s.HuidigBoekjaar = QLatin1String(jaar);
        EXPECT_EQ(open()->usertext(1)->text(), QLatin1String(datum));
    }
}

TEST_F(InvoicingScreenTest, WithoutRelationsArticlesOrVatCodesNothingCanBeTyped)
{
    for (const char* q : {"DELETE FROM RelatieGegevens", "DELETE FROM Artikelen", "DELETE FROM BTWKodering"}) {
        // Each table is emptied inside a savepoint, so that every pass misses just one of the
        // three and the next starts from the full administration.
        sql(QStringLiteral("SAVEPOINT leeg"));
        sql(QString::fromUtf8(q));
        {
            auto f = open();
            for (int i : {1, 2, 3, 10})
                EXPECT_FALSE(f->usertext(i)->isEnabled()) << q << i;
            EXPECT_FALSE(f->ZoekText->isEnabled()) << q;
            EXPECT_FALSE(f->cmdOK->isEnabled()) << q;
            klik(f->cmdClose);
            EXPECT_FALSE(f->isVisible()) << "closing still works: " << q;
        }
        // In SQLite, ROLLBACK TO undoes the delete but leaves the savepoint open; the RELEASE
        // after it closes it, so the same name can be used in the next pass.
        sql(QStringLiteral("ROLLBACK TO leeg"));
        sql(QStringLiteral("RELEASE leeg"));
    }
    EXPECT_TRUE(adm.ui.shown().empty()) << "no message";
}

TEST_F(InvoicingScreenTest, WithoutVatTheCodeListIsOff)
{
    s.BTWOptie = false;
    auto f = open();
    // Showing a relation normally opens the VAT list, so it is after this entry that the check on
    // the closed combo means something.
    typ(f->usertext(3), QStringLiteral("12"));
    EXPECT_FALSE(f->Usercombo0->isEnabled());
    EXPECT_EQ(f->Usercombo0->count(), 0);
}

TEST_F(InvoicingScreenTest, ARelationNumberShowsTheRelation)
{
    auto f = open();
    typ(f->usertext(3), QStringLiteral("12"));
    // The number is filled up with zeros to the stored width of four before it is looked up.
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("0012"));
    EXPECT_EQ(f->txtAdres->toPlainText().split(u'\n'),
              (QStringList{"van der Berg", "J. de Vries", "Dorpsstraat 5", "1234 AB Utrecht"}));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("Kerken"));
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("150,25"));
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f->usertext(8)->text(), QStringLiteral("Midden"));
    EXPECT_EQ(f->usertext(9)->text(), QStringLiteral("Piet"));
    EXPECT_TRUE(f->usertext(10)->isEnabled());
    EXPECT_FALSE(f->usertext(10)->isReadOnly());
    EXPECT_TRUE(f->Usercombo0->isEnabled());
    EXPECT_FALSE(f->cmdExecute->isEnabled());

    adm.ui.expectMessage(OnbekendRelatienummerTekst);
    typ(f->usertext(3), QStringLiteral("99"));
    ASSERT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_EQ(adm.ui.shownAt(0).flags, ui::vbCritical);
    // An unknown number stays as typed, not filled up to 0099, and keeps the focus so that it can
    // be corrected on the spot.
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("99"));
    EXPECT_TRUE(f->usertext(3)->hasFocus());
}

// The article field opens only once the relation is shown: the Tab that leaves the relation
// field goes on there, not past it to "&Sluiten"; an article number typed without the zeros
// of the article width is found.
TEST_F(InvoicingScreenTest, TabFromTheRelationGoesToTheArticleAndItsNumberNeedsNoZeros)
{
    // An article number of six positions, so that "1" matches only after five zeros are put in
    // front.
    Administratie(s).artikel("000001", "Kruisje", {.prijs = euro(2)});
    auto f = open();
    QLineEdit* relatie = f->usertext(3);
    QTest::mouseClick(relatie, Qt::LeftButton);
    QTest::keyClicks(relatie, QStringLiteral("12"));
    // A real Tab key, because the order of events is what is tested: the article field is still
    // closed when the key goes down and must be open when the focus moves on.
    QTest::keyClick(relatie, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(relatie->text(), QStringLiteral("0012"));
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(10));
    QTest::keyClicks(f->usertext(10), QStringLiteral("1"));
    QTest::keyClick(f->usertext(10), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("000001"));
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("Kruisje"));
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(11));
    ASSERT_TRUE(adm.ui.allShown());

    // Back to the relation and on again: the article field was open, the Tab goes there itself.
    QTest::mouseClick(relatie, Qt::LeftButton);
    // The field holds 0012 from the first visit; selecting it makes the 13 replace that number
    // instead of being added to it.
    relatie->selectAll();
    QTest::keyClicks(relatie, QStringLiteral("13"));
    QTest::keyClick(relatie, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(10));
}

TEST_F(InvoicingScreenTest, TheRelationSearchesFillTheQuickList)
{
    auto f = open();
    // Typed, then left for the date field, whose entering leaves the list alone.
    auto zoek = [&](const QString& t) {
        QLineEdit* e = f->usertext(3);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
        QTest::mouseClick(f->usertext(1), Qt::LeftButton);
        QApplication::processEvents();
    };
    // The closing point asks for a town: 0012, found here, lives in Utrecht. Capitals make no
    // difference.
    zoek(QStringLiteral("utrecht."));
    EXPECT_EQ(kolom(f->algemeen, 0), (QStringList{"0012", "0013"}));
    EXPECT_TRUE(f->usertext(3)->text().isEmpty());
    kiesRij(f->lvwAlgemeen, 1);
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("0013")) << "a click takes the relation over";

    // A postcode with the start of a house number behind it, typed without the space. Relation
    // 0012 has the same postcode, 1234 AB, but lives at number 5 and so drops out.
    zoek(QStringLiteral("1234AB12"));
    EXPECT_EQ(kolom(f->algemeen, 0), (QStringList{"0013", "0015"}));
    // The apostrophe is also the quote sign of SQL, so this name checks that the search text
    // reaches the query intact. A single match is taken over at once, without a click.
    zoek(QStringLiteral("'s"));
    EXPECT_EQ(kolom(f->algemeen, 0), QStringList{"0014"}) << "the one match stays in the list";
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("0014"));
    EXPECT_TRUE(f->txtAdres->toPlainText().startsWith(QStringLiteral("'s-Gravenhage Kerk")));

    // Entering the relation field lists every relation; the article field every article.
    // Each list under its own heads.
    QTest::mouseClick(f->usertext(3), Qt::LeftButton);
    EXPECT_EQ(f->algemeen->aantal(), 4);
    EXPECT_EQ(f->algemeen->koppen(), (QStringList{"Relnr.", "Naam"}));
    QTest::mouseClick(f->usertext(10), Qt::LeftButton);
    EXPECT_EQ(kolom(f->algemeen, 0), (QStringList{"100", "200", "300"}));
    EXPECT_EQ(f->algemeen->koppen(), (QStringList{"Artnr.", "Omschrijving"}));
    QTest::mouseClick(f->usertext(3), Qt::LeftButton);
    EXPECT_EQ(f->algemeen->koppen(), (QStringList{"Relnr.", "Naam"}));
}

TEST_F(InvoicingScreenTest, TheArticleFieldFindsArticlesAndFreeLines)
{
    auto f = open();
    // The relation comes first, because the article field is closed until one is shown.
    typ(f->usertext(3), QStringLiteral("12"));
    typ(f->usertext(10), QStringLiteral("100"));
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("Liedboek"));
    EXPECT_EQ(f->usertext(12)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(f->Usercombo0->currentText(), QStringLiteral("6,00% - excl.")) << "the article's code by position";
    EXPECT_TRUE(f->cmdOK->isEnabled());
    typ(f->usertext(13), QStringLiteral("4"));
    // 4 x 12,50 = 50,00. The discount of 10 % below takes off 5,00 and leaves 45,00.
    EXPECT_EQ(f->usertext(17)->text(), QStringLiteral("50,00"));
    typ(f->usertext(14), QStringLiteral("10"));
    EXPECT_EQ(f->usertext(18)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f->usertext(17)->text(), QStringLiteral("45,00"));
    // Leaving the discount again must start from the 50,00 and not from the 45,00 shown, which
    // would give 40,50.
    typ(f->usertext(14), QStringLiteral("10"));
    EXPECT_EQ(f->usertext(17)->text(), QStringLiteral("45,00")) << "the same on a second leave";

    typ(f->usertext(10), QStringLiteral("*"));
    EXPECT_EQ(f->algemeen->aantal(), 3);
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());

    // Spaces and capitals around the word do not count. Such a line has a text of its own but no
    // price and no VAT code, and the fields open and close to match.
    typ(f->usertext(10), QStringLiteral(" VRIJ "));
    EXPECT_TRUE(f->usertext(11)->text().isEmpty());
    EXPECT_FALSE(f->usertext(11)->isReadOnly());
    EXPECT_TRUE(f->usertext(12)->isReadOnly());
    EXPECT_EQ(f->Usercombo0->currentIndex(), -1);
    EXPECT_TRUE(f->cmdOK->isEnabled());

    adm.ui.expectMessage(OnbekendArtikelnummerTekst);
    typ(f->usertext(10), QStringLiteral("9999"));
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("9999"));
}

TEST_F(InvoicingScreenTest, TheFirstLineIsStoredWithEveryFieldAndFreezesTheHeader)
{
    auto f = open();
    typ(f->usertext(2), QStringLiteral("Uw order 7"));
    typ(f->usertext(3), QStringLiteral("12"));
    regel(*f, QStringLiteral("100"), QStringLiteral("4"), QStringLiteral("10"));
    auto q = s.database().query(QStringLiteral(
        "SELECT recordcode, Ordernr, Referentie, OrderRegelNr, Orderdatum, relnr, Artnr, Omschrijving1, Omschrijving2,"
        " VerpEenheid, PrijsPer, BTWcode, Vertcode, Rayoncode, Artikelgroep, VerkoopPrijs, Inkoopprijs, Aantal,"
        " KortingPercentage, MagazijnBonNr, Uitgeleverd, Gefaktureerd, Backorder FROM Ordergegevens"));
    ASSERT_TRUE(q.next());
    QStringList rij;
    for (int c = 0; c < q.columnCount(); ++c)
        rij << q.value(c).toString();
    // The values stand in the order of the SELECT. The date is stored as year, month, day; the 2
    // after the price unit is the code of "6,00% - excl."; the price is the 12.5 for one piece,
    // with the discount of 10 in its own column.
    EXPECT_EQ(rij, (QStringList{"1", "42", "Uw order 7", "1", "20120315", "0012", "100", "Liedboek", "", "", "1", "2", "3",
                                "1", "0", "12.5", "6", "4", "10", "", "0", "0", "0"}));
    EXPECT_EQ(kolom(f->faktuurregels, 6), QStringList{"45,00"});
    // The number, date, reference and relation are stored with each line, so they can no longer
    // change once the first line exists.
    for (int i = 0; i <= 9; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());

    regel(*f, QStringLiteral("200"), QStringLiteral("2"));
    EXPECT_EQ(f->usertext(15)->text(), QStringLiteral("5,00"));
    // The second line is 2 x 3,00 = 6,00, which makes 45,00 + 6,00 = 51,00. The 5,00 above it is
    // still the discount of the first line.
    EXPECT_EQ(f->usertext(16)->text(), QStringLiteral("51,00"));

    typ(f->usertext(10), QStringLiteral("vrij"));
    typ(f->usertext(11), QStringLiteral("Met dank"));
    klik(f->cmdOK);
    auto v = s.database().query(QStringLiteral("SELECT Artnr, VerpEenheid, PrijsPer, BTWcode, Vertcode, Rayoncode, Artikelgroep,"
                                          " VerkoopPrijs, Aantal, OrderRegelNr FROM Ordergegevens WHERE Omschrijving1 = 'Met dank'"));
    ASSERT_TRUE(v.next());
    rij.clear();
    for (int c = 0; c < v.columnCount(); ++c)
        rij << v.value(c).toString();
    // A free line stores -1 for the unit and the codes it does not have, apart from real codes,
    // and 0 for price and quantity. It does take the next line number, 3.
    EXPECT_EQ(rij, (QStringList{"vrij", "-1", "0", "-1", "-1", "-1", "-1", "0", "0", "3"}));
    EXPECT_EQ(kolom(f->faktuurregels, 2).last(), QStringLiteral("0,00"));
}

// A discount typed with the keypad's point is that percentage: "12.5" is 12,5 %, never 125 %
// (which made the line of 4 x 12,50 a negative -12,50 and booked it so).
TEST_F(InvoicingScreenTest, ADiscountTypedWithAKeypadPointIsThatPercentage)
{
    for (const char* korting : {"12,5", "12.5"}) {
        SCOPED_TRACE(korting);
        // Lines left under the invoice number come back when the screen opens, so those of the
        // previous pass have to go first.
        sql(QStringLiteral("DELETE FROM Ordergegevens"));
        auto f = open();
        typ(f->usertext(3), QStringLiteral("12"));
        regel(*f, QStringLiteral("100"), QStringLiteral("4"), QLatin1String(korting));
        // 50,00 less 12,5 %, which is 6,25, leaves 43,75. The percentage is stored with a comma,
        // whichever sign was typed.
        EXPECT_EQ(kolom(f->faktuurregels, 6), QStringList{"43,75"});
        EXPECT_EQ(waarde(QStringLiteral("SELECT KortingPercentage FROM Ordergegevens")).toString(), QStringLiteral("12,5"));
    }
}

// A quantity is a whole number of pieces, typed with its points and commas as they stand: "2.5"
// and "2,5" are refused on the line's OK, never stored as 25 pieces, and "0.500" is no 500; a
// thousands point between groups of three is one ("1.000" is 1000, "40.000" beyond the limit).
TEST_F(InvoicingScreenTest, AQuantityTypedWithAPointOrCommaIsReadAsTypedOrRefused)
{
    const QString teveel = QStringLiteral("U kunt maximaal 32000 stuks per keer verwerken.");
    // The line amount and the OK judge the quantity apart. Leaving the field works out 2,5 x 12,50
    // = 31,25, yet the OK refuses the line because pieces must be whole. An opgeslagen of 0 means
    // that nothing may be stored.
    const struct {
        const char* aantal;
        const char* regel;  // "Regel:" on leaving the quantity
        QString melding;    // the OK's refusal, or none
        int opgeslagen = 0; // the pieces stored
    } gevallen[] = {{"2.5", "31,25", OnjuistAantalTekst},
                    {"2,5", "31,25", OnjuistAantalTekst},
                    {"0.500", "6,25", OnjuistAantalTekst},
                    {"40.000", "500000,00", teveel},
                    {"1.000", "12500,00", {}, 1000}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.aantal);
        sql(QStringLiteral("DELETE FROM Ordergegevens"));
        auto f = open();
        typ(f->usertext(3), QStringLiteral("12"));
        typ(f->usertext(10), QStringLiteral("100"));
        typ(f->usertext(13), QLatin1String(g.aantal));
        // The text must stay as typed, because the difference between "2.5" and "1.000" lies in
        // where the point stands; taking it out would turn 2.5 into 25.
        EXPECT_EQ(f->usertext(13)->text(), QLatin1String(g.aantal));
        EXPECT_EQ(f->usertext(17)->text(), QLatin1String(g.regel));
        if (!g.melding.isEmpty())
            adm.ui.expectMessage(g.melding);
        klik(f->cmdOK);
        // Checked inside the loop, so that a refusal that did not come is reported under the
        // quantity that should have caused it.
        EXPECT_TRUE(adm.ui.allShown());
        if (g.opgeslagen) {
            EXPECT_EQ(waarde(QStringLiteral("SELECT Aantal FROM Ordergegevens")).toInt(), g.opgeslagen);
        } else {
            EXPECT_TRUE(f->usertext(13)->hasFocus());
            EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
        }
    }
}

TEST_F(InvoicingScreenTest, TheChecksSayWhatIsMissingAndStoreNothing)
{
    auto f = open();
    typ(f->usertext(3), QStringLiteral("12"));
    typ(f->usertext(1), QString());
    typ(f->usertext(10), QStringLiteral("100"));
    adm.ui.expectMessage(QStringLiteral("Er is nog geen faktuurdatum ingegeven."));
    klik(f->cmdOK);
    EXPECT_TRUE(f->usertext(13)->hasFocus()) << "the quantity field, not the date";
    // The refusal left the focus in the quantity field, and its text is added to by plain keys.
    // "1-2" consists of characters a number could contain but is not one.
    QTest::keyClicks(f->usertext(13), QStringLiteral("1-2"));
    // Set directly instead of typed, so that the date is valid again without its entry and leave
    // rules running in between; the next refusal is then about the quantity.
    f->usertext(1)->setText(QStringLiteral("15 mrt 2012"));
    adm.ui.expectMessage(OnjuistAantalTekst);
    klik(f->cmdOK);
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("100")) << "the line stays for correction";
}

TEST_F(InvoicingScreenTest, TheDateFieldRefusesADayZero)
{
    auto f = open();
    // The focus goes to another field first, so that the click on the date really enters it;
    // entering is what turns "15 mrt 2012" into digits.
    QTest::mouseClick(f->usertext(2), Qt::LeftButton);
    QTest::mouseClick(f->usertext(1), Qt::LeftButton);
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("15032012")) << "digits while editing";
    adm.ui.expectMessage(common::OnjuisteDatumMelding);
    // Day 0 and 30 February are refused in different ways: the first has its own message and
    // empties the field, the second keeps its text for correction.
    typ(f->usertext(1), QStringLiteral("00032024"));
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());
    adm.ui.expectMessage(GeenCorrecteDatumTekst);
    typ(f->usertext(1), QStringLiteral("30022012"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("30022012"));
    typ(f->usertext(1), QStringLiteral("01042012"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("1 apr 2012"));
}

TEST_F(InvoicingScreenTest, ADateTypedWithDashesIsAccepted)
{
    auto f = open();
    // The dashes are accepted along with the digits: the result is the same date that 14062012
    // stands for.
    typ(f->usertext(1), QStringLiteral("14-06-2012"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("14 jun 2012"));
}

TEST_F(InvoicingScreenTest, TheAccessKeyFormatsThePriceBeforeTheLineIsStored)
{
    auto f = open();
    typ(f->usertext(3), QStringLiteral("12"));
    typ(f->usertext(10), QStringLiteral("100"));
    typ(f->usertext(13), QStringLiteral("1"));
    QTest::mouseClick(f->usertext(12), Qt::LeftButton);
    f->usertext(12)->selectAll();
    QTest::keyClicks(f->usertext(12), QStringLiteral("7,5"));
    // Alt+F leaves the focus in the price field. The 7,5 has to be taken over before the line is
    // stored, or the article's own 12,50 could end up in the row.
    QTest::keyClick(f->usertext(12), Qt::Key_F, Qt::AltModifier);
    EXPECT_EVENTUALLY_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 1);
    EXPECT_EQ(waarde(QStringLiteral("SELECT VerkoopPrijs FROM Ordergegevens")).toCurrency(), Currency::fromCents(750));
}

// A price typed over the article's is the price the line stores, each row of the typed-amount
// table; a text that is no amount is refused and kept.
TEST_F(InvoicingScreenTest, APriceTypedIsThePriceTheLineStores)
{
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        sql(QStringLiteral("DELETE FROM Ordergegevens"));
        auto f = open();
        typ(f->usertext(3), QStringLiteral("12"));
        typ(f->usertext(10), QStringLiteral("100"));
        QLineEdit* e = f->usertext(12);
        // A refused text ends the pass here; past this point the table row has an amount, so
        // bedrag may be read.
        if (!TypBedrag(e, g, adm.ui))
            continue;
        EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
        typ(f->usertext(13), QStringLiteral("1"));
        klik(f->cmdOK);
        EXPECT_EQ(waarde(QStringLiteral("SELECT VerkoopPrijs FROM Ordergegevens")).toCurrency(), *g.bedrag);
    }
}

TEST_F(InvoicingScreenTest, AnIncludingPriceIsConvertedOnceAndATakenBackLineChangesItsOwnRow)
{
    // Changed before the screen opens, because the entries of the VAT list, with their
    // percentages, are made at opening.
    sql(QStringLiteral("UPDATE BTWKodering SET BTWPercentage = '21,00' WHERE BTWKODE = 5"));
    auto f = open();
    typ(f->usertext(3), QStringLiteral("12"));
    regel(*f, QStringLiteral("100"), QStringLiteral("1"));
    typ(f->usertext(10), QStringLiteral("300"));
    EXPECT_EQ(f->Usercombo0->currentText(), QStringLiteral("21,00% - incl."));
    typ(f->usertext(13), QStringLiteral("1"));
    klik(f->cmdOK);
    // A third line, so that the line taken back below is neither the first nor the last and a
    // change written to the wrong row shows up.
    regel(*f, QStringLiteral("200"), QStringLiteral("2"));
    auto prijs = [&](int nr) {
        return waarde(QStringLiteral("SELECT VerkoopPrijs FROM Ordergegevens WHERE OrderRegelNr = ?"), {nr}).toCurrency();
    };
    // The price including 21 % is divided by 1,21 and stored without VAT: 121,00 becomes 100,00.
    EXPECT_EQ(prijs(2), euro(100));

    kiesRij(f->lvwFaktuurregels, 1);
    EXPECT_TRUE(f->WijzigModus);
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("300"));
    EXPECT_EQ(f->usertext(12)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->usertext(17)->text(), QStringLiteral("100,00"));
    klik(f->cmdOK);
    // The stored price is already without VAT. Converting it again would make it 100,00 / 1,21 =
    // 82,64.
    EXPECT_EQ(prijs(2), euro(100)) << "taken back untouched: converted only once";
    EXPECT_EQ(f->faktuurregels->aantal(), 3);

    kiesRij(f->lvwFaktuurregels, 1);
    typ(f->usertext(13), QStringLiteral("5"));
    klik(f->cmdOK);
    EXPECT_EQ(waarde(QStringLiteral("SELECT Aantal FROM Ordergegevens WHERE OrderRegelNr = 2")).toInt(), 5);
    // The changed line keeps its place and its number 2; the total of three rows shows it was
    // written over, not added.
    EXPECT_EQ(kolom(f->faktuurregels, 4), (QStringList{"1", "5", "2"}));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 3);
}

TEST_F(InvoicingScreenTest, LinesLeftUnderTheNumberComeBackAndTheCloseDropsOnlyThem)
{
    {
        auto f = open();
        typ(f->usertext(2), QStringLiteral("Ref 9"));
        typ(f->usertext(3), QStringLiteral("12"));
        for (int i = 0; i < 3; ++i)
            regel(*f, QStringLiteral("200"), QStringLiteral("1"));
        // Hiding skips the close, which would have deleted the lines; the rows are still there
        // when the next screen opens.
        f->hide(); // the program ended without closing the screen
    }
    // A line of another invoice. It must not appear in the list for number 42, nor be deleted when
    // that screen closes.
    sql(QStringLiteral("INSERT INTO Ordergegevens (Ordernr, OrderRegelNr, relnr, Artnr) VALUES ('77', 1, '0013', 'vrij')"));
    auto f = open();
    EXPECT_EQ(f->faktuurregels->aantal(), 3);
    EXPECT_EQ(f->usertext(16)->text(), QStringLiteral("9,00"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("Ref 9"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("0012"));
    regel(*f, QStringLiteral("100"), QStringLiteral("1"));
    // Numbering goes on after the highest line that came back. Starting at 1 again would give two
    // lines the same number, and a change finds its row by that number.
    EXPECT_EQ(waarde(QStringLiteral("SELECT MAX(OrderRegelNr) FROM Ordergegevens WHERE Ordernr = '42'")).toInt(), 4);
    kiesRij(f->lvwFaktuurregels, 1);
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("200"));

    klik(f->cmdClose);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens WHERE Ordernr = '42'")).toInt(), 0);
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens WHERE Ordernr = '77'")).toInt(), 1);
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_Ind.fakturering"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmFakturering"));
    EXPECT_EQ(a->nazorg, shell::Nazorg::Reminder) << "the main window rebuilds its reminders after the close";
}

TEST_F(InvoicingScreenTest, TheOwnLayoutIsOfferedWhenTheLetterheadHasAName)
{
    FaktuurKopRecord kop;
    // A name of spaces alone counts as no name. The letterhead is read when the screen opens, so
    // each version is written before open is called.
    kop.KopNaam = QStringLiteral("   ");
    SchrijfFaktuurKop(FaktuurKopPad(s), kop);
    EXPECT_FALSE(open()->chkEigenFaktuur->isVisible());
    kop.KopNaam = QStringLiteral("Kerkvoogdij");
    SchrijfFaktuurKop(FaktuurKopPad(s), kop);
    auto f = open();
    ASSERT_TRUE(f->chkEigenFaktuur->isVisible());
    EXPECT_EQ(f->chkEigenFaktuur->text(), QStringLiteral("Eigen layout toepassen ?"));
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Facturering met standaard layout"));
    f->chkEigenFaktuur->setChecked(true);
    // The flag and the label follow the box in both directions, so the text on the screen always
    // names the layout in force.
    EXPECT_TRUE(f->EigenLayout);
    EXPECT_EQ(f->Label3->text(), QStringLiteral("Facturering met eigen layout"));
    f->chkEigenFaktuur->setChecked(false);
    EXPECT_FALSE(f->EigenLayout);
}

} // namespace
} // namespace tv::test
