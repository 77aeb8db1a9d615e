// "Overzicht boekingsregels": the booking lines of the overview's last run in the order the
// list shows them, in the layout of the presentation that run used, the debit, credit and
// balance totals, and for the compact presentation a page with the amount-class recap.
#pragma once

#include "reports/Boekingsoverzicht.h"
#include "reports/Lijstrapport.h"

namespace tv::reports {

// What the last run left for the print.
struct BoekingsoverzichtStand {
    bool uitgebreid = false;
    bool kostenplaatsRegel = false; // the cost-centre selection was on
    QString kostenplaatsTekst;
    Currency totaalDebet, totaalCredit;
    BoekingsRecap recap;
};

class BoekingsoverzichtRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("boekingsregels"); }
    // The one layout of the last run's presentation.
    QStringList layouts() const override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    BoekingsoverzichtStand stand;

};

} // namespace tv::reports
