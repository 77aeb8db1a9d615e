/*
 * Turns rows of the invoice history table into line structs. The three readers build on one SELECT
 * text, add their own WHERE and ORDER BY, and hand the query to a shared loop. Columns are read by
 * position, so the Kolommen table, its count and FaktuurHistorieRegelUit have to change together.
 */
#include "relations/FaktuurHistorie.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QStringList>

namespace tv::relations {

using db::Value;

namespace {

// The line's columns in the order FaktuurHistorieRegelUit reads them.
const char* const Kolommen[FaktuurHistorieKolomAantal] = {
    "relnr",        "Orderdatum", "Faktuurdatum", "OrderReferentie", "Faktuurnr",         "ArtikelNr",
    "ArtOmschrijving1", "ArtOmschrijving2", "VerpEenheid", "PrijsPer", "VerkoopPrijs", "BTWKODE",
    "KortingPercentage", "Aantal", "ArtGroep", "Inkoopprijs"};

QString RegelSelectie()
{
    return QStringLiteral("SELECT ") + FaktuurHistorieKolommen({}) + QStringLiteral(" FROM FaktuurHistorie ");
}

std::vector<FaktuurHistorieRegel> leesRegels(db::Query& q)
{
    std::vector<FaktuurHistorieRegel> r;
    while (q.next())
        r.push_back(FaktuurHistorieRegelUit(q));
    return r;
}

} // namespace

// An empty alias gives bare names for a query on the table alone; alias "h" gives "h.relnr,
// h.Orderdatum" and so on, which keeps the names unambiguous in a join.
QString FaktuurHistorieKolommen(const QString& alias)
{
    QStringList namen;
    for (const char* k : Kolommen)
        namen << (alias.isEmpty() ? QString::fromLatin1(k) : alias + u'.' + QLatin1String(k));
    return namen.join(QStringLiteral(", "));
}

// Reads positions 0 to 15, so a joining query must select these columns first and put its own from
// position 16 onwards.
FaktuurHistorieRegel FaktuurHistorieRegelUit(const db::Query& q)
{
    FaktuurHistorieRegel l;
    l.relnr = q.value(0).toString();
    l.Orderdatum = q.value(1).toString();
    l.Faktuurdatum = q.value(2).toString();
    l.OrderReferentie = q.value(3).toString();
    l.Faktuurnr = q.value(4).toInt32();
    l.ArtikelNr = q.value(5).toString();
    l.ArtOmschrijving1 = q.value(6).toString();
    l.ArtOmschrijving2 = q.value(7).toString();
    l.VerpEenheid = q.value(8).toString();
    l.PrijsPer = q.value(9).toDouble();
    l.VerkoopPrijs = q.value(10).toCurrency();
    // A missing VAT code becomes -1, which keeps it apart from a stored code 0.
    l.BTWKODE = q.value(11).isNull() ? -1 : q.value(11).toInt32();
    l.KortingPercentage = q.value(12).toString();
    l.Aantal = q.value(13).toDouble();
    l.ArtGroep = q.value(14).toInt32();
    l.Inkoopprijs = q.value(15).toCurrency();
    // The nulls are noted here because the number fields themselves cannot show that a value was
    // missing.
    l.onvolledig = q.value(9).isNull() || q.value(10).isNull() || q.value(13).isNull() || q.value(15).isNull();
    return l;
}

std::vector<FaktuurHistorieRegel> LeesFaktuurRegels(db::Database& d, const QString& relnr, const QString& faktuurnr)
{
    bool geheel = false;
    // " 1234 " is read as 1234, while "12a" or an empty text returns no lines without running a
    // query.
    const qint64 nr = faktuurnr.trimmed().toLongLong(&geheel);
    if (!geheel)
        return {};
    auto q = d.query(RegelSelectie() + QStringLiteral("WHERE relnr = ? AND Faktuurnr = ? ORDER BY rowid"),
                     {Value(relnr), Value(std::int64_t(nr))});
    return leesRegels(q);
}

// Both bounds are included: 1000 to 1000 reads one invoice number, and a `van` above `tm` gives
// nothing.
std::vector<FaktuurHistorieRegel> LeesFaktuurRegelsVanTot(db::Database& d, std::int64_t van, std::int64_t tm)
{
    auto q = d.query(RegelSelectie() +
                         QStringLiteral("WHERE Faktuurnr >= ? AND Faktuurnr <= ? ORDER BY Faktuurnr, rowid"),
                     {Value(van), Value(tm)});
    return leesRegels(q);
}

std::vector<FaktuurHistorieRegel> LeesFaktuurRegelsVanRelatie(db::Database& d, const QString& relnr)
{
    auto q = d.query(RegelSelectie() + QStringLiteral("WHERE relnr = ? ORDER BY Faktuurnr, rowid"),
                     {Value(relnr)});
    return leesRegels(q);
}

} // namespace tv::relations
