/*
 * Prints one row per record that LeesContributieOverzicht returns for the range eerste to laatste,
 * then a bold total of the same amounts. The caller sets that range before Afdrukken, which
 * ignores its last three parameters. The canvas carries the vertical position in CurrentY, so
 * heading, rows, page breaks and total have to run in the order used here.
 */
#include "members/ContributiesRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "members/Contributies.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QString Sjabloon = QStringLiteral("######");
// The total stands against the template at this x from the page's edge, not under the amounts.
constexpr int TotaalX = 3700;

} // namespace

void ContributiesRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const Rapportkop kop{
        .titel = QStringLiteral("Contributie boeking"),
        .kolommen = {{.x = 0, .kop = QStringLiteral("Relnr.")},
                     {.x = 1000, .kop = QStringLiteral("Naam")},
                     {.x = 4000, .kop = QStringLiteral("Postcode")},
                     {.x = 4750, .kop = QStringLiteral("Woonplaats")},
                     {.x = 6750, .kop = QStringLiteral("Factuurnr.")},
                     {.x = 8000, .kop = QStringLiteral("Bedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon,
                      .kopAlsWaarde = true}},
    };
    o.setFontBold(false);
    p.UpdatePercentage(0);
    kop.bovenaan(p);
    // Adds a fifth of a text height as spacing, then moves to a new sheet with the heading
    // repeated once the page is full. It also runs just before the total, so that line can move to
    // a new sheet too.
    const auto regelEinde = [&] {
        o.CurrentY += 0.2 * o.TextHeight();
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
    };
    const std::vector<ContributieOverzichtRegel> regels = LeesContributieOverzicht(s_.database(), eerste, laatste);
    Currency totaal;
    int nr = 0;
    for (const ContributieOverzichtRegel& r : regels) {
        ++nr;
        p.DrawArcering(p.PrintMarge, int(o.CurrentY), int(o.ScaleWidth()) - p.PrintMarge, nr, int(o.TextHeight()));
        // Multiplying before dividing keeps the fraction: row 1 of 3 gives 33, row 3 gives 100.
        // Inside the loop regels has at least one row, so the divisor is not zero.
        p.UpdatePercentage(int(std::int64_t(nr) * 100 / std::int64_t(regels.size())));
        const QString cellen[] = {r.relnr, r.naam, r.postkode, r.woonplaats, r.faktuurnr, FormatBedrag(s_, r.bedrag)};
        for (std::size_t c = 0; c < 6; ++c)
            kop.kolommen.cel(p, c, cellen[c], c == 5);
        totaal += r.bedrag;
        regelEinde();
    }
    p.NewLine();
    regelEinde();
    o.CurrentX = p.PrintMarge;
    o.setFontBold(true);
    o.Print(QStringLiteral("Totaaltelling contributiebedrag"), false);
    o.setFontBold(false);
    const QString som = FormatBedrag(s_, totaal);
    o.CurrentX = TotaalX + p.GetRightAlignOffset(som, Sjabloon, false);
    o.Print(som, true);
    p.UpdatePercentage(100);
}

} // namespace tv::members
