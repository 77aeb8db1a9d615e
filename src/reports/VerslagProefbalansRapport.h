// "Overzicht proefbalans": the print of the trial balance list as the screen shows it, page by
// page under a head naming the cost-centre selection of the run, with "Transporteren" at the
// foot and "Transport" at the head of the next page, the column totals with a double rule and
// a warning when a pair of totals is not in balance. Both layouts draw the same; the
// landscape one only turns the page.
#pragma once

#include "reports/VerslagProefbalans.h"
#include "reports/Lijstrapport.h"

namespace tv::reports {

class VerslagProefbalansRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("verslagproefbalans"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht proefbalans (A4)"), QStringLiteral("Overzicht proefbalans (Landscape)")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // "Subtotalen weergeven." as the screen shows it now: without subtotals an empty line
    // separates the account groups.
    bool subtotalen = false;
    // The cost centres of the run that made the list ("integraal" or their names).
    QString kostenplaatsen = QStringLiteral("integraal");
    // The running sums of the last print (what the totals line showed) and its verdict.
    ProefbalansBedragen totalen{};
    bool nietInEvenwicht = false;

};

} // namespace tv::reports
