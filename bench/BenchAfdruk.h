// The printer list of a benchmark that prints: one A4 printer that records what is drawn.
#pragma once

#include "printing/PrinterCatalog.h"
#include "printing/RecordingCanvas.h"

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

} // namespace tv::bench
