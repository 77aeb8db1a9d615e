#include "reports/OverzichtPeriodenRapport.h"

#include "common/RapportLijst.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "reports/OverzichtPerioden.h"

namespace tv::reports {

using namespace tv::printing;

namespace {

// The heading block of a section: the title, a rule, "Grbrek.", "Omschrijving" and the
// section's period headings, a rule. The first column stands at the margin, the second at the
// margin plus the first's width, every later one at the plain sum of the widths before it.
Rapportkop Kop(const common::RapportLijstModel& lijst, const std::vector<int>& breedtes, int marge, int eerste,
               int laatste)
{
    std::vector<int> x;
    int som = 0;
    for (int k = 0; k < lijst.columnCount(); ++k) {
        x.push_back(k == 0 ? 0 : k == 1 ? som : som - marge);
        som += std::size_t(k) < breedtes.size() ? breedtes[std::size_t(k)] : lijst.kolommen()[std::size_t(k)].breedte;
    }
    std::vector<Kolom> kolommen{{.x = x[KolPerReknr], .kop = lijst.kolommen()[KolPerReknr].kop},
                                {.x = x[KolPerOmschrijving], .kop = lijst.kolommen()[KolPerOmschrijving].kop}};
    for (int k = eerste, plaats = KolEerstePeriode; k <= laatste && k < lijst.columnCount(); ++k, ++plaats) {
        const bool rechts = lijst.kolommen()[std::size_t(k)].rechts;
        kolommen.push_back({.x = x[std::size_t(plaats)], .kop = lijst.kolommen()[std::size_t(k)].kop,
                            .uitlijning = rechts ? Uitlijning::Rechts : Uitlijning::Links});
    }
    return Rapportkop{.titel = QStringLiteral("Saldi per perioden"),
                      .kolommen = Kolommen(std::move(kolommen)),
                      .totTweedeLijn = {},
                      .naTweedeLijn = {1},
                      .koppenEindigenRegel = true};
}

} // namespace

void OverzichtPeriodenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    const int n = lijst_.aantal();
    // Section 1: periods 00 to 09; section 2, from a new page: periods 10 to 15.
    const std::array<std::pair<int, int>, 2> secties{
        {{KolEerstePeriode, KolEerstePeriode + 9}, {KolEerstePeriode + 10, AantalPeriodeKolommen - 1}}};
    for (std::size_t sectie = 0; sectie < secties.size(); ++sectie) {
        const Rapportkop kop = Kop(lijst_, breedtes, m, secties[sectie].first, secties[sectie].second);
        if (sectie == 0)
            kop.bovenaan(p);
        else
            kop.nieuwBlad(p);
        for (int i = 1; i <= n; ++i) {
            p.DrawArcering(m, int(o.CurrentY), o.ScaleWidth() - m, i, int(o.TextHeight()));
            kop.kolommen.cel(p, 0, lijst_.tekst(i - 1, KolPerReknr));
            kop.kolommen.cel(p, 1, lijst_.tekst(i - 1, KolPerOmschrijving));
            for (std::size_t c = 2; c < kop.kolommen.size(); ++c) {
                const QString t = lijst_.tekst(i - 1, secties[sectie].first + int(c) - 2);
                if (!t.isEmpty())
                    kop.kolommen.cel(p, c, t);
            }
            p.NewLine();
            if (p.IsPageFull(4))
                kop.nieuwBlad(p);
        }
    }
}

} // namespace tv::reports
