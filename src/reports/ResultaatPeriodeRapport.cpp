/*
 * Prints the result list row by row from the texts the list model holds, without calculating
 * anything anew. One shared heading supplies both the page tops and the column positions of the
 * cells.
 */
#include "reports/ResultaatPeriodeRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "reports/ResultaatPeriode.h"

namespace tv::reports {

using namespace tv::printing;

namespace {

// Built once, at the first call. The columns stand in the order of ResultaatPeriodeKolom, because
// Afdrukken uses the same number to read a list cell and to place it.
const Rapportkop& Kop()
{
    static const Rapportkop k{
        .titel = QStringLiteral("Resultaat per periode"),
        .kolommen = {{.x = 0, .kop = QStringLiteral("Periode")},
                     {.x = 1000, .kop = QStringLiteral("Kosten"), .uitlijning = Uitlijning::Rechts},
                     {.x = 3000, .kop = QStringLiteral("Opbrengsten"), .uitlijning = Uitlijning::Rechts},
                     {.x = 5000, .kop = QStringLiteral("Verschil"), .uitlijning = Uitlijning::Rechts},
                     {.x = 7000, .kop = QStringLiteral("Cumulatief"), .uitlijning = Uitlijning::Rechts}},
        .totTweedeLijn = {1},
        .naTweedeLijn = {1}};
    return k;
}

} // namespace

void ResultaatPeriodeRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    p.UpdatePercentage(0);
    Kop().bovenaan(p);
    // i counts from 1 for the shading, while the list counts rows from 0, hence i - 1.
    for (int i = 1; i <= lijst_.aantal(); ++i) {
        p.DrawArcering(m, int(o.CurrentY), o.ScaleWidth() - m, i, int(o.TextHeight()));
        Kop().kolommen.cel(p, KolResPeriode, lijst_.tekst(i - 1, KolResPeriode));
        for (int k = KolKosten; k < AantalResultaatKolommen; ++k)
            Kop().kolommen.cel(p, std::size_t(k), common::FormatBedrag(s_, lijst_.tekst(i - 1, k)));
        p.NewLine();
        // Tested after each row, so a row is never split from its cells.
        if (p.IsPageFull(5))
            Kop().nieuwBlad(p);
    }
    p.UpdatePercentage(100);
}

} // namespace tv::reports
