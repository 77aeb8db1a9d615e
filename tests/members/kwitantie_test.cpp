// The receipt screen "Kwitantie" and its letters "Kwitanties": one letter a member of a
// contributions run, with the screen's texts, the member's amount and its gifts by account.
#include "common/RapportLijst.h"
#include "common/Venster.h"
#include "common/tabellen/Betalingen.h"
#include "members/Kwitantie.h"
#include "members/KwitantieRapport.h"
#include "members/LedenGiften.h"
#include "members/LedenOverzicht.h"
#include "members/frmKwitantie.h"
#include "members/frmLedenOverzicht.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintTestSupport.h"
#include "printing/frmPrintPreview.h"
#include "support/Administratie.h"
#include "support/CanvasRegels.h"
#include "support/DrukViaDialoog.h"
#include "support/Lettertypen.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace tv::test {
namespace {

using namespace tv::members;

// Tests the receipt letters and the screen that collects their texts, against a database filled
// with a few members and their gifts. The fixture computes one overview result and one set of
// letter texts up front; a test may change either before brieven() prints them on a recording
// canvas, whose drawn items are then checked by page, column, font and text. The screen tests
// drive frmKwitantie with mouse and keys and let deferred work finish before they look at the
// outcome. Amounts are given as doubles and rounded to whole cents.
Currency euro(double e) { return Currency::fromCents(std::llround(e * 100)); }

// The constructor fills the database first and computes resultaat from it last, so gifts that a
// test adds later are not in resultaat. The report is built anew at each print, which is why a
// change to t or to an account description still reaches the letters.
class Receipts : public PrintTest {
protected:
    Receipts()
    {
        catalog.a4 = PdfA4();
        Administratie a(s);
        a.instellingen({.subadminsoort = 3, .positiesGrbnr = 4, .roepnaam = QStringLiteral("18")});
        // There is no WHERE, so this sets every row of UserGegevens. The values come back as the
        // three head lines: street and number are joined, and 1234AB is printed as 1234 AB.
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET Naam = ?, Adres = ?, Huisnummer = ?, Postkode = ?,"
                                            " Woonplaats = ?"),
                             {db::Value(QStringLiteral("Hervormde Gemeente Testdorp")), db::Value(QStringLiteral("Kerkstraat")),
                              db::Value(QStringLiteral("1")), db::Value(QStringLiteral("1234AB")),
                              db::Value(QStringLiteral("TESTDORP"))});
        // Same value as positiesGrbnr in the settings above; the account numbers used here all
        // have four characters.
        s.PositiesGrbnr = 4;
        a.rekening(QStringLiteral("0800"), QStringLiteral("Collecten"));
        a.rekening(QStringLiteral("0810"), QStringLiteral("Giften zending"));
        // 0900 is not in the chart.
        a.lid(QStringLiteral("10"), QStringLiteral("Jansen"),
              {.roepnaam = QStringLiteral("Piet"), .geslacht = 0, .adres = QStringLiteral("Dorpsstraat"),
               .huisnr = QStringLiteral("12"), .postcode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("EDE"),
               .gebdatum = QStringLiteral("20000101")});
        // The part after the slash goes before the surname on the letter: "Berg/van der" with
        // these initials becomes "A.B. van der Berg". No address is given, so the two address
        // lines are expected as a single space each.
        a.lid(QStringLiteral("11"), QStringLiteral("Berg/van der"), {.voorletters = QStringLiteral("A.B."), .geslacht = 1});
        // This member has no gifts and geslacht 2, which covers the letter with an amount of 0,00,
        // no account lines and no salutation.
        a.lid(QStringLiteral("12"), QStringLiteral("Smit"), {.geslacht = 2});
        // Member 10 gets 0810 before 0800 on purpose: the letter must list the accounts in number
        // order, not in order of entry. The two gifts of 2012 make the letter's amount 20 + 10 =
        // 30,00; those of 2011 below only show up in the lines per account.
        gift(QStringLiteral("10"), QStringLiteral("0810"), 20, QStringLiteral("2012"));
        gift(QStringLiteral("10"), QStringLiteral("0800"), 10, QStringLiteral("2012"));
        gift(QStringLiteral("10"), QStringLiteral("0800"), 5, QStringLiteral("2011"));
        gift(QStringLiteral("10"), QStringLiteral("0900"), 2.5, QStringLiteral("2011"));
        gift(QStringLiteral("11"), QStringLiteral("0800"), 7.5, QStringLiteral("2012"));
        gift(QStringLiteral("11"), QStringLiteral("0810"), 99, QStringLiteral("2012"), 0); // a relation's payment
        gift(QStringLiteral("13"), QStringLiteral("0800"), 99, QStringLiteral("2012"));    // not in the run

