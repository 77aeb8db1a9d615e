// The article overviews: the selection screen and its hand-over, the one filter, the list on
// screen, and the printed lists against their golden pages.
#include "ArtikelFixture.h"
#include "common/Overdracht.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "invoicing/ArtikelenOverzicht.h"
#include "invoicing/ArtikelenOverzichtRapport.h"
#include "invoicing/frmArtikelRecap.h"
#include "invoicing/frmArtikelenOverzicht.h"
#include "printing/frmPrintManager.h"
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Vensterkeuring.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableView>

using namespace tv::invoicing;

namespace tv::test {
namespace {

// Tests the article overviews from choice to result. A selection of list type, order, range and
// group is made on frmArtikelenOverzicht or built by sel(), and goes one of two ways: through the
// session's DialoogVelden to the list window frmArtikelRecap, or as a function to
// ArtikelenOverzichtRapport, which prints on a recording canvas. The hand-over has to be filled
// before the list window opens, because the window takes its heading from it. Printed pages are
// compared with golden files, and screen rows with texts worked out from the articles in boek().
class ArticleOverview : public ArtikelTest {
protected:
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
    // Four articles: two lines for article 2, a missing account, an inclusive VAT code, a
    // margin on a sale price of 0.
    void boek()
    {
        basis();
        // An inclusive code: the sale price already contains the VAT, so article 2 shows 10,00
        // both as its price and as its price including VAT.
        Administratie(s).btwCode(4, QStringLiteral("21,00"), {.exclusief = false});
        artikel("1", "Bijbel", {.prijs = euro(100), .inkoop = euro(60), .btwCode = 3, .groep = 1, .grootboek = QStringLiteral("8000")});
        // The margin is (10 - 4.50) / 10 = 55 %. The second description gives this article an
        // extra row in the article list.
        artikel("2", "Kaars", {.prijs = euro(10), .inkoop = Currency::fromCents(450), .btwCode = 4, .groep = 3,
                               .omschrijving2 = QStringLiteral("wit, 20 cm"), .grootboek = QStringLiteral("8100")});
        // Without a sale price there is nothing to divide the margin by, and no account 9999 is
        // set up for it to link to.
        artikel("3", "ansichtkaart", {.inkoop = Currency::fromCents(25), .btwCode = 2, .prijsPer = 10, .groep = 3,
                                      .grootboek = QStringLiteral("9999")});
        // Without a purchase price the margin is 100 %. Group 0 shows as an empty group name.
        artikel("4", "Zegel", {.prijs = Currency::fromCents(75), .btwCode = 7, .groep = 0, .grootboek = QStringLiteral("8100")});
        // In units of 1/10000 this is a turnover of 300 and a margin of 120 on 3 pieces: 100 a
        // piece and 40 %.
        zet("1", QStringLiteral("aantallopendjaar = 3, omzetlopendjaar = 3000000, margelopendjaar = 1200000"));
        // A margin of 5 against a turnover of 0, for which no percentage can be worked out.
        zet("3", QStringLiteral("omzetlopendjaar = 0, margelopendjaar = 50000"));
    }
    static Currency euro(std::int64_t e) { return Currency::fromUnits(e); }
    // Events are processed at once, so whatever the form does in response to the choice is done
    // before the next check.
    static void kies(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Order 1 is by article number and order 0 by description. Range and group keep the defaults
    // of OverzichtSelectie.
    OverzichtSelectie sel(OverzichtSoort soort, int volgorde = 1)
    {
        OverzichtSelectie x;
        x.soort = soort;
        x.volgorde = volgorde;
        return x;
    }
    // The print of a selection on the recording printer.
    RecordingCanvas& druk(const OverzichtSelectie& x)
    {
        // The report asks a function for its selection; this one holds its own copy of x.
        ArtikelenOverzichtRapport r(s, [x] { return x; });
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 3, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // Reads the cells as the texts shown, row by row, so that a test can compare a whole row with
    // one list of strings.
    std::vector<QStringList> rijen(const frmArtikelRecap& f)
    {
        std::vector<QStringList> uit;
        for (int r = 0; r < f.artikelen->aantal(); ++r) {
            QStringList cellen;
            for (std::size_t c = 0; c < f.artikelen->kolommen().size(); ++c)
                cellen << f.artikelen->tekst(r, int(c));
            uit.push_back(cellen);
        }
        return uit;
    }
};

TEST_F(ArticleOverview, TheSelectionScreenChecksItsChoicesAndHandsThemOver)
{
    basis();
    {
        // basis() has been called but there is no article yet: all choices and both output buttons
        // are off, and only leaving is possible. The block closes this form before the article is
        // added.
        auto f = open<frmArtikelenOverzicht>();
        for (QWidget* w : std::initializer_list<QWidget*>{f->usercombo(0), f->usercombo(1), f->usercombo(2), f->usercombo(3),
                                                          f->usertext(0), f->usertext(1), f->OverzichtCheck[0],
                                                          f->OverzichtCheck[1], f->cmdExecute, f->cmdPrinten})
            EXPECT_FALSE(w->isEnabled()) << WidgetNaam(w).toStdString() << ": no articles";
        EXPECT_TRUE(f->cmdCancel->isEnabled());
    }
    artikel("1", "Bijbel");
    auto f = open<frmArtikelenOverzicht>();
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // With an article present the buttons still wait for a choice of output, which then enables
    // one of the two: cmdExecute for the screen, cmdPrinten for the printer.
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    kies(f->usercombo(3), 1); // Beeldscherm
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrinten->isEnabled());
    // The type is asked for first. Once it is chosen, the same click reports the missing order
    // instead.
    adm.ui.expectMessage(GeenSoortMelding);
    klik(f->cmdExecute);
    kies(f->usercombo(0), 1);
    adm.ui.expectMessage(GeenVolgordeMelding);
    klik(f->cmdExecute);
    kies(f->usercombo(3), 0); // Printer
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
    adm.ui.expectMessage(GeenVolgordeMelding);
    klik(f->cmdPrinten);
    // The focus moves in deferred work after the message, so it can be checked only when that work
    // is done.
    ASSERT_TRUE(WachtOpUitgesteld());
    EXPECT_EQ(QApplication::focusWidget(), f->usercombo(1)) << "the print button moves the focus to the list concerned";
    // An argument of -1 stands for a choice not made. Here type and order are present and only the
    // output is missing.
    EXPECT_EQ(OntbrekendeKeuze(0, 0, -1), GeenUitvoerMelding);
    EXPECT_EQ(OntbrekendeKeuze(-1, -1, -1), GeenSoortMelding) << "the first missing choice";

    // The range boxes and the group list follow their check boxes.
    EXPECT_TRUE(f->usertext(0)->isReadOnly());
    f->OverzichtCheck[0]->setChecked(true);
    EXPECT_FALSE(f->usertext(0)->isReadOnly());
    typ(f->usertext(0), QStringLiteral("a"));
    typ(f->usertext(1), QStringLiteral("c"));
    f->OverzichtCheck[1]->setChecked(true);
    ASSERT_EQ(f->usercombo(2)->count(), 2);
    // The position in the list is not the group's number: index 1 stands for record 3, and 3 is
    // what the hand-over must carry.
    kies(f->usercombo(2), 1);
    kies(f->usercombo(1), 1);
    ZetOverzichtVelden(s.overdracht.DialoogVelden, f->selectie());
    EXPECT_EQ(QStringList(s.overdracht.DialoogVelden.begin(), s.overdracht.DialoogVelden.begin() + 8),
              (QStringList{"prijslijst", "1", "1", "3", "a", "c", "1", "1"}))
        << "the second group listed is record 3";
    EXPECT_EQ(OverzichtLayout(f->selectie()), QStringLiteral("Overzicht artikelgegevens: prijslijst - artikelnummer"));
    // Unticking a box also drops what was chosen under it, so an old group or range cannot linger
    // in the selection.
    f->OverzichtCheck[1]->setChecked(false);
    EXPECT_EQ(f->usercombo(2)->currentIndex(), -1);
    EXPECT_EQ(f->selectie().groep, 0);
    f->OverzichtCheck[0]->setChecked(false);
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());

