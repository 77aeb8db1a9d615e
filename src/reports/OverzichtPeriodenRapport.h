// "Overzicht boekingsperioden (Landscape)": the period list as the screen shows it, in two
// sections: every row with its number, description and periods 00 to 09, then, from a new
// page, every row again with periods 10 to 15. The columns follow the widths the screen
// hands in: those of its list as shown.
#pragma once

#include "reports/Lijstrapport.h"

#include <vector>

namespace tv::reports {

class OverzichtPeriodenRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    // The width in twips of each column of the list; a column without one has its model's.
    std::vector<int> breedtes;

    QString reportKey() const override { return QStringLiteral("overzichtperioden"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht boekingsperioden (Landscape)")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

};

} // namespace tv::reports
