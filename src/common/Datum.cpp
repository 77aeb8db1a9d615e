/*
 * Checks, converts, shows and calculates dates held as texts of digits, in two orders:
 * day-month-year as typed and year-month-day as stored. CheckDatum tests and completes typed
 * digits, ConvertDatum turns one order into the other, and the Format methods make display text
 * from the stored order; ParseDatum leads from FormatDatum's text back to the typed order. A day
 * or month of 00 stands for a part left out, and several methods let it through. Stored dates
 * start with the year, so comparing them as text compares them in time. Today comes from the
 * session's clock.
 */
#include "common/Datum.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/registry/Registry.h"

#include <array>

namespace tv::common {

using namespace tv::registry;

namespace {

const std::array<const char*, 12> Kort = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                          "jul", "aug", "sep", "okt", "nov", "dec"};
const std::array<const char*, 12> Lang = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                          "juli",    "augustus", "september", "oktober", "november", "december"};

// An empty text passes, so a caller that needs at least one digit has to test for that itself.
// Only 0 to 9 count, not the digits of other scripts.
bool alleenCijfers(const QString& t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number of a text of digits (no more than nine), blanks around it allowed.
bool heelGetal(const QString& t, qint64& uit)
{
    // Eighteen digits fit a qint64, so the conversion below cannot overflow. On false `uit` is
    // left as it was, and callers start it at 0.
    const QString s = t.trimmed();
    if (s.isEmpty() || s.size() > 18 || !alleenCijfers(s))
        return false;
    uit = s.toLongLong();
    return true;
}

// Gives 0 for a text that is no number as well as for zero; FormatDatum uses that to treat a blank
// day like 00.
int getal(const QString& t)
{
    qint64 v = 0;
    return heelGetal(t, v) ? int(v) : 0;
}

} // namespace

QString MaandAfkorting(int maand)
{
    return maand >= 1 && maand <= 12 ? QString::fromLatin1(Kort[maand - 1]) : QString();
}

QString MaandNaam(int maand)
{
    return maand >= 1 && maand <= 12 ? QString::fromLatin1(Lang[maand - 1]) : QString();
}

// Works in both directions, and the type of the result tells which: "03" gives the text "mrt" (or
// "maart" with `lang`), while "mrt" gives the int 3. An unknown month gives an invalid QVariant,
// so ParseDatum tests for an int before using the number.
QVariant ConvertMaand(const QString& maand, bool lang)
{
    // The stored form, two digits, is no abbreviation: straight to its month.
    if (maand.size() == 2 && maand.at(0) >= u'0' && maand.at(0) <= u'9' && maand.at(1) >= u'0' && maand.at(1) <= u'9') {
        const int i = (maand.at(0).unicode() - u'0') * 10 + (maand.at(1).unicode() - u'0');
        if (i < 1 || i > 12)
            return {};
        return lang ? MaandNaam(i) : MaandAfkorting(i);
    }
    const QString m = HoofdletterTekst(maand);
    for (int i = 0; i < 12; ++i)
        if (m == HoofdletterTekst(QString::fromLatin1(Kort[i])))
            return QVariant(i + 1);
    for (int i = 1; i <= 12; ++i)
        if (m == PadLeftZeros(i, 2))
            return lang ? MaandNaam(i) : MaandAfkorting(i);
    return {};
}

// To storage "31122024" becomes "20241231"; the other way round it becomes "31122024" again. An
// empty text stays empty in both directions.
QString ConvertDatum(const QString& datum, bool naarOpslag, QString* achtCijfers)
{
    if (datum.isEmpty())
        return datum;
    if (naarOpslag) {
        qint64 n = 0;
        // Nine digits or more cannot be a date and give an empty text. A shorter number has lost
        // leading zeros and is padded: "1022024" is read as "01022024" and stored as "20240201".
        // `achtCijfers` receives that padded form.
        if (!heelGetal(datum, n) || n > 99999999)
            return {};
        const QString acht = PadLeftZeros(qint32(n), 8);
        if (achtCijfers)
            *achtCijfers = acht;
        return acht.mid(4, 4) + acht.mid(2, 2) + acht.left(2);
    }
    // A text of another length has no fixed places for its parts and comes back unchanged.
    if (datum.size() != 8)
        return datum;
    return datum.mid(6, 2) + datum.mid(4, 2) + datum.left(4);
}

