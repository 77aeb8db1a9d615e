/*
 * Reads journals from the table Dagboek into DagboekRij rows; the text overload of LeesDagboek
 * parses the code and passes it on to the numeric one.
 */
#include "common/tabellen/Dagboeken.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<DagboekRij> LeesDagboek(db::Database& d, int dagboekKode)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Dagboek WHERE DagboekKode = ?"), {dagboekKode});
    return EersteRij<DagboekRij>(q);
}

std::optional<DagboekRij> LeesDagboek(db::Database& d, const QString& dagboekKode)
{
    bool ok = false;
    // toInt takes leading zeros, so " 05 " becomes 5, while "5a" or a blank text leaves ok false
    // and no query runs.
    const int kode = dagboekKode.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return LeesDagboek(d, kode);
}

std::optional<DagboekRij> LeesDagboekMetOmschrijving(db::Database& d, const QString& omschrijving)
{
    // The order is on the stored, untrimmed text, so of " Kas" and "Kas" the one with the leading
    // blank is returned.
    auto q = d.query(QStringLiteral("SELECT * FROM Dagboek WHERE trim(Omschrijving) = ? COLLATE NOCASE "
                                    "ORDER BY Omschrijving, rowid LIMIT 1"),
                     {omschrijving.trimmed()});
    return EersteRij<DagboekRij>(q);
}

std::vector<DagboekRij> LeesDagboeken(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Dagboek ORDER BY DagboekKode"));
    return AlleRijen<DagboekRij>(q);
}

} // namespace tv::tabellen
