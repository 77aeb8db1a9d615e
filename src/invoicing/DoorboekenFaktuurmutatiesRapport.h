// The report of the invoice posting screen: "Overzicht faktuurmutaties", every queued row
// grouped by invoice with a count at the end, and "Overzicht journaalpost", the entry as the
// screen lists it. It draws from a snapshot the screen hands it before each run (the header
// texts, the list's columns and lines); the queue rows it reads itself during the run.
#pragma once

#include "printing/Report.h"

#include <array>
#include <vector>

namespace tv::invoicing {

using common::Session;
using printing::PrintService;
using printing::Report;

class FaktuurmutatiesRapport : public Report {
public:
    explicit FaktuurmutatiesRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("faktuurmutaties"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Overzicht faktuurmutaties"), QStringLiteral("Overzicht journaalpost")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;
    // A printer or PDF run marks the data as printed; a preview does not.
    void naVoltooideRun(PrintService&) override { Afgedrukt = true; }

    // The snapshot of the screen.
    struct LijstKolom {
        QString tekst;
        int breedte = 0; // twips
        bool rechts = false;
    };
    std::array<QString, 4> kop; // journal, document number, booking date, period as shown
    std::vector<LijstKolom> kolommen;
    std::vector<std::array<QString, 4>> regels; // item text and its three sub-items

    bool Afgedrukt = false;

private:
    Session& s_;
};

} // namespace tv::invoicing
