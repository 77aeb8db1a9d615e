// The print of a report screen's list: a report that draws the rows the screen's list holds
// when it prints, with the session it prints for; and the names the reports use.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class Lijstrapport : public Report {
public:
    Lijstrapport(Session& s, const common::RapportLijstModel& lijst) : s_(s), lijst_(lijst) {}

protected:
    Session& s_;
    const common::RapportLijstModel& lijst_;
};

} // namespace tv::reports
