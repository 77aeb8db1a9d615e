/*
 * Prints the payment list that the screen already holds, without querying or grouping again.
 * Afdrukken starts each page with the page header and kop, which adds the title, the relation's
 * data and the column headings, and then prints the list row by row. The caller fills the public
 * fields beforehand, and the list must stay alive until printing ends. Column positions here match
 * the cell positions of the list model.
 */
#include "relations/RelatiesBetaaloverzichtRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QString Sjabloon = QStringLiteral("XXXXXXXX");

// The six columns: the number at the indent, the others ending where the template would end.
const Kolommen& HistorieKolommen()
{
    // Built once, on the first call, and shared by the headings and the cells so that both use the
    // same positions.
    static const Kolommen k = [] {
        std::vector<Kolom> v{{.x = 0, .kop = QStringLiteral("Relnr.")}};
        const std::array<std::pair<int, const char*>, 5> rechts{
            {{1250, "Factuurnr."}, {2500, "Betaaldatum"}, {3750, "Bedrag"}, {5000, "Boekstuknr."}, {7250, "Totaal factuurnr."}}};
        for (const auto& [x, kop] : rechts)
            v.push_back({.x = x, .kop = QString::fromUtf8(kop), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon,
                         .kopAlsWaarde = true});
        return Kolommen(std::move(v));
    }();
    return k;
}

} // namespace

void RelatiesBetaaloverzichtRapport::kop(PrintService& p) const
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    // Prints one line of label, colon and value at fixed offsets from the margin. Bold is switched
    // off again at the end so that it does not carry over to the next label.
    auto regel = [&](const QString& opschrift, const QString& tekst, bool vet) {
        o.CurrentX = m;
        o.Print(opschrift, false);
        o.CurrentX = m + 1700;
        o.Print(QStringLiteral(":"), false);
        o.CurrentX = m + 1950;
        o.setFontBold(vet);
        o.Print(tekst, true);
        o.setFontBold(false);
    };
    const Rapportkop titel{.titel = QStringLiteral("Historie betalingen"),
                           .verder = {{QStringLiteral("Verslagjaar"), QString::number(jaar)}},
                           .totLijn = {LegeRegel, 0.5},
                           .naLijn = {1}};
    titel.titelblok(p);
    // The relation under the title, its texts in bold.
    regel(QStringLiteral("Relnr."), relnr + QStringLiteral(" - ") + soort.trimmed(), true);
    regel(QStringLiteral("Naam"), naam.trimmed(), true);
    regel(QStringLiteral("Adres"), adres.trimmed() + Spatie + huisnr.trimmed(), true);
    regel(QStringLiteral("Woonplaats"), postcode.trimmed() + Spatie + woonplaats.trimmed(), true);
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    HistorieKolommen().koppen(p, true);
    p.NewLine();
}

void RelatiesBetaaloverzichtRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    const Kolommen& k = HistorieKolommen();
    // An amount is printed only when it is not 0.
    auto bedrag = [&](std::size_t kolom, const QString& cel) {
        // The cell text is formatted and read back as an amount; a text that yields none prints
        // nothing. A group total of 0, such as 50 and -50 on one invoice, therefore leaves its
        // column empty.
        const QString t = FormatBedrag(s_, cel);
        const auto w = LeesBedrag(s_, t);
        if (w && *w != Currency())
            k.cel(p, kolom, t);
    };
    p.PrintPageHeader();
    kop(p);
    p.UpdatePercentage(0);
    // A missing list counts as an empty one: the headings are still printed, and the division by n
    // below is not reached.
    const int n = lijst ? lijst->aantal() : 0;
    for (int i = 1; i <= n; ++i) {
        // The shading is drawn before the cells so that the text lands on top of it.
        p.DrawArcering(m, afronden(o.CurrentY), o.ScaleWidth() - m, i, afronden(o.TextHeight()));
        p.UpdatePercentage(i * 100 / n);
        const int r = i - 1;
        for (std::size_t c : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(4)})
            if (const QString t = lijst->tekst(r, int(c)); !t.isEmpty())
                k.cel(p, c, t);
        bedrag(3, lijst->tekst(r, 3));
        bedrag(5, lijst->tekst(r, 5));
        p.NewLine();
        // Tested after each row, so a row is not split from its shading; the new page repeats the
        // full heading block before the next row.
        if (p.IsPageFull(4)) {
            p.NieuwePagina();
            p.PrintPageHeader();
            kop(p);
        }
    }
    p.UpdatePercentage(100);
}

} // namespace tv::relations
