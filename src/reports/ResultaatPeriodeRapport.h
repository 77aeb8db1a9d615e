// "Overzicht resultaat per periode": the 17 rows of the result list as the screen shows them,
// every amount right-aligned on its heading word.
#pragma once

#include "reports/Lijstrapport.h"

namespace tv::reports {

class ResultaatPeriodeRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("resultaatperiode"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht resultaat per periode")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

};

} // namespace tv::reports
