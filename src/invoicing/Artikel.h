// The article row of "Artikelen" and its one reader: an article by its number, the list of
// articles in the order of one of the table's indexes, and the prefix search on the
// description. Every screen and run that needs an article reads it here.
//
// An article number is a text key, sought as it stands ("012" stays "012").
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::invoicing {

// The fields of an article that invoicing reads and books.
struct Artikel {
    QString Artikelnummer;
    QString Omschrijving1, Omschrijving2;
    int Artikelgroep = 0;
    QString VerpEenheid;
    Currency Inkoopprijs, Verkoopprijs1;
    int BTWcode = 0; // the 1-based position of the code in the VAT-code list
    double VOORRAAD = 0;
    int aantallopendjaar = 0;
    Currency omzetlopendjaar, margelopendjaar;
    QString MutatieDatum;
    QString Grootboeknummer; // the revenue account
    double PrijsPer = 0;     // a line's amount is quantity x price x PrijsPer
};

enum class ArtikelIndex { PrimaryKey, Omschrijving1 };

// One entry of a list of articles: the number and the description as stored.
struct ArtikelRegel {
    QString Artikelnummer;
    QString Omschrijving1;
};

// The article with that number (as stored), or nothing.
std::optional<Artikel> LeesArtikel(db::Database& db, const QString& artikelnummer);
bool HeeftArtikelen(db::Database& db);
// Every article in the order of the index (equal keys in the order they were added).
std::vector<ArtikelRegel> ArtikelLijst(db::Database& db, ArtikelIndex volgorde);
// The articles whose description begins with `begin` (compared in lower case), in
// description order; an empty text finds every article.
std::vector<ArtikelRegel> ZoekArtikelen(db::Database& db, const QString& begin);

} // namespace tv::invoicing
