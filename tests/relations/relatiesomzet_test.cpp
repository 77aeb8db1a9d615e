// The turnover of a debtor per article group: the groups in use, the figures of this year and
// the last from the invoice history, the window and its landscape report.
#include "relations/OpenpostenFixture.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "printing/RecordingCanvas.h"
#include "printing/frmPrintManager.h"
#include "relations/RelatiesOmzet.h"
#include "relations/RelatiesOmzetRapport.h"
#include "relations/frmRelaties.h"
#include "relations/frmRelatiesOmzetgegevens.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Vensterkeuring.h"
#include "../shell/Hulp.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

namespace tv::test {
namespace {

using namespace tv::relations;
using namespace tv::common;

// Drives the turnover window from seeded data to its list and its printed report, and compares
// both with figures worked out by hand. The constructor fills the hand-over entries the window
// reads, groepen writes the article-group list and regel adds lines to the invoice history. A test
// then calls open, clicks the run button and reads the result as text through rijen or as drawn
// items through druk. Group list and history are read when the button is clicked, so they must be
// in place by then. Dumps of the tables taken before and after show that the window and its report
// write nothing.
class RelationTurnover : public OpenpostenTest {
protected:
    RelationTurnover()
    {
        // Book year 2012 makes 2012 "this year" and 2011 "last year", so the invoice dates in the
        // tests are chosen around these two.
        s.HuidigBoekjaar = QStringLiteral("2012");
        auto& v = s.overdracht.DialoogVelden;
        v[0] = QStringLiteral("Aalders");
        v[1] = QStringLiteral("Kerkstraat");
        v[2] = QStringLiteral("1");
        v[4] = QStringLiteral("6712 AB");
        v[5] = QStringLiteral("Ede");
        // The number ends in a blank while regel stores its lines under "1000". The lines are
        // still found, so the blank must not count when the window matches the debtor.
        v[30] = QStringLiteral("1000 ");
    }
    // The place in the vector is the group code: the first record is group 1. The number in a pair
    // is the record's flag, -1 for on and 0 for off. A call replaces the earlier list, which lets
    // a test change the groups while the window is open.
    void groepen(const std::vector<std::pair<int, QString>>& records)
    {
        std::vector<CodeLijstRecord> r;
        for (const auto& [actief, tekst] : records)
            r.push_back({qint16(actief), tekst});
        SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("artgrpkd.dat")), r);
    }
    // Groups 1 to n in use, named "Groep i".
    void groepen(int n)
    {
        std::vector<std::pair<int, QString>> r;
        for (int i = 1; i <= n; ++i)
            r.push_back({-1, QStringLiteral("Groep %1").arg(i)});
        groepen(r);
    }
    // One history line. The defaults make it count: a date in this year, group 1, one unit, the
    // debtor of the fixture. Tests name just the fields that matter, and must name them in the
    // order declared here. An empty optional means "no value in the table", which is another case
    // than 0.
    struct Regel {
        const char* datum = "20120301";
        int groep = 1;
        std::optional<double> aantal = 1;
        std::optional<double> verkoop = 0, inkoop = 0;
        double prijsPer = 1;
        std::optional<QString> korting{};
        const char* artikel = "100";
        const char* relnr = "1000";
    };
    void regel(const Regel& r)
    {
        // Amounts go in as currency and the quantity as a plain number; an empty optional becomes
        // an empty database value.
        auto opt = [](const std::optional<double>& d, bool bedrag) {
            return d ? (bedrag ? db::Value(euro(*d)) : db::Value(*d)) : db::Value();
        };
        sql(QStringLiteral("INSERT INTO FaktuurHistorie (relnr, Faktuurnr, Faktuurdatum, ArtikelNr, ArtGroep, Aantal, "
                           "VerkoopPrijs, Inkoopprijs, PrijsPer, KortingPercentage) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(r.relnr), QString::fromUtf8(r.datum), QString::fromUtf8(r.artikel), r.groep,
             opt(r.aantal, false), opt(r.verkoop, true), opt(r.inkoop, true), r.prijsPer,
             r.korting ? db::Value(*r.korting) : db::Value()});
    }
    // The window is shown without a modal loop, so the test itself goes on to click its buttons.
    std::unique_ptr<frmRelatiesOmzetgegevens> open()
    {
        auto f = std::make_unique<frmRelatiesOmzetgegevens>(s);
        f->show();
        return f;
    }
    // The list's rows as their shown texts, cells joined by "|" (empty cells at the end left off).
    // "&Afdrukken": the print dialog offers the one layout and prints it.
    const RecordingCanvas& druk(frmRelatiesOmzetgegevens& f, const QString& kopieen = {})
    {
        // The handler must be set before the print button is clicked, because the dialog is asked
        // for during that click. It picks the layout, clicks print and so lets the click return.
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            sleutel = s.overdracht.DialoogContext;
            d.show();
            if (!kopieen.isEmpty())
                d.userText(0)->setText(kopieen);
            // A test may print more than once, so the names of an earlier dialog are dropped
            // first.
            aangeboden.clear();
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                aangeboden << d.lstAfdrukken()->item(i)->text();
            d.lstAfdrukken()->setCurrentRow(0);
            // Setting the current row from code does not emit itemClicked, so the signal is sent
            // by hand to make the dialog react as it would to a user's click.
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
        p.SetupPrinterPage();
        klik(f.cmdPrinten);
        // The handler refers to this call's own parameters and must not outlive it.
        p.toonAfdrukbeheer = {};
        // A fatal assertion needs a function without a return value, so a run that did not
        // complete is recorded here and the canvas is still returned.
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    QString sleutel;
    QStringList aangeboden;
    static QStringList rijen(const frmRelatiesOmzetgegevens& f)
    {
        QStringList uit;
        const auto* m = f.lijst();
        for (int i = 0; i < m->aantal(); ++i) {
            QStringList cellen;
            for (int k = 0; k < m->columnCount(); ++k)
                cellen << m->tekst(i, k);
            // Empty cells inside a row stay visible as "||"; a row without any text becomes "",
            // which is how the blank line above the totals shows up in the expected lists.
            while (!cellen.isEmpty() && cellen.back().isEmpty())
                cellen.removeLast();
            uit << cellen.join(u'|');
        }
        return uit;
    }
};

// The text decides whether a record is a group, not the flag. Of the six records, 3 is blank, 4
// says it is not set and 5 is empty, so they drop out. Record 2 has its flag off but does have a
// text: it stays a group, with its description emptied. Record 6 loses its leading null character.
// The codes 1, 2 and 6 remain, since a dropped record does not shift the ones after it.
TEST_F(RelationTurnover, TheGroupsInUseAreKnownByTheirText)
{
    EXPECT_TRUE(LeesArtikelgroepen(CodeLijstPad(s, QStringLiteral("artgrpkd.dat"))).empty());
    groepen({{-1, "Boeken"}, {0, "Oud"}, {-1, "   "}, {-1, "(Niet ingesteld)"}, {0, ""}, {-1, QString(u'\0') + "Kaarten"}});
    std::vector<std::pair<int, QString>> gelezen;
    for (const Artikelgroep& g : LeesArtikelgroepen(CodeLijstPad(s, QStringLiteral("artgrpkd.dat"))))
        gelezen.push_back({g.code, g.omschrijving});
    EXPECT_EQ(gelezen, (std::vector<std::pair<int, QString>>{{1, "Boeken"}, {2, ""}, {6, "Kaarten"}}));

    // Only records 1 to 50 are groups.
    groepen(51);
    const auto vijftig = LeesArtikelgroepen(CodeLijstPad(s, QStringLiteral("artgrpkd.dat")));
    ASSERT_EQ(vijftig.size(), 50u);
    EXPECT_EQ(vijftig.back().code, 50);

    // Without groups in use, and without any history, the window says so and lists nothing.
    groepen({{-1, "(niet ingesteld)"}});
    auto f = open();
    adm.ui.expectMessage(GeenArtikelgroepenMelding);
    klik(f->cmdExecute);
    EXPECT_EQ(adm.ui.lastShown().title, LeegBestandTitel);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    // The same window finds the new group at the next click, so the list is read again at each
    // run. The missing groups are reported before the missing history, which was empty at the
    // first click too.
    groepen(1);
    adm.ui.expectMessage(GeenFactuurhistorieMelding);
    klik(f->cmdExecute);
    EXPECT_EQ(adm.ui.lastShown().title, LeegBestandTitel);
    EXPECT_EQ(f->lijst()->aantal(), 0);
}

// Fourteen groups, each built around one rule; the notes beside the lines give the expected
// effect. Group 1 traced: 2 x 25 = 50, less 10 % gives 45; purchase 2 x 10 = 20 leaves a margin of
// 25; 25 / 45 is shown as 55,55, cut off and not rounded up. Group 6 has sales of -30 and a margin
// of -30 + 12 = -18, which is 60,00 %.
TEST_F(RelationTurnover, EachGroupAddsItsLinesOfTheTwoYears)
{
    groepen({{-1, "Boeken"}, {0, "Oud"}, {-1, "G3"}, {-1, "G4"}, {-1, "G5"}, {-1, "G6"}, {-1, "Kaarten"}, {-1, "G8"},
             {-1, "G9"}, {-1, "G10"}, {-1, "G11"}, {-1, "G12"}, {-1, "G13"}, {-1, "G14"}});
    const std::vector<Regel> regels{
        {.groep = 1, .aantal = 2, .verkoop = 25, .inkoop = 10, .korting = "10"}, // 50,00 less 10 % = 45
        {.datum = "20110615", .groep = 1, .aantal = 1, .verkoop = 8, .inkoop = 2}, // last year only
        {.groep = 2, .aantal = 1, .verkoop = 10.5},                               // flag cleared: counted
        {.groep = 2, .aantal = 1, .verkoop = 10.5, .korting = "  "},               // 10,50 twice: 21
        {.groep = 3, .aantal = 1, .verkoop = 0, .inkoop = 5},                      // margin without sales
        {.groep = 4, .aantal = 1, .verkoop = 0, .inkoop = 20},
        {.groep = 5, .aantal = 1, .verkoop = 1, .inkoop = -20},                    // 2100 %: "n/a"
        {.groep = 6, .aantal = -3, .verkoop = 10, .inkoop = 4},                    // a credit line
        {.groep = 7, .aantal = 1, .verkoop = 3, .artikel = "vrij"},               // a free line: nowhere
        {.groep = 7, .aantal = 1, .verkoop = 3, .artikel = "VRIJ"},               // counts
        {.groep = 8, .aantal = 0, .verkoop = 0, .inkoop = 9},                      // purchase only: not listed
        {.datum = "20100101", .groep = 9, .aantal = 1, .verkoop = 5},              // two years back: nowhere
        {.datum = "20130101", .groep = 9, .aantal = 1, .verkoop = 5},              // next year: nowhere
        {.groep = 10, .aantal = std::nullopt, .verkoop = 5},                       // no quantity: adds nothing
        {.groep = 10, .aantal = 1, .verkoop = 5, .prijsPer = 0.5},                 // 2,50
        {.groep = 11, .aantal = 1, .verkoop = 5, .korting = "tien"},              // unreadable: passed over
        {.datum = "12-03-2012", .groep = 11, .aantal = 1, .verkoop = 5},          // no year: passed over
        {.groep = 12, .aantal = 1, .verkoop = 7, .relnr = "1001"},                // another relation
        {.groep = 13, .aantal = 2.5, .verkoop = 1},                                // half a unit: to even
        {.groep = 50, .aantal = 1, .verkoop = 99},                                 // a group not in use
    };
    for (const Regel& r : regels)
        regel(r);
    const QString voor = dump();
    auto f = open();
    EXPECT_EQ(f->Label11->text(), u"Overzicht omzetgegevens - Aalders - 2012");
    EXPECT_EQ(f->lijst()->kolommen()[6].kop, u"jaar 2011 \u203A");
    EXPECT_TRUE(KeurVenster(f.get()).isEmpty()) << KeurVenster(f.get()).join(u'\n').toStdString();
    // The two lines of group 11 are the ones passed over: one has a discount that is no number,
    // the other a date that does not start with a year. The message has to be announced before the
    // click that brings it up.
    adm.ui.expectMessage(QStringLiteral("Er zijn 2 factuurregels overgeslagen die niet gelezen konden worden."));
    klik(f->cmdExecute);
    const QString s2 = QStringLiteral("\u203A\u203A");
    // Amounts are shown whole, with a half going to the even side: 2,50 in groups 10 and 13
    // appears as 2. Groups 8, 9, 11, 12 and 14 end without quantity or sales in both years and
    // have no row. The total row leaves the quantity columns empty.
    EXPECT_EQ(rijen(*f), (QStringList{
                             "001|Boeken|2|45|25|55,55|" + s2 + "|1|8|6|75,00",
                             "002||2|21|21|100,00|" + s2 + "|0|0|0|n.v.t.",
                             "003|G3|1|0|-5|n.v.t.|" + s2 + "|0|0|0|n.v.t.",
                             "004|G4|1|0|-20|n.v.t.|" + s2 + "|0|0|0|n.v.t.",
                             "005|G5|1|1|21|n/a|" + s2 + "|0|0|0|n.v.t.",
                             "006|G6|-3|-30|-18|60,00|" + s2 + "|0|0|0|n.v.t.",
                             "007|Kaarten|1|3|3|100,00|" + s2 + "|0|0|0|n.v.t.",
                             "010|G10|1|2|2|100,00|" + s2 + "|0|0|0|n.v.t.",
                             "013|G13|2|2|2|100,00|" + s2 + "|0|0|0|n.v.t.",
                             "",
                             "\u203A\u203A\u203A|Totaal telling||45|32|71,11|||8|6|75,00",
                         }));
    // The totals add the exact group amounts: 45 + 21 + 0 + 0 + 1 - 30 + 3 + 2,50 + 2,50 (and the
    // margins 25 + 21 - 5 - 20 + 21 - 18 + 3 + 2,50 + 2,50), not the shown ones.
    EXPECT_EQ(f->uitkomst().totaalVerkoop, euro(45));
    // This counts the groups in use, not the nine rows shown.
    EXPECT_EQ(f->uitkomst().AantalGroepen, 14);
    EXPECT_EQ(dump(), voor);
}

// The one line belongs to another relation. It keeps the history from being empty, so the run goes
// through without a message and ends in zero totals, with "n.v.t." where the division would be by
// 0.
TEST_F(RelationTurnover, ARelationWithoutLinesShowsTheClosingRowsOnly)
{
    groepen(3);
    regel({.verkoop = 5, .relnr = "2000"});
    auto f = open();
    klik(f->cmdExecute);
    EXPECT_EQ(rijen(*f), (QStringList{"", "\u203A\u203A\u203A|Totaal telling||0|0|n.v.t.|||0|0|n.v.t."}));
}

TEST_F(RelationTurnover, TheRelationScreenOpensTheTurnoverOfTheDebtorItShows)
{
    // The window takes the debtor from what the relation screen hands over, not from the
    // fixture's own entries.
    for (QString& v : s.overdracht.DialoogVelden)
        v.clear();
    sql(QStringLiteral("UPDATE UserGegevens SET RelatieNr = '1010', RelNrInc = 10"));
    Administratie(s)
        .relatie("1000", "Aalders", {.adres = "Kerkstraat", .huisnr = "1", .postkode = "6712AB", .woonplaats = "Ede"})
        .relatie("1010", "Bakker", {.adres = "Markt", .huisnr = "3", .postkode = "6811EF", .woonplaats = "Arnhem"});
    groepen(2);
    regel({.groep = 1, .aantal = 2, .verkoop = 25, .inkoop = 10});
    regel({.groep = 2, .aantal = 1, .verkoop = 7, .relnr = "1010"});
    const QString voor = dump();

    QString kop;
    QStringList lijst;
    std::vector<DrawnItem> kopblok;
    // The relation screen opens the window through this table by its form name, so the entry must
    // exist before the button is clicked.
    s.openers[QStringLiteral("frmRelatiesOmzetgegevens")] = OpenFrmRelatiesOmzetgegevens;
    // Registered ahead of the click, because that click does not return until the window is
    // closed. Whatever the test needs is copied into locals here, since the window is gone
    // afterwards.
    wanneerModaal<frmRelatiesOmzetgegevens>([&](frmRelatiesOmzetgegevens* d) {
        kop = d->Label11->text();
        klik(d->cmdExecute);
        lijst = rijen(*d);
        for (const DrawnItem& i : druk(*d).texts(1))
            if (i.x >= 1950 && i.x < 2000)
                kopblok.push_back(i);
        klik(d->cmdClose);
    });
    frmRelaties scherm(s);
    ASSERT_TRUE(scherm.Laden());
    scherm.show();
    QApplication::processEvents();
    const auto* m = scherm.lijst;
    int rij = 0;
    while (rij < m->aantal() && m->tekst(rij, 0) != u"1000")
        ++rij;
    ASSERT_LT(rij, m->aantal());
    const QModelIndex ix = m->index(rij, 0);
    // The row is scrolled into view first; otherwise the centre of its rectangle could lie outside
    // the viewport and the click would miss it.
    scherm.lvwRelaties->scrollTo(ix);
    QTest::mouseClick(scherm.lvwRelaties->viewport(), Qt::LeftButton, {}, scherm.lvwRelaties->visualRect(ix).center());
    QApplication::processEvents();
    klik(scherm.cmdOmzet);

    EXPECT_EQ(kop, u"Overzicht omzetgegevens - Aalders - 2012");
    const QString s2 = QStringLiteral("\u203A\u203A");
    EXPECT_EQ(lijst, (QStringList{"001|Groep 1|2|50|30|60,00|" + s2 + "|0|0|0|n.v.t.", "",
                                  "\u203A\u203A\u203A|Totaal telling||50|30|60,00|||0|0|n.v.t."}));
    QStringList adres;
    for (const DrawnItem& i : kopblok)
        adres << i.text;
    // The postcode was stored as "6712AB" and is printed with its blank.
    EXPECT_EQ(adres, (QStringList{"Omzetgegevens", "Aalders", "Kerkstraat 1", "6712 AB Ede"}));
    EXPECT_EQ(dump(), voor) << "neither screen wrote to the books";
}

// The figures are chosen so the totals are easy to check. The codes 1 to 50 add up to 1275, so
// this year's sales are 10 x 1275 = 12750 and the margin 4 x 1275 = 5100, or 40 %. Last year gives
// 100 x 1275 = 127500, less 50 x 50 = 2500 for purchases: 125000. That share is 98,039 %, cut off
// to 98,03.
TEST_F(RelationTurnover, TheReportPrintsTheListAsItStands)
{
    groepen(50);
    for (int g = 1; g <= 50; ++g) {
        regel({.groep = g, .aantal = double(g), .verkoop = 10, .inkoop = 6});
        regel({.datum = "20110301", .groep = g, .aantal = 1, .verkoop = 100.0 * g, .inkoop = 50});
    }
    const QString voor = dump();
    auto f = open();
    // The return type is spelled out so that the canvas is passed on by reference and not copied.
    auto drukken = [&]() -> const RecordingCanvas& { return druk(*f); };
    // Before "&Uitvoeren": the headings only, and one copy whatever number was asked for.
    const RecordingCanvas& leeg = druk(*f, QStringLiteral("2"));
    EXPECT_EQ(sleutel, u"omzetgegevens");
    EXPECT_EQ(aangeboden, QStringList{QStringLiteral("Overzicht omzetgegevens (Landscape)")});
    EXPECT_GT(leeg.ScaleWidth(), leeg.ScaleHeight()) << "landscape";
    EXPECT_EQ(leeg.pages(), 1);
    EXPECT_TRUE(leeg.find(QStringLiteral("Artgroep")));
    EXPECT_FALSE(leeg.find(QStringLiteral("Totaal telling")));

    klik(f->cmdExecute);
    const RecordingCanvas& c = drukken();
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("omzetgegevens")));
    ASSERT_GE(c.pages(), 2);
    const DrawnItem& jaar = tekst(c, QStringLiteral("\u00BB\u00BB Omzetgegevens - jaar : 2012 \u00AB\u00AB"));
    EXPECT_EQ(jaar.x, 5500);
    EXPECT_EQ(tekst(c, QStringLiteral("\u00BB\u00BB Omzetgegevens - jaar : 2011 \u00AB\u00AB")).x, 11250);
    int koppen = 0;
    for (const DrawnItem& i : c.items())
        if (i.kind == DrawnItem::Text && i.text.startsWith(u"\u00BB\u00BB Omzetgegevens - jaar : 2012"))
            ++koppen;
    EXPECT_EQ(koppen, c.pages());
    int regels955 = 0;
    for (const DrawnItem& i : c.items())
        if (i.kind == DrawnItem::Line && i.x2 - i.x == 955)
            ++regels955;
    EXPECT_EQ(regels955, 6);

    // Each value ends where its template word would end at its column's x.
    auto eindigtAls = [&](const DrawnItem& rij, const QString& waarde, std::vector<std::pair<int, const char*>> plaatsen) {
        std::vector<const DrawnItem*> gevonden;
        for (const DrawnItem& i : c.items())
            if (i.kind == DrawnItem::Text && i.page == rij.page && i.y == rij.y && i.text == waarde)
                gevonden.push_back(&i);
        ASSERT_EQ(gevonden.size(), plaatsen.size()) << waarde.toStdString();
        for (std::size_t k = 0; k < plaatsen.size(); ++k) {
            const DrawnItem& i = *gevonden[k];
            EXPECT_NEAR(i.x + printing::textWidthTwips(i.font, waarde),
                        plaatsen[k].first + printing::textWidthTwips(i.font, QString::fromUtf8(plaatsen[k].second)), 1)
                << waarde.toStdString() << " at " << plaatsen[k].first;
        }
    };
    const DrawnItem& totaal = tekst(c, QStringLiteral("Totaal telling"));
    eindigtAls(totaal, QStringLiteral("12750"), {{5500, "Omzetbedrag"}});
    eindigtAls(totaal, QStringLiteral("5100"), {{7000, "Margebedrag"}});
    eindigtAls(totaal, QStringLiteral("40,00"), {{8500, "Percentage"}});
    eindigtAls(totaal, QStringLiteral("127500"), {{11250, "Omzetbedrag"}});
    eindigtAls(totaal, QStringLiteral("125000"), {{12750, "Margebedrag"}});
    eindigtAls(totaal, QStringLiteral("98,03"), {{14250, "Percentage"}});
    // The "1" occurs twice in this row, as the quantity of this year and of last year, hence two
    // places.
    eindigtAls(tekst(c, QStringLiteral("Groep 1")), QStringLiteral("1"), {{4250, "Aantal"}, {10000, "Aantal"}});

    // A row goes to a new page when the pen's y plus three heights of "X" passes the usable
    // height: the last row of page 1 still fitted, the next one would not have.
    std::vector<const DrawnItem*> groepcellen;
    for (const DrawnItem& i : c.items())
        if (i.kind == DrawnItem::Text && i.x == 250 && i.text.size() == 3 && i.text[0].isDigit())
            groepcellen.push_back(&i);
    ASSERT_EQ(groepcellen.size(), 50u);
    std::size_t eersteOpBlad2 = 0;
    while (groepcellen[eersteOpBlad2]->page == 1)
        ++eersteOpBlad2;
    // Two rows on the first page are needed to measure the distance between rows.
    ASSERT_GE(eersteOpBlad2, 2u);
    const DrawnItem& laatste = *groepcellen[eersteOpBlad2 - 1];
    const double regel = laatste.y - groepcellen[eersteOpBlad2 - 2]->y;
    const double x3 = 3 * c.TextHeight(QStringLiteral("X"));
    EXPECT_LE(laatste.y + x3, p.PaginaHoogte);
    EXPECT_GT(laatste.y + regel + x3, p.PaginaHoogte);
    EXPECT_EQ(dump(), voor) << "printing reads no table and writes none";
}

} // namespace
} // namespace tv::test
