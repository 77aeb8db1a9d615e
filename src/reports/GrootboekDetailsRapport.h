// "Boekingsgegevens van grootboekrekening": the print of the account details list, the rows
// in the order the list shows them, under a head naming the account and the selection the
// list was made with, and the closing block with the totals and the balance.
#pragma once

#include "reports/GrootboekDetails.h"
#include "reports/Lijstrapport.h"

namespace tv::reports {

class GrootboekDetailsRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("grootboekdetails"); }
    QStringList layouts() const override { return {QStringLiteral("Boekingsgegevens van grootboekrekening")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The shown account (as the form read it, so that another screen moving the chart's
    // current record cannot change the head) and the selection of the list's last fill.
    DetailRekening rekening;
    SelectieSamenvatting selectie;
    // The totals of the last run (what was printed).
    Currency TotaalDebet, TotaalCredit;

};

} // namespace tv::reports