        LedenOverzichtKeuzes k;
        k.lidsoort = 0;
        k.lidsoortTekst = QStringLiteral("geen selectie");
        k.soort = OverzichtSoort::Bijdragenoverzicht;
        k.sortering = 1;
        k.boekjaar = QStringLiteral("2012");
        // Must come after all the gifts above, since the amounts per member are taken here for
        // book year 2012.
        resultaat = LedenOverzicht(s, k);

        t.kwitantietekst = QStringLiteral("Kwitantie van giften");
        t.kwitantieFont = {QStringLiteral("Tahoma"), 16, true};
        t.kwitantieFont.doorgestreept = true;
        t.kwitantieKleur = QColor(Qt::red);
        t.periode = QStringLiteral("1 januari t/m 31 december 2012");
        t.datum = QStringLiteral("15 mrt 2012");
        // The trailing space is deliberate: the letter must still read "Geachte heer," with no
        // space before the comma.
        t.aanhefMan = QStringLiteral("heer ");
        t.aanhefVrouw = QStringLiteral("mevrouw");
        t.bijbeltekst = QStringLiteral("God heeft lief\r\nwie blijmoedig geeft.\r\n2 Korintiërs 9:7");
        // [bedrag] occurs twice because each occurrence must be replaced, while [BEDRAG] must stay
        // as it is since the match is case-sensitive. The empty line in the middle draws nothing.
        t.brieftekst = QStringLiteral("Wij ontvingen van u [bedrag], dank voor [bedrag]! [BEDRAG] blijft.\r\n"
                                      "\r\nUw giften per doel:\r\n");
        t.ondertekening = QStringLiteral("Met vriendelijke groet,\r\n\r\nde penningmeester");
    }
    // The screen is destroyed before the check, so whatever it does while going away is still
    // covered by it.
    void TearDown() override
    {
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    // The date is always 1 March of the given year: "2012" gives "20120301". Kind 7 is the one the
    // letters count; a row of kind 0 stays out of both the amount and the account lines.
    void gift(const QString& regnr, const QString& reknr, double bedrag, const QString& jaar, int soort = 7)
    {
        Administratie(s).gift(regnr, {.reknr = reknr, .datum = jaar + QStringLiteral("0301"), .bedrag = euro(bedrag),
                                      .jaar = jaar, .soort = soort});
    }
    // Prints the letters for r and returns the recording of that run. The texts are fetched
    // through a callback that reads t during the print, so set t before calling. The orientation
    // is set before SetupPrinterPage. A later print or preview ends this recording, so finish with
    // the returned canvas first.
    RecordingCanvas& brieven(const LedenOverzichtResultaat& r)
    {
        KwitantieRapport rapport(s, r);
        rapport.teksten = [this] { return t; };
        s.PrintOrientatie = 1;
        p.SetupPrinterPage();
        p.Afdrukken(rapport, 1, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // Also used to open a second time: the new screen is made and then replaces the old one in f.
    // The focus checks need an active window, hence the wait. A failing ASSERT here leaves only
    // this helper, not the test that called it.
    void open()
    {
        f = std::make_unique<frmKwitantie>(s, resultaat);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    // Work that a click puts off has run by the time this returns, so a test can check its effect
    // on the next line.
    void klik(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        WachtOpUitgesteld();
    }

    LedenOverzichtResultaat resultaat;
    KwitantieTeksten t;
    // Null until open() is called; the tests that only print letters never make a screen.
    std::unique_ptr<frmKwitantie> f;
};

TEST_F(Receipts, ALetterPerMemberWithItsHeadAddressSalutationAmountAndAccounts)
{
    ASSERT_EQ(resultaat.regels.size(), 3u);
    RecordingCanvas& c = brieven(resultaat);
    // One letter a page; the page change after the last letter leaves an empty page.
    EXPECT_EQ(c.pages(), 4);
    EXPECT_TRUE(c.texts(4).empty());
    // Lines move on by the report's line height, as the letters always did; only the margins
    // are checked here.
    for (const DrawnItem& i : c.texts())
        EXPECT_LE(i.x + textWidthTwips(i.font, i.text.trimmed()), c.ScaleWidth() - 250) << i.text.toStdString();

    // opKolom picks the items of one page that start at a given x, so each block of the letter is
    // found by its left edge: 250 for the head, 500 for address, date and salutation, 600 for the
    // letter text and the accounts.
    const auto head = opKolom(c, 250, 1);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_EQ(teksten(head), (QStringList{"Hervormde Gemeente Testdorp", "Kerkstraat 1", "1234 AB TESTDORP"}));
    for (const DrawnItem& i : head)
        EXPECT_EQ(i.font, (FontSpec{QStringLiteral("Tahoma"), 10}));

    // The receipt text centred in its own font; everything else in the base font.
    const DrawnItem* kop = c.find(t.kwitantietekst);
    ASSERT_TRUE(kop);
    EXPECT_EQ(kop->font, t.kwitantieFont);
    EXPECT_EQ(kop->color, QColor(Qt::red));
    // Centred means the middle of the page less half the text's width, measured in the receipt's
    // own font. Measuring in the base font would give another x, as this font is 16 points and
    // bold.
    EXPECT_EQ(kop->x, std::lround(c.ScaleWidth() / 2.0 - textWidthTwips(t.kwitantieFont, t.kwitantietekst) / 2.0));
    for (const DrawnItem& i : c.texts())
        if (i.text != t.kwitantietekst) {
            EXPECT_EQ(i.font, (FontSpec{QStringLiteral("Tahoma"), 10})) << i.text.toStdString();
            EXPECT_EQ(i.color, QColor(Qt::black)) << i.text.toStdString();
        }
    const DrawnItem* periode = c.find(t.periode);
    ASSERT_TRUE(periode);
    EXPECT_EQ(periode->x, std::lround(c.ScaleWidth() / 2.0 - textWidthTwips(periode->font, t.periode) / 2.0));
    // The Bible text as a block at the centre of its widest line.
    const FontSpec basis{QStringLiteral("Tahoma"), 10};
    // The widest of the three lines fixes the left edge for all of them, so they share one x
    // instead of each being centred.
    const double bijbelX = std::lround(c.ScaleWidth() / 2.0 - textWidthTwips(basis, QStringLiteral("wie blijmoedig geeft.")) / 2.0);
    const auto bijbel = opKolom(c, bijbelX, 1);
    EXPECT_EQ(teksten(bijbel), (QStringList{"God heeft lief", "wie blijmoedig geeft.", "2 Korintiërs 9:7"}));

    // Address, date and salutation at 500: for the man, the woman, and none for "n.v.t.".
    EXPECT_EQ(teksten(opKolom(c, 500, 1)), (QStringList{"Piet Jansen", "Dorpsstraat 12", "1234 AB EDE", "15 mrt 2012", "Geachte heer,"}));
    EXPECT_EQ(teksten(opKolom(c, 500, 2)), (QStringList{"A.B. van der Berg", " ", " ", "15 mrt 2012", "Geachte mevrouw,"}));
    EXPECT_EQ(teksten(opKolom(c, 500, 3)), (QStringList{"J. Smit", " ", " ", "15 mrt 2012"}));

    // The letter text with the overview's amount, and the accounts of every year at 600.
    // (Empty lines draw nothing.)
    EXPECT_EQ(teksten(opKolom(c, 600, 1)),
              (QStringList{"Wij ontvingen van u € 30,00, dank voor € 30,00! [BEDRAG] blijft.", "Uw giften per doel:",
                           "Collecten", "Giften zending", "n/a", "Met vriendelijke groet,", "de penningmeester"}));
    EXPECT_TRUE(c.find(QStringLiteral("van u € 7,50, dank voor € 7,50!"), true));
    // A member without gifts still gets a letter, with the amount filled in as 0,00.
    EXPECT_TRUE(c.find(QStringLiteral("van u € 0,00,"), true));
    // The right edge of the amount column when the descriptions are short. Amounts are
    // right-aligned, so they are recognised by where they end, with a tolerance of one for
    // rounding.
    const double eind = 2750 + textWidthTwips(basis, QStringLiteral("XXXXXX"));
    QStringList bedragen;
    for (int blad = 1; blad <= 3; ++blad)
        for (const DrawnItem& i : c.texts(blad))
            if (i.text.startsWith(QStringLiteral("€ ")) && std::abs(rechts(i) - eind) < 1)
                bedragen << QStringLiteral("%1 %2").arg(blad).arg(i.text);
    // Account 0800 of member 10 adds up two years, 10 + 5 = 15,00. The lines therefore total 37,50
    // while the letter text says 30,00, which is 2012 alone. The 99,00 of kind 0 is missing from
    // page 2.
    EXPECT_EQ(bedragen, (QStringList{"1 € 15,00", "1 € 20,00", "1 € 2,50", "2 € 7,50"}));
    // No account lines for the last member, after one who had them.
    EXPECT_EQ(teksten(opKolom(c, 600, 3)).filter(QStringLiteral("Collecten")).size(), 0);

    // Only the first page is compared with the stored dump: the text is cut off where page 2
    // begins.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c).section(QStringLiteral("== blad 2 =="), 0, 0), QStringLiteral("kwitantie_brief")));

    // (A preview run ends the recording above.)
    // The preview keeps the page the last letter's page change began.
    QString voorbeeld;
    const auto vorige = p.toonVoorbeeld;
    // Stands in for showing the preview: it notes the page count from the status panel and
    // returns. The handler refers to a local variable, so the previous one is put back right after
    // the run.
    p.toonVoorbeeld = [&](printing::frmPrintPreview& w) {
        voorbeeld = w.statusPanel(2);
        return false;
    };
    {
        KwitantieRapport rapport(s, resultaat);
        rapport.teksten = [this] { return t; };
        p.Afdrukken(rapport, 1, 1, true);
    }
    p.toonVoorbeeld = vorige;
    EXPECT_EQ(voorbeeld, QStringLiteral("Totaal aantal pagina's : 4"));
}

TEST_F(Receipts, ALongAccountDescriptionPushesTheAmountColumnRightWithRoomBetween)
{
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Omschrijving = ? WHERE GrootboekReknr = '0800'"),
                         {db::Value(QStringLiteral("Collecten voor de eredienst en het levend geld"))});
    RecordingCanvas& c = brieven(resultaat);
    const FontSpec basis{QStringLiteral("Tahoma"), 10};
    // The page's texts are a copy: the pointers below point into this one.
    const std::vector<DrawnItem> blad = c.texts(1);
    std::vector<const DrawnItem*> bedragen;
    // The column is found by its text and by x alone, because its right edge is not the usual one
    // in this test.
    for (const DrawnItem& i : blad)
        if (i.text.startsWith(QStringLiteral("€ ")) && i.x > 2000)
            bedragen.push_back(&i);
    ASSERT_EQ(bedragen.size(), 3u);
    for (const DrawnItem* b : bedragen) {
        // The description on the amount's line ends before it, with room between.
        const DrawnItem* oms = nullptr;
        // A description belongs to an amount when both are on the same y; 600 is the left edge of
        // the descriptions.
        for (const DrawnItem& i : blad)
            if (i.y == b->y && i.x == 600)
                oms = &i;
        ASSERT_TRUE(oms) << b->text.toStdString();
        // At least 100 must remain between the end of the description and the start of the amount.
        EXPECT_GE(b->x, 600 + textWidthTwips(basis, oms->text) + 100) << oms->text.toStdString();
        // One column: every amount ends where the first does.
        EXPECT_NEAR(rechts(*b), rechts(*bedragen.front()), 1);
    }
}

TEST_F(Receipts, TheSalutationForEveryoneAndTheTextsSplitAsTheFieldsHoldThem)
{
    // A salutation for everyone goes before those for man and woman, and also reaches the third
    // member, who otherwise gets none.
    t.aanhefAllen = QStringLiteral("gemeentelid");
    RecordingCanvas& c = brieven(resultaat);
    for (int blad = 1; blad <= 3; ++blad)
        EXPECT_EQ(teksten(opKolom(c, 500, blad)).last(), QStringLiteral("Geachte gemeentelid,")) << blad;

    struct Aanhef {
        QString man, vrouw, allen, geslacht;
        std::optional<QString> verwacht;
    };
    // Blanks alone count as empty, both for one sex and for everyone. Trailing blanks are cut but
    // leading ones stay, so " broeder" gives two spaces after "Geachte". A comma typed at the end
    // is not doubled.
    const Aanhef aanhef[] = {
        {"heer", "mevrouw", "", "Man", QStringLiteral("Geachte heer,")},
        {"heer", "mevrouw", "", "Vrouw", QStringLiteral("Geachte mevrouw,")},
        {"heer", "mevrouw", "", "n.v.t.", std::nullopt},
        {"heer", "   ", "", "Vrouw", std::nullopt},
        {"heer  ", "mevrouw", "  ", "Man", QStringLiteral("Geachte heer,")},
        {"", "", " broeder", "n.v.t.", QStringLiteral("Geachte  broeder,")},
        {"heer,", "mevrouw", "", "Man", QStringLiteral("Geachte heer,")},
    };
    for (const Aanhef& a : aanhef) {
        KwitantieTeksten k;
        k.aanhefMan = a.man;
        k.aanhefVrouw = a.vrouw;
        k.aanhefAllen = a.allen;
        EXPECT_EQ(KwitantieAanhef(k, a.geslacht), a.verwacht) << a.geslacht.toStdString();
    }

    // Both kinds of line end split the text. An empty or blank last line is dropped, empty lines
    // in between are kept, and at least one line remains: "\r\n" splits into two empty lines and
    // leaves one.
    const std::pair<QString, QStringList> alineas[] = {
        {"", {""}},
        {"een", {"een"}},
        {"een\r\n\r\ntwee", {"een", "", "twee"}},
        {"een\r\n", {"een"}},
        {"een\r\n   ", {"een"}},
        {"\r\n", {""}},
        {"een\ntwee\n", {"een", "twee"}},
    };
    for (const auto& [tekst, verwacht] : alineas)
        EXPECT_EQ(KwitantieAlineas(tekst), verwacht) << tekst.toStdString();
}

// The accounts of the letters come from one grouped query; the walk over all gift rows in key
// order that it replaces gives the same lines.
TEST_F(Receipts, TheGroupedAccountsEqualTheWalkOverEveryGiftRow)
{
    // Again 0810 is entered before 0800, and its two gifts lie in different years, so grouping by
    // account has to join rows that are apart in the table.
    gift(QStringLiteral("12"), QStringLiteral("0810"), 1, QStringLiteral("2010"));
    gift(QStringLiteral("12"), QStringLiteral("0800"), 2, QStringLiteral("2012"));
    gift(QStringLiteral("12"), QStringLiteral("0810"), 3, QStringLiteral("2012"));
    const auto sommen = GiftRekeningSommen(s);
    // Number 13 has a gift but was never added as a member; the sums go by the gift rows alone, so
    // it is compared too.
    for (const QString lid : {"10", "11", "12", "13"}) {
        std::vector<std::pair<QString, Currency>> walk;
        auto q = s.database().query(QStringLiteral("SELECT relnr, Relsoort, GrbNrRelNrBetDatum, bedragbetaald FROM Betalingen"
                                                   " ORDER BY GrbNrRelNrBetDatum, rowid"));
        while (q.next()) {
            if (q.value(0).toString() != lid || q.value(1).toInt() != tabellen::GiftSoort)
                continue;
            const QString rekening = tabellen::GiftSleutelRekening(q.value(2).toString());
            // The rows come sorted by a key that holds the account, so rows of one account follow
            // each other and a new line starts only where the account changes.
            if (walk.empty() || walk.back().first != rekening)
                walk.push_back({rekening, Currency()});
            walk.back().second += q.currency(3);
        }
        std::vector<std::pair<QString, Currency>> grouped;
        for (const GiftRekeningSom& g : sommen.value(lid))
            grouped.push_back({g.rekening, g.som});
        EXPECT_EQ(grouped, walk) << lid.toStdString();
    }
    ASSERT_EQ(sommen.value(QStringLiteral("12")).size(), 2u);
    // Accounts are in number order, so index 1 is 0810, with 1 + 3 = 4,00 over 2010 and 2012.
    EXPECT_EQ(sommen.value(QStringLiteral("12"))[1].som, euro(4));
}

// A letter text longer than a page goes on on the next page at the line x, without the head;
// the next letter starts on a page of its own; an empty run prints nothing.
TEST_F(Receipts, ALongLetterTextGoesOnOnTheNextPageAndAnEmptyRunPrintsNothing)
{
    QStringList regels;
    for (int i = 1; i <= 90; ++i)
        regels << QStringLiteral("Regel %1 van de brief.").arg(i);
    t.brieftekst = regels.join(QStringLiteral("\r\n"));
    resultaat.regels.resize(2);
    RecordingCanvas& c = brieven(resultaat);
    // Two letters of two pages each, plus the empty page begun after the last letter.
    ASSERT_EQ(c.pages(), 5);
    const std::vector<DrawnItem> blad2 = c.texts(2);
    ASSERT_FALSE(blad2.empty());
    const DrawnItem* door = &blad2.front();
    EXPECT_TRUE(door->text.startsWith(QStringLiteral("Regel "))) << "no head on the page the text goes on";
    EXPECT_EQ(door->x, 600);
    EXPECT_EQ(door->y, p.PrintBoven);
    for (int i = 1; i <= 90; ++i)
        EXPECT_TRUE(c.find(QStringLiteral("Regel %1 van de brief.").arg(i))) << i;
    // No line may run over the bottom edge, which would happen if the page change came a line too
    // late.
    for (const DrawnItem& i : c.texts())
        EXPECT_LE(i.y + textHeightTwips(i.font), c.ScaleHeight()) << i.text.toStdString();
    // Page 3 is the first of the second letter, so it opens with the head again, unlike the
    // continuation on page 2.
    EXPECT_EQ(c.texts(3).front().text, QStringLiteral("Hervormde Gemeente Testdorp"));

    resultaat.regels.clear();
    RecordingCanvas& leeg = brieven(resultaat);
    EXPECT_EQ(leeg.pages(), 1);
    EXPECT_TRUE(leeg.items().empty());
}

TEST_F(Receipts, TheScreenStartsEmptyTakesAFontChecksItsDateAndPrintsOneLayout)
{
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // Run at the first opening and again after reopening; it looks through f each time, so it sees
    // the screen that is current then. The one-line fields 0 to 4 and the multi-line fields 5 to 7
    // share one numbering.
    const auto leeg = [&] {
        for (int i = 0; i <= 4; ++i)
            EXPECT_TRUE(f->usertext(i)->text().isEmpty()) << i;
        for (int i = 5; i <= 7; ++i)
            EXPECT_TRUE(f->tekstvak(i)->toPlainText().isEmpty()) << i;
        EXPECT_TRUE(f->Datumtext0->text().isEmpty());
        // The screen font (the stand-in for Tahoma) at 8.25 points.
        EXPECT_EQ(f->usertext(0)->font().family(), f->font().family());
        EXPECT_DOUBLE_EQ(f->usertext(0)->font().pointSizeF(), 8.25);
        EXPECT_FALSE(f->usertext(0)->font().bold());
    };
    leeg();

    // The salutation's caption says what the letter puts before it.
    const auto* aanhef = f->findChild<QLabel*>(QStringLiteral("lblAanhef"));
    ASSERT_TRUE(aanhef);
    EXPECT_EQ(aanhef->text(), QStringLiteral("Aanhef (na 'Geachte '):"));
    EXPECT_TRUE(aanhef->isVisible());

    // The date: an impossible one is said, emptied, and keeps the focus.
    QTest::mouseClick(f->Datumtext0, Qt::LeftButton);
    QTest::keyClicks(f->Datumtext0, QStringLiteral("31022009"));
    // The message has to be announced before the Tab, because leaving the field is what starts the
    // date check.
    adm.ui.expectMessage(QStringLiteral("Onjuiste datum ingegeven!"));
    QTest::keyClick(f->Datumtext0, Qt::Key_Tab);
    WachtOpUitgesteld();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(f->Datumtext0->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->Datumtext0);
    // Written with dashes, as every date field takes it.
    QTest::keyClicks(f->Datumtext0, QStringLiteral("31-12-2026"));
    QTest::keyClick(f->Datumtext0, Qt::Key_Tab);
    WachtOpUitgesteld();
    EXPECT_EQ(f->Datumtext0->text(), QStringLiteral("31 dec 2026"));
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(2));
    QTest::mouseClick(f->Datumtext0, Qt::LeftButton);
    f->Datumtext0->selectAll();
    // Six digits are day, month and two-digit year: 150312 becomes 15 mrt 2012. The earlier date
    // is selected first so that typing replaces it.
    QTest::keyClicks(f->Datumtext0, QStringLiteral("150312"));
    QTest::keyClick(f->Datumtext0, Qt::Key_Tab);
    WachtOpUitgesteld();
    EXPECT_EQ(f->Datumtext0->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(QApplication::focusWidget(), f->usertext(2));
    // Going back into the field turns the shown date into its eight digits for editing, and
    // leaving it unchanged must give the same date again.
    QTest::keyClick(f->usertext(2), Qt::Key_Backtab);
    WachtOpUitgesteld();
    EXPECT_EQ(f->Datumtext0->text(), QStringLiteral("15032012"));
    QTest::keyClick(f->Datumtext0, Qt::Key_Tab);
    WachtOpUitgesteld();
    EXPECT_EQ(f->Datumtext0->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->teksten().datum, QStringLiteral("15 mrt 2012"));

    // A font with a colour shows in the receipt text; a cancelled choice changes nothing.
    const ui::Lettertype gekozen{QStringLiteral("Liberation Serif"), 16, true, false, false, true, QColor(Qt::red)};
    GescripteLettertypen fonts;
    fonts.antwoord(gekozen);
    klik(f->cmdFont);
    const auto getoond = [&] {
        const QFont ft = f->usertext(0)->font();
        EXPECT_EQ(ft.family(), QStringLiteral("Liberation Serif"));
        EXPECT_DOUBLE_EQ(ft.pointSizeF(), 16);
        EXPECT_TRUE(ft.bold());
        EXPECT_TRUE(ft.strikeOut());
        EXPECT_EQ(f->usertext(0)->palette().color(QPalette::Text), QColor(Qt::red));
        const KwitantieTeksten k = f->teksten();
        EXPECT_EQ(k.kwitantieFont, (FontSpec{QStringLiteral("Liberation Serif"), 16, true, false, false, true}));
        EXPECT_EQ(k.kwitantieKleur, QColor(Qt::red));
    };
    getoond();
    fonts.antwoord(std::nullopt);
    klik(f->cmdFont);
    // Counts the font questions, so the cancelled choice is known to have been asked and not
    // skipped.
    EXPECT_EQ(fonts.gevraagd(), 2);
    getoond();

    // "&Zoek bijbeltekst" opens the configured address, only when it is a web address.
    std::vector<QUrl> geopend;
    // The opener refers to the local list, so the previous one must be restored before this test
    // ends.
    const UrlOpener vorige = setUrlOpener([&](const QUrl& u) {
        geopend.push_back(u);
        return true;
    });
    klik(f->cmdZoeken);
    s.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    s.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, BijbeltekstURLNaam, QStringLiteral("https://bijbel.example.org/zoek?q="));
    klik(f->cmdZoeken);
    s.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, BijbeltekstURLNaam, QStringLiteral("file:///etc/passwd"));
    klik(f->cmdZoeken);
    setUrlOpener(vorige);
    // Three clicks, two addresses: without a registry value the default opens, then the configured
    // https address, and the file: address opens nothing.
    ASSERT_EQ(geopend.size(), 2u);
    EXPECT_EQ(geopend[0], QUrl(StandaardBijbeltekstURL));
    EXPECT_EQ(geopend[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(geopend[1], QUrl(QStringLiteral("https://bijbel.example.org/zoek?q=")));

    // The print dialog offers exactly "Kwitanties"; the PDF holds one sheet a letter.
    QTemporaryDir map;
    const DialoogAfdruk d = DrukViaDialoog(p, s, f->cmdPrinten, 0, map.filePath(QStringLiteral("brieven.pdf")));
    EXPECT_EQ(d.layouts, QStringList{QStringLiteral("Kwitanties")});
    EXPECT_EQ(d.context, QStringLiteral("kwitanties"));
    ASSERT_TRUE(d.bestand);
    // Three sheets here against four pages on the recording canvas: the empty page after the last
    // letter does not reach the PDF.
    EXPECT_TRUE(d.info.contains(QRegularExpression(QStringLiteral("Pages: +3\\n")))) << d.info.toStdString();
    EXPECT_TRUE(d.tekst.contains(QStringLiteral("15 mrt 2012")));

    // Typed texts and the font are gone at the next opening.
    f->usertext(1)->setText(QStringLiteral("2012"));
    f->tekstvak(6)->setPlainText(QStringLiteral("tekst"));
    klik(f->cmdClose);
    EXPECT_FALSE(f->isVisible());
    open();
    leeg();
}

TEST_F(Receipts, TheOverviewOpensTheScreenWithTheResultOfItsRun)
{
    frmLedenOverzicht o(s);
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    // "geen selectie", "Bijdragenoverzicht", "Lidnummer".
    for (const auto& [lijst, keuze] : {std::pair{0, 0}, {1, 1}, {2, 1}}) {
        QComboBox* c = o.usercombo(lijst);
        c->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        c->setCurrentIndex(keuze);
        QTest::keyClick(c, Qt::Key_Tab);
        WachtOpUitgesteld();
    }
    klik(o.cmdExecute);
    ASSERT_EQ(o.lijst->aantal(), 3);
    ASSERT_TRUE(o.cmdKwitantie->isEnabled());
    bool gezien = false;
    // Queued before the click because the receipt screen opens modally and the click does not
    // return until it is closed. The timer fires inside that modal loop, fills in a text, prints
    // and closes the screen with reject().
    QTimer::singleShot(0, [&] {
        auto* k = qobject_cast<frmKwitantie*>(QApplication::activeModalWidget());
        ASSERT_TRUE(k);
        gezien = true;
        k->usertext(1)->setText(QStringLiteral("boekjaar 2012"));
        s.PrintOrientatie = 1;
        p.SetupPrinterPage();
        k->Afdrukken(1, 1, false);
        k->reject();
    });
    klik(o.cmdKwitantie);
    // Shows that the steps in the timer really ran on a receipt screen; the checks after it rely
    // on the print made there.
    EXPECT_TRUE(gezien);
    ASSERT_TRUE(laatste());
    EXPECT_EQ(laatsteRun().pages(), 4);
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Piet Jansen")));
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("boekjaar 2012")));
}

} // namespace
} // namespace tv::test