    // To the printer: the one layout under the report key.
    kies(f->usercombo(0), 2);
    QStringList aangeboden;
    QString context;
    // Called with the print manager in place of a user working in it. The context is read here,
    // while the manager is up, along with the layouts it offers.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        context = s.overdracht.DialoogContext;
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            aangeboden << d.lstAfdrukken()->item(i)->text();
    };
    klik(f->cmdPrinten);
    EXPECT_EQ(aangeboden, QStringList{"Overzicht artikelgegevens: omzetlijst - artikelnummer"});
    EXPECT_EQ(context, ArtikelOverzichtSleutel);
}

// The range compares as many characters as "van:" has, descriptions without case and numbers
// as text; the group compares the code.
TEST_F(ArticleOverview, TheFilterOfTheRangeAndTheGroup)
{
    // One case: the order, the two bounds, the text of the article and whether it passes. Order 0
    // tests the description, order 1 the article number.
    struct Geval {
        int volgorde;
        const char *van, *tm, *tekst;
        bool door;
    } gevallen[] = {
        {0, "b", "d", "Bijbel", true},     {0, "b", "d", "dweil", true},   {0, "b", "d", "Emmer", false},
        {0, "ab", "c", "abc", true},       {0, "ab", "c", "Boek", true},   {0, "ab", "c", "Co", false},
        {0, "ab", "c", "aa", false},       {0, "ab", "c", "c", true},      {0, "", "a", "Zegel", true},
        {1, "10", "20", "100", true},      {1, "10", "20", "2", true},     {1, "10", "20", "25", false},
        {1, "1", "2", "19999", true},      {1, "1", "2", "35", false},     {0, "B ", " D", "c", true},
    };
    // With "ab" to "c" two characters count: "Boek" becomes "bo" and passes, while "Co" becomes
    // "co", which lies beyond "c". An empty lower bound leaves zero characters, so even "Zegel"
    // passes an upper bound of "a". Numbers compare as text: "2" lies between "10" and "20", but
    // "25" does not. Spaces around a bound do not count, otherwise " D" would sort before "c" and
    // shut it out.
    for (const Geval& g : gevallen) {
        OverzichtSelectie x;
        x.volgorde = g.volgorde;
        x.bereik = true;
        x.van = QString::fromUtf8(g.van);
        x.tm = QString::fromUtf8(g.tm);
        tabellen::ArtikelRij a;
        (g.volgorde == 0 ? a.Omschrijving1 : a.Artikelnummer) = QString::fromUtf8(g.tekst);
        EXPECT_EQ(InOverzicht(a, x), g.door) << g.van << ".." << g.tm << " " << g.tekst;
    }
    // The group is tested apart from the range, which stays off here.
    OverzichtSelectie x;
    x.groepAan = true;
    tabellen::ArtikelRij a;
    EXPECT_TRUE(InOverzicht(a, x)) << "no group chosen keeps group 0";
    a.Artikelgroep = 3;
    EXPECT_FALSE(InOverzicht(a, x));
    x.groep = 3;
    EXPECT_TRUE(InOverzicht(a, x));
}

TEST_F(ArticleOverview, TheListOnScreen)
{
    boek();
    // Has to come before the form opens: the heading checked next is made from these fields.
    ZetOverzichtVelden(s.overdracht.DialoogVelden, sel(OverzichtSoort::Artikellijst));
    auto f = open<frmArtikelRecap>();
    EXPECT_EQ(f->Label10->text(), QStringLiteral("Overzicht artikelgegevens - artikellijst"));
    EXPECT_EQ(f->artikelen->aantal(), 0) << "filled on request";
    QStringList koppen;
    for (const LijstKolom& k : f->artikelen->kolommen())
        koppen << k.kop + u' ' + QString::number(k.breedte) + (k.rechts ? u'R' : u'L');
    EXPECT_EQ(koppen, (QStringList{"artnr. 750L", "omschrijving 2950L", "artgroep 1950L", "verkoopprijs 1150R", "inkoopprijs 1000R",
                                   "marge-% 1000R", "prijs per 800R", "BTWkode 1300R", "incl. BTW 1150R", "grbreknr. 1000R",
                                   "omschrijving 2500L"}));
    int leeg = 0;
    // Runs while the list is filling and counts the times that either button was found enabled.
    f->tussendoor = [&] { leeg += f->cmdStart->isEnabled() || f->cmdClose->isEnabled(); };
    klik(f->cmdStart);
    // The second click must fill the list afresh; if it added to the first, there would be 10 rows
    // instead of 5.
    klik(f->cmdStart);
    EXPECT_EQ(leeg, 0) << "both buttons off while the list fills";
    const auto r = rijen(*f);
    ASSERT_EQ(r.size(), 5u) << "every article once, article 2 on two rows";
    // The margin is (100 - 60) / 100 = 40 %, and 19 % exclusive on 100 makes 119,00.
    EXPECT_EQ(r[0], (QStringList{"1", "Bijbel", "Boeken", "100,00", "60,00", "40,00", "1", "19,00%  excl.", "119,00", "8000",
                                 "Verkoop boeken"}));
    EXPECT_EQ(r[1].mid(0, 9), (QStringList{"2", "Kaars", "Kaarten", "10,00", "4,50", "55,00", "1", "21,00%  incl.", "10,00"}));
    EXPECT_EQ(r[2].mid(0, 2), (QStringList{"", "wit, 20 cm"}));
    EXPECT_EQ(r[3].mid(3, 8), (QStringList{"0,00", "0,25", "n.v.t.", "10", "6,00%  excl.", "0,00", "9999", ""}))
        << "a margin on sale price 0 is n.v.t.; a missing account leaves its description empty";
    // The margin is (0.75 - 0) / 0.75 = 100 %. Without a usable VAT code both VAT cells stay
    // empty.
    EXPECT_EQ(r[4].mid(2, 7), (QStringList{"", "0,75", "0,00", "100,00", "1", "", ""})) << "VAT position 7 is beyond the list";
    klikLijstKop(f->lvwArtikelen, 1);
    EXPECT_FALSE(f->artikelen->oplopend()) << "the first head click sorts descending";
    klik(f->cmdClose);
    // Closing the list empties the hand-over again.
    EXPECT_TRUE(s.overdracht.DialoogVelden[0].isEmpty());
}

TEST_F(ArticleOverview, TheTurnoverAndPriceListsOnScreen)
{
    boek();
    ZetOverzichtVelden(s.overdracht.DialoogVelden, sel(OverzichtSoort::Omzetlijst));
    {
        auto f = open<frmArtikelRecap>();
        klik(f->cmdStart);
        const auto r = rijen(*f);
        // Four rows for four articles: the second description of article 2 gets no row in this
        // list.
        ASSERT_EQ(r.size(), 4u);
        // From the 3 pieces, 300 turnover and 120 margin: 300 / 3 = 100,00 a piece and 120 / 300 =
        // 40,00 %.
        EXPECT_EQ(r[0].mid(4), (QStringList{"3", "100,00", "300,00", "120,00", "40,00"}));
        // The amount a piece needs a quantity and the percentage a turnover, so each shows n.v.t.
        // while the margin of 5,00 itself still appears.
        EXPECT_EQ(r[2].mid(4), (QStringList{"0", "n.v.t.", "0,00", "5,00", "n.v.t."})) << "quantity and turnover 0";
        klik(f->cmdClose);
    }
    // With this option off the price list shows n.v.t. in both VAT columns, even for article 1
    // with its 19 %.
    s.BTWOptie = false;
    // Order 0 makes the range apply to descriptions: "b" to "k" keeps Bijbel and Kaars and leaves
    // out ansichtkaart and Zegel.
    OverzichtSelectie x = sel(OverzichtSoort::Prijslijst, 0);
    x.bereik = true;
    x.van = QStringLiteral("b");
    x.tm = QStringLiteral("k");
    ZetOverzichtVelden(s.overdracht.DialoogVelden, x);
    auto f = open<frmArtikelRecap>();
    klik(f->cmdStart);
    const auto r = rijen(*f);
    ASSERT_EQ(r.size(), 2u) << "Bijbel and Kaars, no continuation rows";
    EXPECT_EQ(r[0], (QStringList{"1", "Bijbel", "Boeken", "100,00", "1", "n.v.t.", "n.v.t."}));
    klik(f->cmdClose);
}

TEST_F(ArticleOverview, TheArticleListOnPaper)
{
    boek();
    RecordingCanvas& c = druk(sel(OverzichtSoort::Artikellijst));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("artikelenoverzicht_artikellijst")));
    // Looked up apart from the golden page, so a failure names the text concerned. For account
    // 9999 the paper prints a remark where the screen leaves the description empty.
    bool kop = false, onjuist = false, incl = false;
    for (const DrawnItem& i : c.texts()) {
        kop = kop || i.text == u"Overzicht artikelgegevens - (artikellijst -  artikelnummer)";
        onjuist = onjuist || i.text == u"9999 - Onjuiste koppeling!";
        incl = incl || i.text == u"10,00";
    }
    EXPECT_TRUE(kop);
    EXPECT_TRUE(onjuist);
    EXPECT_TRUE(incl);
}

