#include "common/tabellen/Artikelen.h"

#include "common/tabellen/Velden.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<ArtikelRij> LeesArtikel(db::Database& db, const QString& artikelnummer)
{
    auto q = db.query(QStringLiteral("SELECT * FROM Artikelen WHERE Artikelnummer = ? ORDER BY rowid LIMIT 1"),
                      {artikelnummer});
    return EersteRij<ArtikelRij>(q);
}

std::vector<ArtikelRegel> ArtikelLijst(db::Database& db, ArtikelIndex volgorde)
{
    auto q = db.query(volgorde == ArtikelIndex::PrimaryKey
                          ? QStringLiteral("SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Artikelnummer, rowid")
                          : QStringLiteral("SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid"));
    return AlleRijen<ArtikelRegel>(q);
}

std::vector<ArtikelRegel> ZoekArtikelen(db::Database& db, const QString& begin)
{
    std::vector<ArtikelRegel> alle = ArtikelLijst(db, ArtikelIndex::Omschrijving1);
    if (begin.isEmpty())
        return alle;
    // Compared in C++: SQLite's case folding knows ASCII only, and "É" must find "é".
    const QString gezocht = begin.toLower();
    std::vector<ArtikelRegel> uit;
    for (ArtikelRegel& r : alle)
        if (r.Omschrijving1.size() >= gezocht.size() && r.Omschrijving1.left(gezocht.size()).toLower() == gezocht)
            uit.push_back(std::move(r));
    return uit;
}

void LeesArtikelen(db::Database& db, ArtikelIndex volgorde, const std::function<void(const ArtikelRij&)>& elk)
{
    auto q = db.query(volgorde == ArtikelIndex::PrimaryKey ? QStringLiteral("SELECT * FROM Artikelen ORDER BY Artikelnummer, rowid")
                                                           : QStringLiteral("SELECT * FROM Artikelen ORDER BY Omschrijving1, rowid"));
    const RijLezer<ArtikelRij> lezer(q);
    while (q.next())
        elk(lezer.rij());
}

} // namespace tv::tabellen
