// "Specificatie journaalpost": the print of one document's mutations as the document
// details screen shows them, with its heading block on every page and the totals.
#pragma once

#include "printing/Report.h"
#include "reports/BoekstukDetails.h"

#include <array>

namespace tv::reports {

using printing::PrintService;
using printing::Report;

class BoekstukDetailsRapport : public Report {
public:
    explicit BoekstukDetailsRapport(const common::RapportLijstModel& lijst) : lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("boekstukdetails"); }
    QStringList layouts() const override { return {QStringLiteral("Specificatie journaalpost")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The screen's fields: period, journal, document number, date, debit and credit total.
    std::array<QString, 6> velden;

private:
    const common::RapportLijstModel& lijst_;
};

} // namespace tv::reports
