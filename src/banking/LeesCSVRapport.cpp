/*
 * Prints the list as a table: column positions are summed first, the heading block is drawn, and
 * rows follow until the room runs out and a new page repeats the headings. Cells come from the
 * model in its shown order, while the column count comes from `breedtes`, which has to be filled
 * before printing.
 */
#include "banking/LeesCSVRapport.h"

#include "banking/LeesCSV.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::banking {

using namespace tv::printing;

void LeesCSVRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    // Where each column starts, from the page's edge: the sum of the widths before it.
    std::vector<int> x(breedtes.size(), 0);
    double som = 0;
    for (std::size_t k = 0; k < breedtes.size(); ++k) {
        // Widths of 1200, 840 and 600 start at 0, 1200 and 2040.
        x[k] = int(std::lround(som));
        som += breedtes[k];
    }
    std::vector<Kolom> koppen;
    for (std::size_t k = 0; k < breedtes.size(); ++k)
        koppen.push_back({.x = x[k] - p.PrintMarge, .kop = GedrukteKolomkop(lijst_.kop(int(k)), breedtes[k])});
    const Rapportkop kop{.titel = QStringLiteral("Overzicht CSV-bestand"),
                         .kolommen = Kolommen(std::move(koppen)),
                         .verder = {{QStringLiteral("Bestandsnaam"), pad}},
                         .vastePosities = true,
                         .opschriftX = p.PrintLinks,
                         .totLijn = {LegeRegel, 1},
                         .naLijn = {},
                         .totTweedeLijn = {1},
                         .naTweedeLijn = {},
                         .koppenEindigenRegel = true};
    // An empty header field is 0 twips wide, so its caption is cut to nothing; a list without
    // columns also counts as having no captions.
    const bool zonderKoppen = std::all_of(kop.kolommen.begin(), kop.kolommen.end(), [](const Kolom& k) { return k.kop.isEmpty(); });
    auto blok = [&] {
        kop.druk(p);
        if (zonderKoppen) { // the captions' line ends all the same, with its rule
            o.Print(QString(), true);
            p.NewLine();
            p.DrawHorizontalLine();
        }
    };
    p.PrintPageHeader();
    blok();
    p.UpdatePercentage(0);

    const double h = o.TextHeight();
    for (int r = 0; r < lijst_.aantal(); ++r) {
        p.DrawArcering(0, int(o.CurrentY), int(o.ScaleWidth()), r + 1, int(h));
        const double y = o.CurrentY;
        for (std::size_t k = 0; k < breedtes.size(); ++k) {
            // Both coordinates are set again for each cell, so a long value cannot shift the ones
            // after it.
            o.CurrentX = x[k];
            o.CurrentY = y;
            o.Print(lijst_.tekst(r, int(k)), false);
        }
        o.CurrentY = y;
        o.CurrentX = 0;
        p.NewLine();
        // Keeps three text heights free: with h 240 and a page height of 16000, a new page starts
        // once CurrentY passes 15280.
        if (o.CurrentY + 3 * h > p.PaginaHoogte) {
            o.NewPage();
            o.CurrentX = p.PrintLinks;
            o.CurrentY = p.PrintBoven;
            p.PrintPageHeader();
            blok();
            p.DrawHorizontalLine();
            o.Print(QString(), true);
        }
    }
    p.UpdatePercentage(100);
}

} // namespace tv::banking
