/*
 * Reads VAT codes from the BTWKodering table, as a list in code order or one by its key, with both
 * readers sharing one SELECT text and one field-by-field copy of the row.
 */
#include "ledger/BTWKoderingTabel.h"
#include "ledger/VeldLezer.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::ledger {

namespace {

const QString Kolommen = QStringLiteral("SELECT * FROM BTWKodering");

BTWCodering rij(const VeldLezer& v)
{
    BTWCodering c;
    v.lees("BTWKODE", c.BTWKODE);
    v.lees("BTWPercentage", c.BTWPercentage);
    v.lees("Omschrijving", c.Omschrijving);
    v.lees("InEx", c.InEx);
    v.lees("GrootboekreknrInkoop", c.GrootboekreknrInkoop);
    v.lees("GrootboekreknrVerkoop", c.GrootboekreknrVerkoop);
    return c;
}

} // namespace

std::vector<BTWCodering> LeesBTWCoderingen(db::Database& d)
{
    std::vector<BTWCodering> uit;
    auto q = d.query(Kolommen + QStringLiteral(" ORDER BY BTWKODE"));
    const VeldLezer velden(q);
    while (q.next())
        uit.push_back(rij(velden));
    return uit;
}

std::optional<BTWCodering> LeesBTWCodering(db::Database& d, int code)
{
    auto q = d.query(Kolommen + QStringLiteral(" WHERE BTWKODE = ?"), {code});
    // BTWKODE is the key searched for, so one step decides: no row gives an empty optional, not a
    // blank record.
    if (!q.next())
        return std::nullopt;
    return rij(VeldLezer(q));
}

} // namespace tv::ledger
