/*
 * Draws the chapters of the printed annual accounts on the print service's canvas, with texts
 * taken from the workspace. A breakdown chapter runs from its band through the captions to its
 * rows, each of which checks the page, prints a caption and then places its value boxes. The steps
 * share the canvas's pen, weight and colour, and TekstBreedte, the width of a standard value box.
 * A banner overwrites that width with the width of its own band, so CelBreedte has to come after
 * the banner and before the first value.
 */
#include "annual/JaarrapportHoofdstuk.h"

#include "annual/JaarrapportWerkruimte.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"

#include <algorithm>

namespace tv::annual {

using printing::afronden;
using printing::PageCanvas;

// Keeps references to the print service and the workspace, so both must outlive this object. The
// captions are collected once here and do not follow a later change of the rules.
JaarrapportHoofdstuk::JaarrapportHoofdstuk(printing::PrintService& ps, const JaarrapportWerkruimte& ws,
                                           std::function<void()> paginaOvergang)
    : p(ps), w(ws), paginaOvergang_(std::move(paginaOvergang))
{
    const Soortregels& r = w.regels();
    for (const AlgemeenVeld& a : r.algemeen)
        rijkoppen_.insert(a.veld, a.label);
    // The first screen row that holds a box names it; a box already named by the general
    // information or by an earlier row keeps that caption. Field 0 stands for a cell without a
    // box.
    for (const Scherm& scherm : r.schermen)
        for (const Sectie& sectie : scherm.secties)
            for (const Rij& rij : sectie.rijen)
                for (const Cel& c : rij.cellen)
                    if (c.veld != 0 && !rijkoppen_.contains(c.veld))
                        rijkoppen_.insert(c.veld, rij.kop);
}

int JaarrapportHoofdstuk::marge() const { return p.PrintMarge; }

void JaarrapportHoofdstuk::RegelPast()
{
    PageCanvas& o = p.PrintUitvoer();
    if (o.CurrentY + o.TextHeight(QStringLiteral("X")) <= o.ScaleHeight())
        return;
    // The line goes to a page of its own frame, which is black; the line keeps the weight and
    // the colour it was to be printed in.
    const bool vet = o.FontBold();
    const QColor kleur = o.ForeColor;
    o.ForeColor = QColor(Qt::black);
    paginaOvergang_();
    p.NewLine();
    o.setFontBold(vet);
    o.ForeColor = kleur;
}

void JaarrapportHoofdstuk::Banner(const QString& titel, bool eindeRegel)
{
    Banner(titel, u' ' + titel + u' ', eindeRegel);
}

void JaarrapportHoofdstuk::Banner(const QString& titel, const QString& bandtekst, bool eindeRegel)
{
    PageCanvas& o = p.PrintUitvoer();
    // The page check comes before y is read, since a page break moves the pen and the band must be
    // drawn where the title will stand.
    RegelPast();
    o.CurrentX = marge();
    o.setFontBold(true);
    // Measured in bold, the weight the title prints in.
    TekstBreedte = afronden(o.TextWidth(bandtekst));
    const int y = afronden(o.CurrentY);
    o.Box(marge(), y, marge() + TekstBreedte, y + o.TextHeight(QStringLiteral("X")), Bannerkleur, true);
    o.CurrentY = y;
    o.CurrentX = marge();
    // Only the title is printed; bandtekst does no more than set the width of the band.
    o.Print(titel, eindeRegel);
    o.setFontBold(false);
}

void JaarrapportHoofdstuk::CelBreedte()
{
    // Works on a copy of the font, so the canvas keeps its own weight while the sample amount is
    // measured in normal weight.
    printing::FontSpec normaal = p.PrintUitvoer().Font;
    normaal.vet = false;
    TekstBreedte = afronden(printing::textWidthTwips(normaal, w.veld(999)));
}

void JaarrapportHoofdstuk::Kolomkoppen(const std::vector<Hoofdstukkolom>& kolommen)
{
    PageCanvas& o = p.PrintUitvoer();
    RegelPast();
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        o.CurrentX = marge() + kolommen[i].x;
        o.Print(w.koptekst(kolommen[i].kop), i + 1 == kolommen.size());
    }
    p.NewLine();
}

void JaarrapportHoofdstuk::Rijkop(const QString& kop, int x)
{
    PageCanvas& o = p.PrintUitvoer();
    o.CurrentX = marge() + x;
    o.Print(kop, false);
    // This is what keeps the values of a totals row in normal weight: Totaalrij turns bold on, the
    // caption uses it, and it is off again before the first value cell.
    o.setFontBold(false);
}

void JaarrapportHoofdstuk::vak(int kx, int breedte, const QColor& kleur)
{
    PageCanvas& o = p.PrintUitvoer();
    const int y = afronden(o.CurrentY);
    o.Box(kx, y, kx + breedte, y + o.TextHeight(QStringLiteral("X")), kleur, true);
    o.CurrentY = y;
    o.CurrentX = kx;
}

void JaarrapportHoofdstuk::Gekleurdecel(int x, const QString& v, bool eindeRegel, const QColor& kleur, int breedte,
                                        const QString& sjabloon)
{
    PageCanvas& o = p.PrintUitvoer();
    vak(marge() + x, breedte, kleur);
    // vak has left the pen at the box's left edge, so the alignment offset counts from there.
    o.CurrentX = o.CurrentX + p.GetRightAlignOffset(v, sjabloon, false);
    o.Print(v, eindeRegel);
}

