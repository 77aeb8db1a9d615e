// What the invoicing screen decides and stores, without a widget: the choice of the search
// of the relation and article fields and their lookups, the VAT-code list, the check of the
// invoice date, the checks of a typed line, the work rows of the invoice being made
// ("Ordergegevens", only those of its own invoice number) and the lines list with its
// totals. The screen (frmFakturering) gathers its field texts, asks here and shows the answer.
#pragma once

#include "common/Weigering.h"
#include "common/tabellen/Artikelen.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Relaties.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::invoicing {

using common::Session;

inline constexpr int MaxAantalPerRegel = 32000;
inline constexpr int MaxKortingPercentage = 1000;

inline const QString OnbekendRelatienummerTekst = QStringLiteral("Onbekend relatienummer ingevuld...opnieuw s.v.p.");
inline const QString OnbekendArtikelnummerTekst = QStringLiteral("Onbekend artikelnummer ingevuld...opnieuw s.v.p.");
inline const QString GeenCorrecteDatumTekst = QStringLiteral("Dit is geen correcte datum");
inline const QString EigenLayoutTitel = QStringLiteral("Facturering met eigen layout");
inline const QString StandaardLayoutTitel = QStringLiteral("Facturering met standaard layout");

// A free-text line: the article number is the word "vrij" (blanks around it, any case).
bool IsVrijeRegel(const QString& artnr);

// ---- the settings the screen reads
struct FaktuurInstellingen {
    std::int64_t FAKTNR = 0;           // the last invoice number used (its numeric value)
    bool kortingMogelijk = false;      // one of the three discount accounts is set
};
FaktuurInstellingen LeesFaktuurInstellingen(db::Database& d);

// ---- the VAT-code list: one entry per code in key order; the entry of the code at
// position p carries p + 1 as its code and the code's stored rate.
struct BtwKeuze {
    QString tekst;      // "19,00% - excl."
    int code = 0;       // p + 1
    QString percentage; // the stored BTWPercentage
};
std::vector<BtwKeuze> BtwKeuzes(const std::vector<tabellen::BTWKoderingRij>& codes);

// ---- the invoice date on leaving its field
struct DatumControle {
    enum class Uitkomst { Leeg, Goed, GeenCorrecteDatum, Onjuist } uitkomst = Uitkomst::Leeg;
    QString tekst; // Goed: the display form ("15 mrt 2012")
};
// A whole calendar date only: the full check first ("Dit is geen correcte datum", the text
// stays), then a date without a day, month or real calendar day is "Onjuiste datum
// ingegeven!" (the field emptied). An empty field passes.
DatumControle ControleerFaktureringDatum(const Session& s, const QString& tekst);
// The stored form "yyyymmdd" of the shown date, "" when it is no whole date.
QString FaktuurDatumOpslag(const Session& s, const QString& getoond);

// ---- the relation field
enum class RelatieZoeksoort { Geen, Nummer, Naam, Woonplaats, Postcode };
struct RelatieZoekKeuze {
    RelatieZoeksoort soort = RelatieZoeksoort::Geen;
    QString veldTekst; // the field after the "." rule (its last character gone)
};
// The search the typed text asks for: a "." anywhere searches the towns and costs the field
// its last character; a digit together with a letter the postcode and house number; else a
// leading digit the number, and anything else the names.
RelatieZoekKeuze KiesRelatieZoeksoort(const QString& getypt);

struct RelatieOpzoeking {
    RelatieZoeksoort soort = RelatieZoeksoort::Geen;
    QString veldTekst;                              // what the field shows afterwards
    std::vector<tabellen::RelatieRegel> treffers;  // the quick-search list (searches only)
    std::optional<tabellen::RelatieRij> relatie;      // the relation to show
    bool onbekendNummer = false;                    // "Onbekend relatienummer ..."
};
// A number is zero-filled to the relation-number width before it is sought.
RelatieOpzoeking ZoekFaktureringRelatie(Session& s, const QString& getypt);

// ---- the article field
enum class ArtikelZoeksoort { Geen, Vrij, Nummer, Omschrijving };
struct ArtikelOpzoeking {
    ArtikelZoeksoort soort = ArtikelZoeksoort::Geen;
    bool alle = false; // "*": every article
    std::vector<tabellen::ArtikelRegel> treffers;
    std::optional<tabellen::ArtikelRij> artikel;
    bool onbekendNummer = false; // "Onbekend artikelnummer ..."
};
// A number is sought as typed (trimmed), then, when no article has it, zero-filled to the
// article width (PositiesArtnr); "*" lists every article; any other text searches the
// descriptions.
ArtikelOpzoeking ZoekFaktureringArtikel(Session& s, const QString& getypt);

// ---- the amounts shown while a line is typed ("####0.00"; the price factor left out)
QString VastBedrag(const Session& s, double waarde);
struct ToonBedragen {
    std::optional<QString> regel;   // "Regel:"
    std::optional<QString> korting; // "Korting:"
};
// On leaving the quantity: the line amount when the quantity is not 0.
ToonBedragen BedragenBijAantal(const Session& s, Currency prijs, const QString& aantal);
// On leaving the discount (and on taking a line back): both amounts when a discount is typed
// and the quantity is not 0.
ToonBedragen BedragenBijKorting(const Session& s, Currency prijs, const QString& aantal, const QString& korting);

