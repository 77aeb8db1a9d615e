// The article register, driven through its widgets with the message seam answering: opening,
// adding with every field of the record, the leave rules of the number and price fields, the
// save check, a change that leaves another computer's stock alone, the delete, and the figures
// shown of an article.
#include "ArtikelFixture.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "invoicing/Artikelen.h"
#include "invoicing/frmArtikelen.h"
#include "support/GetypteBedragen.h"
#include "support/Lijsten.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <cstring>

using namespace tv::invoicing;

namespace tv::test {
namespace {

// Shared ground for the tests of the article panel. The helpers act on the widgets as a user does:
// nieuw opens an add and fills the required fields, kies clicks a row of the list and kiesCombo
// picks an entry. The screen under test comes from scherm, so a test first puts its rows and
// session options in place and opens the screen after that.
class ArticleRegister : public ArtikelTest {
protected:
    // Runs after each test, so a message announced with expectMessage that never came fails the
    // test even when its body does not ask for it.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
    std::unique_ptr<frmArtikelen> scherm() { return open<frmArtikelen>(); }
    // Reads the first column of the one list on the panel. That column holds article numbers or,
    // after cmdGrootboek, account numbers, which is why kies serves for picking either.
    static QStringList nummers(const frmArtikelen& f)
    {
        QStringList n;
        for (int r = 0; r < f.artikelen->aantal(); ++r)
            n << f.artikelen->tekst(r, 0);
        return n;
    }
    // Matches the whole text of the first column, so "1" does not pick "1001". A failed ASSERT
    // leaves this helper but not the calling test, which then goes on with the old panel.
    static void kies(frmArtikelen& f, const QString& tekst)
    {
        const int r = int(nummers(f).indexOf(tekst));
        ASSERT_GE(r, 0) << tekst.toStdString();
        klikLijstRij(f.lvwArtikelen, r);
        // The events are handled here so that the panel has taken the row over before the caller
        // reads its fields.
        QApplication::processEvents();
    }
    static void kiesCombo(QComboBox* c, const QString& tekst)
    {
        // findText gives -1 for an unknown text, and setCurrentIndex(-1) would silently clear the
        // combo, so the index is checked first.
        const int i = c->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        c->setCurrentIndex(i);
    }
    // "&Toevoegen" and the required fields of a new article.
    void nieuw(frmArtikelen& f, const QString& nummer, const QString& omschrijving, const QString& rekening = QStringLiteral("8000"))
    {
        klik(f.cmdAdd);
        // The add finishes part of its work after the click returns; typing starts once that has
        // run, so it cannot interfere with the texts typed here.
        ASSERT_TRUE(WachtOpUitgesteld());
        typ(f.usertext(VeldArtikelnummer), nummer);
        typ(f.usertext(VeldOmschrijving1), omschrijving);
        kiesCombo(f.usercombo(0), QStringLiteral("Boeken"));
        typ(f.usertext(VeldPrijsPer), QStringLiteral("1"));
        // Without VAT the combo has no entries, and kiesCombo would fail on the missing text.
        if (s.BTWOptie)
            kiesCombo(f.usercombo(1), QStringLiteral("19,00% - excl."));
        // The account is not typed but picked: the button fills the list with accounts and the
        // click on a row takes one over. The list still shows accounts when this helper returns;
        // the save brings the articles back.
        klik(f.cmdGrootboek);
        kies(f, rekening);
    }
};

TEST_F(ArticleRegister, OpeningWithAndWithoutAChart)
{
    {
        // The inner block destroys this first screen before basis fills the administration, so the
        // second screen opens on the new contents.
        auto f = scherm();
        for (QWidget* w : std::initializer_list<QWidget*>{f->cmdAdd, f->cmdSave, f->cmdDelete, f->cmdAnnuleren,
                                                          f->cmdOverzichtArtikelen, f->cmdGrootboek, f->lvwArtikelen,
                                                          f->usertext(VeldArtikelnummer), f->usercombo(0)})
            EXPECT_FALSE(w->isEnabled()) << WidgetNaam(w).toStdString() << ": an empty chart leaves only the close button";
        EXPECT_TRUE(f->cmdClose->isEnabled());
    }
    basis();
    auto f = scherm();
    EXPECT_EQ(f->artikelen->aantal(), 0);
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->cmdOverzichtArtikelen->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    // With no article chosen the date shown is the test's today; a new article stores that same
    // day as 20120315.
    EXPECT_EQ(f->usertext(VeldMutatiedatum)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->usercombo(0)->count(), 2) << "the groups in use";
    EXPECT_EQ(f->usercombo(1)->count(), 3);
    EXPECT_EQ(f->usercombo(1)->itemText(0), QStringLiteral("0,00% - n.v.t."));
    // KeurVenster returns its findings as texts. Adding a failure for each one shows them all in a
    // single run instead of stopping at the first.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(ArticleRegister, ANewArticleStoresEveryFieldOfTheRecord)
{
    basis();
    // The two articles stand on either side of 1001 in number order, so the refilled list shows at
    // the end that the new article was put in its place and not at the end.
    artikel("0900", "Psalmboek", {.groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("2000", "Zegels", {.groep = 1, .grootboek = QStringLiteral("8000")});
    auto f = scherm();
    kies(*f, QStringLiteral("2000"));
    // Article 2000 stands in row 1 counted from zero, so the position remembered here counts from
    // one.
    EXPECT_EQ(f->VorigeSelectie, 2);
    EXPECT_FALSE(f->cmdAdd->isEnabled()) << "an article shown";
    // Toevoegen is off while an article is shown, so the cancel has to come before nieuw can click
    // it.
    klik(f->cmdAnnuleren);
    nieuw(*f, QStringLiteral("1001"), QStringLiteral("Bijbel"));
    QStringList rekeningen;
    // After nieuw the list is still in account mode, so these rows are the accounts offered and
    // not the articles.
    for (int r = 0; r < f->artikelen->aantal(); ++r)
        rekeningen << f->artikelen->tekst(r, 0);
    EXPECT_EQ(rekeningen, (QStringList{"8000", "8100"})) << "no subtotal lines among the accounts";
    EXPECT_EQ(f->usertext(VeldRekeningOmschrijving)->text(), QStringLiteral("Verkoop boeken"));
    // A point with one digit behind it is read as the decimal sign: "1234.5" becomes 1.234,50 when
    // the field is left, and the record holds 123450 cents.
    typ(f->usertext(VeldInkoopprijs), QStringLiteral("1234.5"));
    EXPECT_EQ(f->usertext(VeldInkoopprijs)->text(), QStringLiteral("1.234,50"));
    klik(f->cmdSave);

    const auto a = rij("1001");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->recordcode, 1);
    EXPECT_EQ(a->Omschrijving1, QStringLiteral("Bijbel"));
    EXPECT_EQ(a->Artikelgroep, 1);
    EXPECT_EQ(a->Eenheid, 0);
    EXPECT_EQ(a->Inkoopprijs, Currency::fromCents(123450));
    EXPECT_EQ(a->Verkoopprijs1, Currency()) << "an empty price is 0";
    // The positions stored count from one: "19,00% - excl." is the last of the three entries and
    // gives 3. Without VAT the record gets -1 instead, outside that range.
    EXPECT_EQ(a->BTWcode, 3) << "the position of the entry";
    EXPECT_EQ(a->Kostenplaats, -1);
    EXPECT_EQ(a->MutatieDatum, QStringLiteral("20120315"));
    EXPECT_EQ(a->Grootboeknummer, QStringLiteral("8000"));
    EXPECT_EQ(a->PrijsPer, 1.0);
    EXPECT_FALSE(a->ArtikelKorting);
    EXPECT_EQ(a->aantallopendjaar, 0);
    EXPECT_EQ(a->omzetlopendjaar, Currency());
    auto q = s.database().query(QStringLiteral("SELECT Relatienummer, Brutowinstfactor1, typeof(Omschrijving2) FROM Artikelen"
                                               " WHERE Artikelnummer = '1001'"));
    ASSERT_TRUE(q.next());
    // QString() equals any empty string, so these two checks hold for a null string as well as for
    // an empty text.
    EXPECT_EQ(q.value(0).toString(), QString());
    EXPECT_EQ(q.value(1).toString(), QString());

    EXPECT_EQ(nummers(*f), (QStringList{"0900", "1001", "2000"})) << "the list filled again";
    // A row number remembered from the article list means nothing once an account was picked in
    // the same list. A change that leaves the account alone does choose its row again after the
    // save.
    EXPECT_EQ(huidigeRij(f->lvwArtikelen), -1) << "picking the account forgot the position";
    EXPECT_TRUE(f->usertext(VeldArtikelnummer)->text().isEmpty()) << "the panel closes";
    EXPECT_FALSE(f->usertext(VeldOmschrijving1)->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->cmdOverzichtArtikelen->isEnabled());
    EXPECT_FALSE(f->cmdGrootboek->isEnabled());
}

TEST_F(ArticleRegister, WithoutVatTheListStaysEmptyAndTheArticleStoresMinusOne)
{
    // The option has to be set before the screen opens, because the VAT list is already filled, or
    // left empty, at opening.
    s.BTWOptie = false;
    basis();
    auto f = scherm();
    EXPECT_EQ(f->usercombo(1)->count(), 0);
    klik(f->cmdAdd);
    EXPECT_FALSE(f->usercombo(1)->isEnabled());
    // Ends the add that was opened to look at the combo; nieuw starts one of its own.
    klik(f->cmdAnnuleren);
    nieuw(*f, QStringLiteral("7"), QStringLiteral("Kaars"));
    klik(f->cmdSave);
    ASSERT_TRUE(rij("7"));
    EXPECT_EQ(rij("7")->BTWcode, -1);
}

// The save of an empty panel lists every required item, the VAT line only with VAT; a panel
// with one item missing names that one only.
TEST_F(ArticleRegister, TheSaveCheckListsEveryRequiredItem)
{
    // This part calls the check itself, without a screen or any articles. The VAT line belongs
    // between the price unit and the account, so the expected text is built up in that order.
    for (const bool btw : {true, false}) {
        SCOPED_TRACE(btw);
        s.BTWOptie = btw;
        const auto w = ControleerArtikel(s, {}, btw);
        ASSERT_TRUE(w);
        QStringList regels{VereisteArtikelgegevensKop,        "- er is geen artikelnummer ingevoerd.",
                           "- er is geen omschrijving ingevoerd.", "- er is geen artikelgroep ingevoerd.",
                           "- er is geen prijs per ingevoerd."};
        if (btw)
            regels << "- er is geen BTWkode ingevoerd.";
        regels << "- er is geen grootboekrekening ingevoerd.";
        EXPECT_EQ(w->melding, regels.join(QStringLiteral("\r\n")));
        EXPECT_EQ(w->icoon, ui::vbCritical);
        // One result carries the whole list of missing items, and the field it names is that of
        // the first of them.
        EXPECT_EQ(w->veld, VeldArtikelnummer);
    }
    basis();
    // The loop ended with the option off. It must be on again before the screen opens, or the VAT
    // line expected below would not appear.
    s.BTWOptie = true;
    auto f = scherm();
    klik(f->cmdAdd);
    // The expected text is one line out of a longer message: the seam is satisfied by a part.
    // Where the whole text matters, the test compares the last message shown, as it does further
    // on.
    adm.ui.expectMessage(QStringLiteral("- er is geen BTWkode ingevoerd."));
    klik(f->cmdSave);
    // The focus moves after the message, in deferred work, so focusWidget is asked only after the
    // wait.
    ASSERT_TRUE(WachtOpUitgesteld());
    EXPECT_EQ(aantalArtikelen(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(VeldArtikelnummer));
    // Only the group missing: the message names the group and nothing else.
    nieuw(*f, QStringLiteral("5"), QStringLiteral("Kaars"));
    // nieuw has filled everything, so clearing the combo takes away just the group and the message
    // must shrink to that one line.
    f->usercombo(0)->setCurrentIndex(-1);
    adm.ui.expectMessage(QStringLiteral("- er is geen artikelgroep ingevoerd."));
    klik(f->cmdSave);
    ASSERT_TRUE(WachtOpUitgesteld());
    EXPECT_EQ(adm.ui.shown().back().text,
              VereisteArtikelgegevensKop + QStringLiteral("\r\n- er is geen artikelgroep ingevoerd."));
    EXPECT_EQ(aantalArtikelen(), 0);
    // Two missing: both, in the list's order.
    const auto w = ControleerArtikel(s, {.omschrijving1 = QStringLiteral("Kaars"), .prijsPer = QStringLiteral("1"), .groep = 1},
                                     true);
    ASSERT_TRUE(w);
    // The record passed in has a description, a price unit and a group. The number, the VAT code
    // and the account are left out, which gives these three lines.
    EXPECT_EQ(w->melding, VereisteArtikelgegevensKop
                              + QStringLiteral("\r\n- er is geen artikelnummer ingevoerd.\r\n- er is geen BTWkode ingevoerd."
                                               "\r\n- er is geen grootboekrekening ingevoerd."));
}

TEST_F(ArticleRegister, TheNumberFieldLooksUpTheTextAsItStands)
{
    basis();
    // The articles are chosen to be confused: 012 and 12 differ by a leading zero, three
    // descriptions begin with "Ka", and one begins with the dash that also occurs inside a number.
    artikel("1001", "Bijbel", {.btwCode = 3, .groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("012", "Kaarsen groot", {.groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("12", "Kaarsen klein", {.groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("13", "Kalender", {.groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("14", "-kwast", {.groep = 1, .grootboek = QStringLiteral("8000")});
    auto f = scherm();
    // The lookup runs when the number field is left. A number already in use turns the add into a
    // change of that article, which the checks below see in NieuwRecord and the read-only number.
    auto zoek = [&](const QString& t) {
        klik(f->cmdAdd);
        EXPECT_TRUE(WachtOpUitgesteld());
        typ(f->usertext(VeldArtikelnummer), t);
    };
    zoek(QStringLiteral("1001"));
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("Bijbel"));
    EXPECT_TRUE(f->usertext(VeldArtikelnummer)->isReadOnly());
    // This flag makes the save write to the row that exists; were it still set, the save would be
    // an add under a number already taken.
    EXPECT_FALSE(f->NieuwRecord);
    typ(f->usertext(VeldOmschrijving1), QStringLiteral("Bijbel NBV"));
    klik(f->cmdSave);
    EXPECT_EQ(aantalArtikelen(), 5) << "the existing article changed, no second row";
    EXPECT_EQ(rij("1001")->Omschrijving1, QStringLiteral("Bijbel NBV"));

    zoek(QStringLiteral("012"));
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("Kaarsen groot"));
    klik(f->cmdAnnuleren);
    // A lookup that read the digits up to the dash would end at article 12. The whole text is
    // compared, so this stays a new number.
    zoek(QStringLiteral("12-3"));
    EXPECT_TRUE(f->NieuwRecord) << "12-3 is a number of its own, not article 12";
    EXPECT_EQ(f->usertext(VeldArtikelnummer)->text(), QStringLiteral("12-3"));
    EXPECT_EQ(f->artikelen->aantal(), 0) << "the list stays empty";
    klik(f->cmdAnnuleren);

    // "-" begins a description: one match is shown, several are listed and the field empties.
    // Letters only come in by pasting: the key filter lets none through.
    auto plak = [&](const QString& t) {
        klik(f->cmdAdd);
        EXPECT_TRUE(WachtOpUitgesteld());
        // setText goes past the key filter as a paste does, but it does not leave the field; the
        // Tab after it is what starts the lookup.
        f->usertext(VeldArtikelnummer)->setText(t);
        QTest::keyClick(f->usertext(VeldArtikelnummer), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(WachtOpUitgesteld());
    };
    // The dash is part of the search text: "-k" finds "-kwast" and none of the descriptions that
    // begin with "Ka".
    plak(QStringLiteral("-k"));
    EXPECT_EQ(f->usertext(VeldArtikelnummer)->text(), QStringLiteral("14"));
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("-kwast"));
    klik(f->cmdAnnuleren);
    plak(QStringLiteral("ka"));
    // The small letters of "ka" match the capitals: Kaarsen groot, Kaarsen klein, Kalender. Bijbel
    // and -kwast stay out.
    EXPECT_EQ(nummers(*f), (QStringList{"012", "12", "13"})) << "descriptions beginning with ka, in description order";
    EXPECT_TRUE(f->usertext(VeldArtikelnummer)->text().isEmpty());
    // Several matches choose none of them, so the panel is still adding a new article.
    EXPECT_TRUE(f->NieuwRecord);
}

TEST_F(ArticleRegister, ANumberStoredMeanwhileByAnotherComputerIsRefused)
{
    basis();
    auto f = scherm();
    nieuw(*f, QStringLiteral("500"), QStringLiteral("Wierook"));
    // A second connection to the same file plays the other computer. 500 was free when its field
    // was left in nieuw, so it is up to the save to find it taken.
    auto ander = db::Database::open(s.database().path());
    ander->execute(QStringLiteral("INSERT INTO Artikelen (recordcode, Artikelnummer, Omschrijving1) VALUES (1, '500', 'Elders')"));
    // Taken after the other computer's insert, so that any difference found later comes from the
    // save alone.
    const QString daarvoor = dump();
    adm.ui.expectMessage(ArtikelnummerBestaatMelding);
    klik(f->cmdSave);
    ASSERT_TRUE(WachtOpUitgesteld());
    EXPECT_EQ(dump(), daarvoor) << "nothing stored";
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("Wierook")) << "the panel keeps its contents";
    EXPECT_TRUE(f->NieuwRecord);
}

// Prices and stock show as stored and an unchanged panel saves them back unchanged; a stock
// an invoicing run lowered meanwhile is not put back; an article deleted meanwhile is told.
TEST_F(ArticleRegister, AChangeWritesOnlyWhatThePanelChanged)
{
    basis();
    // Article 0 is there to push article 1 down to row 1. A list that simply fell back to its
    // first row would then not pass the check on the chosen position.
    artikel("0", "Aanbieding", {.btwCode = 2, .groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("1", "Bijbel", {.prijs = Currency::fromCents(1234567), .btwCode = 2, .groep = 1, .omschrijving2 = QStringLiteral("A5"),
                            .verpEenheid = QStringLiteral("stuk"), .grootboek = QStringLiteral("8000"), .voorraad = -100000});
    // Amounts are stored in ten-thousandths, so 50000 is 5,00. The old date shows that the panel
    // displays the date of the record and not today's.
    zet("1", QStringLiteral("MutatieDatum = '20110101', omzetlopendjaar = 50000"));
    auto f = scherm();
    kies(*f, QStringLiteral("1"));
    EXPECT_EQ(f->usertext(VeldVerkoopprijs1)->text(), QStringLiteral("12.345,67"));
    EXPECT_EQ(f->usertext(VeldVoorraad)->text(), QStringLiteral("-100000"));
    EXPECT_EQ(f->usertext(VeldMutatiedatum)->text(), QStringLiteral("1 jan 2011"));
    // The dump covers the change date too: a save without changes leaves 20110101 in place instead
    // of writing today.
    const QString daarvoor = dump();
    klik(f->cmdSave);
    EXPECT_EQ(dump(), daarvoor) << "shown and saved back byte for byte";
    EXPECT_EQ(huidigeRij(f->lvwArtikelen), 1) << "the position picked before is chosen again";

    // The order matters: the panel reads a stock of -100000, and after that the other connection
    // makes it -100003. Writing the panel's own figure back would undo those three pieces.
    kies(*f, QStringLiteral("1"));
    auto ander = db::Database::open(s.database().path());
    ander->execute(QStringLiteral("UPDATE Artikelen SET VOORRAAD = -100003, MutatieDatum = '20120301'"));
    typ(f->usertext(VeldOmschrijving2), QStringLiteral("Groot formaat"));
    klik(f->cmdSave);
    EXPECT_EQ(rij("1")->VOORRAAD, -100003.0) << "the stock lowered elsewhere stays";
    EXPECT_EQ(rij("1")->MutatieDatum, QStringLiteral("20120301"));
    EXPECT_EQ(rij("1")->Omschrijving2, QStringLiteral("Groot formaat"));
    // Picked again so that the panel starts from the stock of -100003; the 10 typed now differs
    // from what was shown and is therefore written.
    kies(*f, QStringLiteral("1"));
    typ(f->usertext(VeldVoorraad), QStringLiteral("10"));
    klik(f->cmdSave);
    EXPECT_EQ(rij("1")->VOORRAAD, 10.0) << "a stock typed is written";

    // The article has to be on the panel before its row disappears, so that the save is what meets
    // the missing row. The count of 0 afterwards shows that it does not add the article again.
    kies(*f, QStringLiteral("1"));
    ander->execute(QStringLiteral("DELETE FROM Artikelen"));
    adm.ui.expectMessage(ArtikelIntussenVerwijderdMelding);
    klik(f->cmdSave);
    EXPECT_EQ(aantalArtikelen(), 0);
    EXPECT_EQ(f->artikelen->aantal(), 0) << "the list filled again";
}

// A price typed as a treasurer types it, key by key: the article holds the price typed; a text
// that is no amount is refused and kept.
TEST_F(ArticleRegister, APriceTypedWithThousandsPointsIsThePriceStored)
{
    basis();
    int n = 0;
    for (const GetyptBedrag& g : GetypteBedragen) {
        // The price field takes eight positions: a longer text cannot be typed in it.
        if (std::strlen(g.getypt) > 8)
            continue;
        SCOPED_TRACE(g.getypt);
        auto f = scherm();
        // Each amount gets its own number, from 3001 up. With one number for all, the second pass
        // would find the article of the first and become a change.
        const QString nummer = QString::number(3000 + ++n);
        nieuw(*f, nummer, QStringLiteral("Kaars"));
        QLineEdit* prijs = f->usertext(VeldVerkoopprijs1);
        // A false result means the text was refused as an amount, with its message already dealt
        // with. There is nothing to save then, and bedrag is read below only for amounts that were
        // accepted.
        if (!TypBedrag(prijs, g, adm.ui))
            continue;
        klik(f->cmdSave);
        ASSERT_TRUE(WachtOpUitgesteld());
        const auto a = rij(nummer.toUtf8().constData());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Verkoopprijs1, *g.bedrag);
    }
}

TEST_F(ArticleRegister, AnAccessKeyRunsTheLeaveRulesFirst)
{
    basis();
    auto f = scherm();
    nieuw(*f, QStringLiteral("9"), QStringLiteral("Kaart"));
    QLineEdit* prijs = f->usertext(VeldVerkoopprijs1);
    // A line edit entered by Tab selects its contents, so the keys that follow replace what stood
    // there.
    prijs->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(prijs, QStringLiteral("2,5"));
    // An access key does not take the focus out of the price field. The save must therefore first
    // apply the leave rules itself, or "2,5" would not have been turned into 250 cents.
    QTest::keyClick(prijs, Qt::Key_O, Qt::AltModifier);
    // The shortcut is handled through the event loop, so the row may appear a moment after the
    // key.
    EXPECT_EVENTUALLY_EQ(aantalArtikelen(), 1);
    ASSERT_TRUE(rij("9"));
    EXPECT_EQ(rij("9")->Verkoopprijs1, Currency::fromCents(250));
}

TEST_F(ArticleRegister, DeletingAsksAndRefusesWhileThereAreFiguresThisYear)
{
    basis();
    artikel("1", "Bijbel", {.groep = 1, .grootboek = QStringLiteral("8000")});
    artikel("2", "Kaars", {.groep = 1, .grootboek = QStringLiteral("8000")});
    // The smallest case that must block the delete: turnover by itself is enough, even of less
    // than one euro and with no pieces sold.
    zet("1", QStringLiteral("omzetlopendjaar = 5000")); // 0,50 and no quantity
    auto f = scherm();
    kies(*f, QStringLiteral("1"));
    adm.ui.expectMessage(ArtikelNietVerwijderbaarMelding);
    klik(f->cmdDelete);
    EXPECT_EQ(aantalArtikelen(), 2);
    EXPECT_EQ(f->usertext(VeldArtikelnummer)->text(), QStringLiteral("1")) << "the article stays shown";

    kies(*f, QStringLiteral("2"));
    // The second argument is the answer given to the question. After No the article is still
    // stored but no longer shown, so it is picked again for the next attempt.
    adm.ui.expectMessage(ArtikelVerwijderVraag, ui::vbNo);
    klik(f->cmdDelete);
    EXPECT_EQ(aantalArtikelen(), 2);
    EXPECT_TRUE(f->usertext(VeldArtikelnummer)->text().isEmpty()) << "the panel closes whatever the answer";
    kies(*f, QStringLiteral("2"));
    // Puts the list in account mode before the delete, so that the list of articles afterwards
    // proves that the delete switched it back.
    klik(f->cmdGrootboek);
    adm.ui.expectMessage(ArtikelVerwijderVraag, ui::vbYes);
    klik(f->cmdDelete);
    EXPECT_FALSE(rij("2"));
    EXPECT_EQ(nummers(*f), QStringList{"1"});
    // In account mode a click would fill in an account; the description appearing shows that the
    // row was taken as an article.
    kies(*f, QStringLiteral("1"));
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("Bijbel")) << "the list is back in article mode";

    // Figures booked elsewhere between the question and the answer: the delete still refuses.
    artikel("3", "Zegel", {.groep = 1, .grootboek = QStringLiteral("8000")});
    // Called without the screen, so the function must look at the figures itself. Article 1 still
    // has its 0,50 of turnover, 99 was never there and 3 has no figures, which gives the three
    // results.
    EXPECT_EQ(VerwijderArtikel(s.database(), QStringLiteral("1")), ArtikelVerwijdering::LopendeGegevens);
    EXPECT_EQ(VerwijderArtikel(s.database(), QStringLiteral("99")), ArtikelVerwijdering::IntussenVerwijderd);
    EXPECT_EQ(VerwijderArtikel(s.database(), QStringLiteral("3")), ArtikelVerwijdering::Verwijderd);
}

// Tab from the descriptions goes on to the article group, and from there to the unit.
TEST_F(ArticleRegister, TabFromTheDescriptionGoesToTheGroup)
{
    basis();
    auto f = scherm();
    klik(f->cmdAdd);
    ASSERT_TRUE(WachtOpUitgesteld());
    f->usertext(VeldOmschrijving1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f->usertext(VeldOmschrijving1), QStringLiteral("Kaars"));
    QTest::keyClick(f->usertext(VeldOmschrijving1), Qt::Key_Tab);
    QApplication::processEvents();
    // An ASSERT, because the next key is sent to this second description; with the focus elsewhere
    // the later checks would say nothing about the tab order.
    ASSERT_EQ(QApplication::focusWidget(), f->usertext(VeldOmschrijving2)) << WidgetNaam(QApplication::focusWidget()).toStdString();
    QTest::keyClick(f->usertext(VeldOmschrijving2), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->usercombo(0)) << WidgetNaam(QApplication::focusWidget()).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(VeldEenheid));
}

// The account list has the quick search of every list, and a key that moves in it (End, an
// arrow) takes the account it lands on, as a click does.
TEST_F(ArticleRegister, TheAccountListSearchesAndTakesTheAccountAKeyMovesTo)
{
    basis();
    auto f = scherm();
    klik(f->cmdAdd);
    ASSERT_TRUE(WachtOpUitgesteld());
    EXPECT_EQ(f->artikelen->koppen(), (QStringList{"Artnr.", "Omschrijving"}));
    klik(f->cmdGrootboek);
    ASSERT_EQ(f->lijstModus, frmArtikelen::LijstModus::Rekeningen);
    EXPECT_EQ(f->artikelen->koppen(), (QStringList{"Reknr.", "Omschrijving"})) << "the list heads what it holds";
    const int laatste = f->artikelen->aantal() - 1;
    // At least two accounts are needed: End pressed in a list of one row would move nowhere.
    ASSERT_GT(laatste, 0);
    const QString laatsteNummer = f->artikelen->tekst(laatste, 0);
    f->lvwArtikelen->setFocus(Qt::OtherFocusReason);
    KiesRij(f->lvwArtikelen, 0);
    QTest::keyClick(f->lvwArtikelen, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(VeldGrootboek)->text(), laatsteNummer);
    // The search selects by number or by description; the key in the list then takes it.
    QTest::keyClicks(f->ZoekText, QStringLiteral("8000"));
    // Typing in the search field moves the selection of the list; taking the account over needs a
    // key in the list, which follows below.
    ASSERT_TRUE(HuidigeRijGeselecteerd(f->lvwArtikelen));
    EXPECT_EQ(f->artikelen->tekst(HuidigeRij(f->lvwArtikelen), 0), QStringLiteral("8000"));
    f->ZoekText->clear();
    // Both accounts begin with "Verkoop", so the letter after the space decides: boeken is 8000,
    // kaarten is 8100. Capitals do not count.
    QTest::keyClicks(f->ZoekText, QStringLiteral("verkoop k"));
    EXPECT_EQ(f->artikelen->tekst(HuidigeRij(f->lvwArtikelen), 0), QStringLiteral("8100"));
    // Press and release are sent apart because the press moves the focus to the list. The release
    // then goes to the widget that has the focus, as it does on a real keyboard.
    QTest::keyPress(f->ZoekText, Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(f->lvwArtikelen->hasFocus());
    EXPECT_EQ(f->usertext(VeldGrootboek)->text(), QStringLiteral("8100"));
    EXPECT_EQ(f->usertext(VeldRekeningOmschrijving)->text(), QStringLiteral("Verkoop kaarten"));
}

TEST_F(ArticleRegister, TheOverviewButtonOpensTheOverviewAndTheListComesBack)
{
    basis();
    artikel("1", "Bijbel", {.groep = 1, .grootboek = QStringLiteral("8000")});
    QStringList geopend;
    s.openers.insert(QStringLiteral("frmArtikelenOverzicht"), [&](Session&, QWidget*) { geopend << "overzicht"; });
    auto f = scherm();
    kies(*f, QStringLiteral("1"));
    // The list is put in account mode first, so that the overview button has something to set
    // right: afterwards both the rows and the heads must be those of articles.
    klik(f->cmdGrootboek);
    klik(f->cmdOverzichtArtikelen);
    EXPECT_EQ(geopend, QStringList{"overzicht"});
    EXPECT_EQ(nummers(*f), QStringList{"1"});
    EXPECT_EQ(f->artikelen->koppen(), (QStringList{"Artnr.", "Omschrijving"}));
    kies(*f, QStringLiteral("1"));
    EXPECT_EQ(f->usertext(VeldOmschrijving1)->text(), QStringLiteral("Bijbel"));
    klik(f->cmdAnnuleren);
    klik(f->cmdAdd);
    EXPECT_FALSE(f->cmdOverzichtArtikelen->isEnabled());
}

// The figures the panel shows of an article.
TEST_F(ArticleRegister, TheFiguresShownOfAnArticle)
{
    // The percentage is margin over turnover with the fraction cut off, not rounded: 8000 of 12000
    // is 66,67 and shows 66, and -100 of 300 shows -33. It has no upper limit, and a turnover of 0
    // gives "n.v.t." instead of a division.
    struct Geval {
        std::int64_t marge, omzet; // in cents
        const char* procent;
    } gevallen[] = {{4000, 12000, "33"},    {8000, 12000, "66"}, {100, 400, "25"}, {-100, 300, "-33"},
                    {150000, 100, "150000"}, {500, 0, "n.v.t."}, {0, 0, "n.v.t."}};
    for (const Geval& g : gevallen) {
        tabellen::ArtikelRij a;
        a.margelopendjaar = Currency::fromCents(g.marge);
        a.omzetlopendjaar = Currency::fromCents(g.omzet);
        EXPECT_EQ(MargePercentageTekst(a), QString::fromUtf8(g.procent)) << g.marge << " on " << g.omzet;
    }

    basis();
    // The stock value is purchase price times stock, 6,00 x -2 = -12,00. Account 9999 is not in
    // the chart, which the panel shows as "(n/a)".
    artikel("1", "Bijbel", {.inkoop = Currency::fromCents(600), .groep = 2, .grootboek = QStringLiteral("9999"), .voorraad = -2});
    // In ten-thousandths these are 120,00 and 40,00. The panel shows them as whole euros, and the
    // percentage follows as 40 / 120 = 33.
    zet("1", QStringLiteral("omzetlopendjaar = 1200000, margelopendjaar = 400000, MutatieDatum = '20120301'"));
    auto f = scherm();
    kies(*f, QStringLiteral("1"));
    EXPECT_EQ(f->usertext(VeldVoorraadWaarde)->text(), QStringLiteral("-12,00"));
    EXPECT_EQ(f->usertext(VeldOmzet)->text(), QStringLiteral("120"));
    EXPECT_EQ(f->usertext(VeldMarge)->text(), QStringLiteral("40"));
    EXPECT_EQ(f->usertext(VeldMargePercentage)->text(), QStringLiteral("33"));
    EXPECT_EQ(f->usertext(VeldRekeningOmschrijving)->text(), QStringLiteral("(n/a)"));
    EXPECT_EQ(f->usertext(VeldMutatiedatum)->text(), QStringLiteral("1 mrt 2012"));
    EXPECT_EQ(f->usercombo(0)->currentIndex(), -1) << "group 2 is not in use";
    EXPECT_TRUE(common::IsCodeComboRood(f->usercombo(0)));
    // The group stored with the article does not count: the save looks at the combo, where nothing
    // is chosen, and reports the group as missing.
    adm.ui.expectMessage(QStringLiteral("- er is geen artikelgroep ingevoerd."));
    klik(f->cmdSave);
    ASSERT_TRUE(WachtOpUitgesteld());
}

} // namespace
} // namespace tv::test
