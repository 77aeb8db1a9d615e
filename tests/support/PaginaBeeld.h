// A page that a painting output drew, painted on an image, and the coloured pixels under a text
// the recording canvas placed: the check that a text drawn in a colour reaches the page in it.
//
//     const QImage beeld = PaginaBeeld(*voorbeeld.paginas()[0], g);
//     EXPECT_GT(RodePixels(beeld, *opname.find("Rood")), 0);
#pragma once

#include "printing/PageCanvas.h"
#include "printing/RecordingCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <algorithm>

namespace tv::test {

// Pixels per twip of PaginaBeeld: 144 dots an inch, enough for the ink of an 8-point text.
inline constexpr double BeeldSchaal = 0.1;

inline QImage PaginaBeeld(const QPicture& pagina, const printing::PageGeometry& g)
{
    QImage beeld(int(g.breedte * BeeldSchaal) + 1, int(g.hoogte * BeeldSchaal) + 1, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    p.scale(BeeldSchaal, BeeldSchaal);
    p.drawPicture(0, 0, pagina);
    return beeld;
}

// The pixels inside the box a text takes (its width by its line height) that pass the test. The
// box's edge pixels are left out: the antialiased ink of a neighbouring line or text touches them.
template <class Toets>
int PixelsOnder(const QImage& beeld, const printing::DrawnItem& tekst, Toets toets)
{
    const int x1 = int(tekst.x * BeeldSchaal), y1 = int(tekst.y * BeeldSchaal);
    const int x2 = int((tekst.x + printing::textWidthTwips(tekst.font, tekst.text)) * BeeldSchaal);
    const int y2 = int((tekst.y + printing::textHeightTwips(tekst.font)) * BeeldSchaal);
    int n = 0;
    for (int y = std::max(0, y1 + 1); y < std::min(y2, beeld.height()); ++y)
        for (int x = std::max(0, x1 + 1); x < std::min(x2, beeld.width()); ++x)
            n += toets(beeld.pixelColor(x, y));
    return n;
}

// Red ink: red well above green and blue, unlike the black, white, green or blue around it.
inline int RodePixels(const QImage& beeld, const printing::DrawnItem& tekst)
{
    return PixelsOnder(beeld, tekst, [](const QColor& c) { return c.red() > 150 && c.red() - std::max(c.green(), c.blue()) > 80; });
}

// Black ink.
inline int ZwartePixels(const QImage& beeld, const printing::DrawnItem& tekst)
{
    return PixelsOnder(beeld, tekst, [](const QColor& c) { return std::max({c.red(), c.green(), c.blue()}) < 90; });
}

} // namespace tv::test
