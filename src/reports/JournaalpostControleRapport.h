// "Overzicht foutieve journaalposten": the unbalanced documents of the last balance check,
// one line each with its journal, date and full debit, credit and difference.
#pragma once

#include "printing/Report.h"
#include "reports/JournaalpostControle.h"

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class JournaalpostControleRapport : public Report {
public:
    JournaalpostControleRapport(Session& s, const JournaalpostControleResultaat& res) : s_(s), res_(res) {}

    QString reportKey() const override { return QStringLiteral("journaalpostcontrole"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht foutieve journaalposten")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const JournaalpostControleResultaat& res_;
};

} // namespace tv::reports
