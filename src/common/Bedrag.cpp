#include "common/Bedrag.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"

#include <cmath>
#include <iterator>

namespace tv::common {

namespace {


QChar teken(const QString& t, char16_t standaard) { return t.isEmpty() ? QChar(standaard) : t.at(0); }

// The thousands separator of a setting, or a null character where there is none: an empty
// setting, or one equal to the decimal separator, groups nothing.
QChar duizendTeken(const QString& duizend, QChar d)
{
    if (duizend.isEmpty() || duizend.at(0) == d)
        return QChar();
    return duizend.at(0);
}

bool alleenCijfers(QStringView t)
{
    for (QChar c : t)
        if (!IsCijfer(c))
            return false;
    return true;
}

// Reads a number under the given separators, in the manner the program reads one: blanks
// around it, one leading "-" or "+", digits with thousands separators among the integer
// digits, one decimal separator. Returns nothing when it is not a number.
std::optional<long double> lees(const QString& tekst, QChar d, QChar t)
{
    const QString s = tekst.trimmed();
    qsizetype i = 0;
    bool negatief = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) {
        negatief = s.at(i) == u'-';
        ++i;
    }
    QString num;
    bool decimaal = false;
    int cijfers = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (IsCijfer(c)) {
            num.append(c);
            ++cijfers;
        } else if (c == d && !decimaal) {
            decimaal = true;
            num.append(u'.');
        } else if (c == t && !decimaal && d != t) {
            continue;
        } else
            return std::nullopt;
    }
    if (cijfers == 0)
        return std::nullopt;
    bool ok = false;
    const long double v = num.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negatief ? -v : v;
}

// Step 3 of both procedures: a single thousands separator followed by one or two
// characters, none a decimal separator, was meant as the decimal separator.
QString verkeerdScheidingsteken(const QString& text, QChar d, QChar t)
{
    if (text.size() < 3 || text.count(t) != 1)
        return text;
    const qsizetype p = text.indexOf(t);
    const QString rest = text.mid(p + 1);
    if ((rest.size() == 1 || rest.size() == 2) && !rest.contains(d)) {
        QString voor = text.left(p);
        voor.remove(d);
        return voor + d + rest;
    }
    return text;
}

QString samenvoegen(QString text, QChar d)
{
    const QString dubbel = QString(d) + d;
    while (text.contains(dubbel))
        text.replace(dubbel, QString(d));
    return text;
}

// Every "-" except one in the first position removed.
QString minTekens(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) != u'-' || i == 0)
            out.append(text.at(i));
    return out;
}

QString zonderVoorloopNullen(const QString& cijfers)
{
    qsizetype i = 0;
    while (i + 1 < cijfers.size() && cijfers.at(i) == u'0')
        ++i;
    return cijfers.isEmpty() ? QStringLiteral("0") : cijfers.mid(i);
}

// A text of digits plus one.
QString plusEen(QString cijfers)
{
    for (qsizetype i = cijfers.size() - 1; i >= 0; --i) {
        if (cijfers.at(i) == u'9')
            cijfers[i] = u'0';
        else {
            cijfers[i] = QChar(cijfers.at(i).unicode() + 1);
            return cijfers;
        }
    }
    return u'1' + cijfers;
}

QString groepeer(const QString& cijfers, QChar t)
{
    QString out;
    const qsizetype n = cijfers.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0 && !t.isNull())
            out.append(t);
        out.append(cijfers.at(i));
    }
    return out;
}

// Decimal digits rounded half away from zero to `n` places; true when a unit carries over.
bool rondAf(const QString& decimalen, int n, QString& uit)
{
    QString d = decimalen;
    if (d.size() <= n) {
        uit = d + QString(n - d.size(), u'0');
        return false;
    }
    const bool omhoog = d.at(n) >= u'5';
    d = d.left(n);
    if (!omhoog) {
        uit = d;
        return false;
    }
    if (n == 0) {
        uit.clear();
        return true;
    }
    const QString p = plusEen(d);
    if (p.size() > n) {
        uit = QString(n, u'0');
        return true;
    }
    uit = p;
    return false;
}

} // namespace

QString PlatteGetalTekst(double waarde, const QString& decimaalTeken)
{
    QString t = QString::number(waarde, 'g', 15);
    if (t.contains(u'e') || t.contains(u'E'))
        t = QString::number(waarde, 'f', 0);
    t.replace(u'.', decimaalTeken.isEmpty() ? QStringLiteral(",") : decimaalTeken);
    return t;
}

