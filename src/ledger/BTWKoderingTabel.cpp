#include "ledger/BTWKoderingTabel.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

namespace {

const QString Kolommen = QStringLiteral(
    "SELECT BTWKODE, BTWPercentage, Omschrijving, InEx, GrootboekreknrInkoop, GrootboekreknrVerkoop FROM BTWKodering");

BTWCodering rij(const db::Query& q)
{
    BTWCodering c;
    c.BTWKODE = q.value(0).toInt32();
    c.BTWPercentage = q.value(1).toString();
    c.Omschrijving = q.value(2).toString();
    c.InEx = q.value(3).toBool();
    c.GrootboekreknrInkoop = q.value(4).toString();
    c.GrootboekreknrVerkoop = q.value(5).toString();
    return c;
}

} // namespace

std::vector<BTWCodering> LeesBTWCoderingen(db::Database& d)
{
    std::vector<BTWCodering> uit;
    auto q = d.query(Kolommen + QStringLiteral(" ORDER BY BTWKODE"));
    while (q.next())
        uit.push_back(rij(q));
    return uit;
}

std::optional<BTWCodering> LeesBTWCodering(db::Database& d, int code)
{
    auto q = d.query(Kolommen + QStringLiteral(" WHERE BTWKODE = ?"), {code});
    if (!q.next())
        return std::nullopt;
    return rij(q);
}

} // namespace tv::ledger
