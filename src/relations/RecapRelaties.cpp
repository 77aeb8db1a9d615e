/*
 * Collects what was paid in a year per relation and lays it out as list rows, named or anonymous.
 * VerzamelRecap supplies the relations, the two row builders turn them into text cells, and
 * RecapExportRegels reads those cells back from the list, so the export carries amounts as
 * formatted text. The anonymous rows get their places from AnoniemRaster, which works with indexes
 * only. Columns, rows and export must agree on the width: five cells named, ten anonymous.
 */
#include "relations/RecapRelaties.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace tv::relations {

using namespace tv::common;

// The bounds are compared as text: a date stored year first, such as "20111231", sorts above
// "2011" and below "2012", so no last day of the year is needed.
std::array<QString, 2> JaarBereik(int jaar)
{
    return {QString::number(jaar), QString::number(jaar + 1)};
}

RecapGegevens VerzamelRecap(db::Database& db, int relsoort, int jaar)
{
    RecapGegevens g;
    const auto [van, tot] = JaarBereik(jaar);
    g.totaal = tabellen::BetaaldVanSoort(db, relsoort, van, tot);
    // The rows are moved from, as the returned list is not used after the loop. The values fill
    // RecapRelatie by position and the first six are all QString, so a swapped pair would compile
    // and show under the wrong heading.
    for (tabellen::RelatieBetaald& r : tabellen::RelatiesMetBetaald(db, relsoort, van, tot))
        g.relaties.push_back({std::move(r.relnr), std::move(r.bedrijfsnaam), std::move(r.Bedrijfsadres1),
                              std::move(r.bedrijfshuisnr), std::move(r.Bedrijfspostkode),
                              std::move(r.Bedrijfswoonplaats), r.betaald});
    return g;
}

QString RecapBedrag(const Session& s, Currency c)
{
    const QString t = FormatBedrag(s, c);
    // The shown text is read back and compared, not the amount itself, so an amount that the
    // format rounds to zero also becomes "-". A text that cannot be read back stays as it is.
    const auto waarde = LeesBedrag(s, t);
    return waarde && *waarde == Currency() ? QStringLiteral("-") : t;
}

std::vector<LijstKolom> RecapKolommen(bool anoniem)
{
    if (!anoniem)
        return {{QStringLiteral("nr."), 850},
                {QStringLiteral("naam"), 2750},
                {QStringLiteral("adres"), 2750},
                {QStringLiteral("woonplaats"), 2750},
                {QStringLiteral("bedrag"), 1500, true}};
    std::vector<LijstKolom> k;
    for (int i = 0; i < 5; ++i) {
        k.push_back({QStringLiteral("nr."), 850});
        k.push_back({QStringLiteral("bedrag"), 1500, true});
    }
    return k;
}

std::vector<LijstRij> RecapRijenMetNaam(const Session& s, const std::vector<RecapRelatie>& relaties)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(relaties.size());
    for (const RecapRelatie& r : relaties) {
        LijstRij rij;
        rij.cellen = {LijstWaarde::tekst(r.relnr),
                      LijstWaarde::tekst(JoinVoorvoegsel(r.bedrijfsnaam).trimmed()),
                      LijstWaarde::tekst(JoinVoorvoegsel(r.adres1).trimmed() + Spatie + r.huisnr.trimmed()),
                      LijstWaarde::tekst(FormatPostcode(r.postkode) + Spatie + r.woonplaats.trimmed()),
                      LijstWaarde::tekst(RecapBedrag(s, r.totaal))};
        rij.tag = r.relnr;
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

// For n = 22 there are r = 5 rows and m = 2 left over: the first row is 0, 5, 10, 15, 20, the
// second 1, 6, 11, 16, 21, and the other three end in -1. For n = 7 the single row 0, 1, 2, 3, 4
// is followed by 5, 6 and three empty places.
std::vector<std::array<int, 5>> AnoniemRaster(int n)
{
    std::vector<std::array<int, 5>> raster;
    if (n <= 0)
        return raster;
    const int r = n / 4;
    const int m = n - 4 * r;
    for (int k = 0; k < r; ++k)
        raster.push_back({k, r + k, 2 * r + k, 3 * r + k, k < m ? 4 * r + k : -1});
    // With fewer rows than relations left over (1, 2, 3, 6, 7 or 11) the rest fill new rows.
    for (int i = 4 * r + std::min(m, r); i < n;) {
        std::array<int, 5> rij{-1, -1, -1, -1, -1};
        for (int p = 0; p < 5 && i < n; ++p)
            rij[std::size_t(p)] = i++;
        raster.push_back(rij);
    }
    return raster;
}

std::vector<LijstRij> RecapRijenAnoniem(const Session& s, const std::vector<RecapRelatie>& relaties)
{
    std::vector<LijstRij> rijen;
    for (const auto& plaatsen : AnoniemRaster(int(relaties.size()))) {
        LijstRij rij;
        for (int i : plaatsen) {
            // An empty pair still adds two cells, otherwise the row would have fewer cells than
            // the ten columns.
            if (i < 0) {
                rij.cellen.push_back(LijstWaarde::tekst(QString()));
                rij.cellen.push_back(LijstWaarde::tekst(QString()));
                continue;
            }
            const RecapRelatie& r = relaties[std::size_t(i)];
            rij.cellen.push_back(LijstWaarde::tekst(r.relnr));
            rij.cellen.push_back(LijstWaarde::tekst(RecapBedrag(s, r.totaal)));
        }
        // The first place of a grid row is always filled, so the tag is the number of the first
        // relation in the row.
        rij.tag = rij.cellen.front().alsTekst();
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

std::vector<QStringList> RecapExportRegels(const RapportLijstModel& lijst, bool anoniem)
{
    std::vector<QStringList> regels;
    if (anoniem) {
        QStringList kop;
        for (int i = 0; i < 5; ++i)
            kop << QStringLiteral("Nr.") << QStringLiteral("Bedrag");
        regels.push_back(kop);
    } else {
        regels.push_back({QStringLiteral("Nr."), QStringLiteral("Naam"), QStringLiteral("Adres"),
                          QStringLiteral("Woonplaats"), QStringLiteral("Bedrag")});
    }
    const int kolommen = anoniem ? 10 : 5;
    // An empty list still gives the headings and the closing line.
    for (int r = 0; r < lijst.aantal(); ++r) {
        QStringList l;
        for (int k = 0; k < kolommen; ++k)
            l << lijst.tekst(r, k);
        regels.push_back(l);
    }
    // The closing line: six empty values after the five columns of the named layout.
    regels.push_back(QStringList(anoniem ? 10 : 6, QString()));
    return regels;
}

} // namespace tv::relations
