/*
 * Prints the differences found by the check, one line each, under a heading that kop() repeats on
 * every new page. Amounts are placed by their right edge, and names are looked up while printing.
 * The report refers to the caller's list of differences, so that list must outlive it.
 */
#include "relations/RelatiesControleSubadmRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"

namespace tv::relations {

using printing::PageCanvas;

void RelatiesControleSubadmRapport::kop(PrintService& p) const
{
    PageCanvas& o = p.PrintUitvoer();
    p.PrintPageHeader();
    o.CurrentX = 0;
    o.setFontBold(false);
    o.Print(QStringLiteral("Overzicht geconstateerde saldoverschillen tussen saldo relaties en openstaande posten."));
    p.DrawHorizontalLine();
    p.NewLine();
    o.setFontBold(true);
    for (const auto& [x, tekst] : std::initializer_list<std::pair<int, const char*>>{
             {0, "Relnr."}, {850, "Naam"}, {4100, "Fout saldo"}, {5750, "Werkelijk saldo"}, {8750, "Verschil"}}) {
        o.CurrentX = x;
        o.Print(QLatin1String(tekst), false);
    }
    o.setFontBold(false);
    p.NewLine();
    p.NewLine();
    p.DrawHorizontalLine();
    p.NewLine();
}

void RelatiesControleSubadmRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    o.setFontName(QStringLiteral("Tahoma"));
    kop(p);
    // Right-aligns an amount by measuring its text: 600 twips wide in the column at 3850, it
    // starts at 3850 + 1335 - 600 = 4585.
    const auto rechts = [&](int kolomX, Currency bedrag) {
        const QString t = FormatBedrag(s_, bedrag);
        o.CurrentX = kolomX + KolomBreedte - o.TextWidth(t);
        o.Print(t, false);
    };
    const int n = int(verschillen_.size());
    for (int i = 0; i < n; ++i) {
        const SaldoVerschil& v = verschillen_[std::size_t(i)];
        p.UpdatePercentage(n ? (i + 1) * 100 / n : 100);
        o.CurrentX = 0;
        o.Print(v.relnr, false);
        // A relation that is not found leaves the name blank; its amounts still print.
        if (const auto r = tabellen::LeesRelatie(s_.database(), v.relnr)) {
            o.CurrentX = 850;
            o.Print(r->bedrijfsnaam, false);
        }
        rechts(FoutSaldoX, v.opgeslagen);
        rechts(WerkelijkSaldoX, v.berekend);
        rechts(VerschilX, v.verschil());
        p.NewLine();
        // Breaks when two more lines no longer fit, but never after the last row, which would give
        // a page with a heading and no rows.
        if (i + 1 < n && o.CurrentY + 2 * o.TextHeight() > o.ScaleHeight()) {
            p.NieuwePagina();
            kop(p);
        }
    }
}

} // namespace tv::relations
