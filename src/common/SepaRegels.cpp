#include "common/SepaRegels.h"

#include "common/Tekst.h"

#include <QtCore/QHash>

#include <algorithm>
#include <limits>

namespace tv::common {

namespace {

bool letter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool alfanum(QChar c) { return letter(c) || IsCijfer(c); }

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
        const int v = IsCijfer(c) ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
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
    if (!letter(t[0]) || !letter(t[1]) || !IsCijfer(t[2]) || !IsCijfer(t[3]))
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
        {u'ẞ', QStringLiteral("SS")},
        // Latin letters with a stroke, a hook or a bar that no decomposition takes off.
        {u'Ħ', QStringLiteral("H")}, {u'ħ', QStringLiteral("h")}, {u'ĸ', QStringLiteral("k")}, {u'Ŋ', QStringLiteral("N")},
        {u'ŋ', QStringLiteral("n")}, {u'Ŧ', QStringLiteral("T")}, {u'ŧ', QStringLiteral("t")}, {u'ƀ', QStringLiteral("b")},
        {u'Ɓ', QStringLiteral("B")}, {u'Ƃ', QStringLiteral("B")}, {u'ƃ', QStringLiteral("b")}, {u'Ɔ', QStringLiteral("O")},
        {u'Ƈ', QStringLiteral("C")}, {u'ƈ', QStringLiteral("c")}, {u'Ɖ', QStringLiteral("D")}, {u'Ɗ', QStringLiteral("D")},
        {u'Ƌ', QStringLiteral("D")}, {u'ƌ', QStringLiteral("d")}, {u'Ǝ', QStringLiteral("E")}, {u'Ə', QStringLiteral("E")},
        {u'Ɛ', QStringLiteral("E")}, {u'Ƒ', QStringLiteral("F")}, {u'ƒ', QStringLiteral("f")}, {u'Ɠ', QStringLiteral("G")},
        {u'Ɨ', QStringLiteral("I")}, {u'Ƙ', QStringLiteral("K")}, {u'ƙ', QStringLiteral("k")}, {u'ƚ', QStringLiteral("l")},
        {u'Ɲ', QStringLiteral("N")}, {u'ƞ', QStringLiteral("n")}, {u'Ɵ', QStringLiteral("O")}, {u'Ƥ', QStringLiteral("P")},
        {u'ƥ', QStringLiteral("p")}, {u'Ƭ', QStringLiteral("T")}, {u'ƭ', QStringLiteral("t")}, {u'Ʈ', QStringLiteral("T")},
        {u'Ʋ', QStringLiteral("V")}, {u'Ƴ', QStringLiteral("Y")}, {u'ƴ', QStringLiteral("y")}, {u'Ƶ', QStringLiteral("Z")},
        {u'ƶ', QStringLiteral("z")}, {u'ǝ', QStringLiteral("e")}, {u'Ǥ', QStringLiteral("G")}, {u'ǥ', QStringLiteral("g")},
        {u'Ǣ', QStringLiteral("AE")}, {u'ǣ', QStringLiteral("ae")}, {u'Ǽ', QStringLiteral("AE")}, {u'ǽ', QStringLiteral("ae")},
        {u'Ǿ', QStringLiteral("O")}, {u'ǿ', QStringLiteral("o")}, {u'ȡ', QStringLiteral("d")}, {u'ȴ', QStringLiteral("l")},
        {u'ȵ', QStringLiteral("n")}, {u'ȶ', QStringLiteral("t")}, {u'ȷ', QStringLiteral("j")}, {u'Ⱥ', QStringLiteral("A")},
        {u'Ȼ', QStringLiteral("C")}, {u'ȼ', QStringLiteral("c")}, {u'Ƚ', QStringLiteral("L")}, {u'Ⱦ', QStringLiteral("T")},
        {u'Ƀ', QStringLiteral("B")}, {u'Ʉ', QStringLiteral("U")}, {u'Ɇ', QStringLiteral("E")}, {u'ɇ', QStringLiteral("e")},
        {u'Ɉ', QStringLiteral("J")}, {u'ɉ', QStringLiteral("j")}, {u'Ɍ', QStringLiteral("R")}, {u'ɍ', QStringLiteral("r")},
        {u'Ɏ', QStringLiteral("Y")}, {u'ɏ', QStringLiteral("y")},
    };
    return v;
}

