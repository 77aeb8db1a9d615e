// What the two budget screens decide: the account the account field names, the row shown for
// an account, cost centre and year with the row of the year before, the actual balance, the
// leave rule of the total, and the checks and values of a save. No widget: the screens gather
// their texts, ask here and show the answer.
#pragma once

#include "budget/Budget.h"
#include "common/Bedrag.h"
#include "common/Veldregels.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Rekeningen.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::budget {

using common::Session;

// The numbers of the screens' text fields (Usertext(i)).
enum BudgetVeld : int {
    VeldJaar = 0,
    VeldRekening = 1,
    VeldOmschrijving = 2,
    VeldSoort = 3,
    VeldTotaal = 4,
    VeldJanuari = 5,   // to VeldDecember, the months
    VeldDecember = 16,
    VeldVorigJaar = 17, // the previous-year block of the entry screen, to 32
    VeldVorigWerkelijk = 18,
    VeldAfwijking = 19,
    VeldVorigSoort = 20,
    VeldVorigJanuari = 21, // to 32
    VeldWerkelijkSaldo = 34,
};

inline const QString OnvolledigMelding = QStringLiteral("Gegevens zijn niet compleet!...opnieuw s.v.p");
inline const QString OnbekendeRekeningMelding = QStringLiteral("Onbekend rekeningnummer ingevuld...opnieuw s.v.p.");
inline const QString OnjuistBedragMelding = QStringLiteral("Onjuist bedrag ingevuld...opnieuw s.v.p.");
inline const QString OnjuistJaarMelding = QStringLiteral("Onjuist budgetjaar ingevuld...opnieuw s.v.p.");
inline const QString VerwijderVraag = QStringLiteral("Weet u zeker dat u deze budgetrekening wilt verwijderen ?");
inline const QString SleutelBezetMelding =
    QStringLiteral("Er is al een budget aanwezig voor deze rekening, kostenplaats en dit budgetjaar.");

// The lookup when the account field is left with a text that is not empty after trimming.
struct RekeningKeuze {
    enum class Uitkomst {
        Geen,       // an empty text: nothing is looked up
        Gevonden,   // one account: shown
        Onbekend,   // no such account number: refused
        Keuzelijst, // a description that matches none or several accounts: they are listed
    };
    Uitkomst uitkomst = Uitkomst::Geen;
    std::optional<tabellen::RekeningRij> rekening;
    // The matches of a description, in description order (the one found among them).
    std::vector<tabellen::RekeningNaam> lijst;
};
// A text beginning with a digit is an account number: its leading number zero-filled to
// `positiesGrbnr` ("12" seeks "0012"). One beginning with a letter, "'", "-" or a character
// outside ASCII is the beginning of a description, matched without regard to case; subtotal
// lines are never found. Any other text names no account.
RekeningKeuze ZoekRekening(db::Database& d, const QString& tekst, int positiesGrbnr);
// The account the field's text names at saving, sought again as the leave rule seeks it;
// nothing for a text that names none or names a subtotal line.
std::optional<tabellen::RekeningRij> RekeningVanVeld(db::Database& d, const QString& tekst, int positiesGrbnr);

// The rows shown for an account, a cost centre (-1 none) and the year field: the year's row
// under `sleutel` and, when asked and the year is a number, the row of the year before.
struct BudgetWeergave {
    QString sleutel;
    std::optional<tabellen::BudgetRij> huidig;
    std::optional<tabellen::BudgetRij> vorig;
};
BudgetWeergave LeesWeergave(db::Database& d, const QString& reknr, int kostenplaats, const QString& jaar,
                            bool metVorigJaar);

// The actual balance of an account, debit less credit, as shown: its size and its side.
struct WerkelijkSaldo {
    Currency bedrag; // not negative
    bool credit = false;
};
WerkelijkSaldo SaldoVan(const tabellen::RekeningRij& r);

// An amount as the entry fields show it: plain number text ("1000", "12,5", "-84").
QString VeldTekst(const Session& s, Currency bedrag);
QString VeldTekst(std::int64_t eenheden);

// Leaving the total field.
struct TotaalVerlaten {
    enum class Uitkomst {
        Niets,       // empty: nothing happens
        TerugInVeld, // its leading number is 0: the focus goes back, without a message
        Ongeldig,    // no amount: refused with OnjuistBedragMelding
        Afgerond,    // the total rounded to whole units; the months as `maanden` says
    };
    Uitkomst uitkomst = Uitkomst::Niets;
    QString totaal; // the rounded total's text
    // "Procentueel": the twelve months of the split; otherwise only December, the total.
    std::optional<std::array<std::int64_t, 12>> maanden;
};
// `leeg`: the field is empty; `bedrag` its amount, nothing for a text that is no amount.
TotaalVerlaten VerlaatTotaal(bool leeg, std::optional<Currency> bedrag, bool procentueel);

// The fields of the entry as the screen holds them at saving.
struct BudgetWaarden {
    QString jaar, rekening, omschrijving, soort;
    common::Bedragwaarde totaal;
    int kostenplaats = -1;   // the chosen cost centre's code, -1 none
    int kostenOpbrengst = -1; // the chosen position of "Kosten/Opbrengst:", -1 none
    int methode = -1;         // the chosen position of "Methode:", -1 none
    std::array<common::Bedragwaarde, 12> maanden;
};
// The save's checks and its row: a refusal (its `veld` the field that gets the focus), or the
// row to store with December recomputed as the total less January to November.
struct BudgetOpslag {
    std::optional<common::Weigering> weigering;
    BudgetInvoer rij;
    QString december;       // the December text the screen shows
    Currency verdeeldTotaal; // January to November
};
BudgetOpslag MaakOpslag(db::Database& d, const Session& s, const BudgetWaarden& w);

} // namespace tv::budget
