// The print of the CSV viewer's list: under the page heading "Overzicht : Overzicht
// CSV-bestand" and "Bestandsnaam : " with the file's path, the column captions (the header
// row's names) cut to the columns' widths, then one line per row in the list's order, each value at the sum of the
// widths of the columns before it (a wide value runs into the next column). Even rows are
// shaded when shading is on. Both layouts print the same; the second in landscape.
#pragma once

#include "printing/Report.h"

#include <vector>

namespace tv::banking {

using common::Session;
using printing::PrintService;
using printing::Report;

class CsvModel;

class LeesCSVRapport : public Report {
public:
    explicit LeesCSVRapport(const CsvModel& lijst) : lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("leescsv"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht CSV-bestand (A4)"), QStringLiteral("Overzicht CSV-bestand (Landscape)")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The file's path and the columns' widths in twips as the list shows them.
    QString pad;
    std::vector<int> breedtes;

private:
    const CsvModel& lijst_;
};

} // namespace tv::banking
