/*
 * Turns the items a recording canvas holds into text, compares that text or a file's bytes with a
 * stored golden, and measures whether the drawn texts and rules keep clear of the margins and of
 * each other. PaginaDump groups items by rounded position and hands each to itemRegel, and its
 * result goes as a plain string to KomtOvereenMetGolden. Both golden comparisons take the same
 * path: write and pass in update mode, otherwise read, compare, and on a mismatch leave the new
 * content under TV_BIN_DIR. BinnenDeBladspiegel stands apart from the goldens and works on the
 * unrounded positions.
 */
#include "support/PaginaDump.h"

#include "printing/RecordingCanvas.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>

namespace tv::test {

using printing::afronden;
using printing::DrawnItem;

namespace {

QString getal(double v) { return QString::number(afronden(v)); }

QString kleur(const QColor& c) { return c.name(QColor::HexRgb); }

QString aangehaald(const QString& t)
{
    // The backslash goes first: done later, it would double the backslashes that the other
    // replacements put in. With line ends escaped a text stays on one line of the dump, which the
    // line-by-line comparison relies on. The text a"b comes out as "a\"b".
    QString r = t;
    r.replace(u'\\', QStringLiteral("\\\\"));
    r.replace(u'"', QStringLiteral("\\\""));
    r.replace(u'\n', QStringLiteral("\\n"));
    r.replace(u'\r', QStringLiteral("\\r"));
    r.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + r + u'"';
}

// Marks are added in a fixed order and just where the text departs from `standaard`, so a plain
// text gives its x and its words alone. A colour that is not valid is left out as black is.
QString tekstRegel(const DrawnItem& i, const FontSpec& standaard)
{
    QString r = QStringLiteral("x %1 %2").arg(getal(i.x), aangehaald(i.text));
    if (i.font.vet)
        r += QStringLiteral(" vet");
    if (i.font.cursief)
        r += QStringLiteral(" cursief");
    if (i.font.onderstreept)
        r += QStringLiteral(" onderstreept");
    if (i.font.doorgestreept)
        r += QStringLiteral(" doorgestreept");
    if (i.font.naam != standaard.naam || i.font.grootte != standaard.grootte)
        r += QStringLiteral(" [%1 %2]").arg(i.font.naam).arg(i.font.grootte);
    if (i.color.isValid() && i.color != QColor(Qt::black))
        r += u' ' + kleur(i.color);
    return r;
}

QString itemRegel(const DrawnItem& i, const FontSpec& standaard)
{
    switch (i.kind) {
    case DrawnItem::Text:
        return tekstRegel(i, standaard);
    case DrawnItem::Line: {
        // Both ends are compared after rounding, so a rule whose ends differ by a fraction within
        // the same twip still counts as horizontal. Its y is left out because the dump prints it
        // in the heading above.
        QString r = afronden(i.y) == afronden(i.y2)
                        ? QStringLiteral("lijn %1..%2").arg(getal(i.x), getal(i.x2))
                        : QStringLiteral("lijn %1,%2 -> %3,%4").arg(getal(i.x), getal(i.y), getal(i.x2), getal(i.y2));
        if (i.color != QColor(Qt::black))
            r += u' ' + kleur(i.color);
        return r;
    }
    case DrawnItem::Box:
        // The height is the difference of the rounded edges, not the rounded difference: a box
        // from y 10.4 to 20.6 gives 21 - 10 = 11, although it is 10.2 high. It therefore agrees
        // with the y values printed elsewhere in the dump.
        return QStringLiteral("%1 %2..%3 h %4 %5")
            .arg(i.filled ? QStringLiteral("vlak") : QStringLiteral("kader"), getal(i.x), getal(i.x2),
                 QString::number(afronden(i.y2) - afronden(i.y)), kleur(i.color));
    case DrawnItem::Picture:
        return QStringLiteral("beeld %1..%2 h %3").arg(getal(i.x), getal(i.x2)).arg(afronden(i.y2) - afronden(i.y));
    }
    return {};
}

QString goldenPad(const QString& naam, const QString& map = QStringLiteral("reports"))
{
    return QStringLiteral(TV_FIXTURES_DIR "/") + map + u'/' + naam + QStringLiteral(".txt");
}

bool schrijfBytes(const QString& pad, const QByteArray& inhoud)
{
    // QSaveFile does not make folders, so the path is made first; if that fails, the open below
    // fails too. The content goes to a temporary file that takes the target's place at commit(),
    // so a failed write leaves an existing golden as it was, and commit() then returns false.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(inhoud);
    return f.commit();
}

bool schrijf(const QString& pad, const QString& tekst) { return schrijfBytes(pad, tekst.toUtf8()); }

} // namespace

QString PaginaDump(const RecordingCanvas& c, const FontSpec& standaard)
{
    QString uit;
    for (int blad = 1; blad <= c.pages(); ++blad) {
        // The heading is written before looking for items, so a blank page still shows in the
        // dump.
        uit += QStringLiteral("== blad %1 ==\n").arg(blad);
        // Lines by y; on a line the items by x, and in drawing order where they share an x
        // (a shading band before the text printed over it).
        std::map<int, std::vector<const DrawnItem*>> regels;
        for (const DrawnItem& i : c.items())
            if (i.page == blad)
                regels[afronden(i.y)].push_back(&i);
        for (auto& [y, items] : regels) {
            // The sort must be stable and compare rounded x: items at 249.8 and 250.2 both count
            // as 250 and keep their drawing order.
            std::stable_sort(items.begin(), items.end(),
                             [](const DrawnItem* a, const DrawnItem* b) { return afronden(a->x) < afronden(b->x); });
            uit += QStringLiteral("y %1\n").arg(y);
            for (const DrawnItem* i : items)
                uit += QStringLiteral("  ") + itemRegel(*i, standaard) + u'\n';
        }
    }
    return uit;
}

::testing::AssertionResult KomtOvereenMetGolden(const QString& dump, const QString& naam, const QString& map)
{
    const QString pad = goldenPad(naam, map);
    // Checked before the golden is opened, so a golden that does not exist yet can be made. A
    // value other than 1, such as 0, compares as usual.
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
    // Read without text translation: a golden saved with CR LF line ends differs from the dump,
    // which ends its lines in LF.
    const QString verwacht = QString::fromUtf8(f.readAll());
    if (verwacht == dump)
        return ::testing::AssertionSuccess();
    schrijf(nieuw, dump);
    const QStringList a = verwacht.split(u'\n');
    const QStringList b = dump.split(u'\n');
    // Where one text is the beginning of the other, the count stops at the end of the shorter, and
    // the lines that follow in the longer are the difference.
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << "the pages differ from " << pad.toStdString() << " from line " << (i + 1) << " on";
    // The page and the line of the page where the difference lies.
    QString blad, regel;
    // Walks back through the golden from the difference to the nearest "y" line and then its page
    // heading, starting at the last line when the dump is the longer one. Stopping at the heading
    // keeps a y of an earlier page out. Item lines are indented, so they match neither test.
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

namespace {

// Where a text's ink begins and ends on its line: its blanks at either end take no room.
std::pair<double, double> inkt(const DrawnItem& d)
{
    const QString t = d.text;
    qsizetype voor = 0;
    while (voor < t.size() && t[voor].isSpace())
        ++voor;
    qsizetype na = t.size();
    while (na > voor && t[na - 1].isSpace())
        --na;
    // Both widths are measured from d.x, so the end includes the leading blanks as well: for two
    // blanks, "12" and one blank, the ink runs from the width of 2 characters to that of 4.
    return {d.x + printing::textWidthTwips(d.font, t.left(voor)), d.x + printing::textWidthTwips(d.font, t.left(na))};
}

QString plaats(const DrawnItem& d)
{
    return QStringLiteral("blad %1, y %2, x %3 %4").arg(d.page).arg(getal(d.y), getal(d.x), aangehaald(d.text));
}

} // namespace

::testing::AssertionResult BinnenDeBladspiegel(const RecordingCanvas& c, double marge)
{
    const double links = marge, rechts = c.ScaleWidth() - marge;
    QStringList fouten;
    std::vector<std::pair<const DrawnItem*, std::pair<double, double>>> teksten;
    for (const DrawnItem& d : c.items()) {
        // Ends are put in order first, as a rule may be drawn from right to left. Other lines,
        // boxes and pictures fall through to the next test and are skipped there. The half twip of
        // slack here and below absorbs fractions in the measured positions.
        if (d.kind == DrawnItem::Line && std::abs(d.y - d.y2) < 0.5) {
            const double a = std::min(d.x, d.x2), b = std::max(d.x, d.x2);
            if (a < links - 0.5 || b > rechts + 0.5)
                fouten << QStringLiteral("lijn %1..%2 op blad %3, y %4 buiten %5..%6")
                              .arg(getal(a), getal(b)).arg(d.page).arg(getal(d.y), getal(links), getal(rechts));
            continue;
        }
        if (d.kind != DrawnItem::Text || d.text.trimmed().isEmpty())
            continue;
        const auto [van, tot] = inkt(d);
        if (van < links - 0.5 || tot > rechts + 0.5)
            fouten << QStringLiteral("%1 loopt van %2 tot %3, buiten %4..%5")
                          .arg(plaats(d), getal(van), getal(tot), getal(links), getal(rechts));
        teksten.push_back({&d, {van, tot}});
    }
    // Texts by page and from the top down: a text can only meet the ones that begin above its foot.
    std::sort(teksten.begin(), teksten.end(), [](const auto& a, const auto& b) {
        // The early break in the inner loop depends on this order, page first and then y.
        return std::pair(a.first->page, a.first->y) < std::pair(b.first->page, b.first->y);
    });
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        const auto& [a, ax] = teksten[i];
        const double voet = a->y + printing::textHeightTwips(a->font);
        for (std::size_t j = i + 1; j < teksten.size(); ++j) {
            const auto& [b, bx] = teksten[j];
            // Once a text begins at the foot or on another page, so do the ones after it, and the
            // search can end. With a foot at 570, a text at y 569.6 is clear and one at 569 goes
            // on to the test of its width.
            if (b->page != a->page || b->y > voet - 0.5)
                break;
            // The shared stretch runs from the later start to the earlier end: 250..900 and
            // 880..1200 share 20 twips and are reported, while texts that merely touch share 0.
            if (std::min(ax.second, bx.second) - std::max(ax.first, bx.first) > 0.5)
                fouten << QStringLiteral("%1 overlapt %2 op x %3").arg(plaats(*a), aangehaald(b->text), getal(b->x));
        }
    }
    if (fouten.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fouten.join(u'\n').toStdString();
}

::testing::AssertionResult KomtOvereenMetGoldenBestand(const QByteArray& inhoud, const QString& bestandsnaam)
{
    const QString pad = QStringLiteral(TV_FIXTURES_DIR "/reports/") + bestandsnaam;
    if (qEnvironmentVariableIntValue("TV_UPDATE_GOLDEN") == 1) {
        if (!schrijfBytes(pad, inhoud))
            return ::testing::AssertionFailure() << "cannot write " << pad.toStdString();
        return ::testing::AssertionSuccess() << "wrote " << pad.toStdString();
    }
    const QString nieuw = QStringLiteral(TV_BIN_DIR "/golden/") + bestandsnaam;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        schrijfBytes(nieuw, inhoud);
        return ::testing::AssertionFailure() << "no golden file " << pad.toStdString() << "; the file is in "
                                             << nieuw.toStdString()
                                             << " (TV_UPDATE_GOLDEN=1 writes it; read it before committing)";
    }
    const QByteArray verwacht = f.readAll();
    if (verwacht == inhoud)
        return ::testing::AssertionSuccess();
    schrijfBytes(nieuw, inhoud);
    // Counts from 0. If one content is the beginning of the other, this ends at the shorter one's
    // size and that side's excerpt in the message is empty.
    qsizetype i = 0;
    while (i < verwacht.size() && i < inhoud.size() && verwacht[i] == inhoud[i])
        ++i;
    return ::testing::AssertionFailure() << "the file differs from " << pad.toStdString() << " from byte " << i
                                         << " on (" << verwacht.size() << " bytes expected, " << inhoud.size()
                                         << " written): " << verwacht.mid(i, 40).toStdString() << " / "
                                         << inhoud.mid(i, 40).toStdString() << "; the new file is in "
                                         << nieuw.toStdString() << " (TV_UPDATE_GOLDEN=1 takes it over)";
}

} // namespace tv::test
