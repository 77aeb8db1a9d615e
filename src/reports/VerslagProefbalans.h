// The trial balance: for every ledger account with figures the opening balance, the
// mutations and the resulting trial balance, each as a debit and a credit column, for the
// whole administration ("integraal", from the balances stored on the accounts) or for chosen
// cost centres (the accounts' stored opening balance beside the sums of their mutations of
// those cost centres), with optional subtotal blocks per account group, the column totals,
// the balance check of each pair, and the export lines. No widget here: the screen gathers
// its selection into ProefbalansSelectie and shows the ProefbalansResultaat it gets back.
#pragma once

#include "common/RapportLijst.h"
#include "reports/Rapportselectie.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

// The six amount columns, in list order: opening debit and credit, mutations debit and
// credit, trial balance debit and credit.
using ProefbalansBedragen = std::array<Currency, 6>;

// The columns of the list: number, description and the six amounts.
enum ProefbalansKolom { KolReknr, KolPbOmschrijving, KolEersteBedrag, AantalProefbalansKolommen = 8 };
std::vector<common::LijstKolom> ProefbalansKolommen(int scrollbalkBreedte);

// What a balance screen does with its three check labels after a run that listed rows: show
// them with the run's verdicts (the whole administration), hide them (cost centres), or
// leave them as they are.
enum class BalansControle { Ongewijzigd, Tonen, Verbergen };

// The mark of a subtotal line in the number column.
inline const QString SubtotaalMarkering = QStringLiteral("----->");

struct ProefbalansRegel {
    enum class Soort { Rekening, Subtotaal, Leeg };
    Soort soort = Soort::Leeg;
    QString reknr;        // the account number; "----->" on a subtotal line, "" on a blank one
    QString omschrijving; // the description or the subtotal label
    ProefbalansBedragen bedragen{};
};

struct ProefbalansSelectie : KostenplaatsSelectie {
    bool subtotalen = false; // "Subtotalen weergeven." ticked
    int SubtotaalNiveau = 0; // only 1 and 2 give subtotal lines
};

struct ProefbalansResultaat {
    // The chart of accounts is empty: the run ended before listing anything and the
    // screen keeps its buttons and labels as they were.
    bool rekeningschemaLeeg = false;
    std::vector<ProefbalansRegel> regels;
    ProefbalansBedragen totalen{}; // over account lines only
    // Print and export are offered: lines were listed and not all totals are zero.
    bool afdrukbaar = false;
    // The check labels: shown with these verdicts (the whole administration), hidden
    // (cost centres), or left as they are (no line listed).
    using Controle = BalansControle;
    Controle controle = Controle::Ongewijzigd;
    std::array<bool, 3> inEvenwicht{}; // opening, mutations, trial balance
    // The selection the lines were made with, as the print's head names it.
    QString kostenplaatsOmschrijving;
};

// The message the run shows first when it does.
QString OnbetrouwbaarMelding();

// The run: one ordered read of the chart of accounts and, for cost centres, one grouped sum
// of the mutations of the selected cost centres.
ProefbalansResultaat BerekenProefbalans(Session& s, const ProefbalansSelectie& sel);

// The balance check of a debit and a credit total as shown: both texts read back as
// amounts, equal exactly.
bool InEvenwicht(const Session& s, const QString& debet, const QString& credit);

// The list lines as the model shows them (red "----->" lines, blank lines empty).
std::vector<common::LijstRij> ProefbalansLijstRijen(const std::vector<ProefbalansRegel>& regels);

// The lines of the export file of a list with a number, a description and six amounts, from
// what the screen shows: the header, one line per list line (its texts), as many empty fields
// and the totals line ("Totaal telling", an empty field, the six total texts).
std::vector<QStringList> LijstExportRegels(const QStringList& kop, const common::RapportLijstModel& lijst,
                                           const std::array<QString, 6>& totalen);
// The trial balance's: its own header names.
std::vector<QStringList> ProefbalansExportRegels(const common::RapportLijstModel& lijst,
                                                 const std::array<QString, 6>& totalen);

} // namespace tv::reports