// ---- Greek and Cyrillic in Latin letters

bool Grieks(char16_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }
bool Cyrillisch(char16_t c) { return c >= 0x0400 && c <= 0x052F; }

// A Greek or Cyrillic letter in lower case without its accents, and whether it bore a
// diaeresis (which keeps a Greek vowel out of a pair: "οϋ" is "oy", not "ou").
struct Basisletter {
    char16_t letter = 0;
    bool trema = false;
};
Basisletter BasisVan(QChar c)
{
    const QChar klein = c.toLower();
    // Letters that are letters of their own, though they decompose (й, ё, ї, ў).
    if (Cyrillisch(klein.unicode()))
        return {klein.unicode(), false};
    const QString d = QString(klein).normalized(QString::NormalizationForm_D);
    return {d.isEmpty() ? klein.unicode() : d.at(0).unicode(), d.contains(QChar(0x0308))};
}

// The Latin of one letter in lower case; nullptr for a character that is no Greek or
// Cyrillic letter.
const char* LatijnVan(char16_t c)
{
    static const QHash<char16_t, const char*> t = {
        // Greek (ELOT 743)
        {u'α', "a"}, {u'β', "v"}, {u'γ', "g"}, {u'δ', "d"}, {u'ε', "e"}, {u'ζ', "z"}, {u'η', "i"}, {u'θ', "th"},
        {u'ι', "i"}, {u'κ', "k"}, {u'λ', "l"}, {u'μ', "m"}, {u'ν', "n"}, {u'ξ', "x"}, {u'ο', "o"}, {u'π', "p"},
        {u'ρ', "r"}, {u'σ', "s"}, {u'ς', "s"}, {u'τ', "t"}, {u'υ', "y"}, {u'φ', "f"}, {u'χ', "ch"}, {u'ψ', "ps"},
        {u'ω', "o"},
        // Cyrillic: Russian, Ukrainian, Belarusian, Bulgarian, Serbian and Macedonian letters,
        // without diacritics
        {u'а', "a"}, {u'б', "b"}, {u'в', "v"}, {u'г', "g"}, {u'ґ', "g"}, {u'д', "d"}, {u'ђ', "dj"}, {u'ѓ', "gj"},
        {u'е', "e"}, {u'ё', "e"}, {u'є', "ye"}, {u'ж', "zh"}, {u'з', "z"}, {u'ѕ', "dz"}, {u'и', "i"}, {u'і', "i"},
        {u'ї', "yi"}, {u'й', "y"}, {u'ј', "j"}, {u'к', "k"}, {u'ќ', "kj"}, {u'л', "l"}, {u'љ', "lj"}, {u'м', "m"},
        {u'н', "n"}, {u'њ', "nj"}, {u'о', "o"}, {u'п', "p"}, {u'р', "r"}, {u'с', "s"}, {u'т', "t"}, {u'ћ', "c"},
        {u'у', "u"}, {u'ў', "u"}, {u'ф', "f"}, {u'х', "kh"}, {u'ц', "ts"}, {u'ч', "ch"}, {u'џ', "dz"}, {u'ш', "sh"},
        {u'щ', "shch"}, {u'ъ', ""}, {u'ы', "y"}, {u'ь', ""}, {u'э', "e"}, {u'ю', "yu"}, {u'я', "ya"},
    };
    const auto it = t.constFind(c);
    return it == t.constEnd() ? nullptr : *it;
}

// Serbian and Macedonian have Latin alphabets of their own, in which ц ч ш ж х are c č š ž h:
// a Cyrillic text with a letter that only these two write (ђ ј љ њ ћ џ ѓ ќ ѕ) takes them
// ("Љубица Шапић" gives "Ljubica Sapic", not "Ljubitsa Shapich"). A text without such a letter
// cannot be told from Russian and goes by the table above.
bool ZuidSlavisch(const QString& tekst)
{
    static const QString eigen = QStringLiteral("ђјљњћџѓќѕ");
    return std::any_of(tekst.begin(), tekst.end(), [](QChar c) { return eigen.contains(c.toLower()); });
}
const char* ZuidSlavischVan(char16_t c)
{
    switch (c) {
    case u'ц': case u'ч': case u'ћ': return "c";
    case u'ш': return "s";
    case u'ж': return "z";
    case u'х': return "h";
    default: return nullptr;
    }
}

