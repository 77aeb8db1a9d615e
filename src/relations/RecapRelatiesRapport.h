// "Recap. betalingen relaties [Landscape]": the yearly payment recap as its screen shows it,
// named or anonymous, under the heading block with the year, page by page in landscape.
#pragma once

#include "printing/Report.h"

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

using common::Session;
using printing::PrintService;

class RecapRelatiesRapport : public printing::Report {
public:
    explicit RecapRelatiesRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("recaprelaties"); }
    QStringList layouts() const override { return {QStringLiteral("Recap. betalingen relaties [Landscape]")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // What the screen shows: its list, its layout and the year of its year field.
    const common::RapportLijstModel* lijst = nullptr;
    bool anoniem = false;
    int jaar = 0;

private:
    Session& s_;
};

} // namespace tv::relations