TEST_F(ArticleOverview, ThePriceAndTurnoverListsOnPaper)
{
    boek();
    Administratie(s).btwCode(5, QStringLiteral("21,00"), {.exclusief = true});
    // Changes article 4 to a price of 10 under the new exclusive code, giving 10 x 1.21 = 12,10.
    // Article 2 also costs 10 but has an inclusive code and stays at 10,00, so the text 12,10 can
    // come only from article 4.
    zet("4", QStringLiteral("BTWcode = 5, Verkoopprijs1 = 100000"));
    RecordingCanvas& prijzen = druk(sel(OverzichtSoort::Prijslijst, 0));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(prijzen), QStringLiteral("artikelenoverzicht_prijslijst")));
    bool twaalf = false;
    for (const DrawnItem& i : prijzen.texts())
        twaalf = twaalf || i.text == u"12,10";
    EXPECT_TRUE(twaalf) << "21 % exclusive on 10";
    RecordingCanvas& omzet = druk(sel(OverzichtSoort::Omzetlijst));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(omzet), QStringLiteral("artikelenoverzicht_omzetlijst")));
    // Set between two prints: the price list with VAT is already recorded, and the next one is
    // made without it.
    s.BTWOptie = false;
    RecordingCanvas& zonder = druk(sel(OverzichtSoort::Prijslijst));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(zonder), QStringLiteral("artikelenoverzicht_zonder_btw")));
}

