/*
 * Reads journals from the Dagboek table, one by its code or all in code order, through one shared
 * SELECT text and one row copy.
 */
#include "ledger/DagboekTabel.h"
#include "ledger/VeldLezer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

namespace {

const QString Kolommen = QStringLiteral("SELECT * FROM Dagboek");

DagboekRij rij(const VeldLezer& v)
{
    DagboekRij r;
    v.lees("DagboekKode", r.DagboekKode);
    v.lees("Omschrijving", r.Omschrijving);
    v.lees("GrootboekReknr", r.GrootboekReknr);
    v.lees("BoekstukNr", r.BoekstukNr);
    v.lees("BoekingsDatum", r.BoekingsDatum);
    v.lees("Periodenummer", r.Periodenummer);
    v.lees("SaldoControle", r.SaldoControle);
    v.lees("Bankrekening", r.Bankrekening);
    v.lees("Kostenplaats", r.Kostenplaats);
    return r;
}

} // namespace

std::optional<DagboekRij> LeesDagboek(db::Database& d, int dagboekKode)
{
    auto q = d.query(Kolommen + QStringLiteral(" WHERE DagboekKode = ?"), {dagboekKode});
    // An unknown code gives an empty optional, so a caller can tell it from a journal with blank
    // fields.
    if (!q.next())
        return std::nullopt;
    return rij(VeldLezer(q));
}

std::vector<DagboekRij> LeesDagboeken(db::Database& d)
{
    std::vector<DagboekRij> uit;
    auto q = d.query(Kolommen + QStringLiteral(" ORDER BY DagboekKode"));
    // One reader serves the whole loop: it is tied to the query, and each next() puts another row
    // under it.
    const VeldLezer velden(q);
    while (q.next())
        uit.push_back(rij(velden));
    return uit;
}

} // namespace tv::ledger
