// The chart-of-accounts reports of the chart screen: six layouts (four when the
// denomination is not 0) over every account, in the layout's order, with the groupings.
// Nothing is changed by a run.
#pragma once

#include "ledger/Rapportnamen.h"

#include <functional>

namespace tv::ledger {

class RekeningschemaRapport : public Report {
public:
    explicit RekeningschemaRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("grootboek"); }
    QStringList layouts() const override;
    // An empty chart offers nothing: no dialog, no page, no preview, no message, and the
    // orientation goes back to portrait.
    bool voorafControle(Session& s, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // Called after every run over a non-empty chart, also one that failed half-way: the
    // screen goes back to its state with no account chosen.
    std::function<void()> naRun;

private:
    Session& s_;
};

} // namespace tv::ledger
