// The reader of the invoice history (FaktuurHistorie): one row struct for an invoiced line, the
// lines of one invoice, of a range of invoice numbers, and of one relation. Every library reads
// the history's lines through here.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <vector>

namespace tv::db {
class Database;
class Query;
} // namespace tv::db

namespace tv::relations {

// One FaktuurHistorie row, with the field names of the table.
struct FaktuurHistorieRegel {
    QString relnr;
    QString Orderdatum, Faktuurdatum; // "yyyymmdd"
    QString OrderReferentie;
    int Faktuurnr = 0;
    QString ArtikelNr, ArtOmschrijving1, ArtOmschrijving2, VerpEenheid;
    int ArtGroep = 0;
    double PrijsPer = 0;
    Currency VerkoopPrijs;
    Currency Inkoopprijs;
    int BTWKODE = -1;
    QString KortingPercentage; // as typed, possibly empty
    double Aantal = 0;
    // The quantity, a price or the price factor has no value.
    bool onvolledig = false;
};

// The lines of the relation's invoice in the order they were stored (the order of the index
// RelnrFaktnr, whose key all lines of one invoice share): the rows of that
// relation and invoice number only, never another relation's whose digits join to the same
// key. An invoice number that is no whole number has no lines.
std::vector<FaktuurHistorieRegel> LeesFaktuurRegels(db::Database& d, const QString& relnr, const QString& faktuurnr);
// The lines of every invoice numbered from `van` to `tm`, by invoice number and, within an
// invoice, in the order they were stored.
std::vector<FaktuurHistorieRegel> LeesFaktuurRegelsVanTot(db::Database& d, std::int64_t van, std::int64_t tm);
// Every line of the relation, in the order of the index "RelNr" (by invoice number, then as
// stored): one range of the index, ending at the first line of another relation.
std::vector<FaktuurHistorieRegel> LeesFaktuurRegelsVanRelatie(db::Database& d, const QString& relnr);

// For a read of the lines together with what a report joins to them: the line's columns, each
// named `alias`.column, that the query selects first, and the line read from them.
QString FaktuurHistorieKolommen(const QString& alias);
inline constexpr int FaktuurHistorieKolomAantal = 16;
FaktuurHistorieRegel FaktuurHistorieRegelUit(const db::Query& q);

} // namespace tv::relations
