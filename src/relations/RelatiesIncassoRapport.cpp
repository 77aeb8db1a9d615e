/*
 * Prints the ticked rows of the direct-debit list with a name block per debtor, then the count and
 * the total. A name block and its items stand side by side: naamblok() prints the block, remembers
 * its end in blokOnder and puts the print position back at its top. The next debtor's block and
 * the closing lines first move down to blokOnder. The row loop decides on a page break before it
 * starts a block, so a new debtor's block opens on the page where his first item prints.
 */
#include "relations/RelatiesIncassoRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "relations/Betaaladvies.h"
#include "relations/BetaaladviesRapport.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

constexpr int NaamX = 800; // the name block, from the left print position

// The title block; each value right-aligned on the old spelling of its column's heading.
const Rapportkop Kop{
    .titel = QStringLiteral("Incasso-overzicht"),
    .kolommen = {{.x = 0, .kop = QStringLiteral("Relnr.")},
                 {.x = NaamX, .kop = QStringLiteral("Naamsgegevens")},
                 {.x = 5750, .kop = QStringLiteral("Factuurnr."), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Faktuurnr.")},
                 {.x = 6750, .kop = QStringLiteral("Factuurdatum"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Faktuurdatum")},
                 {.x = 7950, .kop = QStringLiteral("Vervaldatum"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Vervaldatum")},
                 {.x = 9150, .kop = QStringLiteral("Factuurbedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Faktuurbedrag")},
                 {.x = 10350, .kop = QStringLiteral("Dagen"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Dagen")}},
    .totTweedeLijn = {1},
    .naTweedeLijn = {1},
};
enum { KFaktuurnr = 2 };

} // namespace

RelatiesIncassoRapport::RelatiesIncassoRapport(Session& s, const RapportLijstModel& lijst, std::function<QString()> selectie)
    : s_(s), lijst_(lijst), selectie_(std::move(selectie))
{
    // A default measure in Tahoma 8.25; the caller can replace it, but it must stay callable
    // because the closing lines use it.
    formulierBreedte = [](const QString& t) { return textWidthTwips(FontSpec{QStringLiteral("Tahoma"), 8.25}, t); };
}

void RelatiesIncassoRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    auto op = [&](int x, const QString& t) {
        o.CurrentX = x;
        o.Print(t, false);
    };
    auto titelblok = [&] {
        Kop.druk(p);
        o.CurrentX = p.PrintLinks;
        o.setFontBold(false);
    };
    const int rijen = lijst_.aantal();
    QString huidig;
    int teller = 0;
    double blokBoven = 0, blokOnder = 0;

    auto naamblok = [&](int r, bool vervolg) {
        // When the previous debtor has fewer item lines than his name block, the new block would
        // otherwise print over it.
        if (!vervolg && o.CurrentY < blokOnder)
            o.CurrentY = blokOnder;
        blokBoven = o.CurrentY;
        if (!vervolg)
            huidig = lijst_.tekst(r, SKolRelnr);
        DrukNaamblok(p, lijst_, r, {.naamX = NaamX}, vervolg);
        blokOnder = o.CurrentY;
        o.CurrentY = blokBoven;
    };

    p.PrintPageHeader();
    titelblok();
    for (int r = 0; r < rijen; ++r) {
        if (!lijst_.aangevinkt(r))
            continue;
        if (p.IsPageFull(4)) {
            p.NieuwePagina();
            // This height belongs to the page just left; kept, it would push the next block down
            // on the new page.
            blokOnder = 0;
            p.PrintPageHeader();
            titelblok();
            // Only inside a debtor whose next list row is his too.
            if (r + 1 < rijen && lijst_.tekst(r, SKolRelnr) == huidig && lijst_.tekst(r + 1, SKolRelnr) == huidig)
                naamblok(r, true);
        }
        if (lijst_.tekst(r, SKolRelnr) != huidig)
            naamblok(r, false);
        // Counts the printed rows over all pages, for the shading and for the closing count.
        ++teller;
        p.DrawArcering(6000, int(o.CurrentY), o.ScaleWidth() - m, teller, int(o.TextHeight()));
        // Print column 2 + k takes list column SKolFaktuurnr + k, so both sides must keep these
        // five in the same order.
        for (int k = 0; k < 5; ++k)
            Kop.kolommen.cel(p, std::size_t(KFaktuurnr + k), lijst_.tekst(r, SKolFaktuurnr + k).trimmed());
        p.NewLine();
    }
    if (o.CurrentY < blokOnder)
        o.CurrentY = blokOnder;
    p.NewLine();
    p.NewLine();
    // The values end where the form's field would end its text.
    auto slotregel = [&](const QString& label, const QString& waarde) {
        if (formatText)
            formatText(waarde);
        op(m, label);
        op(2200, QStringLiteral(":"));
        // With the default width the values end at 2500 + 1335 = 3835; a text of 500 twips starts
        // at 3335.
        o.CurrentX = 2500 + formatTextBreedte - formulierBreedte(waarde);
        o.Print(waarde, true);
    };
    slotregel(QStringLiteral("Totaal aantal incassoposten"), QString::number(teller));
    // The total is the text that the form supplies at this moment, not a sum of the printed rows.
    slotregel(QStringLiteral("Totaalbedrag incassoposten"), FormatBedrag(s_, selectie_()));
    p.UpdatePercentage(100);
}

} // namespace tv::relations
