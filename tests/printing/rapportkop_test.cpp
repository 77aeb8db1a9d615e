// The report heading block with its column table, and the page dump the golden report pages
// are compared by.
#include "PrintTestSupport.h"

#include "printing/Rapportkop.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

namespace tv::test {
namespace {

using printing::Kolom;
using printing::Rapportkop;
using printing::Uitlijning;

class ReportHeadingTest : public PrintTest {
protected:
    Rapportkop kop{.titel = QStringLiteral("Proef"),
                   .kolommen = {{.x = 0, .kop = "Nummer"},
                                {.x = 1000, .kop = "Omschrijving", .tot = 2500},
                                {.x = 4000, .kop = "Bedrag", .uitlijning = Uitlijning::Rechts},
                                {.x = 6000, .kop = "Datum", .uitlijning = Uitlijning::Rechts, .waardeX = 5800,
                                 .sjabloon = "00-00-0000"}}};
    // One page: the heading and two rows.
    QString dump(const Rapportkop& k)
    {
        RecordingCanvas& c = startRun();
        k.bovenaan(p);
        for (const char* nr : {"1", "22"}) {
            k.kolommen.cel(p, 0, QString::fromLatin1(nr));
            k.kolommen.cel(p, 1, QStringLiteral("Een omschrijving die niet in de kolom past"));
            k.kolommen.cel(p, 2, QString::fromLatin1(nr) + QStringLiteral(",00"));
            k.kolommen.cel(p, 3, QStringLiteral("1-3-2012"));
            p.NewLine();
        }
        c.EndDoc();
        return PaginaDump(c);
    }
    static const DrawnItem* op(const RecordingCanvas& c, const QString& t, int n = 0)
    {
        for (const DrawnItem& i : c.items()) // the canvas's own items: the pointer stays valid
            if (i.kind == DrawnItem::Text && i.text == t && n-- == 0)
                return &i;
        return nullptr;
    }
    static double rechts(const DrawnItem* i) { return i->x + textWidthTwips(i->font, i->text); }
};

// A heading placed as a value ends on the template's edge, as its column's values do.
TEST_F(ReportHeadingTest, AHeadingPlacedAsAValueIsRightAlignedOnTheTemplate)
{
    const printing::Kolommen k{{.x = 3450, .kop = "Debet", .uitlijning = Uitlijning::Rechts, .sjabloon = "Proefbalans",
                                .kopAlsWaarde = true},
                               {.x = 4650, .kop = "Credit", .uitlijning = Uitlijning::Rechts, .sjabloon = "Proefbalans"}};
    RecordingCanvas& c = startRun();
    k.koppen(p, true);
    k.cel(p, 0, QStringLiteral("1.234,50"));
    const double rand = 250 + 3450 + textWidthTwips(FontSpec{}, QStringLiteral("Proefbalans"));
    EXPECT_NEAR(rechts(c.find(QStringLiteral("Debet"))), rand, 1);
    EXPECT_NEAR(rechts(c.find(QStringLiteral("1.234,50"))), rand, 1);
    EXPECT_EQ(getekend(c, QStringLiteral("Credit")).x, 250 + 4650); // without the flag the heading stays at x
}

TEST_F(ReportHeadingTest, TheBlockAndTheRowsTakeTheirPlacesFromOneTable)
{
    RecordingCanvas& c = startRun();
    kop.bovenaan(p);
    const double yKoppen = getekend(c, QStringLiteral("Nummer")).y;
    kop.kolommen.cel(p, 0, QStringLiteral("7"));
    kop.kolommen.cel(p, 1, QStringLiteral("Een omschrijving die niet in de kolom past"));
    kop.kolommen.cel(p, 2, QStringLiteral("12,50"));
    kop.kolommen.cel(p, 3, QStringLiteral("1-3-2012"));
    EXPECT_EQ(op(c, "Overzicht")->x, 250);
    EXPECT_EQ(op(c, ":")->x, 250 + 1700);
    EXPECT_EQ(op(c, "Proef")->x, 250 + 1950);
    EXPECT_EQ(op(c, "Omschrijving")->x, 250 + 1000);
    // Values: left under the heading, cut before the column's end, right-aligned to the
    // heading or to the template at the values' own offset; all on one line.
    EXPECT_EQ(op(c, "7")->x, 250);
    const DrawnItem* oms = c.find(QStringLiteral("..."), true);
    ASSERT_TRUE(oms);
    EXPECT_EQ(oms->x, 250 + 1000);
    EXPECT_LE(rechts(oms), 250 + 2500);
    EXPECT_NEAR(rechts(op(c, "12,50")), rechts(op(c, "Bedrag")), 1);
    EXPECT_NEAR(rechts(op(c, "1-3-2012")), 250 + 5800 + textWidthTwips(c.Font, QStringLiteral("00-00-0000")), 1);
    for (const char* t : {"7", "12,50", "1-3-2012"})
        EXPECT_EQ(op(c, t)->y, oms->y) << t;
    // The rules: one under the title block, one under the headings.
    const auto lijnen = c.of(DrawnItem::Line);
    ASSERT_EQ(lijnen.size(), 3u); // the page heading's, then the block's two
    EXPECT_LT(lijnen[1].y, yKoppen);
    EXPECT_GT(lijnen[2].y, yKoppen);
    EXPECT_LT(lijnen[2].y, oms->y);
    EXPECT_EQ(lijnen[2].x, 250);
    EXPECT_EQ(lijnen[2].x2, c.ScaleWidth() - 250);
}

TEST_F(ReportHeadingTest, FixedPlacesFurtherTitleLinesAndABlockWithoutHeadings)
{
    Rapportkop k{.titel = QStringLiteral("BTW-aangifte"),
                 .verder = {{QStringLiteral("Periode"), QStringLiteral("1 - 3")}},
                 .vastePosities = true,
                 .vet = true};
    RecordingCanvas& c = startRun();
    k.bovenaan(p);
    EXPECT_EQ(op(c, ":")->x, 1700);
    EXPECT_EQ(op(c, "BTW-aangifte")->x, 1950);
    EXPECT_TRUE(op(c, "BTW-aangifte")->font.vet);
    // The first title line ends with a plain line break, the second stays open.
    EXPECT_NEAR(op(c, "Periode")->y - op(c, "Overzicht")->y, c.TextHeight(), 0.01);
    EXPECT_EQ(op(c, ":", 1)->y, op(c, "Periode")->y);
    EXPECT_FALSE(c.FontBold());
    // Without headings the block ends after its first rule.
    EXPECT_EQ(c.of(DrawnItem::Line).size(), 2u);
}

TEST_F(ReportHeadingTest, TitleLinesWithTheirOwnStepsAndNoRuleUnderThem)
{
    Rapportkop k{.titel = QStringLiteral("Specificatie journaalpost"),
                 .kolommen = {{.x = 0, .kop = "Grbreknr.:"}},
                 .verder = {{QStringLiteral("Periode"), QStringLiteral("3")}},
                 .naTitelregel = {1},
                 .totLijn = {1, 1},
                 .naLijn = {},
                 .totTweedeLijn = {1},
                 .lijnOnderTitel = false};
    RecordingCanvas& c = startRun();
    k.bovenaan(p);
    const double regel = 1.1 * p.TekstHoogte;
    EXPECT_NEAR(op(c, "Periode")->y - op(c, "Overzicht")->y, regel, 0.01);
    EXPECT_NEAR(op(c, "Grbreknr.:")->y - op(c, "Periode")->y, 2 * regel, 0.01);
    const auto lijnen = c.of(DrawnItem::Line);
    ASSERT_EQ(lijnen.size(), 2u); // the page heading's and the one under the headings
    EXPECT_NEAR(lijnen[1].y - op(c, "Grbreknr.:")->y, regel, 0.01);
}

// Group captions stand on their own line at their page x, between the title rule and the
// headings; the two halves of the block draw what the whole block draws, so a report can note
// the y between them.
TEST_F(ReportHeadingTest, GroupCaptionsOverTheHeadingsAndTheBlockInTwoHalves)
{
    Rapportkop k = kop;
    k.groepen = {{4350, QStringLiteral("- Beginbalans -")}, {6600, QStringLiteral("- Mutatiebalans -")}};
    RecordingCanvas& c = startRun();
    k.bovenaan(p);
    const DrawnItem* begin = op(c, "- Beginbalans -");
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->x, 4350);
    EXPECT_EQ(op(c, "- Mutatiebalans -")->x, 6600);
    EXPECT_EQ(op(c, "- Mutatiebalans -")->y, begin->y);
    EXPECT_GT(begin->y, c.of(DrawnItem::Line)[1].y);
    EXPECT_NEAR(op(c, "Nummer")->y - begin->y, c.TextHeight(), 0.01);
    c.EndDoc();
    const QString heel = PaginaDump(c);

