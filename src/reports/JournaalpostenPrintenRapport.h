// "Overzicht journaalposten": the rows of the mutation report's last run, document by
// document, each document with its debit and credit totals and a warning when they differ,
// and a grand total at the end. Layout 1 (landscape) adds the relation and invoice columns.
// A paper (or PDF) print marks the printed mutations, once the document has ended without
// error; a preview marks nothing.
#pragma once

#include "reports/JournaalpostenPrinten.h"
#include "reports/Lijstrapport.h"

namespace tv::reports {

class JournaalpostenPrintenRapport : public Lijstrapport {
public:
    using Lijstrapport::Lijstrapport;

    QString reportKey() const override { return QStringLiteral("journaalpostenprinten"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht journaalposten (Landscape)"), QStringLiteral("Overzicht journaalposten (Compact)")};
    }
    bool voorafControle(Session& s, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;
    void naVoltooideRun(PrintService& p) override;

    // What the last run left: the rowid of each list row and its selection block.
    std::vector<std::int64_t> rowids;
    JournaalpostSelectieBlok selectie;
    // The parent of the message of a marking that failed.
    QWidget* ouder = nullptr;

private:
    std::vector<std::int64_t> teMarkeren_;
};

// The message when a print ended but its mutations could not be marked printed.
QString MarkerenMisluktMelding();

} // namespace tv::reports
