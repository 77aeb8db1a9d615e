// The chart's reader lives in common/tabellen/Rekeningen.h; these names lead there while the
// callers move over.
#pragma once

#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"

namespace tv::ledger {
using tabellen::AantalRekeningen;
using tabellen::LeesRekening;
using tabellen::LeesRekeningen;
using tabellen::LeesRekeningNamen;
using tabellen::LeesRekeningSaldi;
using tabellen::RekeningNaam;
using tabellen::RekeningRij;
using tabellen::RekeningSaldi;
using tabellen::RekeningVolgorde;
using tabellen::Subtotaalregels;
} // namespace tv::ledger