// From the stored order "20240305" gives "5 mrt 2024", "20240300" gives "mrt 2024" and "20240000"
// gives "2024".
QString FormatDatum(const QString& datumIn, bool eerstOmzetten)
{
    const QString datum = eerstOmzetten ? ConvertDatum(datumIn, false) : datumIn;
    QString result = datum;
    QString jaar;
    if (datum.size() == 8) {
        const QString dag = datum.mid(6, 2).trimmed();
        QString maand = datum.mid(4, 2).trimmed();
        jaar = datum.left(4);
        if (maand.size() == 1)
            maand.prepend(u'0');
        const QString naam = ConvertMaand(maand, false).toString();
        // Without a day the month name leads. If the month is left out too, the name is empty and
        // the trim below removes the blank before the year.
        if (getal(dag) == 0)
            result = naam + u' ' + jaar;
        else
            result = dag + u' ' + naam + u' ' + jaar;
    }
    result = result.trimmed();
    // Takes the zero off a day such as "05"; at most one character goes.
    if (result.startsWith(u'0'))
        result.remove(0, 1);
    // `jaar` is filled only for a text of eight characters, so a text of another length passes
    // this test and is returned as it stands after trimming.
    if (jaar == u"0000")
        return {};
    return result;
}

// Reads back what FormatDatum shows: "5 mrt 2024" gives "05032024", "mrt 2024" gives "00032024"
// and "2024" stays "2024". `getrimd` receives the trimmed text, with a zero put before a one-digit
// day. A length that fits none of the forms gives an empty text.
QString ParseDatum(const QString& tekst, QString* getrimd)
{
    QString t = tekst.trimmed();
    // The partial forms that FormatDatum shows: a year alone, a month and a year.
    if (t.size() == 4 && alleenCijfers(t)) {
        if (getrimd)
            *getrimd = t;
        return t;
    }
    // The blank in fourth place tells "mrt 2024" from "5mrt2024", which is eight characters long
    // as well.
    if (t.size() == 8 && t.at(3) == u' ' && alleenCijfers(t.mid(4))) {
        const QVariant m = ConvertMaand(t.left(3), false);
        if (m.typeId() == QMetaType::Int) {
            if (getrimd)
                *getrimd = t;
            return QStringLiteral("00") + PadLeftZeros(m.toInt(), 2) + t.mid(4);
        }
    }
    QString dag, afk, jaar;
    switch (t.size()) {
    // "5mrt2024" becomes "05mrt2024", after which day, month and year have the fixed places of the
    // nine-character form.
    case 8:
        t.prepend(u'0');
        [[fallthrough]];
    case 9:
        dag = t.left(2);
        afk = t.mid(2, 3);
        jaar = t.right(4);
        break;
    case 10:
        // "5 mrt 2024" becomes "05 mrt 2024" and is read as the longer form, where the month is
        // what stands between the first two blanks.
        t.prepend(u'0');
        [[fallthrough]];
    case 11: {
        dag = t.left(2);
        jaar = t.right(4);
        const qsizetype b1 = t.indexOf(u' ');
        const qsizetype b2 = b1 < 0 ? -1 : t.indexOf(u' ', b1 + 1);
        afk = b1 < 0 ? QString() : (b2 < 0 ? t.mid(b1 + 1) : t.mid(b1 + 1, b2 - b1 - 1));
        break;
    }
    default:
        if (getrimd)
            *getrimd = t;
        return {};
    }
    if (getrimd)
        *getrimd = t;
    const QVariant m = ConvertMaand(afk, false);
    // A month that is not recognised becomes 00: "05xyz2024" gives "05002024", not an empty text.
    const int maand = m.typeId() == QMetaType::Int ? m.toInt() : 0;
    return dag + PadLeftZeros(maand, 2) + jaar;
}

// "20240305" gives "5 maart 2024" and "20240300" gives "maart 2024": a part of zeros is skipped
// together with its blank, because only the parts present are joined.
QString FormatLangeDatum(const QString& datum)
{
    if (datum.isEmpty())
        return {};
    const QString dag = datum.right(2);
    const QString maand = datum.mid(4, 2);
    const QString jaar = datum.left(4);
    QStringList delen;
    if (dag != u"00")
        delen << (dag.startsWith(u'0') ? dag.mid(1) : dag);
    if (maand != u"00") {
        const QString naam = ConvertMaand(maand, true).toString();
        if (!naam.isEmpty())
            delen << naam;
    }
    if (jaar != u"0000")
        delen << jaar;
    return delen.join(u' ').trimmed();
}

