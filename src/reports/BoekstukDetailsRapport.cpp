/*
 * Prints one journal entry: a heading block, a line for each row of the screen's list, then the
 * debit and credit totals between ruled lines. The caller fills velden beforehand, since elements
 * 0 to 3 go into the heading and 4 and 5 into the totals. One column table places both the heads
 * and the cells, so a changed position there moves them together.
 */
#include "reports/BoekstukDetailsRapport.h"

#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::reports {

using namespace tv::printing;

namespace {

// The columns: the amounts right-aligned on the heads without their colon, a little left
// of where those heads stand.
const Kolommen StukKolommen{
    {.x = 0, .kop = QStringLiteral("Grbreknr.:")},
    {.x = 3000, .kop = QStringLiteral("Kostenplaats:")},
    {.x = 5000, .kop = QStringLiteral("Omschrijving:")},
    {.x = 8200, .kop = QStringLiteral("Debetbedrag:"), .uitlijning = Uitlijning::Rechts, .waardeX = 8150,
     .sjabloon = QStringLiteral("Debetbedrag")},
    {.x = 9500, .kop = QStringLiteral("Creditbedrag:"), .uitlijning = Uitlijning::Rechts,
     .sjabloon = QStringLiteral("Creditbedrag")},
};

} // namespace

void BoekstukDetailsRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    Rapportkop kop;
    kop.titel = QStringLiteral("Specificatie journaalpost");
    kop.verder = {{QStringLiteral("Periode"), velden[0]},
                  {QStringLiteral("Dagboek"), velden[1]},
                  {QStringLiteral("Boekstuknummer"), velden[2]},
                  {QStringLiteral("Boekdatum"), velden[3]}};
    kop.vastePosities = true;
    kop.naTitelregel = {1};
    kop.lijnOnderTitel = false;
    kop.totLijn = {1, 1};
    kop.naLijn = {};
    kop.kolommen = StukKolommen;
    kop.totTweedeLijn = {1};
    kop.naTweedeLijn = {0.5};

    kop.bovenaan(p);
    const int n = lijst_.aantal();
    // The count starts at 1 for shading and progress, while the list itself is read from 0. An
    // empty list skips the loop, so n is never zero in the division.
    for (int i = 1; i <= n; ++i) {
        // Room is checked before the row is drawn, so a row that starts a new sheet comes below a
        // fresh heading.
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
        p.UpdatePercentage(int(double(i) / n * 100));
        p.DrawArcering(m, afronden(o.CurrentY), o.ScaleWidth() - m, i, 0);
        for (int k = 0; k < AantalBoekstukDetailKolommen; ++k)
            StukKolommen.cel(p, std::size_t(k), lijst_.tekst(i - 1, k));
        p.NewLine();
    }

    if (p.IsPageFull(4))
        kop.nieuwBlad(p);
    p.NewLine();
    auto strepen = [&] {
        int e1 = m + 8200 + afronden(o.TextWidth(QStringLiteral("Creditbedrag")));
        p.DrawHorizontalLine(m + 8200, e1);
        int e2 = m + 9500 + afronden(o.TextWidth(QStringLiteral("CreditbedragX")));
        p.DrawHorizontalLine(m + 9500, e2);
    };
    strepen();
    p.NewLine(0.5);
    // The bold totals are placed as their texts measure in normal weight.
    o.setFontBold(true);
    o.CurrentX = m + 5000;
    o.Print(QStringLiteral("Totaaltelling journaalpost:"), false);
    // These positions repeat those of StukKolommen, so a column moved there has to be moved here
    // and in strepen too.
    const Kolom debet{.x = 8150, .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("debetbedrag")};
    const Kolom credit{.x = 9500, .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("creditbedrag")};
    cel(p, debet, velden[4]);
    cel(p, credit, velden[5].trimmed());
    p.NewLine();
    // Bold goes off before the closing lines because strepen measures in the current font;
    // otherwise they could differ in length from the line above the totals.
    o.setFontBold(false);
    p.NewLine(0.5);
    strepen();
    p.NewLine(0.1);
    strepen();
}

} // namespace tv::reports
