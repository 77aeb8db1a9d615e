/*
 * Takes bank statement text apart without touching a database or keeping state. Both line
 * splitters run on SplitsKomma, which hands over one field at a time and lets the receiver stop
 * it; they differ in where they store the fields and in what they do with the hundredth. The other
 * functions read amounts and numbers out of a single field.
 */
#include "banking/Telebanktekst.h"

#include "common/Bedrag.h"
#include "common/Tekst.h"

namespace tv::banking {

using common::IsCijfer;

namespace {

// Every two blanks in a row become one, until none are left.
QString EnkeleSpaties(QString veld)
{
    if (!veld.contains(QStringLiteral("  ")))
        return veld;
    QString uit;
    uit.reserve(veld.size());
    for (QChar c : veld)
        if (c != u' ' || uit.isEmpty() || uit.back() != u' ')
            uit.append(c);
    return uit;
}

} // namespace

namespace {

// Cuts the line into its comma fields and hands each to `elk` in turn, until `elk` says no more.
template <class Elk>
void SplitsKomma(const QString& regel, Elk&& elk)
{
    // A quoted field without a closing quote takes the rest of the line. Text between a closing
    // quote and the next comma becomes a field of its own: "ab"cd,e gives ab, cd and e. The loop
    // stops at the end of the line, so a comma at the very end adds no empty field: a,b, gives
    // two.
    qsizetype pos = 0;
    const qsizetype eind = regel.size();
    while (pos < eind) {
        QString veld;
        if (regel[pos] == u'"') {
            const qsizetype sluit = regel.indexOf(u'"', pos + 1);
            if (sluit < 0) {
                veld = regel.mid(pos + 1);
                pos = eind;
            } else {
                veld = regel.mid(pos + 1, sluit - pos - 1);
                pos = sluit + 1;
                // The comma after a quoted field ends it.
                if (pos < eind && regel[pos] == u',')
                    ++pos;
            }
        } else {
            const qsizetype komma = regel.indexOf(u',', pos);
            if (komma < 0) {
                veld = regel.mid(pos);
                pos = eind;
            } else {
                veld = regel.mid(pos, komma - pos);
                pos = komma + 1;
            }
        }
        if (!elk(std::move(veld)))
            return;
    }
}

} // namespace

RegelVelden SplitsCSVRegel(const QString& regel)
{
    RegelVelden velden;
    std::size_t nummer = 0;
    SplitsKomma(regel, [&](QString veld) {
        // Counting up before the test leaves entry 0 empty and stops at the hundredth field, when
        // the number equals the size of the array.
        if (++nummer >= velden.size())
            return false;
        velden[nummer] = EnkeleSpaties(std::move(veld));
        return true;
    });
    return velden;
}

std::optional<std::vector<QString>> SplitsKommaVelden(const QString& regel)
{
    std::vector<QString> velden;
    bool teVeel = false;
    SplitsKomma(regel, [&](QString veld) {
        // The split stops at the hundredth field, and the flag then turns the whole result into
        // nothing. An empty line is no refusal: it gives an empty list.
        if (velden.size() >= MaxVelden) {
            teVeel = true;
            return false;
        }
        velden.push_back(std::move(veld));
        return true;
    });
    if (teVeel)
        return std::nullopt;
    return velden;
}

GelezenBedrag HaalBedragUitTekst(const QString& tekst)
{
    GelezenBedrag uit;
    qsizetype i = 0;
    while (i < tekst.size() && IsCijfer(tekst[i]))
        ++i;
    if (i == 0)
        return uit;
    if (i < tekst.size() && (tekst[i] == u',' || tekst[i] == u'.')) {
        ++i;
        while (i < tekst.size() && IsCijfer(tekst[i]))
            ++i;
    }
    // Set before the size check, so a refused amount still tells where it ends. A decimal sign
    // counts even without digits behind it: "12,50 EUR" gives 5 and "12, EUR" gives 3.
    uit.BedragEindPositie = int(i);
    const auto waarde = Currency::fromPlainText(tekst.left(i));
    if (!waarde || *waarde > common::MaxBedrag) {
        uit.teGroot = true;
        return uit;
    }
    uit.bedrag = waarde->roundedHalfAwayFromZero(2);
    return uit;
}

bool IsCijferTekst(const QString& tekst) { return common::AlleenCijfers(tekst); }

bool IsNummerTeken(const QString& tekst)
{
    if (tekst.isEmpty())
        return false;
    const char16_t c = tekst[0].unicode();
    return (c >= 42 && c <= 59) || c == 92;
}

QString HaalNummersUitTekst(const QString& tekst, bool skg)
{
    if (skg)
        return {};
    QString t = tekst;
    // With the slashes gone from the text, each "/" in the collected groups is a joiner, which
    // lets the clean-up below spare it. "12/34" thus counts as two groups, and "1/2" as two single
    // characters that are dropped.
    t.replace(u'/', u' ');
    QString verzameling;
    qsizetype i = 0;
    while (i < t.size()) {
        if (!IsNummerTeken(QString(t[i]))) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < t.size() && IsNummerTeken(QString(t[i])))
            ++i;
        if (i - begin >= 2)
            verzameling += t.mid(begin, i - begin) + u'/';
    }
    for (QChar& c : verzameling)
        if (!IsCijfer(c) && c != u'/')
            c = u' ';
    // A leading group without digits leaves only blanks before its joiner: "-- 123" is collected
    // as "--/123/", becomes "/123/" after blanking and trimming, then "123/", and the final chop
    // takes the last joiner.
    verzameling = verzameling.trimmed();
    if (verzameling.startsWith(u'/'))
        verzameling.remove(0, 1);
    if (verzameling.trimmed().isEmpty())
        return {};
    verzameling.chop(1);
    return verzameling;
}

QString StripVoorloopnullen(const QString& tekst)
{
    qsizetype i = 0;
    while (i < tekst.size() && tekst[i] == u'0')
        ++i;
    return tekst.mid(i);
}

} // namespace tv::banking