// The pattern decides only the order of the parts. With separator "-" and pattern "d-m-yyyy",
// "20240305" gives "05-03-2024": the first letter of each part is looked at, not how often it is
// repeated.
QString FormatKorteDatum(const Session& s, const QString& datum)
{
    const QString dag = datum.mid(6, 2);
    const QString maand = datum.mid(4, 2);
    const QString jaar = datum.left(4);
    const QString sep = s.DatumScheidingsteken;
    const QString patroon = s.KorteDatumNotatie.toLower();
    QStringList delen;
    if (!sep.isEmpty()) {
        // Both separators must be found to cut the pattern in three; with fewer, `delen` stays
        // empty and the letters decide.
        const qsizetype p1 = patroon.indexOf(sep);
        const qsizetype p2 = p1 < 0 ? -1 : patroon.indexOf(sep, p1 + sep.size());
        if (p2 >= 0)
            delen = {patroon.left(p1), patroon.mid(p1 + sep.size(), p2 - p1 - sep.size()),
                     patroon.mid(p2 + sep.size())};
    }
    if (delen.isEmpty()) {
        // A pattern without two separators: the order in which its letters first appear,
        // day-month-year when it lacks one of them.
        const qsizetype d = patroon.indexOf(u'd'), m = patroon.indexOf(u'm'), y = patroon.indexOf(u'y');
        if (d < 0 || m < 0 || y < 0)
            delen = {QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("y")};
        else {
            std::vector<std::pair<qsizetype, QString>> v = {{d, QStringLiteral("d")}, {m, QStringLiteral("m")},
                                                            {y, QStringLiteral("y")}};
            // Sorting on position gives the order: in "yyyymmdd" the letters y, m and d first
            // appear at 0, 4 and 6, so the year comes first.
            std::sort(v.begin(), v.end());
            for (auto& [pos, l] : v)
                delen << l;
        }
    }
    QString out;
    for (int i = 0; i < 3; ++i) {
        const QString deel = delen[i];
        const QChar c = deel.isEmpty() ? QChar() : deel.at(0);
        if (c == u'd')
            out += dag;
        else if (c == u'm')
            out += maand;
        else if (c == u'y')
            out += jaar;
        if (i < 2)
            out += sep.isEmpty() ? QStringLiteral("-") : sep;
    }
    return out;
}

