// The copy invoice of the one-invoice view ("&Kopiefactuur"): the invoice rebuilt from its
// stored lines in the invoice history and the relation's addresses, titled "KOPIE-FAKTUUR", in
// the standard layout without letterhead, straight on the current printer (a PDF file name is
// asked when that is the PDF entry). Every amount is worked out again from the lines, the VAT
// at the rates of today. A copy longer than a page goes on under the header again.
#pragma once

#include "invoicing/FaktuurPagina.h"
#include "invoicing/FaktuurSpecificatie.h"

#include <vector>

class QWidget;

namespace tv::printing { class PageCanvas; }

namespace tv::invoicing {

// The copy as it prints: the header, the lines and the closing block.
struct KopieFaktuur {
    FaktuurPaginaKop kop;
    std::vector<FaktuurPaginaRegel> regels;
    FaktuurPaginaTotalen totalen;
};

// The copy of invoice `faktuurnr` of the relation from the lines of that relation only, with
// the rates and VAT option the screen read; nothing when the history holds no line of it.
std::optional<KopieFaktuur> MaakKopieFaktuur(Session& s, const QString& relnr, const QString& faktuurnr,
                                             const std::vector<QString>& btwPercentages, bool btwOptie);
// The copy of lines already read (those of one invoice of one relation, in their order).
KopieFaktuur MaakKopieFaktuur(Session& s, const std::vector<FaktuurHistorieRegel>& regels,
                              const std::vector<QString>& btwPercentages, bool btwOptie);

struct BtwTabel;
// The copy of the invoice history screen: titled "KOPIE-FACTUUR", its sums those of the
// invoicing report (the groups of the codes that exist; the zero rate's line shows its base).
KopieFaktuur MaakHistorieKopie(Session& s, const std::vector<FaktuurHistorieRegel>& regels, const BtwTabel& btw,
                               bool btwOptie);

void PrintKopieFaktuur(printing::PageCanvas& c, const KopieFaktuur& k);
// The copy's pages without the new page after its closing block (copies printed one after
// the other start each on a new page of their own).
void PrintKopieFaktuurPaginas(printing::PageCanvas& c, const KopieFaktuur& k);

// Prints the copy on the current printer. False when nothing was printed: no lines, a
// cancelled file choice, a printer that did not start.
bool KopieFaktuurAfdrukken(Session& s, const KopieFaktuur& k, QWidget* parent = nullptr);

} // namespace tv::invoicing
