// The budgets of the ledger accounts (table Budget): one row per account, book year and cost
// centre (-1 for the account as a whole), with the year's total, the twelve month amounts,
// and whether it budgets revenue or cost. The reports read the rows of one year at once.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

// The month fields of a budget row, January first.
const std::array<QString, 12>& BudgetMaanden();

// The budget key of an account, a cost centre and a book year ("4000" "03" "2012").
QString BudgetSleutel(const QString& reknr, int kostenplaats, const QString& jaar);

// The year's totals of one account: its cost rows and its revenue rows summed apart.
struct BudgetTotaal {
    QString GrootboekReknr;
    Currency kosten, opbrengst;
    bool metOpbrengst = false; // a revenue row counted
};
// Every account's totals of the book year, in one grouped read; with `kostenplaatsen` only the
// rows of those cost centres (none given: no rows).
std::vector<BudgetTotaal> LeesBudgetTotalen(db::Database& d, const QString& jaar,
                                            const std::vector<int>* kostenplaatsen = nullptr);

// One budget row of a book year: its account, the year's total and whether it budgets revenue.
struct BudgetJaarbedrag {
    QString GrootboekReknr;
    Currency TotaalBudget;
    bool opbrengst = false; // OpbrengstKostenrekening not 0
};
// Every budget row of the book year, in no particular order (one read through the index
// BudgetJaar): for whoever adds them up per account.
std::vector<BudgetJaarbedrag> LeesBudgetJaarbedragen(db::Database& d, const QString& jaar);

} // namespace tv::ledger