// The result is 0 for a month outside 1 to 12, so a day of 1 or more is then always too large.
// February has 29 days in 2000 and 28 in 1900.
int GetDagenInMaand(int maand, int jaar)
{
    switch (maand) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

QString Vandaag(const Session& s) { return s.klok.vandaag().toString(QStringLiteral("yyyyMMdd")); }

// Today when it lies in the open fiscal year, otherwise 1 January of that year. A fiscal year that
// is not four characters long also gives today.
QString VoorgesteldeBoekdatum(const Session& s)
{
    const QString vandaag = Vandaag(s);
    const QString jaar = s.HuidigBoekjaar.trimmed();
    if (jaar.size() != 4 || vandaag.startsWith(jaar))
        return vandaag;
    return jaar + QStringLiteral("0101");
}

// The session's limit counts only when it is four digits; otherwise it is the current year plus
// 25, so 2049 when the clock says 2024.
QString TweeCijferJaarGrens(const Session& s)
{
    if (s.TweeCijferJaarMax.size() == 4 && alleenCijfers(s.TweeCijferJaarMax))
        return s.TweeCijferJaarMax;
    return QString::number(s.klok.vandaag().year() + 25);
}

int JaarVanTekst(const QString& tekst)
{
    const double v = leadingNumber(tekst);
    // The range test comes before the cast, as a double outside the range of int has no defined
    // conversion. 0 means no usable year, which IsRedelijkJaar refuses.
    return v > 0 && v < 100000 ? int(v) : 0;
}

bool IsRedelijkJaar(int jaar) { return jaar >= 2000 && jaar <= 2999; }

std::optional<Weigering> JaarWeigering(const QString& tekst)
{
    if (IsRedelijkJaar(JaarVanTekst(tekst)))
        return std::nullopt;
    return Weigering{.melding = OnwaarschijnlijkJaarMelding, .icoon = ui::vbInformation, .titel = JaaringaveTitel, .verder = true};
}

namespace {

// Six digits "ddmmyy" completed with the century of the two-digit-year window; false when
// the digits are not a day of a month.
bool zesCijfers(const Session& s, const QString& t, QString& acht)
{
    const int dag = t.left(2).toInt();
    const int maand = t.mid(2, 2).toInt();
    const int yy = t.mid(4, 2).toInt();
    if (maand < 1 || maand > 12 || dag > GetDagenInMaand(maand, yy))
        return false;
    const QString w = TweeCijferJaarGrens(s);
    const QString c = w.left(2);
    QString jaar = c + t.mid(4, 2);
    // A year not below the limit moves back a century. With limit 2049, 48 becomes 2048 and 49
    // becomes 1949; the limit year itself is thus outside the window. Four digits on both sides
    // make the text comparison a numeric one.
    if (!(jaar < w))
        jaar = PadLeftZeros(c.toInt() - 1, 2) + t.mid(4, 2);
    acht = t.left(4) + jaar;
    return true;
}

} // namespace

// `invoer` may be rewritten with its completed form, and `resultaat` receives the date in typed
// order, with blanks for leading places that were not typed. `volledig` demands day, month and
// year; without it a year alone or a month and year will do.
bool CheckDatum(const Session& s, QString& invoer, QString& resultaat, bool volledig)
{
    if (!alleenCijfers(invoer))
        return false;
    // Nothing typed, or only zeros, means no date: that is accepted, with an empty result.
    if (invoer.isEmpty() || invoer.toLongLong() == 0) {
        resultaat.clear();
        return true;
    }
    const int hetJaar = s.klok.vandaag().year();
    if (volledig) {
        QString t = invoer;
        if (t.size() > 8)
            t = t.right(8);
        if (t.size() == 6) {
            QString acht;
            if (zesCijfers(s, t, acht))
                t = acht;
        }
        // Puts back lost leading zeros: "5032024" becomes "05032024". Six digits that zesCijfers
        // refused get 00 as their day here, and so fail one of the tests below.
        t = QString(8 - t.size(), u'0') + t;
        invoer = t;
        const int dag = t.left(2).toInt();
        const int maand = t.mid(2, 2).toInt();
        const int jaar = t.mid(4, 4).toInt();
        if (jaar < 1800 || jaar > 2200)
            return false;
        resultaat = t;
        // A full date is a real calendar date: no day or month left out.
        return maand >= 1 && maand <= 12 && dag >= 1 && dag <= GetDagenInMaand(maand, jaar);
    }
    const qsizetype n = invoer.size();
    if (n < 4) {
        resultaat.clear();
        return false;
    }
    if (n == 4) {
        const int jaar = invoer.toInt();
        if (jaar < 1800 || jaar > 2100)
            return false;
        // Four blanks hold the places of day and month, so the year stands where it does in a full
        // date.
        resultaat = QStringLiteral("    ") + invoer;
        return true;
    }
    if (n == 6) {
        QString acht;
        if (zesCijfers(s, invoer, acht)) {
            invoer = acht;
            resultaat = acht;
            return true;
        }
        resultaat = invoer;
        return false;
    }
    if (n == 5 || n == 7) {
        // "myyyy" or "dmmyyyy": tested like the other forms before they are completed.
        const QString acht = (n == 5 ? QStringLiteral("000") : QStringLiteral("0")) + invoer;
        const int dag = acht.left(2).toInt();
        const int maand = acht.mid(2, 2).toInt();
        const int jaar = acht.mid(4, 4).toInt();
        // Only a day that is too high is refused, because in the five-digit form the day is the 00
        // just added.
        if (maand < 1 || maand > 12 || jaar < 1800 || jaar > hetJaar + 50 || dag > GetDagenInMaand(maand, jaar))
            return false;
        // "32024" comes out with three blanks in front and "5032024" with one; the zeros in `acht`
        // serve the tests only.
        resultaat = QString(8 - n, u' ') + invoer;
        return true;
    }
    if (n == 8) {
        const int dag = invoer.left(2).toInt();
        const int maand = invoer.mid(2, 2).toInt();
        const int jaar = invoer.mid(4, 4).toInt();
        if (maand < 1 || maand > 12)
            return false;
        // The same lower limit as a month and year or a shorter date.
        if (jaar < 1800 || jaar > hetJaar + 50)
            return false;
        resultaat = invoer;
        // A day of 00 passes, so "00032024" is accepted as March 2024. `resultaat` is already
        // filled when a day that is too high gives false, so the return value has to be looked at.
        return dag <= GetDagenInMaand(maand, jaar);
    }
    resultaat = invoer;
    return false;
}

// Counts in the stored order, month by month. "20240131" plus 30 starts as day 61 of January,
// becomes day 30 of February and then day 1 of March: "20240301".
QString AddDagen(const QString& datum, int dagen)
{
    if (dagen == 0)
        return datum;
    int jaar = datum.left(4).toInt();
    int maand = datum.mid(4, 2).toInt();
    int dag = datum.mid(6, 2).toInt();
    // The loops need a month with a length; any other month gives the text back unchanged.
    if (maand < 1 || maand > 12)
        return datum;
    dag += dagen;
    while (dag > GetDagenInMaand(maand, jaar)) {
        dag -= GetDagenInMaand(maand, jaar);
        if (++maand > 12) {
            maand = 1;
            ++jaar;
        }
    }
    while (dag < 1) {
        // The month steps back before its length is added, since the days borrowed are those of
        // the earlier month: "20240301" minus 1 is day 0 of March, so day 29 of February.
        if (--maand < 1) {
            maand = 12;
            --jaar;
        }
        dag += GetDagenInMaand(maand, jaar);
    }
    return QString::number(jaar) + PadLeftZeros(maand, 2) + PadLeftZeros(dag, 2);
}

// Takes and gives the typed order, unlike AddDagen, and is stricter: a text that is no real
// calendar date gives an empty text. "31122024" plus 1 gives "01012025".
QString AddDagenDDMMJJ(const QString& datum, int dagen)
{
    if (datum.size() != 8 || !alleenCijfers(datum))
        return {};
    const QDate d(datum.mid(4, 4).toInt(), datum.mid(2, 2).toInt(), datum.left(2).toInt());
    if (!d.isValid())
        return {};
    const QDate r = d.addDays(dagen);
    if (!r.isValid() || r.year() < 1)
        return {};
    return r.toString(QStringLiteral("ddMMyyyy"));
}

// Accepts today up to and including 30 days ahead. The registry value "1" also rules out Saturday
// and Sunday, days 6 and 7 for QDate.
bool CheckVerwerkingsdatum(const Session& s, const QString& datum)
{
    const QString vandaag = Vandaag(s);
    const QString laatste = AddDagen(vandaag, 30);
    if (datum < vandaag || datum > laatste)
        return false;
    if (s.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle")) == u"1") {
        const QDate d = QDate::fromString(datum, QStringLiteral("yyyyMMdd"));
        if (d.isValid() && d.dayOfWeek() >= 6)
            return false;
    }
    return true;
}

QString GetLeeftijd(const Session& s, const QString& geboortedatum, QString& referentie)
{
    if (geboortedatum.trimmed().isEmpty())
        return {};
    qint64 ref = 0;
    // A reference that is no number, or is zero, is replaced by today in the caller's own
    // variable, so the caller can see which date was used.
    if (!heelGetal(referentie, ref) || ref == 0)
        referentie = Vandaag(s);
    return GetLeeftijd(geboortedatum, referentie);
}

QString GetLeeftijd(const QString& geboortedatum, const QString& referentie)
{
    if (geboortedatum.trimmed().isEmpty())
        return {};
    qint64 ref = 0;
    if (!heelGetal(referentie, ref) || ref == 0)
        return {};
    qint64 geb = 0;
    heelGetal(geboortedatum, geb);
    // Dates subtracted as plain numbers give the full years in front of the last four digits. Born
    // 20000305, the difference on 20240304 is 239999, so 23; a day later it is 240000, so 24.
    const qint64 d = ref - geb;
    // A birth date after the reference, or one that cannot be read and so left `geb` at 0, gives
    // "0"; only a blank birth date or an unusable reference gives an empty text.
    if (d < 0 || geb == 0)
        return QStringLiteral("0");
    return QString::number(d / 10000);
}

} // namespace tv::common
