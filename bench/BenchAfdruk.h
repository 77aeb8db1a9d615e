// The printer list of a benchmark that prints (one A4 printer that records what is drawn), and
// the timed print itself.
#pragma once

#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/RecordingCanvas.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace tv::bench {

class RecordingCatalog : public printing::PrinterCatalog {
public:
    QStringList realPrinters() const override { return {QStringLiteral("Opname")}; }
    QString defaultPrinter() const override { return QStringLiteral("Opname"); }
    int copies(const QString&) const override { return 1; }
    printing::PageGeometry geometry(const QString&, int) const override { return {}; }
    std::unique_ptr<printing::PageCanvas> open(common::Session&, const QString&, int, int, QWidget*) override
    {
        return std::make_unique<printing::RecordingCanvas>();
    }
};

// Prints `rapport` in layout `methode` once an iteration, through the print service's own page
// set-up, and reports the sheets of a print as the counter "bladen".
inline void DrukPerIteratie(benchmark::State& state, printing::PrintService& p, printing::Report& rapport,
                            int methode = 1)
{
    int bladen = 0;
    for (auto _ : state) {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, methode, 1, false);
        bladen = p.laatsteUitvoer->Page();
        p.laatsteUitvoer.reset();
    }
    state.counters["bladen"] = double(bladen);
}

} // namespace tv::bench
