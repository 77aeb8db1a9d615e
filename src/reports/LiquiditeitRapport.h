// "Overzicht liquiditeitsrekening(en)": the liquidity accounts as the screen lists them, the
// debit and credit totals of the printed amounts with a double rule, and the position as the
// screen's box holds it.
#pragma once

#include "reports/Lijstrapport.h"

#include <functional>

namespace tv::reports {

class LiquiditeitRapport : public Lijstrapport {
public:
    LiquiditeitRapport(Session& s, const common::RapportLijstModel& lijst, std::function<QString()> positie)
        : Lijstrapport(s, lijst), positie_(std::move(positie))
    {
    }

    QString reportKey() const override { return QStringLiteral("liquiditeit"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht liquiditeitsrekening(en)")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    std::function<QString()> positie_; // the text of the position box
};

} // namespace tv::reports