QString PlatteBedragTekst(Currency bedrag, QChar decimaalTeken)
{
    const std::int64_t raw = bedrag.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    QString t = QString::number(a / std::uint64_t(Currency::Scale));
    std::uint64_t rest = a % std::uint64_t(Currency::Scale);
    if (rest != 0) {
        QString frac = QStringLiteral("%1").arg(rest, 4, 10, QChar(u'0'));
        while (frac.endsWith(u'0'))
            frac.chop(1);
        t += decimaalTeken + frac;
    }
    return raw < 0 ? u'-' + t : t;
}

std::optional<double> Verhouding(std::int64_t teller, std::int64_t noemer)
{
    if (noemer == 0)
        return std::nullopt;
    return double(teller) / double(noemer);
}

std::optional<double> Verhouding(Currency teller, Currency noemer) { return Verhouding(teller.raw(), noemer.raw()); }

std::optional<double> Verhouding(double teller, double noemer)
{
    if (noemer == 0)
        return std::nullopt;
    return teller / noemer;
}

QString FormatBedrag(const Session& s, const QString& waarde, bool haken, bool heel)
{
    const QChar d = teken(s.MonDecimaalTeken, u',');
    const QChar t = duizendTeken(s.MonDuizendTeken, d);
    const QString nul = heel ? QStringLiteral("0") : QStringLiteral("0") + d + QStringLiteral("00");
    const QString ongeldig = QStringLiteral("0") + d + QStringLiteral("00");

    QString text = waarde.trimmed();
    if (text.isEmpty())
        return nul;
    if (auto v = lees(text, d, t); v && *v == 0)
        return nul;
    if (text.size() == 3 && (text.at(0) == t || text.at(0) == d))
        text.prepend(u'0');
    text = verkeerdScheidingsteken(text, d, t);
    text.remove(t);
    text = samenvoegen(text, d);
    text = minTekens(text);
    if (text == u"-")
        text = QStringLiteral("0");
    bool cijfers = false;
    for (QChar c : text) {
        if (!IsCijfer(c) && c != d && c != u'-')
            return ongeldig;
        cijfers = cijfers || IsCijfer(c);
    }
    if (!cijfers)
        return ongeldig;
    const qsizetype eerste = text.indexOf(d);
    if (eerste >= 0) {
        const qsizetype tweede = text.indexOf(d, eerste + 1);
        if (tweede >= 0)
            text = text.left(tweede);
    }
    bool negatief = false;
    if (text.startsWith(u'-')) {
        negatief = true;
        text.remove(0, 1);
    }
    QString geheel, decimalen;
    const qsizetype p = text.indexOf(d);
    if (p >= 0) {
        geheel = text.left(p);
        decimalen = text.mid(p + 1);
    } else
        geheel = text;
    // Leading zeros never show ("0012,5" is 12,50).
    geheel = zonderVoorloopNullen(geheel);
    QString twee;
    if (rondAf(decimalen.left(3), 2, twee))
        geheel = plusEen(geheel);
    // Never cut: an amount beyond the range is refused where it is read back.
    QString bedrag = groepeer(geheel, t);
    if (!heel)
        bedrag += d + twee;
    if (negatief)
        return haken ? u'<' + bedrag + u'>' : u'-' + bedrag;
    return bedrag;
}

QString FormatBedrag(const Session& s, double waarde, bool haken, bool heel)
{
    return FormatBedrag(s, PlatteGetalTekst(waarde, s.MonDecimaalTeken), haken, heel);
}

namespace {

// A separator that the text path reads as nothing but a separator in a value's plain text.
bool gewoonTeken(QChar c) { return !c.isNull() && !IsCijfer(c) && c != u'-'; }

} // namespace