// Both lines of an article of the article list are shaded or neither, by the printed-article
// number; the price list's continuation band is wider.
TEST_F(ArticleOverview, TheShadingFollowsThePrintedArticle)
{
    boek();
    s.PrintArcering = true;
    for (const auto soort : {OverzichtSoort::Artikellijst, OverzichtSoort::Prijslijst}) {
        RecordingCanvas& c = druk(sel(soort));
        // The left and right edge of each shaded box, in the order drawn.
        std::vector<std::pair<double, double>> banden; // x1, x2
        for (const DrawnItem& b : c.of(DrawnItem::Box))
            banden.emplace_back(b.x, b.x2);
        if (soort == OverzichtSoort::Artikellijst) {
            // The second and fourth article printed are shaded. The article list gives each of
            // them two lines, so 2 x 2 = 4 boxes; in the price list only article 2 has a second
            // line, so 2 + 1 = 3.
            EXPECT_EQ(banden.size(), 4u) << "articles 2 and 4, two lines each";
        } else {
            ASSERT_EQ(banden.size(), 3u) << "article 2 with its continuation, article 4";
            // The second box is the continuation line of article 2: it starts at 100 and runs to
            // the right edge of the canvas.
            EXPECT_EQ(banden[1].first, 100);
            EXPECT_EQ(banden[1].second, c.ScaleWidth());
        }
    }
}

