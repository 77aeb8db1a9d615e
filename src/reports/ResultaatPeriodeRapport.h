// "Overzicht resultaat per periode": the 17 rows of the result list as the screen shows them,
// every amount right-aligned on its heading word.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class ResultaatPeriodeRapport : public Report {
public:
    ResultaatPeriodeRapport(Session& s, const common::RapportLijstModel& lijst) : s_(s), lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("resultaatperiode"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht resultaat per periode")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
};

} // namespace tv::reports
