/*
 * Draws the program's icon in code, once for each of seven sizes, so that no image file has to be
 * found at run time; a QGuiApplication must exist first, as QPixmap needs one.
 */
#include "shell/Programmaicoon.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace tv::shell {

namespace {

// The ledger of desktop/tresvana.svg (a view box of 64 by 64) at `grootte` pixels.
QPixmap Grootboek(int grootte)
{
    QPixmap p(grootte, grootte);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in the 64-unit box: at 16 pixels the factor is 0.25 and the
    // 56-unit cover becomes 14 pixels wide.
    g.scale(grootte / 64.0, grootte / 64.0);
    const QColor blauw(0x1f, 0x4e, 0x79), lijn(0x9d, 0xb7, 0xd3);
    g.setPen(Qt::NoPen);
    g.setBrush(blauw);
    g.drawRoundedRect(QRectF(4, 10, 56, 44), 4, 4);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8, 14, 23, 36));
    g.drawRect(QRectF(33, 14, 23, 36));
    g.setPen(QPen(lijn, 1.5));
    for (int y : {21, 27, 33, 39}) {
        g.drawLine(QPointF(11, y), QPointF(28, y));
        g.drawLine(QPointF(36, y), QPointF(53, y));
    }
    g.setPen(QPen(blauw, 2.5));
    g.drawLine(QPointF(11, 45), QPointF(28, 45));
    g.drawLine(QPointF(36, 45), QPointF(53, 45));
    // The letters are 6 units high, which is 3 pixels at size 32 but only 1.5 at 16.
    if (grootte >= 32) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(6);
        f.setBold(true);
        g.setFont(f);
        g.setPen(blauw);
        g.drawText(QRectF(8, 13, 23, 7), Qt::AlignCenter, QStringLiteral("D"));
        g.drawText(QRectF(33, 13, 23, 7), Qt::AlignCenter, QStringLiteral("C"));
    }
    return p;
}

} // namespace

QIcon ProgrammaIcoon()
{
    QIcon icoon;
    for (int grootte : {16, 24, 32, 48, 64, 128, 256})
        icoon.addPixmap(Grootboek(grootte));
    return icoon;
}

} // namespace tv::shell
