// "Overzicht boekingsperioden (Landscape)": the period list as the screen shows it, in two
// sections: every row with its number, description and periods 00 to 09, then, from a new
// page, every row again with periods 10 to 15. The columns follow the list's current widths.
#pragma once

#include "printing/Report.h"

class QTableView;

namespace tv::common { class RapportLijstModel; }

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class OverzichtPeriodenRapport : public Report {
public:
    OverzichtPeriodenRapport(Session& s, const common::RapportLijstModel& lijst, const QTableView& view)
        : s_(s), lijst_(lijst), view_(view)
    {
    }

    QString reportKey() const override { return QStringLiteral("overzichtperioden"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht boekingsperioden (Landscape)")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
    const QTableView& view_;
};

} // namespace tv::reports