TEST_F(ArticleOverview, ThePageBreaksWhenFewerThanThreeHeightsAreLeft)
{
    boek();
    const OverzichtSelectie x = sel(OverzichtSoort::Prijslijst);
    ArtikelenOverzichtRapport r(s, [x] { return x; });
    // A first print at the normal page height, used to measure where the last article's line
    // falls.
    RecordingCanvas& eerst = startRun();
    r.Afdrukken(p, 1, 1, false);
    // The last article's line: the step after the one before it decides its page.
    double y2 = 0;
    for (const DrawnItem& i : eerst.texts())
        if (i.text == u"4" && i.x == p.PrintMarge)
            y2 = i.y;
    // Stays 0 when the line was not found, and the page heights below would then mean nothing.
    ASSERT_GT(y2, 0);
    const double h = eerst.TextHeight(QStringLiteral("X"));
    eerst.EndDoc();
    for (const int minder : {0, 1}) {
        RecordingCanvas& c = startRun();
        // Puts the bottom of the page three text heights below the last line, or one unit less.
        // Exactly three still fit on the one page; with less, that article moves to a second page.
        p.PaginaHoogte = int(std::lround(y2 + 3 * h)) - minder;
        r.Afdrukken(p, 1, 1, false);
        EXPECT_EQ(c.pages(), minder == 0 ? 1 : 2) << "left " << (minder == 0 ? "exactly three" : "less than three");
        c.EndDoc();
    }
}