QString FormatBedrag(const Session& s, Currency waarde, bool haken, bool heel)
{
    const std::int64_t raw = waarde.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const QChar d = teken(s.MonDecimaalTeken, u',');
    const QChar t = duizendTeken(s.MonDuizendTeken, d);
    if (gewoonTeken(d) && (t.isNull() || gewoonTeken(t))) {
        // Straight from the value, as the text path gives it for the value's plain text: zero
        // is "0,00"; otherwise cents rounded up from the third decimal (the fourth is never
        // looked at), a carry into the units, and the sign of the stored value even where the
        // cents round to nothing ("-0,00").
        if (raw == 0)
            return heel ? QStringLiteral("0") : QStringLiteral("0") + d + QStringLiteral("00");
        std::uint64_t eenheden = a / std::uint64_t(Currency::Scale);
        const std::uint64_t rest = a % std::uint64_t(Currency::Scale);
        std::uint64_t centen = rest / 100;
        if ((rest / 10) % 10 >= 5 && ++centen == 100) {
            centen = 0;
            ++eenheden;
        }
        // Written from the back: the closing bracket of a negative amount in brackets first.
        const bool tussenHaken = raw < 0 && haken;
        char16_t buf[48];
        char16_t* eind = buf + std::size(buf);
        char16_t* p = eind;
        if (tussenHaken)
            *--p = u'>';
        if (!heel) {
            *--p = char16_t(u'0' + centen % 10);
            *--p = char16_t(u'0' + centen / 10);
            *--p = d.unicode();
        }
        int cijfers = 0;
        do {
            if (cijfers > 0 && cijfers % 3 == 0 && !t.isNull())
                *--p = t.unicode();
            *--p = char16_t(u'0' + eenheden % 10);
            eenheden /= 10;
            ++cijfers;
        } while (eenheden > 0);
        if (raw < 0)
            *--p = tussenHaken ? u'<' : u'-';
        return QString(reinterpret_cast<const QChar*>(p), eind - p);
    }
    QString frac = QStringLiteral("%1").arg(a % Currency::Scale, 4, 10, QChar(u'0'));
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString text = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(a / Currency::Scale);
    if (!frac.isEmpty())
        text += teken(s.MonDecimaalTeken, u',') + frac;
    return FormatBedrag(s, text, haken, heel);
}

std::optional<QString> FormatGetal(const Session& s, const QString& waarde, int decimalen, bool geenLimiet)
{
    const QChar d = teken(s.MonDecimaalTeken, u',');
    const QChar t = duizendTeken(s.MonDuizendTeken, d);
    const int n = decimalen == 0 ? 2 : decimalen;

    // White space around the number goes as in every reading of an amount or a number here.
    QString text = waarde.trimmed();
    text.remove(u'%');
    text.remove(u' ');
    QString werk;
    bool klaar = false;
    if (text == u"n/a" || waarde.trimmed() == u"(niet ingesteld)") {
        werk = QStringLiteral("0") + d + QStringLiteral("00");
        klaar = true;
    } else if (text.isEmpty()) {
        werk = QStringLiteral("0");
        klaar = true;
    } else if (auto v = lees(text, d, t); v && *v == 0) {
        werk = QStringLiteral("0") + d + QStringLiteral("00");
        klaar = true;
    }
    if (!klaar) {
        text = verkeerdScheidingsteken(text, d, t);
        text.remove(t);
        text = samenvoegen(text, d);
        if (text == QString(d) || (!text.isEmpty() && text.at(0) == QChar(u'\0')))
            text = QStringLiteral("0");
        text = minTekens(text);
        if (text == u"-")
            text = QStringLiteral("0");
        const auto v = lees(text, d, t);
        if (!v)
            return std::nullopt;
        const bool negatief = *v < 0;
        if (negatief)
            text.remove(0, 1);
        const qsizetype p = text.indexOf(d);
        if (p < 0) {
            const QString geheel = zonderVoorloopNullen(text);
            if (!geenLimiet && std::fabs(double(*v)) > 1000)
                return QStringLiteral("n/a");
            werk = (geheel + d + QStringLiteral("00")).left(15);
        } else {
            QString dec = text.mid(p + 1).left(n);
            dec += QString(n - dec.size(), u'0');
            werk = (text.left(p) + d + dec).left(15);
        }
        if (negatief) {
            const auto w = lees(werk, d, t);
            if (!geenLimiet && w && *w > 10000)
                return QStringLiteral("n/a");
            werk = FormatBedrag(s, u'-' + werk, false, false);
        }
    }
    // Written with at least one integer digit, no grouping, exactly n decimals.
    if (n < 1 || n > 4)
        return werk;
    if (!lees(werk, d, t))
        return werk;
    QString w = werk;
    bool negatief = false;
    if (w.startsWith(u'-')) {
        negatief = true;
        w.remove(0, 1);
    }
    w.remove(t);
    const qsizetype p = w.indexOf(d);
    QString geheel = zonderVoorloopNullen(p < 0 ? w : w.left(p));
    QString dec;
    if (rondAf(p < 0 ? QString() : w.mid(p + 1), n, dec))
        geheel = plusEen(geheel);
    const QString sep = s.DecimaalTeken.isEmpty() ? QStringLiteral(",") : s.DecimaalTeken;
    return (negatief ? QStringLiteral("-") : QString()) + geheel + sep + dec;
}

std::optional<QString> FormatGetal(const Session& s, double waarde, int decimalen, bool geenLimiet)
{
    return FormatGetal(s, PlatteGetalTekst(waarde, s.MonDecimaalTeken), decimalen, geenLimiet);
}

