/*
 * Draws numbered, shaded rows under a repeated heading until the requested number of pages is
 * full. The column layout comes from one shared heading object, which both prints the headings and
 * places the cells. Each run first records its call arguments in `aanroepen` and counts its pages
 * in `getekend`, so both can be read afterwards.
 */
#include "printing/DemoReport.h"

#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::printing {

using namespace tv::common;

namespace {

const printing::Rapportkop& demoKop()
{
    static const printing::Rapportkop kop{
        .titel = QStringLiteral("Demo-overzicht"),
        .kolommen = {{.x = 0, .kop = "Regel"},
                     {.x = 1200, .kop = "Omschrijving", .tot = 4500},
                     {.x = 6000, .kop = "Bedrag", .uitlijning = printing::Uitlijning::Rechts, .sjabloon = "999.999,99"}},
        .vastePosities = true,
        .vet = true,
        .totTweedeLijn = {1},
        .naTweedeLijn = {1}};
    return kop;
}

} // namespace

bool DemoReport::voorafControle(Session& s, QWidget* parent) { return controle ? controle(s, parent) : true; }

void DemoReport::Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview)
{
    aanroepen.push_back({iMethod, num_copies, blnPrintPreview, p.s.PrintOrientatie});
    PageCanvas& o = p.PrintUitvoer();
    const printing::Rapportkop& kop = demoKop();
    const printing::Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    int rij = 0;
    // A reference, so the member keeps the count when the run ends.
    int& pagina = getekend;
    pagina = 1;
    while (true) {
        ++rij;
        p.DrawArcering(p.PrintMarge, int(o.CurrentY), o.ScaleWidth() - p.PrintMarge, rij, 0);
        k.cel(p, 0, QString::number(rij));
        k.cel(p, 1, QStringLiteral("Omschrijving van regel %1 van het demo-overzicht").arg(rij));
        k.cel(p, 2, QStringLiteral("%1,00").arg(rij * 7));
        p.NewLine();
        // The number of rows is not known beforehand, so progress is half the row number, held at
        // 99.
        p.UpdatePercentage(qMin(99, rij / 2));
        if (p.IsPageFull(0)) {
            // Tested before NewPage, so no empty sheet follows the last page. At least one page is
            // drawn, even when `paginas` is 0.
            if (pagina >= paginas)
                break;
            o.NewPage();
            ++pagina;
            kop.bovenaan(p);
        }
    }
}

} // namespace tv::printing
