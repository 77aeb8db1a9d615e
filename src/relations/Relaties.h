// The rules of the relation register: the address block, the dialog values of a relation,
// the stored forms of a saved relation, the kind of search of the number box, the cover
// of the balance by the limit, the proposed number, and the writes by key (save,
// deactivate, reactivate, remove). The screen frmRelaties gathers values and shows the
// answers; these functions decide.
#pragma once

#include "common/Bankrekening.h"
#include "common/Weigering.h"
#include "common/tabellen/Relaties.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

// Escape in a new relation that has not been stored.
inline const QString NieuweRelatieNietOpgeslagenVraag =
    QStringLiteral("De nieuwe relatie is nog niet opgeslagen. Wilt u het scherm sluiten zonder de relatie op te slaan?");

using common::Session;

using DialoogVeldenLijst = std::array<QString, 100>;

// The address block of a shown relation: the name, "t.a.v. " and the contact when there is
// one, street and house number, postcode and town; lines joined by CR LF.
QString AdresBlok(const tabellen::RelatieRij& r);
// The block rebuilt from the dialog values after the details dialog closed.
QString AdresBlokUitVelden(const DialoogVeldenLijst& velden);

// The stored search key: the postcode without blanks, trimmed, followed by the trimmed house
// number ("1234 AB", "12a" -> "1234AB12a"; both empty -> "").
QString PostcodeHuisnrIndex(const QString& postcode, const QString& huisnr);

// Entries 0-14, 20-28, 30 and 40-45 of the dialog values as ShowFields puts them; the other
// entries are left alone.
void VulDialoogVelden(DialoogVeldenLijst& velden, const tabellen::RelatieRij& r);

// What leaving the number box in the browse state searches.
enum class ZoekSoort { Geen, Woonplaats, Postcode, Nummer, Naam };
struct NummervakZoekopdracht {
    ZoekSoort soort = ZoekSoort::Geen;
    QString vakTekst; // the box's text afterwards (a town search loses its last character)
    QString zoektekst; // trimmed
};
// A text with a "." is a town (the last character dropped); digits with letters a postcode;
// a leading digit a number; anything else a name. An empty text searches nothing.
NummervakZoekopdracht BepaalZoekopdracht(const QString& vakTekst);

// The cover of the balance by the limit: "150,00 %", red above 100; " %" when either is
// empty or zero.
struct Dekking {
    QString tekst;
    bool rood = false;
};
Dekking BerekenDekking(const Session& s, const QString& saldoTekst, const QString& limietTekst);

// The number proposed for a new relation: the counter plus the step, as a key.
QString VoorgesteldNummer(const QString& relatieNrTeller, int stap, int positiesRelnr);
// The key a new relation is stored under: a number of digits zero-filled to the width; any
// other text trimmed, as typed.
QString NieuwRelatienummer(const QString& getypt, int positiesRelnr);

// The values of the screen, as SaveFields reads them.
struct RelatieInvoer {
    bool nieuw = false;
    QString relnr;          // Usertext(0)
    int relsoort = 0;       // Usercombo(0)
    bool actueel = true;    // lblStatus reads "Actueel"
    QString btwNr;          // Usertext(21)
    bool btwPlicht = false; // BTWCheck
    QString telefoon1, telefoon2, fax, email; // Usertext(3), (4), (8), (5)
    QString postbankNr, bankNr; // Usertext(6), (7) as shown
    Currency limiet;        // Usertext(2): its amount, stored in cents as it shows
    QString betaalDagen;    // Usertext(9)
    std::array<int, 8> codes{}; // lists 1 to 8, as GetCodeComboValue gives them
    QString korting;        // Usertext(20)
    QString memo;           // RelatieMemo
    QString bic, mandaatId, mandaatDatum; // Usertext(22), (23), (24) as typed
    QString mandaatSoort;   // cboMandaatSoort: "FRST", "RCUR" or "OOFF"
};

// The SEPA block of the relation: the entries of the sequence-type box, its entry of a stored
// type (an empty one is a first collection) and the stored type of an entry.
const QStringList& MandaatSoortTeksten();
int MandaatSoortIndex(const QString& soort);
QString MandaatSoortCode(int index);
// The stored mandate date ("yyyymmdd") of a typed or shown one ("1-10-2011", "01102011",
// "1 okt 2011"); "" for an empty text, nothing for a text that is no date.
std::optional<QString> MandaatDatumOpslag(const Session& s, const QString& tekst);
// The refusal of the SEPA block before a save, with the field to go back to (22, 23 or 24): a
// BIC that is none, a mandate id outside the SEPA characters, a mandate date that is no date
// or lies after today, an id without a date or a date without an id.
std::optional<common::Weigering> ControleerSepaGegevens(const Session& s, const QString& bic, const QString& mandaatId,
                                                   const QString& mandaatDatum);

// The bank number (box 7) takes an IBAN or a number that passes the eleven-test, the giro
// number (box 6) an IBAN or a giro number as typed: what the field does with its text, and
// the refusal (critical, under the product's name, the field keeping what was typed) of a
// number it does not take.
common::BankrekeningKeuring KeurRelatieRekening(int vak, const QString& tekst);
std::optional<common::Weigering> WeigerRelatieRekening(int vak, const QString& tekst);

// The row SaveFields writes: texts of the dialog values through NullToBlank, the six codes
// as numbers, the bank number without its points, the limit as an amount (an empty box is
// 0), the payment days and codes as numbers, the discount as typed, today's date and the
// search key. SALDO and the year figures stay 0 (a changed relation keeps its stored ones).
tabellen::RelatieRij BouwRelatie(const Session& s, const RelatieInvoer& in, const DialoogVeldenLijst& velden,
                    const QString& vandaag);

// How a save ended.
enum class RelatieOpslag { Opgeslagen, NummerBestaat, Verdwenen };
// Stores the row in one transaction: a new relation is added (and, with `teller`, its
// number becomes the counter RelatieNr of the settings record); a changed one is found by
// its number and gets only the fields this screen owns: its balance and year figures stay
// as stored, and its mutation date too unless it has none. A number in use gives
// NummerBestaat and changes nothing. Other database failures are thrown.
RelatieOpslag SlaRelatieOp(db::Database& db, const tabellen::RelatieRij& rij, bool nieuw, bool teller);

// How a change of the status or a removal by key ended.
enum class RelatieWijziging { Gedaan, SaldoNietNul, Verdwenen };
// RecordKode 9, only while the stored balance is 0 (check and write in one statement).
RelatieWijziging DeactiveerRelatie(db::Database& db, const QString& relnr);
// RecordKode 1.
RelatieWijziging ReactiveerRelatie(db::Database& db, const QString& relnr);
// Deletes the relation, only while the stored balance is 0 (one statement).
RelatieWijziging VerwijderRelatie(db::Database& db, const QString& relnr);

// The number the counter takes after a new relation: its digits without leading zeros.
QString TellerWaarde(const QString& relnr);

// The discount of a stored text for the box: its numeric value (the decimal separator of
// the session or a point) with two decimals ("12,50" -> "12,50").
QString KortingTekst(const Session& s, const QString& opgeslagen);

} // namespace tv::relations
