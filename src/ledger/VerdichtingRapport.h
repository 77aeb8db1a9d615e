// The two printed overviews of the groupings: "Overzicht hoofdverdichtingen" (each main
// grouping with its sub groupings) and "Overzicht subverdichtingen" (each sub grouping with
// the main grouping it belongs to).
#pragma once

#include "ledger/Rapportnamen.h"

namespace tv::ledger {

class HoofdverdichtingRapport : public Report {
public:
    explicit HoofdverdichtingRapport(Session& s) : s_(s) {}
    QString reportKey() const override { return QStringLiteral("hoofdverdichting"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht hoofdverdichtingen")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
};

class SubverdichtingRapport : public Report {
public:
    explicit SubverdichtingRapport(Session& s) : s_(s) {}
    QString reportKey() const override { return QStringLiteral("subverdichting"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht subverdichtingen")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
};

} // namespace tv::ledger