    RecordingCanvas& d = startRun();
    p.PrintPageHeader();
    k.titelblok(p);
    const double tussen = d.CurrentY;
    EXPECT_FALSE(op(d, "- Beginbalans -"));
    k.koppenblok(p);
    EXPECT_GT(op(d, "- Beginbalans -")->y, tussen - 1);
    d.EndDoc();
    EXPECT_EQ(PaginaDump(d), heel);
}

TEST_F(ReportHeadingTest, ANewPageRepeatsThePageHeadingAndTheBlock)
{
    RecordingCanvas& c = startRun();
    kop.bovenaan(p);
    const double yEerste = getekend(c, QStringLiteral("Nummer")).y;
    kop.nieuwBlad(p);
    ASSERT_EQ(c.pages(), 2);
    const auto tweede = c.texts(2);
    const auto nummer = std::find_if(tweede.begin(), tweede.end(), [](const DrawnItem& i) { return i.text == "Nummer"; });
    ASSERT_NE(nummer, tweede.end());
    EXPECT_EQ(nummer->y, yEerste);
    EXPECT_EQ(c.texts(1).size(), tweede.size());
}

TEST_F(ReportHeadingTest, TheDumpListsLinesByYAndTextsByXWithTheirMarks)
{
    RecordingCanvas& c = startRun();
    c.CurrentY = 100;
    c.CurrentX = 3000;
    c.Print(QStringLiteral("rechts"), false);
    c.setFontBold(true);
    c.CurrentX = 250;
    c.Print(QStringLiteral("links \"vet\""), false);
    c.setFontBold(false);
    c.setFontItalic(true);
    c.setFontSize(10);
    c.CurrentY = 400.4;
    c.CurrentX = 250;
    c.Print(QStringLiteral("klein"), false);
    c.Line(250, 600, 1000, 600);
    c.Box(250, 700, 1000, 900, QColor(240, 240, 240), true);
    c.NewPage();
    c.EndDoc();
    EXPECT_EQ(PaginaDump(c), QStringLiteral("== blad 1 ==\n"
                                            "y 100\n"
                                            "  x 250 \"links \\\"vet\\\"\" vet\n"
                                            "  x 3000 \"rechts\"\n"
                                            "y 400\n"
                                            "  x 250 \"klein\" cursief [Tahoma 10]\n"
                                            "y 600\n"
                                            "  lijn 250..1000\n"
                                            "y 700\n"
                                            "  vlak 250..1000 h 200 #f0f0f0\n"
                                            "== blad 2 ==\n"));
}

TEST_F(ReportHeadingTest, OneColumnMovedByOneTwipChangesTheDump)
{
    const QString voor = dump(kop);
    EXPECT_EQ(dump(kop), voor) << "the same run gives the same dump";
    for (std::size_t i = 0; i < kop.kolommen.size(); ++i) {
        std::vector<Kolom> k(kop.kolommen.begin(), kop.kolommen.end());
        k[i].x += 1;
        if (k[i].waardeX)
            *k[i].waardeX += 1;
        Rapportkop verschoven = kop;
        verschoven.kolommen = printing::Kolommen(k);
        EXPECT_NE(dump(verschoven), voor) << i;
    }
}

} // namespace
} // namespace tv::test
