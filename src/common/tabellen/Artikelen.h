// The reader of the articles (Artikelen): one row struct, an article by its number, the list
// of articles in the order of one of the table's indexes, and the prefix search on the
// description. Every library that needs an article reads it here.
//
// An article number is a text key, sought as it stands ("012" stays "012").
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One Artikelen row, its fields in their stored order.
struct ArtikelRij {
    int recordcode = 0; // 1 = in use
    QString Artikelnummer;
    QString Omschrijving1;
    QString Omschrijving2;
    int Artikelgroep = 0;
    QString VerpEenheid;
    int Eenheid = 0;
    Currency Inkoopprijs;
    double Verrekenprijs = 0;
    Currency Verkoopprijs1;
    Currency Verkoopprijs2;
    double AdviesVerkoopprijs = 0;
    int BTWcode = 0; // the 1-based position of the code in the VAT-code list
    QString Relatienummer;
    QString LevArtikelnummer;
    QString LevOmschrijving;
    double VOORRAAD = 0;
    double LevInBestelling = 0;
    double RelatieOrders = 0;
    double MinVoorraad = 0;
    double MaxVoorraad = 0;
    int aantallopendjaar = 0;
    Currency omzetlopendjaar;
    Currency margelopendjaar;
    int aantalvorigjaar = 0;
    Currency omzetvorigjaar;
    Currency margevorigjaar;
    double Seizoencode = 0;
    QString Brutowinstfactor1;
    QString Brutowinstfactor2;
    QString Brutowinstfactor3;
    QString MutatieDatum; // "yyyymmdd"
    QString Grootboeknummer; // the revenue account
    int Kostenplaats = 0;
    double PrijsPer = 0; // a line's amount is quantity x price x PrijsPer
    bool ArtikelKorting = false;
    double ArtikelKortingPercentage = 0;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("recordcode", r.recordcode);
        f("Artikelnummer", r.Artikelnummer);
        f("Omschrijving1", r.Omschrijving1);
        f("Omschrijving2", r.Omschrijving2);
        f("Artikelgroep", r.Artikelgroep);
        f("VerpEenheid", r.VerpEenheid);
        f("Eenheid", r.Eenheid);
        f("Inkoopprijs", r.Inkoopprijs);
        f("Verrekenprijs", r.Verrekenprijs);
        f("Verkoopprijs1", r.Verkoopprijs1);
        f("Verkoopprijs2", r.Verkoopprijs2);
        f("AdviesVerkoopprijs", r.AdviesVerkoopprijs);
        f("BTWcode", r.BTWcode);
        f("Relatienummer", r.Relatienummer);
        f("LevArtikelnummer", r.LevArtikelnummer);
        f("LevOmschrijving", r.LevOmschrijving);
        f("VOORRAAD", r.VOORRAAD);
        f("LevInBestelling", r.LevInBestelling);
        f("RelatieOrders", r.RelatieOrders);
        f("MinVoorraad", r.MinVoorraad);
        f("MaxVoorraad", r.MaxVoorraad);
        f("aantallopendjaar", r.aantallopendjaar);
        f("omzetlopendjaar", r.omzetlopendjaar);
        f("margelopendjaar", r.margelopendjaar);
        f("aantalvorigjaar", r.aantalvorigjaar);
        f("omzetvorigjaar", r.omzetvorigjaar);
        f("margevorigjaar", r.margevorigjaar);
        f("Seizoencode", r.Seizoencode);
        f("Brutowinstfactor1", r.Brutowinstfactor1);
        f("Brutowinstfactor2", r.Brutowinstfactor2);
        f("Brutowinstfactor3", r.Brutowinstfactor3);
        f("MutatieDatum", r.MutatieDatum);
        f("Grootboeknummer", r.Grootboeknummer);
        f("Kostenplaats", r.Kostenplaats);
        f("PrijsPer", r.PrijsPer);
        f("ArtikelKorting", r.ArtikelKorting);
        f("ArtikelKortingPercentage", r.ArtikelKortingPercentage);
    }
};

enum class ArtikelIndex { PrimaryKey, Omschrijving1 };

// One entry of a list of articles: the number and the description as stored.
struct ArtikelRegel {
    QString Artikelnummer;
    QString Omschrijving1;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("Artikelnummer", r.Artikelnummer);
        f("Omschrijving1", r.Omschrijving1);
    }
};

// The article with that number (as stored), or nothing.
std::optional<ArtikelRij> LeesArtikel(db::Database& db, const QString& artikelnummer);
// Every article in the order of the index (equal keys in the order they were added).
std::vector<ArtikelRegel> ArtikelLijst(db::Database& db, ArtikelIndex volgorde);
// The articles whose description begins with `begin` (compared in lower case), in
// description order; an empty text finds every article.
std::vector<ArtikelRegel> ZoekArtikelen(db::Database& db, const QString& begin);
// Every article in the order of the index, handed to `elk` one at a time as read: whole, or
// only the fields named (the others keep their defaults), for a list of many rows.
void LeesArtikelen(db::Database& db, ArtikelIndex volgorde, const std::function<void(const ArtikelRij&)>& elk,
                   std::initializer_list<const char*> velden = {});

} // namespace tv::tabellen
