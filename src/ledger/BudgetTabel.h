// The budgets' reader lives in common/tabellen/Budgetten.h; these names lead there while the
// callers move over.
#pragma once

#include "common/tabellen/Budgetten.h"

namespace tv::ledger {
using tabellen::BudgetMaanden;
using tabellen::MaakBudgetIndex;
using tabellen::BudgetTotaal;
using tabellen::LeesBudgetTotalen;
} // namespace tv::ledger