// The Greek and Cyrillic letters of a text in Latin ones, as the banks' guidelines for the SEPA
// character set ask (Greek by ELOT 743, Cyrillic without diacritics): "Παπαδόπουλος" gives
// "Papadopoulos", "Чайковский" "Chaykovskiy". A capital that becomes two letters is written in
// capitals beside another capital ("ЖУКОВ" gives "ZHUKOV"), else with its first only ("Zhukov").
// A Serbian or Macedonian text goes by its own Latin alphabet (ZuidSlavisch). Every other
// character stays as it is.
QString InLatijnseLetters(const QString& tekst)
{
    const bool zuidSlavisch = ZuidSlavisch(tekst);
    QString uit;
    uit.reserve(tekst.size() + tekst.size() / 4);
    auto letter = [&](qsizetype i) { return i >= 0 && i < tekst.size() && tekst.at(i).isLetter(); };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        const char16_t u = c.unicode();
        if (!Grieks(u) && !Cyrillisch(u)) {
            uit += c;
            continue;
        }
        const Basisletter b = BasisVan(c);
        const char* latijn = LatijnVan(b.letter);
        if (const char* z = zuidSlavisch && Cyrillisch(u) ? ZuidSlavischVan(b.letter) : nullptr)
            latijn = z;
        if (!latijn) {
            uit += c; // a sign without a Latin letter (the Greek question mark, ...)
            continue;
        }
        QString deel = QString::fromUtf8(latijn);
        qsizetype genomen = 1;
        const Basisletter volgende = i + 1 < tekst.size() ? BasisVan(tekst.at(i + 1)) : Basisletter{};
        const bool woordBegin = !letter(i - 1);
        if (Grieks(u)) {
            // The Greek pairs that are one sound.
            if (volgende.letter == u'υ' && !volgende.trema && (b.letter == u'α' || b.letter == u'ε' || b.letter == u'η' || b.letter == u'ο')) {
                if (b.letter == u'ο') {
                    deel = QStringLiteral("ou");
                } else {
                    // "v" before a vowel or a voiced consonant, "f" before a voiceless one or at the end.
                    static const QString stem = QStringLiteral("αεηιουωβγδζλμνρ");
                    const char16_t na = i + 2 < tekst.size() ? BasisVan(tekst.at(i + 2)).letter : 0;
                    deel += stem.contains(QChar(na)) ? u'v' : u'f';
                }
                genomen = 2;
            } else if (b.letter == u'μ' && volgende.letter == u'π' && woordBegin) {
                deel = QStringLiteral("b");
                genomen = 2;
            } else if (b.letter == u'ν' && volgende.letter == u'τ' && woordBegin) {
                deel = QStringLiteral("d");
                genomen = 2;
            } else if (b.letter == u'γ' && (volgende.letter == u'γ' || volgende.letter == u'ξ' || volgende.letter == u'χ')) {
                deel = QStringLiteral("n") + QString::fromUtf8(LatijnVan(volgende.letter));
                genomen = 2;
            }
        }
        // The case of the source: a capital (of the pair's first letter) gives a capital; all
        // capitals when a capital stands beside it.
        if (c.isUpper() && !deel.isEmpty()) {
            const qsizetype na = i + genomen;
            const bool hoofdNaast = (genomen > 1 && tekst.at(i + 1).isUpper()) || (letter(na) && tekst.at(na).isUpper())
                                    || (letter(i - 1) && tekst.at(i - 1).isUpper() && !(letter(na) && tekst.at(na).isLower()));
            deel = hoofdNaast ? deel.toUpper() : deel.left(1).toUpper() + deel.mid(1);
        }
        uit += deel;
        i += genomen - 1;
    }
    return uit;
}

} // namespace

QString SepaTekst(const QString& invoer, int maximum)
{
    // Greek and Cyrillic go in Latin letters first.
    const bool anderSchrift = std::any_of(invoer.begin(), invoer.end(), [](QChar c) {
        return Grieks(c.unicode()) || Cyrillisch(c.unicode());
    });
    const QString tekst = anderSchrift ? InLatijnseLetters(invoer) : invoer;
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
        // An accent written after its letter goes with it.
        if (c.isMark())
            continue;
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
