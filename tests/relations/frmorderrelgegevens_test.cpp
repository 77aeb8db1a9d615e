// The relation search dialog through its real widgets: the key correction, the match rules of
// each key (plain text, no wildcards), the special texts, the status texts, a fill stopped by
// Escape, the pick handed back in DialoogVelden(99) and the window place kept per machine.
#include "relations/RelatieFixture.h"
#include "common/Overdracht.h"

#include "common/RapportLijst.h"
#include "platform/registry/Registry.h"
#include "relations/OrderRelgegevens.h"
#include "relations/frmOrderRelgegevens.h"
#include "support/Typen.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::test {
namespace {

using namespace relations;
using namespace tv::registry;

class Search : public RelatieTest {
protected:
    // Held across a test so that the list can still be read after the dialog has closed. A test
    // that opens a second dialog resets this first, since the assignment in open() would otherwise
    // build the new one while the old one still exists.
    std::unique_ptr<frmOrderRelgegevens> f;

    // Seven relations chosen for the match rules: "ber" begins a name, begins a later word, or
    // sits inside one (Oberon); others hold wildcard characters, digits or a question mark in the
    // name. Adding one changes the counts of 7 in the tests that list everything.
    void SetUp() override
    {
        RelatieTest::SetUp();
        Administratie a(s);
        // The spaces around street, house number and telephone are intended: the list has to show
        // these values trimmed.
        a.relatie(QStringLiteral("0001"), QStringLiteral("Bergman BV"),
                  {.adres = QStringLiteral("Kerkstraat "), .huisnr = QStringLiteral(" 12a"), .postkode = QStringLiteral("1234AB"),
                   .woonplaats = QStringLiteral("Ede"), .postcodeHuisnrIndex = QStringLiteral("1234AB12a"),
                   .kontakt = QStringLiteral("J. Jansen"), .telefoon = QStringLiteral(" 0318-123456 ")});
        a.relatie(QStringLiteral("0002"), QStringLiteral("Garage Berg"),
                  {.soort = 1, .woonplaats = QStringLiteral("Den Haag"), .postcodeHuisnrIndex = QStringLiteral("2500AA1")});
        a.relatie(QStringLiteral("0003"), QStringLiteral("Oberon"), {.woonplaats = QStringLiteral("Haaksbergen")});
        a.relatie(QStringLiteral("0004"), QStringLiteral("berends"), {.recordKode = 9});
        a.relatie(QStringLiteral("0005"), QStringLiteral("50%_ korting"), {.soort = 5});
        a.relatie(QStringLiteral("0012"), QStringLiteral("5000 Watt"));
        a.relatie(QStringLiteral("0013"), QStringLiteral("? Onbekend"));
    }
    void TearDown() override
    {
        // The dialog was built on the session, so it goes before the base class takes its part
        // down.
        f.reset();
        RelatieTest::TearDown();
    }
    // Opens the dialog as an opener does: the text to look for and the key's index name.
    void open(const QString& tekst = {}, const QString& index = {})
    {
        // Both values must be in place before the constructor runs.
        s.overdracht.DialoogContext = tekst;
        s.overdracht.FormOpdracht = index;
        f = std::make_unique<frmOrderRelgegevens>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
    // Types the text over what the box holds and starts the search with Enter.
    void zoek(const QString& tekst)
    {
        f->userText()->setFocus();
        // With the old text selected, the first character typed replaces it.
        f->userText()->selectAll();
        tikTekens(f->userText(), tekst);
        QTest::keyClick(f->userText(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The key's value is used as the position in the combo box, so the entries there must keep the
    // order of ZoekSleutel.
    void sleutel(ZoekSleutel k) { f->userCombo()->setCurrentIndex(int(k)); }
    QStringList nummers() const
    {
        // Column 0 holds the relation number; the rows come in the order shown, so a comparison
        // also checks the sorting.
        QStringList n;
        for (int r = 0; r < f->lijst()->aantal(); ++r)
            n << f->lijst()->tekst(r, 0);
        return n;
    }
    void klikRij(int r, bool dubbel = false)
    {
        const QModelIndex ix = f->lijst()->index(r, 0);
        // visualRect gives viewport coordinates, which is why the mouse events go to the viewport
        // and not to the table itself.
        const QPoint p = f->lvwSelectie()->visualRect(ix).center();
        QTest::mouseClick(f->lvwSelectie()->viewport(), Qt::LeftButton, {}, p);
        // A real double click begins with a single one, so the row is already picked when this
        // event arrives.
        if (dubbel)
            QTest::mouseDClick(f->lvwSelectie()->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    // Place and size are kept under the machine's key, in twips and as text.
    QString plaats(const char* naam)
    {
        return s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QString::fromUtf8(naam));
    }
    void zetPlaats(const char* naam, const QString& w)
    {
        // Creates the key first, so the write does not depend on a dialog having stored its place
        // before.
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
        s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QString::fromUtf8(naam), w);
    }
    // The conversion takes the dialog as its measure, so f must be open or at least still held.
    int px(int twips) const { return TwipsNaarPixels(f.get(), twips); }
};

TEST(SearchRules, TheKeyFollowsTheFormOfTheText)
{
    TestAdministratie adm;
    Session& s = adm.session;
    // A text counts as a relation number only at exactly this many digits.
    s.PositiesRelnr = 6;
    struct Geval {
        ZoekSleutel gekozen;
        const char* tekst;
        ZoekSleutel wordt;
    };
    // Only two keys give way: the name becomes the number for a text of full length in digits, and
    // the number becomes the name for a text with a letter. "12" stays a number although it is
    // short, and town and postcode keep their key whatever is typed.
    const Geval gevallen[] = {
        {ZoekSleutel::Bedrijfsnaam, "000012", ZoekSleutel::Relatienr},     // digits as long as a number
        {ZoekSleutel::Bedrijfsnaam, " 000012 ", ZoekSleutel::Relatienr},   // trimmed first
        {ZoekSleutel::Bedrijfsnaam, "00012", ZoekSleutel::Bedrijfsnaam},   // one short: the key stays
        {ZoekSleutel::Bedrijfsnaam, "0000123", ZoekSleutel::Bedrijfsnaam}, // one long
        {ZoekSleutel::Relatienr, "12a", ZoekSleutel::Bedrijfsnaam},        // a letter
        {ZoekSleutel::Relatienr, "12", ZoekSleutel::Relatienr},
        {ZoekSleutel::Woonplaats, "000012", ZoekSleutel::Woonplaats},
        {ZoekSleutel::PostcodeHuisnr, "1234ab", ZoekSleutel::PostcodeHuisnr},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(CorrigeerSleutel(s, g.gekozen, QString::fromUtf8(g.tekst)), g.wordt) << g.tekst;

    EXPECT_EQ(SleutelVanIndex(QStringLiteral("PostcodeHuisNrIndex")), ZoekSleutel::PostcodeHuisnr);
    EXPECT_EQ(SleutelVanIndex(QStringLiteral("Bedrijfsnaam")), ZoekSleutel::Bedrijfsnaam);
    // PrimaryKey, an empty name and a name that is not known all give the relation number. The
    // name has to match whole: text that only starts with Bedrijfsnaam is not the name key.
    EXPECT_EQ(SleutelVanIndex(QStringLiteral("PrimaryKey")), ZoekSleutel::Relatienr);
    EXPECT_EQ(SleutelVanIndex(QString()), ZoekSleutel::Relatienr);
    EXPECT_EQ(SleutelVanIndex(QStringLiteral("Bedrijfsnaam; DROP TABLE x")), ZoekSleutel::Relatienr);

    // One relation has its own singular sentence; zero and three use the plural. The second
    // argument adds the mark of a stopped fill.
    EXPECT_EQ(GevondenTekst(0, false), QStringLiteral("Er zijn geen relaties gevonden op de gegeven selectie."));
    EXPECT_EQ(GevondenTekst(1, false), QStringLiteral("Er is 1 relatie gevonden op de gegeven selectie."));
    EXPECT_EQ(GevondenTekst(3, true), QStringLiteral("Er zijn 3 relaties gevonden op de gegeven selectie. - (afgebroken)"));
}

TEST_F(Search, ANameFindsItsBeginningOrALaterWordInAnyCase)
{
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatiegegevens"));
    // Opened without an index name, the dialog starts on the relation number, so the test has to
    // choose the name itself.
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Relatienr."));
    sleutel(ZoekSleutel::Bedrijfsnaam);
    zoek(QStringLiteral("ber"));
    // Deactivated relations are found too.
    EXPECT_EQ(nummers(), QStringList({"0004", "0001", "0002"}));
    // The three are berends, Bergman BV and Garage Berg, sorted by name without regard to case.
    // Oberon is left out, because "ber" stands there in the middle of a word.
    EXPECT_EQ(f->statusTekst(), QStringLiteral("Er zijn 3 relaties gevonden op de gegeven selectie."));
    EXPECT_EQ(f->lijst()->tekst(1, 1), QStringLiteral("Debiteur"));
    // "Kerkstraat " and " 12a" are trimmed and joined with one space.
    EXPECT_EQ(f->lijst()->tekst(1, 3), QStringLiteral("Kerkstraat 12a"));
    // Stored as 1234AB; the space is added for display.
    EXPECT_EQ(f->lijst()->tekst(1, 4), QStringLiteral("1234 AB"));
    EXPECT_EQ(f->lijst()->tekst(1, 6), QStringLiteral("J. Jansen"));
    EXPECT_EQ(f->lijst()->tekst(1, 7), QStringLiteral("0318-123456"));
    EXPECT_EQ(f->lijst()->tekst(2, 1), QStringLiteral("Crediteur"));

    // The text is plain: "%" and "_" are no wildcards.
    zoek(QStringLiteral("50%_"));
    EXPECT_EQ(nummers(), QStringList{"0005"});
    // Relation 0005 has kind 5, for which the list has no name.
    EXPECT_EQ(f->lijst()->tekst(0, 1), QStringLiteral("n/a"));
    EXPECT_EQ(f->statusTekst(), QStringLiteral("Er is 1 relatie gevonden op de gegeven selectie."));
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
    // As a wildcard the underscore would have matched both "50%_ korting" and "5000 Watt"; as
    // plain text it finds neither.
    zoek(QStringLiteral("5_"));
    EXPECT_TRUE(adm.ui.allShown());
    // A search without result also clears the rows and the status of the search before it.
    EXPECT_EQ(f->lijst()->aantal(), 0);
    EXPECT_TRUE(f->statusTekst().isEmpty());
}

// A name and a town are found without case in every letter, as typed key by key.
TEST_F(Search, AccentedCapitalsAreFoundAsTyped)
{
    Administratie(s)
        .relatie(QStringLiteral("0020"), QStringLiteral("Ötzi-Çelik Bouw"), {.woonplaats = QStringLiteral("Émmen")})
        .relatie(QStringLiteral("0021"), QStringLiteral("Maas Ébène"), {.woonplaats = QStringLiteral("Ede")});
    open();
    // Case differs in both directions, a small letter typed for a stored capital and the reverse,
    // also within one text: "ÖTZI-ç" has to find "Ötzi-Çelik Bouw".
    const struct {
        ZoekSleutel sleutel;
        const char* tekst;
        QStringList gevonden;
    } gevallen[] = {
        {ZoekSleutel::Bedrijfsnaam, "ötzi", {"0020"}},
        {ZoekSleutel::Bedrijfsnaam, "ÖTZI-ç", {"0020"}},
        {ZoekSleutel::Bedrijfsnaam, "ébè", {"0021"}}, // a later word
        {ZoekSleutel::Woonplaats, "émm", {"0020"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Chosen again for each case, since the last one searches towns and the others names.
        sleutel(g.sleutel);
        zoek(QString::fromUtf8(g.tekst));
        EXPECT_EQ(nummers(), g.gevonden);
    }
}

// A found relation's name, address, town and contact stand whole in the list.
TEST_F(Search, TheFoundNamesAndAddressesStandWholeInTheList)
{
    // Long values for each of the wide columns, so that a column too narrow for them cuts off its
    // text.
    Administratie(s).relatie(QStringLiteral("0020"), QStringLiteral("Stichting Vrienden van de Dorpskerk"),
                             {.adres = QStringLiteral("Burgemeester van Walsumweg"), .huisnr = QStringLiteral("112"),
                              .woonplaats = QStringLiteral("CAPELLE AAN DEN IJSSEL"),
                              .kontakt = QStringLiteral("mevr. A.M. van der Berg-Jansen")});
    open();
    sleutel(ZoekSleutel::Bedrijfsnaam);
    zoek(QStringLiteral("Stichting"));
    // Stops here if the row is not listed, because the check of the window would then have no long
    // texts to judge.
    ASSERT_EQ(nummers(), QStringList{"0020"});
    // Each fault found becomes a failure of its own, so one run shows them all; an empty list
    // passes.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(Search, TheKeyIsCorrectedByTheText)
{
    open();
    sleutel(ZoekSleutel::Bedrijfsnaam);
    // Four digits make a full number in this administration, so the chosen name key gives way and
    // relation 0012 is found by its number.
    zoek(QStringLiteral("0012"));
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Relatienr."));
    EXPECT_EQ(nummers(), QStringList{"0012"});
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
    // Also four digits, and no relation has that number. "5000 Watt" is not found, because the
    // name is not searched.
    zoek(QStringLiteral("5000"));
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Relatienr.")) << "a number stays a number";
    sleutel(ZoekSleutel::Relatienr);
    // Letters cannot be a number, so the key moves to the name and finds "Garage Berg".
    zoek(QStringLiteral("garage"));
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Bedrijfsnaam"));
    EXPECT_EQ(nummers(), QStringList{"0002"});
    // An apostrophe cannot be typed.
    zoek(QStringLiteral("'garage'"));
    // Eight keys were pressed and six letters remain, so the search ran on the plain word.
    EXPECT_EQ(f->userText()->text(), QStringLiteral("garage"));
}

TEST_F(Search, PassedAndTypedTextsDifferForTheQuestionMarkAndTheTown)
{
    // The same text means something else by the way it comes in: passed by an opener "?" asks for
    // every relation, typed by the user it is looked for.
    open(QStringLiteral("?"));
    EXPECT_EQ(f->lijst()->aantal(), 7) << "a passed ? lists every relation";
    EXPECT_EQ(f->userText()->text(), QStringLiteral("?"));
    // The context is emptied once used, so that a later dialog does not search for it again.
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty()) << "the search took the text";
    zoek(QStringLiteral("?"));
    // A question mark is no digit, so the key moves from the number to the name, where it begins
    // "? Onbekend".
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Bedrijfsnaam"));
    EXPECT_EQ(nummers(), QStringList{"0013"}) << "a typed ? is a plain character";
    // The asterisk does list everything when typed.
    zoek(QStringLiteral("*"));
    EXPECT_EQ(f->lijst()->aantal(), 7);

    f.reset();
    // Set before open(), since the opening itself searches: "haag" is looked for among the names,
    // while only a town contains it.
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
    open(QStringLiteral("haag"), QStringLiteral("PrimaryKey"));
    EXPECT_EQ(f->userCombo()->currentText(), QStringLiteral("Bedrijfsnaam")) << "no number: the name";
    // No opener passes a town key; the dialog's own initial search by town, as the opener's.
    s.overdracht.DialoogContext = QStringLiteral("haag");
    f->userCombo()->setCurrentIndex(int(ZoekSleutel::Woonplaats));
    // With false the search takes its text from the context, as at opening, and then also finds
    // "Den Haag" by its second word.
    f->SearchRelaties(false);
    EXPECT_EQ(nummers(), QStringList{"0002"}) << "passed: a later word of the town too";
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
    f->userCombo()->setCurrentIndex(int(ZoekSleutel::Woonplaats));
    zoek(QStringLiteral("haag"));
    // "Den Haag" does not begin with the text, and "Haaksbergen" differs from it at the fourth
    // letter.
    EXPECT_EQ(f->lijst()->aantal(), 0) << "typed: only the beginning";
    f->userCombo()->setCurrentIndex(int(ZoekSleutel::Woonplaats));
    zoek(QStringLiteral("HAAK"));
    EXPECT_EQ(nummers(), QStringList{"0003"});
}

TEST_F(Search, ANothingFoundOnOpeningIsToldOnceTheDialogShows)
{
    // Does the steps of open() by hand, because the check has to fall between building the dialog
    // and showing it.
    s.overdracht.DialoogContext = QStringLiteral("zzz");
    s.overdracht.FormOpdracht = QStringLiteral("Bedrijfsnaam");
    f = std::make_unique<frmOrderRelgegevens>(s);
    EXPECT_TRUE(adm.ui.shown().empty()) << "not while loading";
    // Expected only from here on, so that a message given too early is caught by the check above.
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."));
    f->show();
    // The message comes from the event loop after show(), so the test runs the loop until it has
    // been given or the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return adm.ui.allShown(); }));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);

    // Only apostrophes: an empty box and no search.
    f.reset();
    // No message is expected here: once the apostrophes are removed no text is left, and that is
    // not the same as finding nothing.
    open(QStringLiteral("'''"), QStringLiteral("Bedrijfsnaam"));
    EXPECT_TRUE(f->userText()->text().isEmpty());
    EXPECT_EQ(f->lijst()->aantal(), 0);
    EXPECT_TRUE(f->statusTekst().isEmpty());
}

TEST_F(Search, EscapeStopsAFillAndTheNextSearchRunsToTheEnd)
{
    {
        Administratie a(s);
        // Adds 300 relations, 0100 up to 0399, all named "Veel" and a number. There must be enough
        // of them for the fill to handle events before it is done.
        for (int i = 100; i < 400; ++i)
            a.relatie(QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Veel %1").arg(i));
    }
    open();
    sleutel(ZoekSleutel::Bedrijfsnaam);
    // Escape comes in while the rows are read.
    QTimer::singleShot(0, f.get(), [this] {
        // The timer was set before the search, because zoek() returns only after the fill. This
        // check proves that it fired during the fill and not before it.
        EXPECT_TRUE(f->bezig());
        QTest::keyClick(f->userText(), Qt::Key_Escape);
    });
    zoek(QStringLiteral("veel"));
    EXPECT_TRUE(f->isVisible()) << "Escape during a fill does not close";
    // The rows read before the stop stay in the list, at least one and fewer than the 300 that
    // match.
    EXPECT_GT(f->lijst()->aantal(), 0);
    EXPECT_LT(f->lijst()->aantal(), 300);
    // How many rows were read depends on the moment of the stop, so only the end of the sentence
    // is compared.
    EXPECT_TRUE(f->statusTekst().endsWith(QStringLiteral(" gevonden op de gegeven selectie. - (afgebroken)")))
        << f->statusTekst().toStdString();

    // The stop applies to one fill only; a stop that was still remembered would cut this one short
    // too.
    zoek(QStringLiteral("veel"));
    EXPECT_EQ(f->lijst()->aantal(), 300);
    EXPECT_EQ(f->statusTekst(), QStringLiteral("Er zijn 300 relaties gevonden op de gegeven selectie."));

    // Idle, Escape closes without a pick.
    s.overdracht.DialoogVelden[99] = QStringLiteral("0001");
    // The number set above has to be gone afterwards, so an opener cannot take an old pick for a
    // new one.
    QTest::keyClick(f->userText(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(s.overdracht.DialoogVelden[99].isEmpty());
}

// The close box during a fill stops the fill and closes once it has stopped; the pick made
// before stays.
TEST_F(Search, TheCloseBoxDuringAFillClosesOnceTheFillHasStopped)
{
    {
        Administratie a(s);
        for (int i = 100; i < 400; ++i)
            a.relatie(QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Veel %1").arg(i));
    }
    open();
    // An earlier pick. The close box keeps it, where Escape in an idle dialog would empty it.
    s.overdracht.DialoogVelden[99] = QStringLiteral("0002");
    sleutel(ZoekSleutel::Bedrijfsnaam);
    // Written from the timer by reference, which is sound because the timer runs before zoek()
    // returns.
    bool openTijdensVullen = false;
    QTimer::singleShot(0, f.get(), [&] {
        f->close();
        // close() is held back while rows are being read, so the dialog must still be showing
        // right after the call.
        openTijdensVullen = f->isVisible();
    });
    zoek(QStringLiteral("veel"));
    EXPECT_TRUE(openTijdensVullen);
    // The close asked for earlier has been carried out by the time the search returns, without a
    // second request.
    EXPECT_FALSE(f->isVisible());
    EXPECT_LT(f->lijst()->aantal(), 300);
    EXPECT_EQ(s.overdracht.DialoogVelden[99], QStringLiteral("0002"));
}

TEST_F(Search, AClickedRowIsHandedBackByTheCloseBoxAndADoubleClickCloses)
{
    open(QStringLiteral("*"), QStringLiteral("Bedrijfsnaam"));
    // Stops the test if the rows are not there, since the clicks below need them.
    ASSERT_EQ(f->lijst()->aantal(), 7);
    klikRij(2);
    // Read from the list, so the test does not depend on which relation is sorted third.
    const QString gekozen = f->lijst()->tekst(2, 0);
    EXPECT_EQ(s.overdracht.DialoogVelden[99], gekozen);
    EXPECT_TRUE(f->isVisible()) << "a click only records the pick";
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(s.overdracht.DialoogVelden[99], gekozen);

    f.reset();
    // Emptied first, so that the pick checked below can only come from the double click.
    s.overdracht.DialoogVelden[99].clear();
    open(QStringLiteral("*"), QStringLiteral("Bedrijfsnaam"));
    klikRij(0, true);
    EXPECT_FALSE(f->isVisible());
    // The dialog is closed but not yet destroyed, so its list can still be read for the
    // comparison.
    EXPECT_EQ(s.overdracht.DialoogVelden[99], f->lijst()->tekst(0, 0));

    f.reset();
    s.overdracht.DialoogVelden[99].clear();
    open(QStringLiteral("*"), QStringLiteral("Bedrijfsnaam"));
    klikRij(1);
    // Enter on the table acts as the double click does: it closes and keeps the row that was
    // clicked.
    QTest::keyClick(f->lvwSelectie(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(s.overdracht.DialoogVelden[99], f->lijst()->tekst(1, 0));
}

TEST_F(Search, TheWindowPlaceIsStoredAndRestored)
{
    // First opening: the defaults are written, and a place of 0, 0 is centred, a third down.
    open();
    // Written by opening alone; nothing has been closed yet.
    EXPECT_EQ(plaats("RelQueryWidth"), QStringLiteral("11235"));
    EXPECT_EQ(plaats("RelQueryHeight"), QStringLiteral("7110"));
    const QRect scherm = f->screen()->availableGeometry();
    // Half of the free width goes to the left of the window and a third of the free height above
    // it: with 480 pixels free in height, it starts 160 down.
    EXPECT_NEAR(f->x(), (scherm.width() - f->frameGeometry().width()) / 2, 1);
    EXPECT_NEAR(f->y(), (scherm.height() - f->frameGeometry().height()) / 3, 1);
    EXPECT_NEAR(f->width(), px(11235), 1);
    f->resize(px(9000), px(6000));
    f->move(px(300), px(450));
    // Size and position have to have reached the dialog before it stores them on closing.
    QApplication::processEvents();
    f->close();
    EXPECT_EQ(plaats("RelQueryState"), QStringLiteral("0"));
    // Stored in twips but set in whole pixels, and one pixel is 15 twips at 96 dpi, so the value
    // comes back only to within about a pixel.
    EXPECT_NEAR(plaats("RelQueryWidth").toInt(), 9000, 20);
    EXPECT_NEAR(plaats("RelQueryHeight").toInt(), 6000, 20);
    EXPECT_NEAR(plaats("RelQueryX").toInt(), 300, 20);
    EXPECT_NEAR(plaats("RelQueryY").toInt(), 450, 20);

    // A left edge beyond the screen comes back at 15.
    f.reset();
    zetPlaats("RelQueryX", QStringLiteral("999999"));
    open();
    // Only the left edge is replaced; the stored top and size are used as they are.
    EXPECT_EQ(f->x(), px(15));
    EXPECT_NEAR(f->y(), px(450), 1);
    // The width was rounded when it was set and again when it was read back, hence the wider
    // margin.
    EXPECT_NEAR(f->width(), px(9000), 2);

    // Closed maximised: the state is stored, the last normal size stays; state 1 opens normal.
    f->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    f->close();
    EXPECT_EQ(plaats("RelQueryState"), QStringLiteral("2"));
    // Storing the maximised width here would lose the size to which the window has to return.
    EXPECT_NEAR(plaats("RelQueryWidth").toInt(), 9000, 20);
    f.reset();
    open();
    // The stored 2 opens the dialog maximised again.
    EXPECT_TRUE(f->isMaximized());
    f.reset();
    // Written by hand, so the dialog meets a state that this test has not stored by closing it.
    zetPlaats("RelQueryState", QStringLiteral("1"));
    open();
    EXPECT_FALSE(f->isMinimized());
    EXPECT_FALSE(f->isMaximized());
}

} // namespace
} // namespace tv::test
