// The rules of the member register "Onderhoud ledengegevens": which box edits which field of
// LedenGegevens and in which form it is shown and stored, the postcode's typing rule, the
// numbers proposed for a new member, the list row, the checks of the save, and the writes by
// member number (the save with the two counters of the settings record, the strike-off). The
// screen frmLedengegevens gathers its values and shows the answers; these functions decide.
#pragma once

#include "common/Bankrekening.h"
#include "common/Veldregels.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace tv::common { class Session; struct LijstRij; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct LidRij; struct LidRegel; }

namespace tv::members {

using common::Session;

// ---- The boxes of the screen and the fields they edit.

// The boxes by name; the value is the box's number (UserText(n)), the gender list's its own.
enum class LidVak {
    Lidnr = 0,
    Gezinsnr = 1,
    Achternaam = 2,
    Voorletters = 3,
    Roepnaam = 4,
    Adres = 5,
    Huisnr = 6,
    Postcode = 7,
    Woonplaats = 8,
    Land = 9,
    Gebdatum = 10,
    Telnr = 11,
    Mobiel = 12,
    Banknr = 13,
    Gironr = 14,
    Email = 15,
    Mutatiedatum = 250,
    Geslacht = 1000, // Usercombo(0)
};

// How a field is shown in its box and stored from it.
enum class LidWeergave {
    Tekst,        // as stored
    Postcode,     // FormatPostcode both ways ("1234 AB")
    Datum,        // shown "5 jan 1950" (FormatDatum), stored "yyyymmdd" (ParseDatum, ConvertDatum)
    Bankrekening, // an IBAN or an old bank number: ToonBankrekening, KaleBankrekening
    Girorekening, // an IBAN or an old giro number (as stored)
};

struct LidVeld {
    int vak;             // the box UserText(vak)
    const char* label;   // the caption beside it ("" for the house number beside the street)
    const char* veld;    // the field of LedenGegevens
    const char* filter;  // the key-filter kind ("" none; "datum" the date rule of every date field)
    int maxLengte;       // the typing limit in the box (0: none)
    LidWeergave weergave;
    bool hoofdletters;   // typed letters come in as capitals
    bool postcodeRegel;  // the postcode's own typing rule (PostcodeToets)
};

// UserText(0) to UserText(15) and UserText(250), in the order of the row's fields.
const std::vector<LidVeld>& LidVelden();
const LidVeld& LidVeldVan(int vak);
// The text the box shows for the stored value, and the value stored from the box's text.
QString ToonLidVeld(const LidVeld& v, const QString& opgeslagen);
QString OpslagLidVeld(const LidVeld& v, const QString& getoond);
// The stored text of the field `veld` of a row.
QString LidVeldWaarde(const tabellen::LidRij& r, const char* veld);

// The gender list Usercombo(0): the stored value is the position.
const QStringList& GeslachtTeksten();

// The six code lists Usercombo(1) to Usercombo(6): caption, code-list file and field.
struct LidCodeLijst {
    int lijst;
    const char* label;
    const char* bestand;
    const char* veld;
};
const std::array<LidCodeLijst, 6>& LidCodeLijsten();
// The records of each code list the screen reads.
inline constexpr int LidCodeRecords = 99;
int LidCode(const tabellen::LidRij& r, int lijst); // lijst 1 to 6

// ---- Typing

// The postcode box's rule for one typed character: with the whole text selected the text counts
// as empty; the character in capitals; after the fourth place only a letter (the "alpha" kind);
// before it a digit while fewer than four digits stand in the box; otherwise only the full stop
// passes. The key code to keep, or 0.
int PostcodeToets(const Session& s, const QString& tekst, int selectieStart, int selectieLengte, int keyAscii);

// ---- Entering and leaving a box

// A box entered: its text in the editing form (a bank or giro number without its groups, a
// date as its eight digits; nothing: any other box, and an empty date, stays as it stands)
// and the typing limit it takes then (0: as it was).
struct LidVakBinnen {
    std::optional<QString> tekst;
    int maxLengte = 0;
};
LidVakBinnen LidVakBijBinnenkomst(LidVak vak, const QString& tekst);

// A box left: the text it shows next, the typing limit it takes (0: as it was), and the
// refusal when the focus stays in it.
struct LidVakOordeel {
    QString getoond;
    int maxLengte = 0;
    std::optional<common::Weigering> weigering;
};
// The postcode: four digits and two letters in the standard form ("1234 AB"); any other text
// is refused and stays as typed, so that nothing is stored the person did not mean. Empty
// passes.
LidVakOordeel VerlaatPostcode(const Session& s, const QString& tekst);
// The birth date: a date (also the year alone, or a year and month) in display form and a
// limit of 11; a text that is no date is refused and the box emptied. Empty passes.
LidVakOordeel VerlaatGebdatum(const Session& s, const QString& tekst);
// The bank number and the giro number (KeurLidRekening): their shown form; a refused number
// stays as typed, so the person corrects it.
LidVakOordeel VerlaatBanknr(const Session& s, const QString& tekst);
LidVakOordeel VerlaatGironr(const Session& s, const QString& tekst);

// A member number left while browsing brings up that member: true when the typed text (not
// empty) stands in an open box and no addition is under way.
bool ZoekGetyptLidnummer(const QString& tekst, bool vergrendeld, bool nieuw);

// The address of a family, as the boxes street, house number, postcode, town and country show
// it: taken over when a family number other than the one proposed (`voorgesteld`, "" for a
// member shown) is left, from the first member of that family; nothing when the number is
// the proposed one or no member has it.
struct GezinsAdres {
    QString adres, huisnr, postcode, woonplaats, land;
};
std::optional<GezinsAdres> AdresVanGezin(db::Database& d, const QString& gezinsnr, const QString& voorgesteld);

// ---- New members

struct LidVoorstel {
    QString lidnummer;  // the counter LidNummer's numeric value + 1 ("" gives "1")
    QString gezinsnummer;
};
LidVoorstel NieuweLidnummers(const QString& lidNummer, const QString& gezinsnummer);
// The same from the counters LidNummer and Gezinsnummer of the settings record.
LidVoorstel NieuweLidnummers(db::Database& d);

// ---- The list

// The call-name option of the settings record: on when the numeric value of Roepnaam is not 0,
// with that value rounded as the age limit.
struct RoepnaamOptie {
    bool tonen = false;
    int leeftijd = 0;
};
RoepnaamOptie LeesRoepnaamOptie(db::Database& d);

// "Jansen / P.": the surname without blanks around it, " / " and the name part.
QString LijstNaam(const tabellen::LidRegel& lid, const RoepnaamOptie& optie, const QString& vandaag);
// The row of the list: family number (its first cell, red and bold for a struck-off member),
// member number and name, the member number as its tag.
common::LijstRij LidLijstRij(const tabellen::LidRegel& lid, const RoepnaamOptie& optie, const QString& vandaag);

// ---- The save

// The boxes as the save reads them.
struct LidInvoer {
    bool nieuw = false;                // an addition: a new row with recordcode 1
    bool tellers = false;              // the addition took its numbers from the counters
    std::map<int, QString> vakken;     // the texts of UserText(0) to UserText(15), by box
    int geslacht = -1;                 // the position chosen in the gender list (-1: none)
    std::array<int, 6> codes{-1, -1, -1, -1, -1, -1}; // lists 1 to 6 as GetCodeComboValue gives them
    QString memo;                      // the note box
    QString vandaag;                   // "yyyymmdd"

