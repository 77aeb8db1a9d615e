// The two layouts of the payment advice: "Betaaloverzicht crediteuren" (every row in its
// creditor's subtotal) and "Geselecteerde posten" (every row printed, the ticked ones marked
// and in bold and only they in the subtotal), the list "Betaaladvieslijst" in the list's
// current order: a name block per run of rows of one creditor, a subtotal under each, a
// continuation block at the top of a page inside a creditor, and the closing totals.
#pragma once

#include "printing/Report.h"

#include <functional>

namespace tv::common { class RapportLijstModel; }
namespace tv::printing { class PrintService; }

namespace tv::relations {

using common::Session;

class BetaaladviesRapport : public printing::Report {
public:
    // The list, and the texts of "Totaal bedrag te betalen:" and "In selectie:" as the form
    // shows them when it prints.
    BetaaladviesRapport(Session& s, const common::RapportLijstModel& lijst, std::function<QString()> totaal,
                        std::function<QString()> selectie);

    QString reportKey() const override { return QStringLiteral("relatiebetalingen"); }
    QStringList layouts() const override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const common::RapportLijstModel& lijst_;
    std::function<QString()> totaal_, selectie_;
};

// The name block of row `r` of a selection list, as both selection reports print it beside
// a relation's first rows: the relation number at the left margin, then at `naamX` from it
// the name (followed by " - (vervolg)" in italic on a continued page), the address and the
// postcode and town, each followed by a new line, in bold with `vet`; with `bankregel` the
// line "via bank/postbanknr.: " and the account in normal weight; then one more new line.
// Bold is off afterwards.
struct Naamblok {
    int naamX = 0;
    bool vet = false;
    bool bankregel = false;
};
void DrukNaamblok(printing::PrintService& p, const common::RapportLijstModel& lijst, int r, const Naamblok& blok,
                  bool vervolg);

} // namespace tv::relations
