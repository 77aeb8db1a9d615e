/*
 * Prints the selected write-off lines as a shaded table of six columns, followed by the selection
 * total. The heading object supplies the column positions for both the captions and the cells, and
 * repeats the heading on a new page. The caller fills selectie before Afdrukken runs; nothing is
 * read from the database here.
 */
#include "members/SchonenRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QString Openstaand = QStringLiteral("Openstaand");
// The total stands against the template at this x from the page's edge.
constexpr int TotaalX = 3500;
const QString TotaalSjabloon = QStringLiteral("XXXXXXXXXX");

} // namespace

void SchonenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const Rapportkop kop{
        .titel = QStringLiteral("Op te schonen contributies"),
        .kolommen = {{.x = 0, .kop = QStringLiteral("Relatienr.")},
                     {.x = 1100, .kop = QStringLiteral("Naam")},
                     {.x = 3850, .kop = QStringLiteral("Adres")},
                     {.x = 6600, .kop = QStringLiteral("Woonplaats")},
                     {.x = 8925, .kop = QStringLiteral("Factuurnr."), .uitlijning = Uitlijning::Rechts, .sjabloon = Openstaand},
                     {.x = 9925, .kop = Openstaand, .uitlijning = Uitlijning::Rechts, .sjabloon = Openstaand}},
        .vastePosities = true,
        .totLijn = {1, 1, 0.5},
        .naLijn = {0.5},
        .totTweedeLijn = {},
        .naTweedeLijn = {1},
        .koppenEindigenRegel = true,
    };
    o.setFontBold(false);
    p.UpdatePercentage(0);
    kop.bovenaan(p);
    // Asks for room for three lines: the total needs two line feeds and its own line, so it stays
    // on the page where its check was made.
    const auto paginaVol = [&] {
        if (o.CurrentY + 3 * o.TextHeight() > p.PaginaHoogte)
            kop.nieuwBlad(p);
    };
    const std::size_t n = selectie.regels.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SchoonRegel& r = selectie.regels[i];
        // Three lines report 33, 66 and 100. An empty selection skips the loop, so there is no
        // division by zero and only the total is printed.
        p.UpdatePercentage(int(std::int64_t(i + 1) * 100 / std::int64_t(n)));
        paginaVol();
        p.DrawArcering(p.PrintMarge, int(o.CurrentY), o.ScaleWidth() - p.PrintMarge, int(i + 1), int(o.TextHeight()));
        // The last column shows the relation's running amount, not the item's own open amount, so
        // adding up this column does not give the total below.
        const QString cellen[] = {r.relnr, r.naam, r.adres, r.woonplaats, r.faktuurnr, FormatBedrag(s_, r.lopend)};
        for (std::size_t c = 0; c < 6; ++c)
            kop.kolommen.cel(p, c, cellen[c]);
        p.NewLine();
    }
    paginaVol();
    p.NewLine();
    p.NewLine();
    o.CurrentX = p.PrintMarge;
    o.Print(QStringLiteral("Totaalbedrag openstaand :"), false);
    const QString som = FormatBedrag(s_, selectie.totaal);
    // The offset shifts the sum so that it ends where the template would end, whatever its length.
    o.CurrentX = TotaalX + p.GetRightAlignOffset(som, TotaalSjabloon, false);
    o.Print(som, true);
    p.UpdatePercentage(100);
}

} // namespace tv::members
