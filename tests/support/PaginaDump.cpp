#include "support/PaginaDump.h"

#include "printing/RecordingCanvas.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <algorithm>
#include <map>

namespace tv::test {

using printing::afronden;
using printing::DrawnItem;

namespace {

QString getal(double v) { return QString::number(afronden(v)); }

QString kleur(const QColor& c) { return c.name(QColor::HexRgb); }

QString aangehaald(const QString& t)
{
    QString r = t;
    r.replace(u'\\', QStringLiteral("\\\\"));
    r.replace(u'"', QStringLiteral("\\\""));
    r.replace(u'\n', QStringLiteral("\\n"));
    r.replace(u'\r', QStringLiteral("\\r"));
    r.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + r + u'"';
}

QString tekstRegel(const DrawnItem& i, const FontSpec& standaard)
{
    QString r = QStringLiteral("x %1 %2").arg(getal(i.x), aangehaald(i.text));
    if (i.font.vet)
        r += QStringLiteral(" vet");
    if (i.font.cursief)
        r += QStringLiteral(" cursief");
    if (i.font.onderstreept)
        r += QStringLiteral(" onderstreept");
    if (i.font.naam != standaard.naam || i.font.grootte != standaard.grootte)
        r += QStringLiteral(" [%1 %2]").arg(i.font.naam).arg(i.font.grootte);
    return r;
}

QString itemRegel(const DrawnItem& i, const FontSpec& standaard)
{
    switch (i.kind) {
    case DrawnItem::Text:
        return tekstRegel(i, standaard);
    case DrawnItem::Line: {
        QString r = afronden(i.y) == afronden(i.y2)
                        ? QStringLiteral("lijn %1..%2").arg(getal(i.x), getal(i.x2))
                        : QStringLiteral("lijn %1,%2 -> %3,%4").arg(getal(i.x), getal(i.y), getal(i.x2), getal(i.y2));
        if (i.color != QColor(Qt::black))
            r += u' ' + kleur(i.color);
        return r;
    }
    case DrawnItem::Box:
        return QStringLiteral("%1 %2..%3 h %4 %5")
            .arg(i.filled ? QStringLiteral("vlak") : QStringLiteral("kader"), getal(i.x), getal(i.x2),
                 QString::number(afronden(i.y2) - afronden(i.y)), kleur(i.color));
    case DrawnItem::Picture:
        return QStringLiteral("beeld %1..%2 h %3").arg(getal(i.x), getal(i.x2)).arg(afronden(i.y2) - afronden(i.y));
    }
    return {};
}

QString goldenPad(const QString& naam) { return QStringLiteral(TV_FIXTURES_DIR "/reports/") + naam + QStringLiteral(".txt"); }

bool schrijf(const QString& pad, const QString& tekst)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(tekst.toUtf8());
    return f.commit();
}

} // namespace

QString PaginaDump(const RecordingCanvas& c, const FontSpec& standaard)
{
    QString uit;
    for (int blad = 1; blad <= c.pages(); ++blad) {
        uit += QStringLiteral("== blad %1 ==\n").arg(blad);
        // Lines by y; on a line the items by x, and in drawing order where they share an x
        // (a shading band before the text printed over it).
        std::map<int, std::vector<const DrawnItem*>> regels;
        for (const DrawnItem& i : c.items())
            if (i.page == blad)
                regels[afronden(i.y)].push_back(&i);
        for (auto& [y, items] : regels) {
            std::stable_sort(items.begin(), items.end(),
                             [](const DrawnItem* a, const DrawnItem* b) { return afronden(a->x) < afronden(b->x); });
            uit += QStringLiteral("y %1\n").arg(y);
            for (const DrawnItem* i : items)
                uit += QStringLiteral("  ") + itemRegel(*i, standaard) + u'\n';
        }
    }
    return uit;
}

::testing::AssertionResult KomtOvereenMetGolden(const QString& dump, const QString& naam)
{
    const QString pad = goldenPad(naam);
    if (qEnvironmentVariableIntValue("TV_UPDATE_GOLDEN") == 1) {
        if (!schrijf(pad, dump))
            return ::testing::AssertionFailure() << "cannot write " << pad.toStdString();
        return ::testing::AssertionSuccess() << "wrote " << pad.toStdString();
    }
    QFile f(pad);
    const QString nieuw = QStringLiteral(TV_BIN_DIR "/golden/") + naam + QStringLiteral(".txt");
    if (!f.open(QIODevice::ReadOnly)) {
        schrijf(nieuw, dump);
        return ::testing::AssertionFailure() << "no golden file " << pad.toStdString() << "; the dump is in "
                                             << nieuw.toStdString()
                                             << " (TV_UPDATE_GOLDEN=1 writes it; read it before committing)";
    }
    const QString verwacht = QString::fromUtf8(f.readAll());
    if (verwacht == dump)
        return ::testing::AssertionSuccess();
    schrijf(nieuw, dump);
    const QStringList a = verwacht.split(u'\n');
    const QStringList b = dump.split(u'\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "the pages differ from " << pad.toStdString() << " from line " << (i + 1) << " on";
    // The page and the line of the page where the difference lies.
    QString blad, regel;
    for (qsizetype k = std::min(i, a.size() - 1); k >= 0 && blad.isEmpty(); --k) {
        if (regel.isEmpty() && a[k].startsWith(u'y'))
            regel = a[k];
        if (a[k].startsWith(u'='))
            blad = a[k];
    }
    r << " (" << blad.toStdString() << ", " << regel.toStdString() << "):\n";
    for (qsizetype k = i; k < std::min<qsizetype>(i + 4, a.size()); ++k)
        r << "  -     " << a[k].toStdString() << '\n';
    for (qsizetype k = i; k < std::min<qsizetype>(i + 4, b.size()); ++k)
        r << "  +     " << b[k].toStdString() << '\n';
    r << "the new dump is in " << nieuw.toStdString() << " (TV_UPDATE_GOLDEN=1 takes it over)";
    return r;
}

} // namespace tv::test
