// The balance list: for every ledger account with figures its trial balance (debit and
// credit), its balance (on the debit or the credit side) and its budget (cost and revenue),
// for the whole administration ("integraal") or for chosen cost centres, over the book year
// or a range of booking periods, with optional subtotal rows per account group, the column
// totals and the three balance checks. No widget here: the screen gathers its selection into
// SaldibalansSelectie and shows the SaldibalansResultaat it gets back.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"
#include "reports/Rapportselectie.h"
#include "reports/VerslagProefbalans.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Value; }

namespace tv::reports {

using common::Session;

// The columns of the list: number, description and the six amounts.
enum SaldibalansKolom { KolSbReknr, KolSbOmschrijving, KolSbEersteBedrag, AantalSaldibalansKolommen = 8 };
std::vector<common::LijstKolom> SaldibalansKolommen();

// One account's figures: its debit D and credit C, its cost budget BK and revenue budget BO.
struct SaldiFiguren {
    Currency D, C, BK, BO;
    Currency saldo() const { return D - C; }
};

// The six amounts of a row, a subtotal or the totals, in column order.
struct SubtotaalTelling {
    Currency Debet, Credit, SaldoDebet, SaldoCredit, BudgetDebet, BudgetCredit;

    // Adds one account: its debit and credit, its balance on its own side (a zero balance
    // adds nothing) and both budget amounts.
    void UpdateSubtotalen(const SaldiFiguren& f);
    std::array<Currency, 6> bedragen() const
    {
        return {Debet, Credit, SaldoDebet, SaldoCredit, BudgetDebet, BudgetCredit};
    }
    bool isNul() const;
};

struct SaldibalansSelectie {
    KostenplaatsSelectie kostenplaatsen;
    PeriodeSelectie periode;
    bool subtotalen = false; // "Printen van subtotalen" ticked
    int SubtotaalNiveau = 0; // only 1 and 2 give subtotal rows
};

inline const QString SaldibalansSubtotaalMarkering = QStringLiteral("----->");

struct SaldibalansRegel {
    enum class Soort { Rekening, Subtotaal, Leeg };
    Soort soort = Soort::Leeg;
    QString reknr;        // the account number; "----->" on a subtotal row, "" on a blank one
    QString omschrijving; // the description or the subtotal text
    SubtotaalTelling bedragen{};
};

struct SaldibalansResultaat {
    // The chart of accounts is empty: the run ended before listing anything and the screen
    // keeps its buttons and labels as they were.
    bool rekeningschemaLeeg = false;
    std::vector<SaldibalansRegel> regels;
    SubtotaalTelling totaal{}; // over the account rows
    // Print and export are offered: rows were listed and not all totals are zero.
    bool afdrukbaar = false;
    // The check labels: shown with these verdicts (the whole administration), hidden (cost
    // centres), or left as they are (no row listed).
    using Controle = BalansControle;
    Controle controle = Controle::Ongewijzigd;
    std::array<bool, 3> inEvenwicht{}; // trial balance, balance, budget
};

// The warning the run shows first when invoice amounts still wait to be posted.
QString SaldibalansOnbetrouwbaarMelding();

// The budget step of every account at once: the SELECT of one row per account number (in
// account order) of the book year's budget rows with its cost budget "bk" and revenue budget
// "bo" (each cost centre's row adds; the months of the period range when it is on, else the
// year totals) and, in cost-centre mode, "kbk" and "kbo" of the rows whose budget key is the
// account's with a selected cost centre. Its bound values are appended to `waarden`.
QString BepaalBudget(const SaldibalansSelectie& sel, const QString& jaar, std::vector<db::Value>& waarden);

// The run: one ordered walk of the chart of accounts merged with the budget step's sums and,
// with a period range or cost centres, one grouped sum of the mutations that count.
SaldibalansResultaat BerekenSaldibalans(Session& s, const SaldibalansSelectie& sel);

// The list rows as the model shows them (red "----->" rows, blank rows empty).
std::vector<common::LijstRij> SaldibalansLijstRijen(const std::vector<SaldibalansRegel>& regels);

// The lines of the export file from what the screen shows.
std::vector<QStringList> SaldibalansExportRegels(const common::RapportLijstModel& lijst,
                                                 const std::array<QString, 6>& totalen);

} // namespace tv::reports
