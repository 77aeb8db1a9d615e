/*
 * Converts between twips and pixels by one scale in eighths that follows the application's font.
 * The font's average letter width and line height, both in points, are set against the layout's
 * measures, and the larger ratio decides. Positions converted before a change of font or
 * resolution no longer match those converted after it.
 */
#include "common/Schermschaal.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>

namespace tv::common {

namespace {

const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

double punten(double pixels, const QWidget* w) { return pixels * 72.0 / std::max(1, w->logicalDpiY()); }

} // namespace

int SchaalInAchtsten(double letterbreedtePunten, double regelhoogtePunten)
{
    const double verhouding = std::max(letterbreedtePunten / OpmaakLetterbreedte, regelhoogtePunten / OpmaakRegelhoogte);
    // The 0.16 is 2% of eight: a ratio of 1.01 gives 7.92 and stays at 8, while 1.03 gives 8.08
    // and becomes 9.
    return std::max(1, int(std::ceil(verhouding * 8.0 - 0.16)));
}

double Letterbreedte(const QFont& font, const QWidget* w)
{
    const QFontMetricsF m(font, w);
    return m.horizontalAdvance(Letters) / Letters.size() * 72.0 / std::max(1, w->logicalDpiX());
}

double Regelhoogte(const QFont& font, const QWidget* w) { return punten(QFontMetricsF(font, w).height(), w); }

int SchaalInAchtsten(const QWidget* w)
{
    // Measured once for each font and screen resolution: the forms ask for every control.
    static QHash<QString, int> gemeten;
    const QFont font = QApplication::font();
    // Width depends on the horizontal resolution and height on the vertical one, so the key needs
    // both.
    const QString sleutel = font.key() + u'/' + QString::number(w->logicalDpiX()) + u'/' + QString::number(w->logicalDpiY());
    auto it = gemeten.constFind(sleutel);
    if (it == gemeten.constEnd())
        it = gemeten.insert(sleutel, SchaalInAchtsten(Letterbreedte(font, w), Regelhoogte(font, w)));
    return *it;
}

int TwipsNaarPixels(const QWidget* w, int twips)
{
    return int(qint64(twips) * w->logicalDpiX() * SchaalInAchtsten(w) / (1440 * 8));
}

int PixelsNaarTwips(const QWidget* w, int pixels)
{
    // At 96 dpi and nine eighths, 1 pixel is 11520 / 864, rounded up to 14 twips; 13 would turn
    // back into 0 pixels.
    const qint64 noemer = qint64(std::max(1, w->logicalDpiX())) * SchaalInAchtsten(w);
    const qint64 teller = qint64(pixels) * 1440 * 8;
    // Rounded up (towards plus infinity, for a negative position too).
    return int(teller >= 0 ? (teller + noemer - 1) / noemer : -(-teller / noemer));
}

void PlaatsTwips(QWidget* w, int links, int boven, int breedte, int hoogte)
{
    w->setGeometry(TwipsNaarPixels(w, links), TwipsNaarPixels(w, boven), TwipsNaarPixels(w, breedte), TwipsNaarPixels(w, hoogte));
}

} // namespace tv::common