// ---- the checks of the line OK button, in order
struct FaktuurRegelInvoer {
    QString datum;  // Usertext(1)
    QString relnr;  // Usertext(3)
    QString artnr;  // Usertext(10)
    QString aantal; // Usertext(13)
    QString korting; // Usertext(14)
};
struct RegelControle {
    std::optional<common::Weigering> weigering; // its field 13 or 14, or -1: the focus stays
    bool nietsDoen = false;          // no articles at all
    std::optional<tabellen::ArtikelRij> artikel;  // the article of an article line
};
RegelControle ControleerFaktuurRegel(Session& s, const FaktuurRegelInvoer& in);
// The quantity as typed, a whole number of pieces read by the number rule ("12", "-3",
// "1.000" is 1000); nothing for any other text ("2,5", "2.5", "0.500", "1-2").
std::optional<int> LeesAantal(const Session& s, const QString& aantal);
inline const QString OnjuistAantalTekst = QStringLiteral("Onjuist aantal ingevuld...opnieuw s.v.p.");

// The price of the line excluding VAT: under an entry whose text holds "incl" the typed
// price divided by (rate + 100) / 100, the rate read from the entry's text, in cents as it
// shows; nothing (the price as typed) under any other entry.
std::optional<Currency> PrijsExclusief(Currency prijs, const QString& btwTekst);

// ---- the work rows of "Ordergegevens"
//
// Each row carries the token of the screen that stored it (`Eigenaar`, the screen's claim file,
// db::Claimant): a screen lists, changes, books and deletes only its own rows, so two screens
// on two computers never mix their lines, even under one invoice number. Rows whose screen
// no longer runs (or that carry no token) are leftovers; the next screen that proposes their
// number takes them over.
inline const QString FaktureringClaimSoort = QStringLiteral("Facturering");

struct WerkRegel {
    std::int64_t rowid = 0;
    QString Eigenaar;
    QString Ordernr, Referentie;
    int OrderRegelNr = 0;
    QString Orderdatum, relnr, Artnr, Omschrijving1, Omschrijving2, VerpEenheid;
    double PrijsPer = 0;
    int BTWcode = -1, Vertcode = -1, Rayoncode = -1, Artikelgroep = -1;
    Currency VerkoopPrijs, Inkoopprijs;
    double Aantal = 0;
    QString KortingPercentage, MagazijnBonNr;
};
// The header of the invoice a line is stored under.
struct FaktuurKopInvoer {
    QString ordernr;    // Usertext(0)
    QString referentie; // Usertext(2)
    QString datum;      // Usertext(1), shown form
    QString relnr;      // Usertext(3)
};
// The row of a line as the OK button stores it: an article line from the article, the
// relation and the typed texts (the price already excluding VAT), a free line with its
// fixed values.
WerkRegel MaakWerkRegel(const Session& s, const FaktuurKopInvoer& kop, const QString& artnr, const QString& omschrijving,
                        Currency prijs, const QString& aantal, const QString& korting, int btwcode,
                        const std::optional<tabellen::ArtikelRij>& artikel, const std::optional<tabellen::RelatieRij>& relatie);
// Adds the row with the next line number of its owner's invoice (one above the highest stored,
// in the same statement); returns its rowid.
std::int64_t VoegWerkRegelToe(db::Database& d, const WerkRegel& r);
// Changes the row of that rowid of the owner's invoice; its invoice number, line number and
// relation stay. False when the owner's invoice has no such row.
bool WijzigWerkRegel(db::Database& d, std::int64_t rowid, const WerkRegel& r);
// The rows of the owner's invoice in line order; one row by its rowid.
std::vector<WerkRegel> LeesWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar);
std::optional<WerkRegel> LeesWerkRegel(db::Database& d, const QString& ordernr, const QString& eigenaar,
                                       std::int64_t rowid);
bool HeeftWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar);
// Deletes the rows of the owner's invoice, and no other.
void VerwijderWerkRegels(db::Database& d, const QString& ordernr, const QString& eigenaar);

// The invoice number a screen works under: the first from `voorstel` on under which no other
// running screen holds rows. The leftover rows under it (of a screen that no longer runs) become
// this owner's, in one transaction with the choice, so that the screen shows them again.
struct WerknummerKeuze {
    std::int64_t nummer = 0;
    std::vector<std::int64_t> bezet; // the numbers passed over: another screen makes that invoice
};
WerknummerKeuze KiesWerknummer(Session& s, const QString& eigenaar, std::int64_t voorstel);
// True when an invoice holds the number already: an open item of any relation (an invoice typed
// in invoice entry too) or an invoiced line. The run neither proposes nor books such a number.
bool FaktuurnummerInGebruik(db::Database& d, std::int64_t nr);
// "Factuurnummer 42 wordt op een andere computer gemaakt; deze factuur krijgt nummer 43."
QString WerknummerBezetTekst(const WerknummerKeuze& k);
inline const QString GeenClaimTekst =
    QStringLiteral("In de map van de administratie kan niet worden geschreven; er kunnen geen facturen worden gemaakt.");
inline const QString GeenEigenRegelsTekst =
    QStringLiteral("Er zijn voor deze factuur geen factuurregels opgeslagen; er is niets gefactureerd.");

// ---- the lines list and the totals, for the screen only
struct FaktuurRegelsLijst {
    struct Regel {
        std::int64_t rowid = 0;
        QStringList kolommen; // Artnr., Omschrijving, Verkoopprijs, BTW-code, Aantal, Korting-%, Totaal
    };
    std::vector<Regel> regels;
    QString korting; // "Korting:", "" when no line has a discount
    QString totaal;  // "Totaal:"
    QString relnr;   // the relation of the rows (of the last one)
    QString referentie;
};
FaktuurRegelsLijst BouwFaktuurRegels(const Session& s, const std::vector<WerkRegel>& rijen,
                                     const std::vector<tabellen::BTWKoderingRij>& codes);

} // namespace tv::invoicing
