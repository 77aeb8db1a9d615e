// The page heading and the drawing procedures, on the recording output.
#include "PrintTestSupport.h"

#include "printing/PainterCanvas.h"
#include "support/PaginaBeeld.h"
#include "support/PaginaDump.h"

using namespace tv::printing;

namespace tv::test {
namespace {

// Calls the drawing procedures of the print service on a recording and compares the recorded
// texts, lines and boxes with places worked out from page width and text height. The procedures
// share the pen, CurrentX and CurrentY, and the font of the output, so the tests also check where
// the pen and the weight are left for the next caller. Later tests draw straight on a canvas to
// check the margin check, the font substitution, the text colour and striking through. Those last
// two draw the same content twice, once recorded and once painted, and use the recorded places to
// look for pixels in the painted image.
class Primitives : public PrintTest {};

TEST_F(Primitives, PageHeadingStandsAtItsPlaces)
{
    RecordingCanvas& o = startRun();
    // This is the output's own text height; p.TekstHoogte is the whole number that line steps are
    // counted in. The expected places below use both, so the two are not interchangeable here.
    const double th = o.TextHeight();
    const int W = p.PaginaBreedte;
    // The width of A4 in twips: 210 mm is 11905.5, rounded up.
    ASSERT_EQ(W, 11906);
    p.PrintPageHeader();

    const auto texts = o.texts(1);
    // Guards the fixed indexes 0 to 7 used below.
    ASSERT_GE(texts.size(), 8u);
    FontSpec vet{QStringLiteral("Tahoma"), 8, true};
    FontSpec normaal{QStringLiteral("Tahoma"), 8, false};
    // "Datum:" in bold from the middle of the page, 1.5 text heights below the pen.
    EXPECT_EQ(texts[0].text, QStringLiteral("Datum:  "));
    EXPECT_DOUBLE_EQ(texts[0].x, W * 0.5);
    EXPECT_DOUBLE_EQ(texts[0].y, 1.5 * th);
    EXPECT_TRUE(texts[0].font.vet);
    EXPECT_EQ(texts[1].text, QStringLiteral("15 mrt 2012"));
    // The date starts where the bold label ends. The label's two closing blanks are part of that
    // width, so they make the gap.
    EXPECT_DOUBLE_EQ(texts[1].x, W * 0.5 + textWidthTwips(vet, QStringLiteral("Datum:  ")));
    EXPECT_FALSE(texts[1].font.vet);
    EXPECT_EQ(texts[2].text, QStringLiteral("  Tijd:  "));
    EXPECT_EQ(texts[3].text, QStringLiteral("10:00:00"));
    // "Blad:" ends the line at the right margin, the page in three digits.
    EXPECT_EQ(texts[4].text, QStringLiteral("Blad:  "));
    // The place is measured on "Blad: XXXX" in normal weight, although the label is printed in
    // bold and with two blanks. The template leaves room for the number after the label.
    EXPECT_DOUBLE_EQ(texts[4].x, W - textWidthTwips(normaal, QStringLiteral("Blad: XXXX")) - 250);
    EXPECT_TRUE(texts[4].font.vet);
    EXPECT_EQ(texts[5].text, QStringLiteral("001"));
    // The administration on the next line, trimmed.
    EXPECT_EQ(texts[6].text, QStringLiteral("Administratie"));
    EXPECT_DOUBLE_EQ(texts[6].x, 250);
    // One new line, 1.1 text heights, below the line with the date.
    EXPECT_DOUBLE_EQ(texts[6].y, 1.5 * th + 1.1 * p.TekstHoogte);
    EXPECT_TRUE(texts[6].font.vet);
    EXPECT_EQ(texts[7].text, QStringLiteral(" : Hervormde Gemeente Testdorp"));
    EXPECT_FALSE(texts[7].font.vet);
    // The rule across the page between the margins, and the pen below it at x 0.
    const auto lijnen = o.of(DrawnItem::Line, 1);
    ASSERT_EQ(lijnen.size(), 1u);
    EXPECT_DOUBLE_EQ(lijnen[0].x, 250);
    EXPECT_DOUBLE_EQ(lijnen[0].x2, W - 250);
    const double regelEind = texts[6].y + th; // the administration line ends the line
    EXPECT_DOUBLE_EQ(lijnen[0].y, regelEind + 0.3 * 1.1 * p.TekstHoogte);
    // The rule stands 0.3 of a line step under the text and the pen another 0.5 below the rule,
    // which is 0.33 and 0.55 of TekstHoogte.
    EXPECT_DOUBLE_EQ(o.CurrentY, lijnen[0].y + 0.5 * 1.1 * p.TekstHoogte);
    EXPECT_DOUBLE_EQ(o.CurrentX, 0);
    // The heading switches bold on and off several times and has to leave it off, or the report's
    // first text would be bold.
    EXPECT_FALSE(o.FontBold());
}

TEST_F(Primitives, PageNumberHasAtLeastThreeDigits)
{
    RecordingCanvas& o = startRun();
    // Turns a thousand pages but prints a heading on two of them: page 7 for the filling with
    // zeros, page 1000 to show that a fourth digit is not cut off.
    for (int pagina = 1; pagina <= 1000; ++pagina) {
        if (pagina == 7 || pagina == 1000) {
            p.PrintPageHeader();
            const auto texts = o.texts(pagina);
            // Index 5 is the page number, in the same order of texts as in the previous test.
            EXPECT_EQ(texts[5].text, pagina == 7 ? QStringLiteral("007") : QStringLiteral("1000"));
            // A heading after a new page starts 1.5 text heights below the top.
            EXPECT_DOUBLE_EQ(texts[0].y, 1.5 * o.TextHeight());
        }
        o.NewPage();
    }
}

TEST_F(Primitives, NewLineStepsInTenthsMoreThanTheTextHeight)
{
    RecordingCanvas& o = startRun();
    // Part lines are allowed: half a line moves the pen 0.55 text heights.
    for (const auto& [regels, factor] : std::vector<std::pair<double, double>>{{1, 1.1}, {0.5, 0.55}, {2, 2.2}}) {
        // Any x other than 0 will do; it shows that the new line takes the pen back to the left.
        o.CurrentX = 1234;
        o.CurrentY = 1000;
        p.NewLine(regels);
        EXPECT_NEAR(o.CurrentY, 1000 + factor * p.TekstHoogte, 1e-9) << regels;
        EXPECT_EQ(o.CurrentX, 0);
    }
}

TEST_F(Primitives, PageIsFullOnlyWhenTheReservePassesTheBottom)
{
    RecordingCanvas& o = startRun();
    const int h = p.PrinterHoogte;
    const int th = p.TekstHoogte;
    // Two text heights are kept free besides the asked reserve. The page is full when the pen plus
    // (2 + reserve) text heights passes the bottom, so one twip more than this position tips it.
    o.CurrentY = h - 2 * th;
    EXPECT_FALSE(p.IsPageFull(0)); // equal is not full
    o.CurrentY = h - 2 * th + 1;
    EXPECT_TRUE(p.IsPageFull(0));
    // With a reserve of 4 the limit lies at 2 + 4 = 6 text heights above the bottom.
    o.CurrentY = h - 6 * th;
    EXPECT_FALSE(p.IsPageFull(4));
    o.CurrentY = h - 6 * th + 1;
    EXPECT_TRUE(p.IsPageFull(4));
}

TEST_F(Primitives, ShadingFallsOnEvenRowsInTheChosenGrey)
{
    s.PrintArcering = true;
    s.PrintArceringSterkte = 250;
    RecordingCanvas& o = startRun();
    struct Geval {
        int rij;
        bool gearceerd;
    };
    // Row 0 and negative even rows are shaded too, so the test for even must hold below zero: -2
    // is shaded, -1 is not.
    for (const Geval g : {Geval{1, false}, {2, true}, {3, false}, {4, true}, {0, true}, {-2, true}, {-1, false}}) {
        const size_t voor = o.items().size();
        // A value unlike the band's top of 500, to tell a moved pen from one left alone: a shaded
        // row puts the pen at the top of the band, a skipped row does not touch it.
        o.CurrentY = 777;
        p.DrawArcering(250, 500, 5000, g.rij, 0);
        EXPECT_EQ(o.items().size() - voor, g.gearceerd ? 1u : 0u) << g.rij;
        EXPECT_DOUBLE_EQ(o.CurrentY, g.gearceerd ? 500 : 777);
        if (g.gearceerd) {
            const DrawnItem& band = o.items().back();
            EXPECT_EQ(band.kind, DrawnItem::Box);
            EXPECT_TRUE(band.filled);
            EXPECT_EQ(band.color, QColor(250, 250, 250));
            EXPECT_DOUBLE_EQ(band.y2 - band.y, o.TextHeight()); // height 0: one text height
        }
    }
    // Shading off draws nothing; a level of 0 does not make black bands.
    s.PrintArcering = false;
    const size_t voor = o.items().size();
    p.DrawArcering(250, 500, 5000, 2, 0);
    EXPECT_EQ(o.items().size(), voor);
    s.PrintArcering = true;
    s.PrintArceringSterkte = 0;
    p.DrawArcering(250, 500, 5000, 2, 100);
    // Level 0 falls back to grey 240.
    EXPECT_EQ(o.items().back().color, QColor(240, 240, 240));
    // A height given by the caller is taken as it is: 500 + 100.
    EXPECT_DOUBLE_EQ(o.items().back().y2, 600);
}

TEST_F(Primitives, HorizontalLineAcrossOrFromAPoint)
{
    RecordingCanvas& o = startRun();
    o.CurrentY = 900;
    // The end goes in by reference. With a start of 0 the line runs from margin to margin, and the
    // given end is neither used nor changed.
    int x2 = 5000;
    p.DrawHorizontalLine(0, x2);
    EXPECT_EQ(x2, 5000);
    auto l = o.items().back();
    EXPECT_DOUBLE_EQ(l.x, 250);
    EXPECT_DOUBLE_EQ(l.x2, o.ScaleWidth() - 250);
    // An end of 0 with a real start means up to the page width, and the procedure writes that
    // width back to the caller.
    x2 = 0;
    p.DrawHorizontalLine(1000, x2);
    EXPECT_EQ(x2, o.ScaleWidth());
    l = o.items().back();
    EXPECT_DOUBLE_EQ(l.x, 1000);
    EXPECT_DOUBLE_EQ(l.x2, o.ScaleWidth());
    EXPECT_DOUBLE_EQ(l.y, 900);
    // The line leaves the pen at its own height, so the caller has to step down before printing
    // the next text.
    EXPECT_DOUBLE_EQ(o.CurrentY, 900);
    EXPECT_DOUBLE_EQ(o.CurrentX, p.PrintLinks);
}

TEST_F(Primitives, RightAlignmentMeasuresValueAgainstTemplate)
{
    RecordingCanvas& o = startRun();
    const auto w = [&](const QString& t, bool b) { return textWidthTwips(FontSpec{QStringLiteral("Tahoma"), 8, b}, t); };
    const QString tpl = QStringLiteral("999.999,99");
    // The offset is the template's width less the value's, rounded to whole twips. Added to the
    // left side of a column it makes values of different widths end at the same place.
    EXPECT_EQ(p.GetRightAlignOffset(QStringLiteral("12,50"), tpl, false),
              int(std::nearbyint(w(tpl, false) - w(QStringLiteral("12,50"), false))));
    EXPECT_EQ(p.GetRightAlignOffset(QStringLiteral("12,50"), tpl, true),
              int(std::nearbyint(w(tpl, true) - w(QStringLiteral("12,50"), true))));
    // A value wider than its template gives a negative offset and so starts to the left of the
    // column.
    EXPECT_LT(p.GetRightAlignOffset(QStringLiteral("1.999.999,99"), tpl, false), 0);
    // Without a template the offset is minus the value's own width, which makes the x it is added
    // to the right edge.
    EXPECT_EQ(p.GetRightAlignOffset(QStringLiteral("12,50"), {}, true), -int(std::nearbyint(w(QStringLiteral("12,50"), true))));
    // The plain variant measures the template in normal weight, the value in the asked one.
    EXPECT_EQ(p.GetRightAlignOffsetPlain(QStringLiteral("12,50"), tpl, true),
              int(std::nearbyint(w(tpl, false) - w(QStringLiteral("12,50"), true))));
    // With an empty template it measures in the weight the output has.
    o.setFontBold(false);
    EXPECT_EQ(p.GetRightAlignOffsetPlain(QStringLiteral("12,50"), {}, true), -int(std::nearbyint(w(QStringLiteral("12,50"), false))));
    EXPECT_FALSE(o.FontBold()); // the weight is restored
}

TEST_F(Primitives, TruncationCutsToFitAndKeepsTwoCharacters)
{
    RecordingCanvas& o = startRun();
    EXPECT_EQ(p.TruncateText(QStringLiteral("Kort"), 0, 3000), QStringLiteral("Kort"));
    // Ten twips hold no character, yet two are kept before the dots.
    EXPECT_EQ(p.TruncateText(QStringLiteral("Abc"), 0, 10), QStringLiteral("Ab..."));
    const QString lang = QStringLiteral("Een omschrijving die veel te lang is voor zijn kolom");
    const QString kort = p.TruncateText(lang, 1000, 3000);
    ASSERT_TRUE(kort.endsWith(QStringLiteral("...")));
    const QString kern = kort.chopped(3);
    // The column runs from 1000 to 3000, of which 150 is held back, leaving 1850 for the text
    // before the dots.
    EXPECT_LE(o.TextWidth(kern), 2000 - 150);
    // One more character would pass the 1850, so the cut is the longest that fits.
    EXPECT_GT(o.TextWidth(lang.left(kern.size() + 1)), 2000 - 150);
}

TEST_F(Primitives, BulletMovesThePenPastIt)
{
    RecordingCanvas& o = startRun();
    o.CurrentX = 300;
    o.CurrentY = 1000;
    p.PrintBullet();
    const auto pic = o.of(DrawnItem::Picture);
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_DOUBLE_EQ(pic[0].x, 300);
    // The picture is set 60 twips below the pen.
    EXPECT_DOUBLE_EQ(pic[0].y, 1000 + 60);
    // The pen ends at 570, ready for the text that follows the bullet.
    EXPECT_DOUBLE_EQ(o.CurrentX, 120 + 300 + 150);
}

TEST_F(Primitives, PreviewAndPrintUseTheSameLineHeight)
{
    p.SetupPrinterPage();
    // Mode 0 opens a preview and its output, mode 1 ends it and drops the output, and another
    // number such as 2 is refused with false.
    ASSERT_TRUE(p.SetPrintPreview(0));
    const int voorbeeld = p.TekstHoogte;
    EXPECT_DOUBLE_EQ(p.PrintUitvoer().FontSize(), 8);
    p.SetPrintPreview(1);
    EXPECT_FALSE(p.heeftUitvoer());
    // A print run right after the preview, without a new page set-up.
    ASSERT_TRUE(p.InitPrinter());
    // The height is compared with the one kept from the preview: if they differed, a previewed
    // document would break its pages elsewhere when printed.
    EXPECT_EQ(p.TekstHoogte, voorbeeld);
    EXPECT_DOUBLE_EQ(p.PrintUitvoer().FontSize(), 8);
    EXPECT_FALSE(p.SetPrintPreview(2));
}

// The page check of the report tests: a text or rule past a margin and two texts that share a
// line and a stretch of it fail; blanks at a text's ends and texts on successive lines do not.
TEST(Bladspiegel, TextsPastTheMarginsOrOnEachOtherFailTheCheck)
{
    // Draws on a fresh A4 recording and hands back the verdict of the check, so that no case sees
    // the texts of another.
    const auto met = [](const std::function<void(RecordingCanvas&)>& teken) {
        RecordingCanvas c(PdfA4());
        teken(c);
        return BinnenDeBladspiegel(c);
    };
    const auto op = [](RecordingCanvas& c, double x, double y, const QString& t) {
        c.CurrentX = x;
        c.CurrentY = y;
        c.Print(t, false);
    };
    const double rand = PdfA4().breedte - 250;
    EXPECT_TRUE(met([&](RecordingCanvas& c) {
        op(c, 250, 0, QStringLiteral("Links"));
        // The word itself ends exactly on the margin; its two closing blanks reach past it and do
        // not count.
        op(c, rand - c.TextWidth(QStringLiteral("Rechts")), 0, QStringLiteral("Rechts  "));
        op(c, 1000, 0, QStringLiteral("  "));
        // Exactly one text height lower: the lines touch but share no height.
        op(c, 250, c.TextHeight(), QStringLiteral("Eronder"));
        c.Line(250, 500, rand, 500);
        // A filled box may run over the margins, unlike a text or a line.
        c.Box(0, 600, PdfA4().breedte, 700, Qt::gray, true);
    }));
    EXPECT_FALSE(met([&](RecordingCanvas& c) { op(c, rand - 10, 0, QStringLiteral("cr.")); }));
    EXPECT_FALSE(met([&](RecordingCanvas& c) { op(c, 200, 0, QStringLiteral("Links")); }));
    EXPECT_FALSE(met([&](RecordingCanvas& c) { c.Line(250, 500, rand + 20, 500); }));
    const auto overlap = met([&](RecordingCanvas& c) {
        op(c, 9000, 100, QStringLiteral("1.234,56"));
        // The text starts where ",56" stands and half a line lower, so the two overlap partly in
        // both directions, which is enough to fail.
        op(c, 9000 + c.TextWidth(QStringLiteral("1.234")), 100 + c.TextHeight() / 2, QStringLiteral("dt."));
    });
    EXPECT_FALSE(overlap);
    // The message has to name the text, so that a failing report test tells which one is in the
    // way.
    EXPECT_NE(std::string(overlap.message()).find("\"dt.\""), std::string::npos) << overlap.message();
}

TEST(FontSubstitution, TahomaMeasuresAsLiberationSans)
{
    // The substitution must be in place before Tahoma is measured, as widths depend on the font
    // that is really used.
    installFontSubstitutions();
    const FontSpec tahoma{QStringLiteral("Tahoma"), 10, false};
    const FontSpec liberation{QStringLiteral("Liberation Sans"), 10, false};
    EXPECT_DOUBLE_EQ(textWidthTwips(tahoma, QStringLiteral("Administratie")),
                     textWidthTwips(liberation, QStringLiteral("Administratie")));
    // QFontInfo reports the font that was matched, while QFont itself would give back the name
    // asked for.
    EXPECT_EQ(QFontInfo(qtFont(tahoma)).family(), QStringLiteral("Liberation Sans"));
}

// The text colour: black when a document starts, kept over a page break until it is set again,
// taken by texts only; the recording keeps it with each text and the dump marks it when it is
// not black; the painting output draws the text in it.
TEST(TextColour, ATextKeepsTheColourSetBeforeItAcrossPagesAndThePageShowsIt)
{
    installFontSubstitutions();
    // Takes the base class, so the very same drawing goes to the recording and to the painted
    // preview.
    const auto teken = [](PageCanvas& c) {
        EXPECT_EQ(c.ForeColor, QColor(Qt::black));
        c.CurrentX = 250;
        c.CurrentY = 500;
        c.ForeColor = QColor(255, 0, 0);
        // Drawn while the text colour is red: the box keeps the colour passed to it.
        c.Box(2000, 500, 3500, 700, QColor(192, 255, 192), true);
        c.CurrentX = 250;
        c.CurrentY = 500;
        c.setFontBold(true);
        c.Print(QStringLiteral("Rood en vet"), false);
        c.NewPage();
        c.CurrentX = 250;
        c.Print(QStringLiteral("Nog rood"));
        c.ForeColor = QColor(Qt::black);
        c.setFontBold(false);
        c.CurrentX = 250;
        c.Print(QStringLiteral("Zwart"));
    };
    RecordingCanvas opname(PdfA4());
    teken(opname);
    const QString dump = PaginaDump(opname);
    EXPECT_TRUE(dump.contains(QStringLiteral("x 250 \"Rood en vet\" vet #ff0000\n"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("x 250 \"Nog rood\" vet #ff0000\n"))) << dump.toStdString();
    // The line ends right after the quote: black and normal weight get no mark.
    EXPECT_TRUE(dump.contains(QStringLiteral("x 250 \"Zwart\"\n"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("vlak 2000..3500 h 200 #c0ffc0"))) << dump.toStdString();

    PreviewCanvas voorbeeld(PdfA4());
    teken(voorbeeld);
    voorbeeld.EndDoc();
    ASSERT_EQ(voorbeeld.paginas().size(), 2u);
    const QImage blad1 = PaginaBeeld(*voorbeeld.paginas()[0], PdfA4());
    const QImage blad2 = PaginaBeeld(*voorbeeld.paginas()[1], PdfA4());
    // The recorded item supplies the area to search in the image, so this works only while both
    // canvases put a text in the same place.
    EXPECT_GT(RodePixels(blad1, *opname.find(QStringLiteral("Rood en vet"))), 0);
    EXPECT_GT(RodePixels(blad2, *opname.find(QStringLiteral("Nog rood"))), 0);
    // No red in the area of the black text shows that the colour change took effect from that text
    // on.
    EXPECT_EQ(RodePixels(blad2, *opname.find(QStringLiteral("Zwart"))), 0);
    EXPECT_GT(ZwartePixels(blad2, *opname.find(QStringLiteral("Zwart"))), 0);
}

// Striking through: a mark of the font, kept with each text and in the dump, drawn as a line
// through the text on the page, across its blanks too; it changes no measure.
TEST(TextStrikethrough, ATextStruckThroughKeepsItsMarkAndItsWidthAndThePageShowsTheLine)
{
    installFontSubstitutions();
    // Blanks leave no ink of their own, so black pixels in their area can come from the line
    // alone.
    const QString blanco = QStringLiteral("          ");
    FontSpec f{QStringLiteral("Tahoma"), 16, true};
    FontSpec door = f;
    door.doorgestreept = true;
    EXPECT_DOUBLE_EQ(textWidthTwips(door, blanco), textWidthTwips(f, blanco));
    EXPECT_DOUBLE_EQ(textHeightTwips(door), textHeightTwips(f));
    EXPECT_TRUE(qtFont(door).strikeOut());
    EXPECT_FALSE(qtFont(f).strikeOut());

    const auto teken = [&](PageCanvas& c) {
        EXPECT_FALSE(c.FontStrikethru());
        c.setFontSize(16);
        c.setFontBold(true);
        c.CurrentX = 250;
        c.CurrentY = 500;
        c.Print(blanco);
        c.setFontStrikethru(true);
        c.CurrentX = 250;
        // A thousand twips below the first text, which keeps the line well out of the area
        // searched for that one.
        c.CurrentY = 1500;
        c.Print(blanco);
        c.setFontStrikethru(false);
    };
    RecordingCanvas opname(PdfA4());
    teken(opname);
    const auto teksten = opname.texts();
    ASSERT_EQ(teksten.size(), 2u);
    // Each recorded text holds the font as it was when printed; switching the mark on and off
    // later does not change it.
    EXPECT_FALSE(teksten[0].font.doorgestreept);
    EXPECT_TRUE(teksten[1].font.doorgestreept);
    const QString dump = PaginaDump(opname);
    EXPECT_TRUE(dump.contains(QStringLiteral("\"%1\" vet [Tahoma 16]\n").arg(blanco))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\"%1\" vet doorgestreept [Tahoma 16]\n").arg(blanco))) << dump.toStdString();

    PreviewCanvas voorbeeld(PdfA4());
    teken(voorbeeld);
    voorbeeld.EndDoc();
    ASSERT_EQ(voorbeeld.paginas().size(), 1u);
    const QImage blad = PaginaBeeld(*voorbeeld.paginas()[0], PdfA4());
    EXPECT_EQ(ZwartePixels(blad, teksten[0]), 0);
    EXPECT_GT(ZwartePixels(blad, teksten[1]), 0);
}

} // namespace
} // namespace tv::test