std::optional<Currency> BedragSom(Currency som, Currency bedrag)
{
    const std::optional<Currency> r = som.checkedPlus(bedrag);
    if (!r || *r > MaxBedrag || *r < -MaxBedrag)
        return std::nullopt;
    return r;
}

namespace {

// LeesBedrag, telling an amount beyond MaxBedrag (or beyond the 64 bits) apart from a text
// that is no amount.
std::optional<Currency> leesBedrag(const Session& s, const QString& tekst, bool& teGroot)
{
    teGroot = false;
    const QChar d = teken(s.MonDecimaalTeken, u',');
    const QChar t = duizendTeken(s.MonDuizendTeken, d);
    // Read over views of the text: amounts are read by the ten thousand in lists and imports.
    QStringView text = QStringView(tekst).trimmed();
    bool negatief = false;
    if (text.startsWith(u'<') && text.endsWith(u'>') && text.size() > 2) {
        negatief = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (!text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+')) {
        negatief = negatief != (text.at(0) == u'-');
        text = text.mid(1);
    }
    // One pass over the text: where the first decimal separator stands, and how many thousands
    // separators there are and where the first one stands.
    qsizetype p = -1;
    qsizetype eersteT = -1;
    qsizetype aantalT = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == d) {
            if (p < 0)
                p = i;
        } else if (!t.isNull() && ch == t && aantalT++ == 0)
            eersteT = i;
    }
    // Read as the display form reads it: a single thousands separator followed by one or
    // two digits, or ending the text ("12."), with no decimal separator, was meant as the
    // decimal separator.
    if (!t.isNull() && p < 0 && aantalT == 1) {
        const qsizetype rest = text.size() - eersteT - 1;
        if ((rest == 0 && eersteT > 0) || rest == 1 || rest == 2)
            p = eersteT;
    }
    const QStringView geheel = p < 0 ? text : text.left(p);
    const QStringView decimalen = p < 0 ? QStringView() : text.mid(p + 1);
    if ((geheel.isEmpty() && decimalen.isEmpty()) || !alleenCijfers(decimalen))
        return std::nullopt;
    // The whole part: digits, with thousands separators only between groups of three (the
    // first group one to three digits, not only zeros: "0.500" has no thousands). Its value is
    // taken on the way while it fits.
    qsizetype cijfers = 0;
    qsizetype inGroep = 0;
    qsizetype groepen = 0;
    std::int64_t raw = 0;
    for (QChar ch : geheel) {
        if (!t.isNull() && ch == t) {
            if (groepen == 0 ? inGroep < 1 || inGroep > 3 || raw == 0 : inGroep != 3)
                return std::nullopt;
            ++groepen;
            inGroep = 0;
        } else if (IsCijfer(ch)) {
            ++inGroep;
            if (++cijfers <= 14)
                raw = raw * 10 + (ch.unicode() - u'0');
        } else
            return std::nullopt;
    }
    if (groepen > 0 && inGroep != 3)
        return std::nullopt;
    std::optional<Currency> c;
    if (cijfers <= 14 && decimalen.size() <= 4) {
        // Few enough digits to be exact in the stored unit: no rounding to do.
        for (qsizetype i = 0; i < 4; ++i)
            raw = raw * 10 + (i < decimalen.size() ? decimalen.at(i).unicode() - u'0' : 0);
        c = Currency::fromRaw(raw);
    } else {
        QString heel;
        for (QChar ch : geheel)
            if (ch != t)
                heel += ch;
        c = Currency::fromPlainText((heel.isEmpty() ? QStringLiteral("0") : heel) + u'.' +
                                    (decimalen.isEmpty() ? QStringLiteral("0") : decimalen.toString()));
    }
    if (!c || c->abs() > MaxBedrag) {
        teGroot = true;
        return std::nullopt;
    }
    return negatief ? -*c : *c;
}

} // namespace

std::optional<Currency> LeesBedrag(const Session& s, const QString& tekst)
{
    bool teGroot = false;
    return leesBedrag(s, tekst, teGroot);
}

BedragInvoer LeesBedragInvoer(const Session& s, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t == u"-")
        return {Currency(), {}, t};
    bool teGroot = false;
    const QChar d = teken(s.MonDecimaalTeken, u',');
    if (const std::optional<Currency> c = leesBedrag(s, t, teGroot)) {
        // A single thousands separator that the reading took for the decimal one is written as
        // the decimal separator: a reader of numbers would read "12.5" as 125.
        const QChar duizend = duizendTeken(s.MonDuizendTeken, d);
        QString tekst = t;
        if (!duizend.isNull() && !t.contains(d) && t.count(duizend) == 1) {
            QString metDecimaal = t;
            if (t.endsWith(duizend))
                metDecimaal.chop(1); // "12." is 12
            else
                metDecimaal.replace(duizend, d);
            bool g = false;
            if (leesBedrag(s, metDecimaal, g) == c)
                tekst = metDecimaal;
        }
        return {c, {}, tekst};
    }
    if (teGroot)
        return {std::nullopt, BedragTeGrootMelding};
    const Currency voorbeeld = Currency::fromRaw(11573000);
    return {std::nullopt, QStringLiteral("\"%1\" is geen bedrag. Geef het bedrag op als %2 of %3.")
                              .arg(t, FormatBedrag(s, voorbeeld), PlatteBedragTekst(voorbeeld, d) + u'0')};
}

