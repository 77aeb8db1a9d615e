/*
 * Runs SELECTs on the Artikelen table and turns the rows into structs, mostly through the shared
 * row readers, which work from each struct's velden. The lists are collected and returned as a
 * whole, while LeesArtikelen calls back for each row with its query still open. Every ORDER BY
 * ends in rowid, so rows with equal keys come out in a fixed order.
 */
#include "common/tabellen/Artikelen.h"

#include "common/tabellen/Velden.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<ArtikelRij> LeesArtikel(db::Database& db, const QString& artikelnummer)
{
    // Should a number occur more than once, the row with the lowest rowid is the one returned.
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
    // The loop below would accept every row for an empty prefix; this gives the same list without
    // lowering any text.
    if (begin.isEmpty())
        return ArtikelLijst(db, ArtikelIndex::Omschrijving1);
    // Compared in C++: SQLite's case folding knows ASCII only, and "É" must find "é".
    const QString gezocht = begin.toLower();
    auto q = db.query(QStringLiteral("SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid"));
    std::vector<ArtikelRegel> uit;
    while (q.next()) {
        QString omschrijving = q.value(1).toString();
        // Only the leading part is lowered, not the whole description: "éc" finds "École" because
        // its first two characters lower to "éc". Descriptions shorter than the search text are
        // skipped beforehand.
        if (omschrijving.size() >= gezocht.size() && QStringView(omschrijving).left(gezocht.size()).toString().toLower() == gezocht)
            uit.push_back({q.value(0).toString(), std::move(omschrijving)});
    }
    return uit;
}

void LeesArtikelen(db::Database& db, ArtikelIndex volgorde, const std::function<void(const ArtikelRij&)>& elk,
                   std::initializer_list<const char*> velden)
{
    QString kolommen = QStringLiteral("*");
    // Column names cannot be bound as parameters, so they become part of the SQL text, each in
    // double quotes. Without names the star stays and whole rows are read.
    if (velden.size() > 0) {
        QStringList namen;
        for (const char* v : velden)
            namen << u'"' + QLatin1String(v) + u'"';
        kolommen = namen.join(QStringLiteral(", "));
    }
    auto q = db.query(QStringLiteral("SELECT %1 FROM Artikelen ORDER BY %2, rowid")
                          .arg(kolommen, volgorde == ArtikelIndex::PrimaryKey ? QStringLiteral("Artikelnummer")
                                                                              : QStringLiteral("Omschrijving1")));
    const RijLezer<ArtikelRij> lezer(q);
    while (q.next())
        elk(lezer.rij());
}

} // namespace tv::tabellen
