/*
 * Reads the Artikelen table without changing it: one full article by its number, or pairs of
 * number and description for a list. The list queries select the same two columns and share one
 * row reader. A search filters the list sorted by description, so its hits keep that order.
 */
#include "invoicing/Artikel.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::invoicing {

namespace {

// Expects the number in column 0 and the description in column 1; a query without rows gives an
// empty list.
std::vector<ArtikelRegel> regels(db::Query& q)
{
    std::vector<ArtikelRegel> uit;
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString()});
    return uit;
}

} // namespace

std::optional<Artikel> LeesArtikel(db::Database& db, const QString& artikelnummer)
{
    // The values are read below by position, so a column added or moved here must shift those
    // indexes too. If a number occurs more than once, the row with the lowest rowid is taken.
    auto q = db.query(QStringLiteral("SELECT Artikelnummer, Omschrijving1, Omschrijving2, Artikelgroep, VerpEenheid,"
                                     " Inkoopprijs, Verkoopprijs1, BTWcode, VOORRAAD, aantallopendjaar, omzetlopendjaar,"
                                     " margelopendjaar, MutatieDatum, Grootboeknummer, PrijsPer"
                                     " FROM Artikelen WHERE Artikelnummer = ? ORDER BY rowid LIMIT 1"),
                      {artikelnummer});
    if (!q.next())
        return std::nullopt;
    Artikel a;
    a.Artikelnummer = q.value(0).toString();
    a.Omschrijving1 = q.value(1).toString();
    a.Omschrijving2 = q.value(2).toString();
    a.Artikelgroep = q.value(3).toInt32();
    a.VerpEenheid = q.value(4).toString();
    a.Inkoopprijs = q.value(5).toCurrency();
    a.Verkoopprijs1 = q.value(6).toCurrency();
    a.BTWcode = q.value(7).toInt32();
    a.VOORRAAD = q.value(8).toDouble();
    a.aantallopendjaar = q.value(9).toInt32();
    a.omzetlopendjaar = q.value(10).toCurrency();
    a.margelopendjaar = q.value(11).toCurrency();
    a.MutatieDatum = q.value(12).toString();
    a.Grootboeknummer = q.value(13).toString();
    a.PrijsPer = q.value(14).toDouble();
    return a;
}

bool HeeftArtikelen(db::Database& db)
{
    // EXISTS can stop at the first row found, where a count would go through the whole table.
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM Artikelen)"));
    return q.next() && q.integer(0) != 0;
}

std::vector<ArtikelRegel> ArtikelLijst(db::Database& db, ArtikelIndex volgorde)
{
    // The rowid settles ties, so articles with the same description come in the same order each
    // time.
    auto q = db.query(volgorde == ArtikelIndex::PrimaryKey
                          ? QStringLiteral("SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Artikelnummer, rowid")
                          : QStringLiteral("SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid"));
    return regels(q);
}

std::vector<ArtikelRegel> ZoekArtikelen(db::Database& db, const QString& begin)
{
    std::vector<ArtikelRegel> alle = ArtikelLijst(db, ArtikelIndex::Omschrijving1);
    if (begin.isEmpty())
        return alle;
    // Compared in C++: SQLite's case folding knows ASCII only, and "É" must find "é".
    const QString gezocht = begin.toLower();
    std::vector<ArtikelRegel> uit;
    // Matches the start of the description only: "sch" finds "Schroef" but not "Houtschroef".
    // Moving the hits out is fine because the full list is dropped afterwards.
    for (ArtikelRegel& r : alle)
        if (r.Omschrijving1.size() >= gezocht.size() && r.Omschrijving1.left(gezocht.size()).toLower() == gezocht)
            uit.push_back(std::move(r));
    return uit;
}

} // namespace tv::invoicing
