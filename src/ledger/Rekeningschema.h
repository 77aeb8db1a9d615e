// The rules of one ledger account: its number forms, the PKN rubric code, the grouping key,
// the stored row, its balance and budget figures, and the save and delete by key.
// The chart-of-accounts screen gathers the panel's values; these functions decide.
#pragma once

#include "common/Weigering.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <utility>
#include <vector>

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;

// The number as it is stored when the number field is left: a text holding "*" is filled up
// with "*" to the width ("12*" -> "12**"); an all-digit text of a numeric value other than 0
// is left-filled with zeros ("12" -> "0012"); anything else ("0", "00", "") stays as typed.
QString NormaliseerRekeningnummer(const QString& tekst, int positiesGrbnr);

// The PKN rubric code of the PKN field: the dots removed, four characters become "12.34";
// an empty (trimmed) text gives "" ; any other length gives nullopt (the length message).
std::optional<QString> NormaliseerPknCode(const QString& tekst);

// The grouping key HoofdSubReknr: 14 nines for a subtotal line, else main grouping (3),
// sub grouping (3) and account (8), -1 giving "000".
QString MaakHoofdSubReknr(int hoofdverdichting, int subverdichting, const QString& reknr);
// The same key as an SQL expression over the columns or expressions named (fixed texts, never
// input), for the writes that set it on many accounts at once; the account is no subtotal
// line there.
QString HoofdSubReknrSql(const QString& hoofdverdichting, const QString& subverdichting, const QString& reknr);

// The text of a VAT code in the account's VAT-code list.
QString RekeningBtwKodeTekst(const QString& percentage, const QString& omschrijving, bool inEx);

// The balance of an account: three debit fields minus three credit fields, shown positive
// with "dt." (zero included) or "cr.".
struct SaldoWeergave {
    Currency bedrag;      // never negative
    QString dcLabel;      // "dt." or "cr."
};
SaldoWeergave BerekenSaldo(Currency beginDebet, Currency cumDebet, Currency lopendDebet, Currency beginCredit,
                           Currency cumCredit, Currency lopendCredit);

// The budget of an account for the fiscal year: whether the account has any Budget row at
// all, and the sum of TotaalBudget of its rows of that year (every cost centre).
struct BudgetSom {
    bool heeftRijen = false;
    Currency som;
};
BudgetSom LeesBudget(Session& s, const QString& reknr, const QString& boekjaar);

// The realised percentage of the budget: realisation / budget * 100 with both made
// positive; a zero budget divides by -1. The result is a currency value (four decimals).
std::optional<Currency> RealisatiePercentage(Currency realisatie, Currency budget);

// Which of the three sub-administration kinds can be chosen, and the member box's caption.
struct SubadminMogelijkheden {
    bool plus = false;  // "Subadmin. giften/bijdragen"
    bool leden = false; // the linked member administration
    QString kop;        // caption of the member box; empty keeps the design caption
};
SubadminMogelijkheden BepaalSubadminMogelijkheden(int subadminsoort, bool zorbel, bool tiskel,
                                                  const QString& vvbDataPad);

// The cost-centre list "kstpl.dat" of the year has a record in use among 1 to 50.
bool HeeftKostenplaatsen(const Session& s);

// The values of the panel, as the save reads them.
struct RekeningInvoer {
    bool nieuw = false;
    QString reknr;        // the number field (already normalised)
    QString omschrijving; // as typed
    int soortRek = -1;    // position in the kind list, -1 none
    int subverdichting = -1;  // the number of the sub grouping chosen; the stored one when marked red
    int btwKode = -1;         // the VAT code chosen; the stored one when marked red
    bool btwRekening = false, btwTeVorderen = false, btwVoorheffing = false;
    bool kostenplaats = false, liquiditeit = false, mutatieVerdichting = false;
    bool subAdmin = false, subadminPlus = false, subAdminLeden = false;
    QString boekingsTeken = QStringLiteral("X");
    QString dcPresentatie = QStringLiteral("S");
    QString pknnr;
    QString mutatieDatum; // "yyyymmdd"
};

// The control a refusal of the save puts the focus in (`Geen`: the detail fields are emptied;
// `Btw`: the focus stays where it is).
enum class RekeningVeld { Nummer, Omschrijving, Geen, Soort, Subverdichting, BtwKode, Btw };
// The first refusal of the save's checks (its `veld` a RekeningVeld, its title empty for the
// product name), or nullopt when the panel may be stored.
std::optional<common::Weigering> ControleerRekening(const RekeningInvoer& in, bool rekeningnrGeldig);

// The row the save writes (its balances stay zero: the save never writes them). The main
// grouping is the stored sub grouping's HoofdLink; when that sub grouping does not exist
// the stored main grouping stays (`opgeslagenHoofd`).
tabellen::RekeningRij BouwRekeningRij(Session& s, const RekeningInvoer& in, int opgeslagenHoofd);

enum class RekeningOpslag { Opgeslagen, Bestaat, Verdwenen };
// Adds (nieuw) or changes the account by its number in one transaction. A new account gets
// zero balances; a changed one keeps them (the balances of `rij` are not written). The
// unique index refuses a number that exists.
RekeningOpslag SlaRekeningOp(Session& s, const tabellen::RekeningRij& rij, bool nieuw);

// What keeps an account from being deleted: its ledger mutations, or unposted journal lines
// that name it (a document being entered or corrected).
enum class RekeningGebruik { Vrij, Mutaties, Journaalregels };
RekeningGebruik GebruikVanRekening(Session& s, const QString& reknr);
// The refusal of a delete; the lines not yet posted are named as the reason.
QString NietVerwijderbaarMelding(RekeningGebruik gebruik);

enum class RekeningVerwijdering { Verwijderd, InGebruik, Verdwenen };
// Deletes the account by its number unless ledger mutations or unposted journal lines use
// it; the test and the delete are one transaction.
RekeningVerwijdering VerwijderRekening(Session& s, const QString& reknr);

} // namespace tv::ledger
