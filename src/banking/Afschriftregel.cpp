/*
 * Turns a statement line into the texts of its list columns and works out the order and sums of a
 * set of lines. A column number selects a field or a small helper that weighs the line's match
 * state, and the full row is built by asking for each column in turn. Ordering and totalling read
 * the lines without changing them: the order comes back as indexes into the caller's vector, so it
 * holds only while that vector keeps its arrangement.
 */
#include "banking/Afschriftregel.h"

#include "common/Bedrag.h"
#include "common/Datum.h"

#include <QtCore/QHash>
#include <algorithm>
#include <tuple>

namespace tv::banking {

using Stand = Afschriftkoppeling::Stand;

namespace {

const QString Onbekend = QStringLiteral("???");

// A date as the list shows it; a statement's lines share a few dates.
QString DatumTekst(const QString& datum, bool rechts)
{
    // Two caches, because the key is the date alone while the text also depends on the alignment;
    // each thread has its own pair, so no lock is needed.
    thread_local QHash<QString, QString> bekend[2];
    QHash<QString, QString>& b = bekend[rechts ? 1 : 0];
    if (const auto it = b.constFind(datum); it != b.constEnd())
        return *it;
    // Keeps the cache bounded. Clearing before the insert leaves the new entry in place for the
    // return.
    if (b.size() >= 512)
        b.clear();
    return *b.insert(datum, rechts ? Rechts15(common::FormatDatum(datum)) : common::FormatDatum(datum));
}

QString Open(const Afschriftregel& r) { return r.zonderVraagtekens ? QString() : Onbekend; }

} // namespace

bool ZonderRelatie(const Afschriftregel& r) { return !r.nietVerrekend && !r.gewijzigd && r.koppeling.stand == Stand::Geen; }

namespace {

QString Koppelingtekst(const Afschriftregel& r)
{
    // The order decides: a line that is both nietVerrekend and gewijzigd shows "XXXXX", and either
    // mark hides the stand.
    if (r.nietVerrekend)
        return QStringLiteral("XXXXX");
    if (r.gewijzigd)
        return GewijzigdKoppelingTekst;
    switch (r.koppeling.stand) {
    case Stand::Open: return Open(r);
    case Stand::Geen: return GeenKoppelingTekst;
    case Stand::Relatie: return QStringLiteral("relnr.");
    case Stand::Factuur: return QStringLiteral("ja");
    case Stand::Terug: return QStringLiteral("terug");
    case Stand::Betaald: return QStringLiteral("XXX");
    case Stand::Lid: return QStringLiteral("lid ") + r.koppeling.lid.trimmed();
    case Stand::Aangepast: return AangepastKoppelingTekst;
    }
    return {};
}

// "relatienr." and "factuurnr.": the number, or why there is none.
QString Nummertekst(const Afschriftregel& r, const QString& nummer)
{
    // A number present is shown whatever the stand; only an empty one falls through to the
    // question marks, the dash or the "nee" text.
    if (!nummer.isEmpty())
        return nummer;
    if (r.koppeling.stand == Stand::Open)
        return Open(r);
    return r.koppeling.streep ? QStringLiteral("-") : GeenKoppelingTekst;
}

} // namespace

QString AfschriftKolom(const common::Session& s, const Afschriftregel& r, int kolom)
{
    switch (kolom) {
    case Kol::Nr: return r.nr;
    case Kol::Koppeling: return Koppelingtekst(r);
    case Kol::Grbrek: return r.koppeling.stand == Stand::Open ? Open(r) : r.koppeling.grootboek;
    case Kol::Bedrag: {
        const QString t = common::FormatBedrag(s, r.bedrag);
        return r.rechts ? Rechts15(t) : t;
    }
    case Kol::DC: return ZijdeTekst(r.zijde);
    case Kol::ValDatum: return DatumTekst(r.valutadatum, r.rechts);
    case Kol::BoekDatum: return DatumTekst(r.boekdatum, r.rechts);
    case Kol::Tegenrekening: return r.tegenrekening;
    case Kol::Relatienr: return Nummertekst(r, r.koppeling.relnr);
    case Kol::Factuurnr: return Nummertekst(r, r.koppeling.faktuurnr);
    case Kol::Omschrijving1: return r.omschrijving[0];
    case Kol::Omschrijving2: return r.omschrijving[1];
    case Kol::Omschrijving3: return r.omschrijving[2];
    default: return {};
    }
}

std::array<QString, Kol::Aantal> AfschriftKolommen(const common::Session& s, const Afschriftregel& r)
{
    std::array<QString, Kol::Aantal> k;
    for (int i = 0; i < Kol::Aantal; ++i)
        k[std::size_t(i)] = AfschriftKolom(s, r, i);
    return k;
}

std::vector<std::size_t> Bestandsvolgorde(const std::vector<Afschriftregel>& regels)
{
    std::vector<std::size_t> v(regels.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = i;
    // Dates as "yyyymmdd" compare correctly as text. With (20240103, id 1), (20240102, id 3) and
    // (20240102, id 2) the result is 2, 1, 0.
    const auto voor = [&](std::size_t a, std::size_t b) {
        return std::tie(regels[a].boekdatum, regels[a].id) < std::tie(regels[b].boekdatum, regels[b].id);
    };
    // A list as the file gave it is in that order already.
    if (!std::is_sorted(v.begin(), v.end(), voor))
        std::stable_sort(v.begin(), v.end(), voor);
    return v;
}

Afschrifttotalen TelAfschrift(const std::vector<Afschriftregel>& regels)
{
    Afschrifttotalen t;
    t.aantal = int(regels.size());
    for (const Afschriftregel& r : regels) {
        // A line with neither side adds to no sum, yet it is counted in aantal.
        Currency* som = r.zijde == Zijde::Credit ? &t.somC : r.zijde == Zijde::Debet ? &t.somD : nullptr;
        if (!som)
            continue;
        // An amount that does not fit is left out and the sum keeps its last value, so once
        // teGroot is set the sums may be incomplete.
        if (const auto nieuw = common::BedragSom(*som, r.bedrag))
            *som = *nieuw;
        else
            t.teGroot = true;
    }
    return t;
}

} // namespace tv::banking
