// "Specificatie te schonen contributies": the list of the write-off screen as it stands, under
// the heading "Op te schonen contributies", and its total.
#pragma once

#include "members/Schonen.h"
#include "printing/Report.h"

namespace tv::members {

class SchonenRapport : public printing::Report {
public:
    explicit SchonenRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("schonen"); }
    QStringList layouts() const override { return {QStringLiteral("Specificatie te schonen contributies")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The list, in its order, and the selection total.
    SchoonSelectie selectie;

private:
    Session& s_;
};

} // namespace tv::members