void JaarrapportHoofdstuk::Waardecel(int x, const QString& v, bool eindeRegel, Celvorm vorm)
{
    PageCanvas& o = p.PrintUitvoer();
    const int kx = marge() + x;
    switch (vorm) {
    case Celvorm::Sjabloon:
        // Gekleurdecel prints the value itself, hence the return; the other two forms only place
        // the pen and share the Print below.
        Gekleurdecel(x, v, eindeRegel, Waardekleur, TekstBreedte, UitlijnSjabloon);
        return;
    case Celvorm::Links:
        vak(kx, TekstBreedte, Waardekleur);
        break;
    case Celvorm::Boxrand:
        vak(kx, TekstBreedte, Waardekleur);
        o.CurrentX = kx + TekstBreedte + p.GetRightAlignOffset(v, QString(), false);
        break;
    }
    o.Print(v, eindeRegel);
}

void JaarrapportHoofdstuk::Regel(const QString& kop, const std::vector<Waarde>& cellen, int kopX)
{
    RegelPast();
    Rijkop(kop, kopX);
    // The starting value stands for "no cell at all". With three columns and texts in the first
    // two, laatste becomes 1, and 1 + 1 differs from 3, so no cell ends the line and the NewLine
    // below does. An empty list also ends with that NewLine.
    std::size_t laatste = cellen.size();
    for (std::size_t i = 0; i < cellen.size(); ++i)
        if (cellen[i].tekst)
            laatste = i;
    // A line whose last column has no cell is ended by a NewLine instead.
    const bool zonderLaatste = laatste + 1 != cellen.size();
    for (std::size_t i = 0; i < cellen.size(); ++i)
        if (cellen[i].tekst)
            Waardecel(cellen[i].x, *cellen[i].tekst, i == laatste && !zonderLaatste);
    if (zonderLaatste)
        p.NewLine();
}

void JaarrapportHoofdstuk::Detailrij(const QString& kop, const std::vector<Waarde>& cellen, int kopX)
{
    Regel(kop, cellen, kopX);
    p.NewLine(0.3);
}

void JaarrapportHoofdstuk::Totaalrij(const QString& kop, const std::vector<Waarde>& cellen, int kopX)
{
    p.NewLine(0.5);
    // Bold is set before the page check inside Regel; RegelPast restores the weight after a page
    // break, so the caption is still bold on the new page.
    p.PrintUitvoer().setFontBold(true);
    Detailrij(kop, cellen, kopX);
}

void JaarrapportHoofdstuk::HoofdstukEinde() { p.PrintUitvoer().setFontBold(false); }

void JaarrapportHoofdstuk::Hoofdstuk(const SpecificatieHoofdstuk& h) { Hoofdstuk(h, h.tussenruimte); }

void JaarrapportHoofdstuk::Hoofdstuk(const SpecificatieHoofdstuk& h, int tussenruimte)
{
    for (int i = 0; i < tussenruimte; ++i)
        p.NewLine();
    Banner(h.titel);
    CelBreedte();
    Kolomkoppen(h.kolommen);
    for (const Hoofdstukrij& r : h.rijen)
        Detailrij(Rijkoptekst(r.label), Cellen(h.kolommen, r.velden));
    if (h.totaal)
        Totaalrij(Rijkoptekst(h.totaal->label), Cellen(h.kolommen, h.totaal->velden));
    HoofdstukEinde();
}

void JaarrapportHoofdstuk::AlgemeneInformatie(Vakbreedte breedte)
{
    PageCanvas& o = p.PrintUitvoer();
    constexpr int Combinatie = 11;
    Banner(QStringLiteral("Algemene informatie jaarrapportage"));
    CelBreedte();
    // The loop changes TekstBreedte row by row, so the sample width is kept aside as the width to
    // fall back on.
    const int sjabloon = TekstBreedte;
    p.NewLine();
    for (int veld = 2; veld <= 16; ++veld) {
        const QString v = w.veld(veld);
        const int WaardeBreedte = afronden(o.TextWidth(v));
        // With a sample width of 1500 and values 2000 and then 1800 wide, Eigen gives boxes of
        // 2000 and 1800. VorigeRij gives 2000 and then 1500, because 1800 is not wider than the
        // box before it; a third value of 1800 would get 1800 again.
        if (breedte == Vakbreedte::Eigen)
            TekstBreedte = std::max(sjabloon, WaardeBreedte);
        else
            TekstBreedte = WaardeBreedte > TekstBreedte ? WaardeBreedte : sjabloon;
        RegelPast();
        Rijkop(Rijkoptekst(veld));
        Waardecel(4000, v, true, veld == Combinatie ? Celvorm::Links : Celvorm::Sjabloon);
        p.NewLine(0.3);
    }
    TekstBreedte = sjabloon;
}

QString JaarrapportHoofdstuk::Rijkoptekst(int veld) const { return rijkoppen_.value(veld); }

std::vector<Waarde> JaarrapportHoofdstuk::Cellen(const std::vector<Hoofdstukkolom>& kolommen,
                                                 const std::vector<int>& velden) const
{
    std::vector<Waarde> uit;
    uit.reserve(kolommen.size());
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        // A row with fewer boxes than columns has no cell in the remaining columns, and boxes
        // beyond the last column are ignored. A box that exists but is empty still yields a text,
        // so its coloured box is drawn.
        const int veld = i < velden.size() ? velden[i] : 0;
        uit.push_back({kolommen[i].x, veld != 0 ? std::optional<QString>(w.veld(veld)) : std::nullopt});
    }
    return uit;
}

} // namespace tv::annual
