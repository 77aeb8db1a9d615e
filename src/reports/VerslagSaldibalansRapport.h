// "Overzicht proef/saldibalans": the print of the balance list as the last run left it, page by
// page under a heading naming that run's cost centres and periods, with "Transporteren" at
// the foot and "Transport" at the head of the next page, the column totals with a double
// rule and a warning when a pair of totals is not in balance. The landscape layout adds each
// account's deviation from its budget and the realisation percentage.
#pragma once

#include "reports/VerslagSaldibalans.h"
#include "reports/Lijstrapport.h"

namespace tv::reports {

class VerslagSaldibalansRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("verslagsaldibalans"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht proef/saldibalans"), QStringLiteral("Overzicht proef/saldibalans [Landscape]")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The selection of the run that made the list: its heading lines and whether the list
    // carries its own subtotal rows (without them an empty line separates the groups).
    SaldibalansSelectie selectie;
    // The running sums of the last print (what its totals line showed) and its verdict.
    std::array<Currency, 6> totalen{};
    bool nietInEvenwicht = false;

};

} // namespace tv::reports