Currency OpCentenAfgerond(Currency bedrag)
{
    const std::int64_t raw = bedrag.raw();
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    std::uint64_t centen = a / 100;
    if ((a / 10) % 10 >= 5)
        ++centen;
    const auto afgerond = std::int64_t(centen * 100);
    return Currency::fromRaw(raw < 0 ? -afgerond : afgerond);
}

Currency OpCentenAfgerond(double waarde)
{
    const QString t = PlatteGetalTekst(waarde, QStringLiteral("."));
    const bool negatief = t.startsWith(u'-');
    const QString getal = negatief ? t.mid(1) : t;
    const qsizetype punt = getal.indexOf(u'.');
    const QString heel = punt < 0 ? getal : getal.left(punt);
    const QString decimalen = (punt < 0 ? QString() : getal.mid(punt + 1)) + QStringLiteral("000");
    bool ok = false;
    const std::int64_t eenheden = heel.isEmpty() ? 0 : heel.toLongLong(&ok);
    if ((!heel.isEmpty() && !ok) || heel.size() > 13)
        return Currency();
    std::int64_t centen = eenheden * 100 + decimalen.left(2).toLongLong();
    if (decimalen.at(2) >= u'5')
        ++centen;
    const Currency c = Currency::fromCents(negatief ? -centen : centen);
    return c.abs() > MaxBedrag ? Currency() : c;
}

namespace {

// A number text as lees() reads it, its thousands separators judged as an amount field judges
// them: a single one before one or two digits, or ending the text, without a decimal
// separator, was meant as the decimal separator ("2.5", "12."); others stand only between
// groups of three digits, the first of one to three and not only zeros ("1.000", never
// "0.500" or "1.2345"). Nothing for a text grouped otherwise.
std::optional<QString> getalVorm(const QString& tekst, QChar d, QChar t)
{
    QString s = tekst.trimmed();
    const qsizetype eerste = t.isNull() ? -1 : s.indexOf(t);
    if (eerste < 0)
        return s;
    const qsizetype begin = s.startsWith(u'-') || s.startsWith(u'+') ? 1 : 0;
    const qsizetype decimaal = s.indexOf(d);
    if (decimaal < 0 && s.count(t) == 1) {
        const qsizetype rest = s.size() - eerste - 1;
        if (rest == 0 && eerste > begin)
            return s.left(eerste);
        if (rest == 1 || rest == 2) {
            s[eerste] = d;
            return s;
        }
    }
    const QStringView geheel = QStringView(s).mid(begin, (decimaal < 0 ? s.size() : decimaal) - begin);
    qsizetype inGroep = 0;
    bool groepen = false;
    bool nul = true;
    for (QChar c : geheel) {
        if (c == t) {
            if (groepen ? inGroep != 3 : inGroep < 1 || inGroep > 3 || nul)
                return std::nullopt;
            groepen = true;
            inGroep = 0;
        } else {
            ++inGroep;
            nul = nul && c == u'0';
        }
    }
    if (groepen && inGroep != 3)
        return std::nullopt;
    return s;
}

} // namespace

std::optional<double> LeesGetal(const Session& s, const QString& tekst)
{
    const QChar d = teken(s.DecimaalTeken, u',');
    const QChar t = duizendTeken(s.DuizendTeken, d);
    const std::optional<QString> vorm = getalVorm(tekst, d, t);
    if (!vorm)
        return std::nullopt;
    const auto v = lees(*vorm, d, t);
    if (!v)
        return std::nullopt;
    return double(*v);
}

QString FormatPercentage(const Session& s, const QString& deel, const QString& geheel)
{
    const auto g = LeesGetal(s, geheel);
    if (geheel.trimmed().isEmpty() || !g || *g == 0)
        return {};
    const auto d = LeesGetal(s, deel);
    if (deel.trimmed().isEmpty() || !d || *d == 0)
        return {};
    return FormatGetal(s, *d / *g * 100.0).value_or(QString());
}

} // namespace tv::common
