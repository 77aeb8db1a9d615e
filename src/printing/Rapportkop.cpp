/*
 * Draws a report's heading block and its column values by moving the pen of the print service's
 * output. The title half comes first and the headings half continues from wherever the pen was
 * left, so their order matters. Headings and values take their x from the same column table.
 * Whether a page is full is for the caller to decide; nieuwBlad starts a new one unconditionally.
 */
#include "printing/Rapportkop.h"

#include "printing/PrintService.h"

#include <algorithm>

namespace tv::printing {

namespace {

// Takes the steps in order, so {1, 0.5} moves down one and a half lines in two NewLine calls. An
// empty list leaves the pen where it is.
void stappen(PrintService& p, const std::vector<double>& regels)
{
    for (double r : regels) {
        if (r == LegeRegel)
            p.PrintUitvoer().Print(QString(), true);
        else
            p.NewLine(r);
    }
}

} // namespace

void Kolommen::koppen(PrintService& p, bool eindeRegel) const
{
    PageCanvas& o = p.PrintUitvoer();
    const double y = o.CurrentY;
    // The last column with a heading ends the line.
    const auto laatste = std::find_if(kolommen_.rbegin(), kolommen_.rend(), [](const Kolom& k) { return !k.kop.isEmpty(); });
    // Compared by address in the loop, which works because both walk the same vector by reference.
    // It is null when no column has a heading.
    const Kolom* einde = laatste == kolommen_.rend() ? nullptr : &*laatste;
    for (const Kolom& k : kolommen_) {
        if (k.kop.isEmpty())
            continue;
        // kopMaat only decides the position; the text printed is still kop.
        o.CurrentX = k.kopAlsWaarde ? celX(p, k, k.kopMaat.isEmpty() ? k.kop : k.kopMaat) : p.PrintMarge + k.x;
        o.CurrentY = y;
        o.Print(k.kop, eindeRegel && &k == einde);
    }
}

// The result already includes PrintMarge: with a margin of 250 and a value offset of 4300 a
// left-aligned value stands at 4550, and a right-aligned one has its alignment offset added to
// that.
double celX(PrintService& p, const Kolom& k, const QString& tekst)
{
    double x = p.PrintMarge + k.waardeOffset();
    if (k.uitlijning == Uitlijning::Rechts)
        x += p.GetRightAlignOffset(tekst, k.sjabloon.isEmpty() ? k.kop : k.sjabloon, false);
    return x;
}

void cel(PrintService& p, const Kolom& k, const QString& tekst, bool eindeRegel)
{
    const int van = p.PrintMarge + k.waardeOffset();
    // Cut before celX is called, so that a right-aligned value is placed by the width of the text
    // really printed. Both limits count from the margin: offsets 750 and 4200 become 1000 and
    // 4450.
    const QString t = k.tot ? p.TruncateText(tekst, van, p.PrintMarge + *k.tot) : tekst;
    PageCanvas& o = p.PrintUitvoer();
    const double y = o.CurrentY;
    o.CurrentX = celX(p, k, t);
    o.Print(t, eindeRegel);
    // Puts the pen back on the row's y, so the next cell stands at the same height.
    if (!eindeRegel)
        o.CurrentY = y;
}

void Rapportkop::lijn(PrintService& p) const
{
    PageCanvas& o = p.PrintUitvoer();
    if (!paginabreed) {
        p.DrawHorizontalLine();
        return;
    }
    o.Line(0, o.CurrentY, o.ScaleWidth(), o.CurrentY);
    o.CurrentX = 0;
}

void Rapportkop::druk(PrintService& p) const
{
    titelblok(p);
    koppenblok(p);
}

void Rapportkop::titelblok(PrintService& p) const
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = paginabreed ? 0 : p.PrintMarge;
    // With the defaults and a margin of 250 the colon stands at 1950 and the title at 2200; with
    // fixed positions they stand at 1700 and 1950.
    const int basis = vastePosities ? 0 : x;
    o.setFontBold(vet);
    auto regel = [&](const QString& opschrift, const QString& tekst, bool tekstVet, bool dubbelpunt = true,
                     bool vast = false) {
        const int b = vast ? 0 : basis;
        if (dubbelpunt) {
            o.CurrentX = opschriftX.value_or(x);
            o.Print(opschrift, false);
            o.CurrentX = b + dubbelpuntX;
            o.Print(QStringLiteral(":"), false);
        }
        o.CurrentX = b + titelX;
        o.setFontBold(vet || tekstVet);
        o.Print(tekst, false);
        o.setFontBold(vet);
    };
    // A title line followed by another ends with a plain line break or with its own steps.
    auto volgende = [&] {
        if (naTitelregel.empty())
            o.Print(QString(), true);
        else
            stappen(p, naTitelregel);
    };
    // Each line is left open here, so the break belongs to whatever follows: the next title line's
    // steps, or totLijn after the last.
    regel(opschrift, titel, titelVet);
    for (const Titelregel& r : verder) {
        if (r.ervoor.empty())
            volgende();
        else
            stappen(p, r.ervoor);
        regel(r.opschrift, r.tekst, r.vet, !r.alleenTekst, r.vastePosities);
    }
    o.setFontBold(false);
    stappen(p, totLijn);
    if (lijnOnderTitel)
        lijn(p);
    // Taken even when the rule is left out, so the spacing stays.
    stappen(p, naLijn);
}

void Rapportkop::koppenblok(PrintService& p) const
{
    const bool metKoppen =
        std::any_of(kolommen.begin(), kolommen.end(), [](const Kolom& k) { return !k.kop.isEmpty(); });
    // Without any heading the group captions are skipped too, and the pen does not move.
    if (!metKoppen)
        return;
    PageCanvas& o = p.PrintUitvoer();
    for (std::size_t i = 0; i < groepen.size(); ++i) {
        o.CurrentX = groepen[i].x;
        o.setFontBold(groepen[i].vet);
        // Only the last caption breaks the line, which keeps the group on one row.
        o.Print(groepen[i].tekst, i + 1 == groepen.size());
    }
    o.setFontBold(false);
    kolommen.koppen(p, koppenEindigenRegel);
    stappen(p, totTweedeLijn);
    if (lijnOnderKoppen)
        lijn(p);
    stappen(p, naTweedeLijn);
}

void Rapportkop::bovenaan(PrintService& p) const
{
    p.PrintPageHeader();
    druk(p);
}

void Rapportkop::nieuwBlad(PrintService& p) const
{
    PageCanvas& o = p.PrintUitvoer();
    o.NewPage();
    o.CurrentX = p.PrintLinks;
    o.CurrentY = p.PrintBoven;
    bovenaan(p);
}

} // namespace tv::printing
