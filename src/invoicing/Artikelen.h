// What the article register (frmArtikelen) decides and stores, without a widget: the VAT list
// it offers, the lookup of the number field, the figures it shows of an article, the check of
// a save and its rows, and the delete. The screen gathers its field texts, asks here and
// shows the answer.
#pragma once

#include "common/Veldregels.h"
#include "common/tabellen/Artikelen.h"
#include "common/tabellen/BTWKoderingen.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::invoicing {

using common::Session;

inline const QString VereisteArtikelgegevensKop =
    QStringLiteral("De volgende minimaal vereiste gegevens zijn niet of niet allemaal ingevoerd:");
inline const QString ArtikelNietVerwijderbaarMelding =
    QStringLiteral("Dit artikel kan (nog) niet worden verwijderd!..er zijn nog lopende gegevens aanwezig!");
inline const QString ArtikelVerwijderVraag = QStringLiteral("Weet u zeker dat dit artikel verwijderd moet worden?");
inline const QString ArtikelnummerBestaatMelding = QStringLiteral("Dit artikelnummer is al aanwezig...opnieuw s.v.p.");
inline const QString ArtikelIntussenVerwijderdMelding = QStringLiteral("Dit artikel is intussen verwijderd.");
inline const QString OnjuistArtikelBedragMelding = QStringLiteral("Onjuist bedrag ingevuld...opnieuw s.v.p.");

// The numbers of the register's text fields (Usertext(i)).
enum ArtikelVeld : int {
    VeldArtikelnummer = 0,
    VeldOmschrijving1 = 1,
    VeldOmschrijving2 = 2,
    VeldEenheid = 3,
    VeldInkoopprijs = 4,
    VeldVerkoopprijs1 = 5,
    VeldVerkoopprijs2 = 6,
    VeldPrijsPer = 7,
    VeldRekeningOmschrijving = 8,
    VeldVoorraad = 9,
    VeldVoorraadWaarde = 10,
    VeldGrootboek = 11,
    VeldOmzet = 12,
    VeldMarge = 13,
    VeldMargePercentage = 14,
    VeldMutatiedatum = 30,
};

// ---- the VAT codes: the article's BTWcode is the position (from 1) of its code in the list of
// codes in key order, as the register stores it and invoices read it.

// The code at that position, or nothing beyond the list.
std::optional<tabellen::BTWKoderingRij> BtwOpPositie(const std::vector<tabellen::BTWKoderingRij>& codes, int positie);

// ---- leaving the number field of a new article
struct ArtikelnummerOpzoeking {
    enum class Uitkomst {
        Niets,        // an empty field, or a text that is neither a number nor a description
        NieuwNummer,  // a number no article has: it stays for the new article
        Gevonden,     // one article: shown, and changed from then on
        Omschrijving, // a description that matches none or several articles: they are listed
    };
    Uitkomst uitkomst = Uitkomst::Niets;
    std::optional<tabellen::ArtikelRij> artikel;
    std::vector<tabellen::ArtikelRegel> lijst; // the matches of a description
};
// A text beginning with a digit is sought as it stands, trimmed ("012" finds "012"; "12-3" is
// its own number). One beginning with "'", "-", a letter or a character from code 128 to 255 is
// the beginning of a description, compared without regard to case.
ArtikelnummerOpzoeking ZoekArtikelnummer(db::Database& d, const QString& tekst);

// ---- the figures shown of an article
// "Vrd. waarde:": the stock times the purchase price, as an amount.
QString VoorraadWaardeTekst(const Session& s, const tabellen::ArtikelRij& a);
// "Marge-%:": the margin as a whole percentage of the turnover, cut toward zero ("33" for 40 on
// 120, "-33" for -1 on 3); "n.v.t." at turnover 0.
QString MargePercentageTekst(const tabellen::ArtikelRij& a);
// A stored number or amount as plain text: the decimal separator, no grouping.
QString PlatteTekst(const Session& s, double getal);
QString PlatteTekst(const Session& s, Currency bedrag);

// ---- saving
// The register's panel as the screen holds it at saving.
struct ArtikelPaneel {
    QString nummer, omschrijving1, omschrijving2, eenheid;
    // The prices as their fields hold them (an empty field is 0; nothing: no amount).
    std::optional<Currency> inkoopprijs, verkoopprijs1, verkoopprijs2;
    QString prijsPer, voorraad, grootboek;
    QString mutatiedatum; // as shown ("5 mrt 2012")
    int groep = -1;       // the chosen group's code, -1 none
    int btw = -1;         // the chosen VAT entry's position, -1 none
};

// The check of "&Opslaan": the required data that is missing, each on its line under one
// heading (the VAT line only with `btwOptie`), with the stop icon and the focus to the number
// field; or a price that is no amount, with the focus to it.
std::optional<common::Weigering> ControleerArtikel(const Session& s, const ArtikelPaneel& p, bool btwOptie);

// The row of a new article: every field, the register's values for those it does not show.
tabellen::ArtikelRij NieuwArtikel(const Session& s, const ArtikelPaneel& p);

// The fields a change writes. The stock only when its field no longer shows what it showed
// (`getoondeVoorraad`), so a stock lowered meanwhile by an invoicing run elsewhere is not put
// back; the statistics and the change date are never written.
struct ArtikelWijziging {
    QString omschrijving1, omschrijving2, eenheid, grootboek;
    int groep = 0, btw = -1;
    Currency inkoopprijs, verkoopprijs1, verkoopprijs2;
    double prijsPer = 0;
    std::optional<double> voorraad;
};
ArtikelWijziging WijzigingVan(const Session& s, const ArtikelPaneel& p, const QString& getoondeVoorraad);

enum class ArtikelOpslag { Opgeslagen, NummerBestaat, IntussenVerwijderd };
// Adds the article; NummerBestaat (nothing stored) when the number was stored meanwhile.
ArtikelOpslag VoegArtikelToe(db::Database& d, const tabellen::ArtikelRij& a);
// Changes the article of that number; IntussenVerwijderd when there is none any more.
ArtikelOpslag WijzigArtikel(db::Database& d, const QString& nummer, const ArtikelWijziging& w);

// ---- deleting
// An article may go while its quantity and turnover of the current year are both 0.
bool KanArtikelVerwijderen(const tabellen::ArtikelRij& a);
enum class ArtikelVerwijdering { Verwijderd, LopendeGegevens, IntussenVerwijderd };
// Deletes the article of that number in one statement that checks the current-year figures.
ArtikelVerwijdering VerwijderArtikel(db::Database& d, const QString& nummer);

} // namespace tv::invoicing
