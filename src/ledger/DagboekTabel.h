// The journals' reader lives in common/tabellen/Dagboeken.h; these names lead there while the
// callers move over.
#pragma once

#include "common/tabellen/Dagboeken.h"

namespace tv::ledger {
using tabellen::DagboekRij;
using tabellen::LeesDagboek;
using tabellen::LeesDagboeken;
} // namespace tv::ledger
