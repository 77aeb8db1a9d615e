#include "common/SepaRegels.h"

#include <QtCore/QHash>

#include <limits>

namespace tv::common {

namespace {

bool letter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool cijfer(QChar c) { return c >= u'0' && c <= u'9'; }
bool alfanum(QChar c) { return letter(c) || cijfer(c); }

QString zonderSpaties(const QString& tekst)
{
    QString t;
    for (QChar c : tekst)
        if (!c.isSpace())
            t += c.toUpper();
    return t;
}

// The remainder of the number that the text spells with A = 10 … Z = 35.
int mod97(const QString& t)
{
    int r = 0;
    for (QChar c : t) {
        const int v = cijfer(c) ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        r = v >= 10 ? (r * 100 + v) % 97 : (r * 10 + v) % 97;
    }
    return r;
}

} // namespace

QString IncassantIdZonderSpaties(const QString& tekst) { return zonderSpaties(tekst); }

QString IncassantIdFout(const QString& tekst)
{
    const QString t = zonderSpaties(tekst);
    if (t.size() < 8 || t.size() > 35)
        return QStringLiteral("Een incassant-ID telt 8 tot 35 tekens.");
    if (!letter(t[0]) || !letter(t[1]) || !cijfer(t[2]) || !cijfer(t[3]))
        return QStringLiteral("Een incassant-ID begint met de landcode en twee controlecijfers (bijvoorbeeld NL..ZZZ).");
    for (QChar c : t)
        if (!alfanum(c))
            return QStringLiteral("Een incassant-ID bestaat uit letters en cijfers.");
    if (mod97(t.mid(7) + t.left(4)) != 1)
        return QStringLiteral("De controlecijfers van het incassant-ID kloppen niet.");
    return {};
}

bool IsIncassantId(const QString& tekst) { return IncassantIdFout(tekst).isEmpty(); }

QString BicZonderSpaties(const QString& tekst) { return zonderSpaties(tekst); }

bool IsBic(const QString& tekst)
{
    const QString t = zonderSpaties(tekst);
    if (t.size() != 8 && t.size() != 11)
        return false;
    for (int i = 0; i < t.size(); ++i)
        if (i < 6 ? !letter(t[i]) : !alfanum(t[i]))
            return false;
    return true;
}

namespace {

bool sepaTeken(QChar c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c.unicode()) {
    case u'/': case u'-': case u'?': case u':': case u'(': case u')': case u'.': case u',': case u'\'': case u'+':
    case u' ':
        return true;
    default: return false;
    }
}

// What a character without an accent to drop becomes.
const QHash<char16_t, QString>& vervangingen()
{
    static const QHash<char16_t, QString> v = {
        {u'ß', QStringLiteral("ss")}, {u'Æ', QStringLiteral("AE")}, {u'æ', QStringLiteral("ae")},
        {u'Ø', QStringLiteral("O")},  {u'ø', QStringLiteral("o")},  {u'Œ', QStringLiteral("OE")},
        {u'œ', QStringLiteral("oe")}, {u'Ð', QStringLiteral("D")},  {u'ð', QStringLiteral("d")},
        {u'Þ', QStringLiteral("TH")}, {u'þ', QStringLiteral("th")}, {u'Ł', QStringLiteral("L")},
        {u'ł', QStringLiteral("l")},  {u'&', QStringLiteral("en")}, {u'€', QStringLiteral("EUR")},
        {u'"', QStringLiteral("'")},  {u'‘', QStringLiteral("'")},  {u'’', QStringLiteral("'")},
        {u'“', QStringLiteral("'")},  {u'”', QStringLiteral("'")},  {u'`', QStringLiteral("'")},
        {u'´', QStringLiteral("'")},  {u'_', QStringLiteral("-")},  {u'–', QStringLiteral("-")},
        {u'—', QStringLiteral("-")},  {u';', QStringLiteral(",")},  {u'[', QStringLiteral("(")},
        {u']', QStringLiteral(")")},  {u'{', QStringLiteral("(")},  {u'}', QStringLiteral(")")},
        {u'ı', QStringLiteral("i")},  {u'Đ', QStringLiteral("D")},  {u'đ', QStringLiteral("d")},
    };
    return v;
}

} // namespace

