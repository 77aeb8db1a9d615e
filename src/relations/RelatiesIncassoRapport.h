// The direct-debit report "Incasso-overzicht": the ticked rows of the direct-debit list in
// its order, a name block per debtor, a continuation block at the top of a page inside a
// debtor, and the count and the total of the items to collect, placed by the form's font.
#pragma once

#include "printing/Report.h"

#include <functional>

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

using common::Session;

class RelatiesIncassoRapport : public printing::Report {
public:
    // The list and the text of "In selectie:" as the form shows it when it prints.
    RelatiesIncassoRapport(Session& s, const common::RapportLijstModel& lijst, std::function<QString()> selectie);

    QString reportKey() const override { return QStringLiteral("relatiesincasso"); }
    QStringList layouts() const override { return {QStringLiteral("Incasso-overzicht")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The form's hidden field that holds each closing value while it is placed, its width in
    // twips, and the width of a text in the form's font (twips).
    std::function<void(const QString&)> formatText;
    int formatTextBreedte = 1335;
    std::function<double(const QString&)> formulierBreedte;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
    std::function<QString()> selectie_;
};

} // namespace tv::relations