TEST_F(ArticleOverview, WithNothingSelectedOnlyTheHeadingPrints)
{
    boek();
    OverzichtSelectie x = sel(OverzichtSoort::Omzetlijst);
    x.groepAan = true;
    // No article in boek() has group 99, so the filter leaves nothing to print.
    x.groep = 99;
    std::vector<int> procenten;
    p.voortgang = [&](int v) { procenten.push_back(v); };
    RecordingCanvas& c = druk(x);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("artikelenoverzicht_leeg")));
    ASSERT_FALSE(procenten.empty());
    // Progress has to end at 100 even when there are no articles to count.
    EXPECT_EQ(procenten.back(), 100);
}

// A printer whose drawing fails at article 2.
class FailsAtKaarsCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;

protected:
    // Texts before "Kaars" are recorded as usual, so the exception comes in the middle of a page
    // with article 1 already drawn.
    void drawText(double x, double y, const FontSpec& f, const QString& text) override
    {
        if (text == u"Kaars")
            throw std::runtime_error("printerfout");
        RecordingCanvas::drawText(x, y, f, text);
    }
};

// Hands out the failing canvas whatever printer is asked for, so the report meets the error
// through the normal way of opening a printer.
class FailingCatalog : public FakeCatalog {
public:
    std::unique_ptr<PageCanvas> open(Session&, const QString&, int, int, QWidget*) override
    {
        return std::make_unique<FailsAtKaarsCanvas>(a4);
    }
};

TEST_F(ArticleOverview, AFailingPrinterReachesThePrintDialog)
{
    boek();
    FailingCatalog kapot;
    // Has to be set before the print manager is used, as the canvas for the run comes from this
    // catalog.
    p.setCatalog(kapot);
    const OverzichtSelectie x = sel(OverzichtSoort::Artikellijst);
    ArtikelenOverzichtRapport r(s, [x] { return x; });
    QPushButton knop;
    QObject::connect(&knop, &QPushButton::clicked, [&] { printing::ToonAfdrukbeheer(s, r, nullptr); });
    // Plays the user: shows the manager, picks the first layout, prints, and then closes the
    // manager that is still there after the error.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        d.reject();
    };
    // The text of the exception has to arrive as a message to the user.
    adm.ui.expectMessage(QStringLiteral("printerfout"));
    QTest::mouseClick(&knop, Qt::LeftButton);
    EXPECT_TRUE(adm.ui.allShown());
    // The failed run must not count as completed, even though part of the page had been drawn.
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_FALSE(p.heeftUitvoer()) << "the run's output is released";
}

} // namespace
} // namespace tv::test
