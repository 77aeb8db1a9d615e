// The VAT codes' reader lives in common/tabellen/BTWKoderingen.h; these names lead there while
// the callers move over.
#pragma once

#include "common/tabellen/BTWKoderingen.h"

namespace tv::ledger {
using BTWCodering = tabellen::BTWKoderingRij;
inline std::vector<BTWCodering> LeesBTWCoderingen(db::Database& d) { return tabellen::LeesBTWKoderingen(d); }
inline std::optional<BTWCodering> LeesBTWCodering(db::Database& d, int code) { return tabellen::LeesBTWKodering(d, code); }
} // namespace tv::ledger