    QString vak(int i) const;
};

// The checks of "&Opslaan" in their order: the member number, the gender, and again the checks of
// the bank number and the birth date (their messages, should the boxes hold what they refuse).
// The refusal's `veld` is the box (0, 10, 13) or 1000 for the gender list.
inline constexpr int GeslachtVeld = int(LidVak::Geslacht);
// The check of the bank number (box 13: an IBAN or a number that passes the eleven-test) and
// the giro number (box 14: an IBAN or a giro number as typed).
common::BankrekeningKeuring KeurLidRekening(int vak, const QString& tekst);
std::optional<common::Weigering> ControleerLidOpslag(const Session& s, const LidInvoer& in);

// The messages of the field checks.
inline const QString LidnummerVerplichtMelding = QStringLiteral("Het lidnummer is een verplicht veld...");
inline const QString LedensoortMelding = QStringLiteral("U dient de ledensoort nog te bepalen...");
inline const QString BankrekeningMelding = QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
inline const QString GebdatumMelding = QStringLiteral("Er is geen correcte datum ingegeven.");
inline const QString LidnummerBestaatMelding = QStringLiteral("Dit lidnummer bestaat al!");
// Leaving the screen with a new member that was not stored.
inline const QString NieuwLidNietOpgeslagenVraag =
    QStringLiteral("Het nieuwe lid is nog niet opgeslagen. Wilt u het scherm sluiten zonder het lid op te slaan?");

// How a save ended.
enum class LidOpslag { Opgeslagen, NummerBestaat };
// Stores the boxes in one transaction: a new member is added with recordcode 1 and today's
// mutation date; a member shown gets the fields this screen owns, found by its number, and
// keeps its recordcode and its mutation date (today when it had none). With `tellers` the
// counters follow: LidNummer becomes the new member's number, Gezinsnummer its family number
// when that is numerically above the counter (so a member joining an existing family never
// turns the counter back). A number in use gives NummerBestaat and changes nothing; a member
// shown that is gone fails as a database error; so does any other failure, which leaves the
// row and the counters as they were.
LidOpslag SlaLidOp(db::Database& d, const LidInvoer& in);

// Strikes the member off: recordcode 9, nothing else. A member that is gone fails as a
// database error.
void VoerLidAf(db::Database& d, const QString& regnr);

} // namespace tv::members
