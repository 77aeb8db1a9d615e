// The print of the table browser's grid, without the print dialog: its own page header (the
// product, date and time, "Blad: 001" at seven eighths of the width, the administration, the
// table), the headings of the shown columns on every page, and one line per record, never
// split over two pages. Columns follow each other at the grid's widths.
#pragma once

#include "printing/Report.h"

namespace tv::reports {

using common::Session;
using printing::PrintService;
using printing::Report;

class GridModel;

class GridOverzichtRapport : public Report {
public:
    GridOverzichtRapport(Session& s, const GridModel& grid) : s_(s), grid_(grid) {}

    QString reportKey() const override { return QStringLiteral("gridoverzicht"); }
    // The orientation is the run's own; both names print the same.
    QStringList layouts() const override { return {QStringLiteral("Overzicht"), QStringLiteral("Overzicht [Landscape]")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const GridModel& grid_;
};

} // namespace tv::reports
