/*
 * Draws the "Verwerken" button picture in code, at a size and in a colour that depend on whether
 * the line can be booked.
 */
#include "entry/BoekRegelPlaatje.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace tv::entry {

namespace {

// The word at the left, the arrow (a shaft and a head) at the right, in one colour.
QPixmap teken(const QSize& maat, const QColor& kleur)
{
    QPixmap p(maat);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::NoAntialias);
    g.setFont(font);
    g.setPen(kleur);
    const int pijlBreedte = 7;
    const QRect tekstVlak(0, 0, maat.width() - pijlBreedte - 1, maat.height());
    g.drawText(tekstVlak, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Verwerken"));
    // For the 61 by 11 picture this is column 57: the shaft covers columns 56 to 58 and rows 0 to
    // 6, the head spans columns 54 to 60 from row 7 to its tip at row 10, and the text keeps
    // columns 0 to 52.
    const int midden = maat.width() - pijlBreedte / 2 - 1;
    g.fillRect(QRect(midden - 1, 0, 3, maat.height() - 4), kleur);
    g.setBrush(kleur);
    g.drawPolygon(QPolygon({QPoint(midden - 3, maat.height() - 4), QPoint(midden + 3, maat.height() - 4),
                            QPoint(midden, maat.height() - 1)}));
    return p;
}

} // namespace

QPixmap VerwerkenPlaatje(bool boekbaar)
{
    return boekbaar ? teken(QSize(61, 11), QColor(0, 0, 0)) : teken(QSize(64, 13), QColor(128, 128, 128));
}

} // namespace tv::entry
