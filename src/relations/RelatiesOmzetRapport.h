// "Overzicht omzetgegevens (Landscape)": the turnover list of one debtor as its window shows
// it, under the heading block with the relation and the two years' captions.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

using common::Session;
using printing::PrintService;

class RelatiesOmzetRapport : public printing::Report {
public:
    explicit RelatiesOmzetRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("omzetgegevens"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht omzetgegevens (Landscape)")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The window's list.
    const common::RapportLijstModel* lijst = nullptr;

private:
    Session& s_;
};

} // namespace tv::relations
