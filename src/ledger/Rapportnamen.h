// The names the ledger's report headers use: the report base, the print service it draws on
// and the session.
#pragma once

#include "printing/Report.h"

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;
using printing::PrintService;
using printing::Report;

} // namespace tv::ledger
