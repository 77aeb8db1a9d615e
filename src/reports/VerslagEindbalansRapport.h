// "Eindbalans": the print of the final balance as the screen computed it, in the plain, the
// grouped or the extended presentation, page by page with carried-forward lines, then the
// totals, the profit-or-loss balance, the grand total and the balance warning. Both layouts
// draw the same; the landscape one only turns the page.
#pragma once

#include "printing/Report.h"
#include "reports/VerslagEindbalans.h"

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class VerslagEindbalansRapport : public Report {
public:
    explicit VerslagEindbalansRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("verslageindbalans"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Eindbalans"), QStringLiteral("Eindbalans [Landscape]")};
    }
    // Nothing is printed for an empty chart of accounts.
    bool prepare(PrintService& p, int iMethod, bool blnPrintPreview, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // What the print reads: the list of the last run, as the screen handed it over.
    EindbalansLijst lijst;
    // The running totals at the end of the last print (the result included) and its verdict.
    EindbalansBedragen totalen{};
    bool nietInEvenwicht = false;

private:
    Session& s_;
};

} // namespace tv::reports
