// The print of the sub-administration overview: the list as it stands on screen (its rows in
// the order shown, their texts and ticks) in four layouts: every line; every line with a
// subtotal after each run of one document number; only the subtotals; only the lines not yet
// in the member database. No title: the column headings under the page heading, then the
// number of lines counted and their total.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::members {

using common::Session;

class SubadminOverzichtRapport : public printing::Report {
public:
    SubadminOverzichtRapport(Session& s, const common::RapportLijstModel& lijst) : s_(s), lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("VVBsub-boekingsregels"); }
    QStringList layouts() const override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
};

} // namespace tv::members
