/*
 * Turns the bytes of a letter template into lines and fills in the merge fields of one line at a
 * time. LeesBriefsjabloon checks the size limits once for the whole document; MergeRegel then
 * gives both the full text of a line and its column values apart, so the caller can print either.
 * KolomPosities takes a merged heading and works out where those column values go. Nothing is kept
 * between calls except the positions, which belong to the caller.
 */
#include "relations/Herinneringsbrieven.h"

#include "common/Ansi.h"

#include <cmath>

namespace tv::relations {

QStringList LeesBriefsjabloon(const QByteArray& inhoud)
{
    const QString tekst = common::VanBestandstekst(inhoud);
    const QStringList regels = common::Tekstregels(tekst);
    if (regels.size() > MaxSjabloonRegels)
        throw SjabloonFout("Het document bevat meer dan 99 regels.");
    // The message counts lines from 1, as a user sees them in an editor, hence i + 1.
    for (qsizetype i = 0; i < regels.size(); ++i)
        if (regels[i].size() > MaxSjabloonRegelLengte)
            throw SjabloonFout(QStringLiteral("Regel %1 van het document is langer dan %2 tekens.")
                                   .arg(i + 1)
                                   .arg(MaxSjabloonRegelLengte)
                                   .toStdString());
    return regels;
}

namespace {

enum class Soort { Inline, Kolom, Onbekend };

// Finds a field by name, ignoring case, and tells whether it belongs in the running text or in an
// invoice column. A name in neither table becomes its own value, so 'abc' prints as abc, without
// the apostrophes.
Soort veldwaarde(const QString& naam, const BriefVelden& v, QString& waarde)
{
    const QString n = naam.toLower();
    const std::array<std::pair<const char*, const QString*>, 11> inline_{{{"naam", &v.naam},
                                                                          {"kontaktpersoon", &v.kontaktpersoon},
                                                                          {"adres", &v.adres},
                                                                          {"huisnr", &v.huisnr},
                                                                          {"postcode", &v.postcode},
                                                                          {"woonplaats", &v.woonplaats},
                                                                          {"relnr", &v.relnr},
                                                                          {"saldo", &v.saldo},
                                                                          {"kredietdagen", &v.kredietdagen},
                                                                          {"briefdatum", &v.briefdatum},
                                                                          {"boekdatum", &v.boekdatum}}};
    for (const auto& [veld, w] : inline_)
        if (n == QLatin1String(veld)) {
            waarde = *w;
            return Soort::Inline;
        }
    const std::array<std::pair<const char*, const QString*>, 7> kolom{{{"factuurnr", &v.factuurnr},
                                                                       {"factuurdatum", &v.factuurdatum},
                                                                       {"factuurbedrag", &v.factuurbedrag},
                                                                       {"betaaldatum", &v.betaaldatum},
                                                                       {"bedragbetaald", &v.bedragbetaald},
                                                                       {"factuursaldo", &v.factuursaldo},
                                                                       {"ouderdom", &v.ouderdom}}};
    for (const auto& [veld, w] : kolom)
        if (n == QLatin1String(veld)) {
            waarde = *w;
            return Soort::Kolom;
        }
    waarde = naam;
    return Soort::Onbekend;
}

} // namespace

SamengevoegdeRegel MergeRegel(const QString& regel, const BriefVelden& v)
{
    QString r = regel;
    qsizetype tabs = 0;
    while (tabs < r.size() && r[tabs] == u'\t')
        ++tabs;
    // Only leading tabs become blanks, eight for each, so a line with two starts 16 positions in.
    // KolomPosities counts blanks only, so an indented heading depends on this.
    r = QString(tabs * 8, u' ') + r.mid(tabs);

    SamengevoegdeRegel uit;
    qsizetype i = 0;
    while (i < r.size()) {
        const qsizetype open = r.indexOf(u'\'', i);
        if (open < 0) {
            uit.tekst += r.mid(i);
            break;
        }
        uit.tekst += r.mid(i, open - i);
        const qsizetype sluit = r.indexOf(u'\'', open + 1);
        if (sluit < 0) {
            // An apostrophe without a partner is dropped.
            i = open + 1;
            continue;
        }
        const QString naam = r.mid(open + 1, sluit - open - 1);
        QString waarde;
        // An empty pair of apostrophes skips the lookup and leaves nothing in the text. A column
        // value goes both into the text and into the list.
        if (!naam.isEmpty() && veldwaarde(naam, v, waarde) == Soort::Kolom) {
            if (int(uit.kolomvelden.size()) >= MaxKolommen)
                throw SjabloonFout("Een regel van het document bevat meer dan 100 kolomvelden.");
            uit.kolomvelden.push_back(waarde);
        }
        // The value goes into the result and not back into r, so an apostrophe inside a name from
        // the database is never read as the start of a field.
        uit.tekst += waarde;
        i = sluit + 1;
    }
    return uit;
}

// An amount of 8 characters gets 7 blanks in front; a text of 17 loses its first 2.
QString Rechts15(const QString& tekst)
{
    const QString t = tekst.size() < 15 ? QString(15 - tekst.size(), u' ') + tekst : tekst;
    return t.right(15);
}

// For "  nr datum" the two leading blanks set position 0 to 2 widths, and the blank after "nr"
// sets position 1 to 5 widths, exactly where "datum" starts. A heading without a leading blank
// leaves position 0 untouched.
void KolomPosities(const QString& kopregel, double xBreedte, std::array<int, MaxKolommen>& posities)
{
    int kolom = 0;
    bool inWoord = false;
    for (qsizetype i = 0; i < kopregel.size(); ++i) {
        if (kopregel[i] == u' ') {
            // Checked before the write, since kolom is the index into the array.
            if (kolom >= MaxKolommen)
                throw SjabloonFout("De kopregel van het document bevat meer dan 100 kolommen.");
            // Each further blank in a row overwrites the same column, so the last one before a
            // word decides.
            posities[std::size_t(kolom)] = int(std::lround(double(i + 1) * xBreedte));
            inWoord = false;
        } else {
            if (!inWoord)
                ++kolom;
            inWoord = true;
        }
    }
}

} // namespace tv::relations
