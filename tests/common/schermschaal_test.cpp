// The one scale from the forms' twips to the screen's pixels: eight eighths for the font the
// forms were laid out for, a larger step for a wider or taller font, exact integers on the
// pixel grid, side-by-side controls that never overlap, and the way back to twips.
#include "common/Schermschaal.h"

#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::common;

// Sets the application's font for as long as it lives.
struct MetLettertype {
    QFont oud = QApplication::font();
    MetLettertype(const QString& naam, double punten)
    {
        QFont f(naam);
        f.setPointSizeF(punten);
        QApplication::setFont(f);
    }
    ~MetLettertype() { QApplication::setFont(oud); }
};

TEST(ScreenScale, StepsOfAnEighthTowardTheWiderOrTallerSize)
{
    const double b = OpmaakLetterbreedte, h = OpmaakRegelhoogte;
    const struct {
        double breedte, hoogte;
        int achtsten;
    } gevallen[] = {
        {b, h, 8},                 // the font the forms were laid out for
        {b * 1.015, h, 8},         // another renderer's hinting of it
        {b * 0.9, h * 0.9, 8},     // a little narrower: the forms stay as laid out
        {b * 0.85, h * 0.85, 7},
        {b * 1.05, h, 9},          // wider letters
        {b, h * 1.1, 9},           // taller lines, letters as wide
        {b * 1.18, h * 1.18, 10},  // 10 points of the same face
        {b * 1.5, h * 1.4, 12},
        {b * 2, h * 2, 16},
        {0.1, 0.1, 1},             // never none
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(SchaalInAchtsten(g.breedte, g.hoogte), g.achtsten) << g.breedte << " x " << g.hoogte;
}

TEST(ScreenScale, TheStartUpFontKeepsTheFormsAsLaidOut)
{
    QWidget w;
    const int dpi = w.logicalDpiX();
    {
        MetLettertype f(QStringLiteral("Liberation Sans"), 8);
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans")) << "fonts-liberation2 is missing";
        EXPECT_NEAR(Letterbreedte(QApplication::font(), &w), OpmaakLetterbreedte, 0.01);
        EXPECT_NEAR(Regelhoogte(QApplication::font(), &w), OpmaakRegelhoogte, 0.01);
        EXPECT_EQ(SchaalInAchtsten(&w), 8);
        for (int twips : {0, 15, 30, 285, 315, 975, 1440, 4695, 11745, 14500, -120})
            EXPECT_EQ(TwipsNaarPixels(&w, twips), twips * dpi / 1440) << twips;
    }
    {
        MetLettertype f(QStringLiteral("Liberation Sans"), 10);
        EXPECT_EQ(SchaalInAchtsten(&w), 10);
        EXPECT_EQ(TwipsNaarPixels(&w, 1440), dpi * 10 / 8);
        EXPECT_EQ(TwipsNaarPixels(&w, 315), 315 * dpi * 10 / (1440 * 8));
    }
}

TEST(ScreenScale, SideBySideStaysSideBySideAndBackGivesTheTwips)
{
    QWidget w;
    for (double punten : {8.0, 9.0, 11.0}) {
        MetLettertype f(QStringLiteral("Liberation Sans"), punten);
        SCOPED_TRACE(punten);
        // Controls that touch in twips touch or leave a gap on the screen, never overlap.
        for (int x = 0; x < 3000; x += 37)
            for (int breedte : {285, 300, 975, 1095, 1257})
                EXPECT_LE(TwipsNaarPixels(&w, x) + TwipsNaarPixels(&w, breedte), TwipsNaarPixels(&w, x + breedte));
        // A width in pixels read back is the twips that give it.
        for (int twips : {15, 800, 1250, 2500, 3780})
            EXPECT_EQ(TwipsNaarPixels(&w, PixelsNaarTwips(&w, TwipsNaarPixels(&w, twips))), TwipsNaarPixels(&w, twips));
        QWidget ouder;
        QWidget kind(&ouder);
        PlaatsTwips(&kind, 120, 60, 6000, 300);
        EXPECT_EQ(kind.geometry(), QRect(TwipsNaarPixels(&w, 120), TwipsNaarPixels(&w, 60), TwipsNaarPixels(&w, 6000),
                                         TwipsNaarPixels(&w, 300)));
    }
}

} // namespace
} // namespace tv::test
