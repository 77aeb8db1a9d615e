// The budget rows of the administration (table Budget): one row per ledger account, cost
// centre (-1 for none) and year, with the year's total, its split over the twelve months and
// whether it budgets costs or revenue. The rows are read through common/tabellen/Budgetten.h
// and keyed by its MaakBudgetIndex; this module writes them, each write one statement or one
// transaction, by key.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>

namespace tv::db { class Database; }

namespace tv::budget {

// The fields a budget screen owns of a row: all but the previous-year block, which no screen
// writes (a row added here carries the table's defaults there, a row changed here keeps it).
struct BudgetInvoer {
    QString Budgetjaar;
    QString GrootboekReknr;
    int Kostenplaats = -1; // -1: no cost centre
    int BalansVerliesRekening = 0;
    int OpbrengstKostenrekening = 0; // 0 cost, 1 revenue
    Currency TotaalBudget;
    int Verdeling = 0; // 0 "Procentueel", 1 "Eigen verdeling"
    std::array<Currency, 12> maanden{};

    // Its key BudgetIndex.
    QString sleutel() const;
};

// The "Procentueel" split of a whole total T: floor(T / 12) in January to November and the
// rest in December, so that the twelve add up to T (1000 gives 83 and 87, 5 gives 0 and 5,
// -1000 gives -84 and -76).
std::array<std::int64_t, 12> VerdeelBudget(std::int64_t totaal);

// Adds the row under its key; a key that exists is refused by the table (db::DbError).
void VoegBudgetToe(db::Database& d, const BudgetInvoer& r);
// Writes the owned fields and the key of the row with key `sleutel`; the rows changed (0 or 1).
int WijzigBudget(db::Database& d, const QString& sleutel, const BudgetInvoer& r);
// Deletes the row of that key; false when there is none.
bool VerwijderBudget(db::Database& d, const QString& sleutel);

// The save of the budget entry screen: the row of the key the values form now is changed when
// it exists and added when not; no other row is touched.
void BewaarBudget(db::Database& d, const BudgetInvoer& r);

// The save of a stored row on the booking screen: the row shown (key `getoond`) moves to the
// key the values form now, in one update. A new key that another row holds refuses the save
// and stores nothing; a shown row that is gone meanwhile is added under the new key.
enum class Verplaatsing { Opgeslagen, SleutelBezet };
Verplaatsing VerplaatsBudget(db::Database& d, const QString& getoond, const BudgetInvoer& r);

} // namespace tv::budget