QString SepaTekst(const QString& tekst, int maximum)
{
    // A text in the set already, without a blank at either end or two in a row, and short
    // enough (nearly every name and reference): itself.
    {
        bool zo = tekst.size() <= maximum && !tekst.startsWith(u' ') && !tekst.endsWith(u' ');
        for (qsizetype i = 0; zo && i < tekst.size(); ++i)
            zo = sepaTeken(tekst.at(i)) && !(tekst.at(i) == u' ' && i > 0 && tekst.at(i - 1) == u' ');
        if (zo)
            return tekst;
    }
    QString uit;
    uit.reserve(tekst.size());
    bool blank = true; // no blank at the start
    auto voegToe = [&](QChar c) {
        if (c == u' ') {
            if (blank)
                return;
            blank = true;
        } else {
            blank = false;
        }
        uit += c;
    };
    for (QChar c : tekst) {
        if (sepaTeken(c)) {
            voegToe(c);
            continue;
        }
        if (const auto it = vervangingen().constFind(c.unicode()); it != vervangingen().constEnd()) {
            for (QChar v : *it)
                voegToe(v);
            continue;
        }
        // A letter with an accent: its base letter, where that is in the set.
        const QString ontleed = QString(c).normalized(QString::NormalizationForm_KD);
        bool iets = false;
        for (QChar d : ontleed)
            if (sepaTeken(d) && d != u' ') {
                voegToe(d);
                iets = true;
            }
        if (!iets)
            voegToe(u' ');
    }
    while (uit.endsWith(u' '))
        uit.chop(1);
    if (uit.size() > maximum) {
        uit.truncate(maximum);
        while (uit.endsWith(u' '))
            uit.chop(1);
    }
    return uit;
}

QString SepaId(const QString& tekst, int maximum)
{
    QString t = SepaTekst(tekst, std::numeric_limits<int>::max());
    QString uit;
    uit.reserve(t.size());
    for (QChar c : t)
        if (c != u'/' || (!uit.isEmpty() && !uit.endsWith(u'/')))
            uit += c;
    auto zonderRand = [](QString& u) {
        while (u.endsWith(u'/') || u.endsWith(u' '))
            u.chop(1);
        while (u.startsWith(u' ') || u.startsWith(u'/'))
            u.remove(0, 1);
    };
    zonderRand(uit);
    if (uit.size() > maximum) {
        uit.truncate(maximum);
        zonderRand(uit);
    }
    return uit;
}

bool IsSepaId(const QString& tekst) { return !tekst.isEmpty() && SepaId(tekst, int(tekst.size())) == tekst; }

namespace {

// Easter Sunday of the Gregorian calendar (the anonymous algorithm of 1876).
QDate Pasen(int jaar)
{
    const int a = jaar % 19, b = jaar / 100, c = jaar % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int maand = (h + l - 7 * m + 114) / 31, dag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jaar, maand, dag);
}

} // namespace

bool IsTarget2Dag(const QDate& dag)
{
    if (!dag.isValid() || dag.dayOfWeek() > 5)
        return false;
    const int m = dag.month(), d = dag.day();
    if ((m == 1 && d == 1) || (m == 5 && d == 1) || (m == 12 && (d == 25 || d == 26)))
        return false;
    const QDate pasen = Pasen(dag.year());
    return dag != pasen.addDays(-2) && dag != pasen.addDays(1);
}

QDate VolgendeTarget2Dag(const QDate& dag)
{
    QDate d = dag.addDays(1);
    while (!IsTarget2Dag(d))
        d = d.addDays(1);
    return d;
}

bool IsSepaTekst(const QString& tekst)
{
    for (QChar c : tekst)
        if (!sepaTeken(c))
            return false;
    return true;
}

} // namespace tv::common
