/*
 * Adds up the lines of one invoice and works out its VAT per group of codes. Each line that is not
 * free adds its net amount to the subtotal and to the total of its code; the code totals then form
 * three bases, each base gets one rate, and the rounded VAT is added to the invoice amount.
 */
#include "invoicing/FaktuurSommen.h"

#include "common/BtwPercentage.h"
#include "common/tabellen/BTWKoderingen.h"
#include "invoicing/Faktureren.h"
#include "invoicing/Fakturering.h"

#include <algorithm>

namespace tv::invoicing {

using namespace tv::common;

BtwTabel BtwTabel::uit(const std::vector<tabellen::BTWKoderingRij>& rijen)
{
    BtwTabel t;
    for (const tabellen::BTWKoderingRij& r : rijen) {
        t.codes.push_back(r.BTWKODE);
        if (t.percentages.size() < 100)
            t.percentages.push_back(r.BTWPercentage);
    }
    return t;
}

bool BtwTabel::bestaat(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

double BtwTarief(const std::vector<QString>& pct, std::size_t p, std::size_t ander)
{
    // The first entry that exists and is not blank decides: with p = 2 and ander = 1, a blank
    // third rate gives way to the second. A chosen text that cannot be read as a rate gives 0 and
    // does not try the other entry.
    for (std::size_t i : {p, ander})
        if (i < pct.size() && !pct[i].trimmed().isEmpty())
            return LeesBTWPercentage(pct[i]).value_or(0);
    return 0;
}

QString BtwGroepLabel(int groep) { return groep == 1 ? QStringLiteral("BTW  ") : QStringLiteral("BTW "); }

FaktuurSommen BerekenFaktuurSommen(const Session& s, const std::vector<FaktuurHistorieRegel>& regels, const BtwTabel& btw,
                                   bool btwOptie)
{
    FaktuurSommen som;
    for (const FaktuurHistorieRegel& h : regels) {
        if (IsVrijeRegel(h.ArtikelNr))
            continue;
        const Currency netto = RegelBedragenVan(s, h.Aantal, h.VerkoopPrijs, h.PrijsPer, h.KortingPercentage).netto;
        som.subtotaal += netto;
        if (h.BTWKODE >= 0 && h.BTWKODE <= 99)
            som.perCode[std::size_t(h.BTWKODE)] += netto;
    }
    som.faktuurbedrag = som.subtotaal;
    if (!btwOptie)
        return som;
    struct Groep {
        int van, tot;
        std::size_t p, ander;
    };
    // The entries count from 0 where the codes count from 1: codes 2 and 3 share entry 2, with
    // entry 1 as the fallback.
    static constexpr Groep groepen[] = {{1, 1, 0, 0}, {2, 3, 2, 1}, {4, 5, 4, 3}};
    for (std::size_t g = 0; g < 3; ++g) {
        for (int c = groepen[g].van; c <= groepen[g].tot; ++c)
            if (btw.bestaat(c))
                som.basis[g] += som.perCode[std::size_t(c)];
        som.tarief[g] = BtwTarief(btw.percentages, groepen[g].p, groepen[g].ander);
        // VAT is rounded once over the whole base, not per line: 21 % of 10.05 is 2.1105, so 2.11.
        // Group 0 gets a rate to show but no VAT.
        if (g > 0 && !som.basis[g].isZero())
            som.btw[g] = Currency::fromDouble(som.tarief[g] * som.basis[g].toDouble() / 100)
                             .value_or(Currency())
                             .roundedHalfAwayFromZero(2);
        som.faktuurbedrag += som.btw[g];
    }
    return som;
}

} // namespace tv::invoicing
