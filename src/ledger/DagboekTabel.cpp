#include "ledger/DagboekTabel.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

namespace {

const QString Kolommen = QStringLiteral("SELECT DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr, BoekingsDatum, "
                                        "Periodenummer, SaldoControle, Bankrekening, Kostenplaats FROM Dagboek");

DagboekRij rij(const db::Query& q)
{
    DagboekRij r;
    int i = 0;
    r.DagboekKode = q.value(i++).toInt32();
    r.Omschrijving = q.value(i++).toString();
    r.GrootboekReknr = q.value(i++).toString();
    r.BoekstukNr = q.value(i++).toString();
    r.BoekingsDatum = q.value(i++).toString();
    r.Periodenummer = q.value(i++).toString();
    r.SaldoControle = q.value(i++).toBool();
    r.Bankrekening = q.value(i++).toString();
    r.Kostenplaats = q.value(i++).toInt32();
    return r;
}

} // namespace

std::optional<DagboekRij> LeesDagboek(db::Database& d, int dagboekKode)
{
    auto q = d.query(Kolommen + QStringLiteral(" WHERE DagboekKode = ?"), {dagboekKode});
    if (!q.next())
        return std::nullopt;
    return rij(q);
}

std::vector<DagboekRij> LeesDagboeken(db::Database& d)
{
    std::vector<DagboekRij> uit;
    auto q = d.query(Kolommen + QStringLiteral(" ORDER BY DagboekKode"));
    while (q.next())
        uit.push_back(rij(q));
    return uit;
}

} // namespace tv::ledger
