// The print of the chart import: the chart of accounts as it now stands with each account's
// groupings, the main groupings with their sub groupings, the sub groupings with their main
// grouping, and the account lines of the chart file that was read (codes with their dots,
// descriptions whole). An administration without accounts prints nothing in any layout.
#pragma once

#include "printing/Report.h"

namespace tv::banking {

using common::Session;
using printing::PrintService;
using printing::Report;

class ImportKerkvoogdijRapport : public Report {
public:
    explicit ImportKerkvoogdijRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("importkerkvoogdij"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht rekeningschema"), QStringLiteral("Overzicht hoofdverdichtingen"),
                QStringLiteral("Overzicht subverdichtingen"), QStringLiteral("Overzicht origineel rekeningschema")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // Whether the import took the cemetery appendix (the print of the file follows it).
    bool begraafplaats = false;

private:
    Session& s_;
};

} // namespace tv::banking
