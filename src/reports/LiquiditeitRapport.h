// "Overzicht liquiditeitsrekening(en)": the liquidity accounts as the screen lists them, the
// debit and credit totals of the printed amounts with a double rule, and the position as the
// screen's box holds it.
#pragma once

#include "printing/Report.h"

#include <functional>

namespace tv::common { class RapportLijstModel; }

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class LiquiditeitRapport : public Report {
public:
    LiquiditeitRapport(Session& s, const common::RapportLijstModel& lijst, std::function<QString()> positie)
        : s_(s), lijst_(lijst), positie_(std::move(positie))
    {
    }

    QString reportKey() const override { return QStringLiteral("liquiditeit"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht liquiditeitsrekening(en)")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
    std::function<QString()> positie_; // the text of the position box
};

} // namespace tv::reports
