/*
 * Builds the table of sales and margin per article group for a year and the year before it.
 * LeesArtikelgroepen supplies the groups, BerekenOmzet adds the invoice lines to one table per
 * year and turns both into rows, and OmzetKolommen gives the headings for those rows. The tables
 * hold one entry per group in the order of the group list, which lets the row loop use a single
 * index. Amounts are added in cents and rounded to whole units for display.
 */
#include "relations/RelatiesOmzet.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Tekst.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tv::relations {

using namespace tv::common;

namespace {

const QString Scheiding = QStringLiteral("\u203A");

// An amount to the cent as a line's figure is rounded (halves away from zero).
Currency OpCenten(double bedrag)
{
    return Currency::fromDouble(bedrag).value_or(Currency()).roundedHalfAwayFromZero(2);
}

LijstWaarde Heel(std::int64_t n) { return LijstWaarde::metTekst(LijstWaarde::getal(n), QString::number(n)); }
// Halves go to the even number: 2.50 shows as 2, 3.50 as 4.
LijstWaarde Heel(Currency c) { return Heel(c.roundedHalfEven(0).units()); }
LijstWaarde Aantal(double a) { return Heel(std::int64_t(std::nearbyint(a))); }
LijstWaarde Tekst(QString t) { return LijstWaarde::tekst(std::move(t)); }

// The margin as a percentage of the sales: "n.v.t." without sales; "n/a" for a whole
// percentage above 1000.
LijstWaarde Percentage(const Session& s, Currency marge, Currency verkoop)
{
    return Tekst(VerhoudingTekst(Verhouding(marge, verkoop),
                                 [&](double q) { return FormatGetal(s, q * 100, 0, false).value_or(QString()); }));
}

bool IsJaar(const QString& datum)
{
    if (datum.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!datum[i].isDigit())
            return false;
    return true;
}

} // namespace

QString OvergeslagenRegelsMelding(std::int64_t aantal)
{
    return QStringLiteral("Er zijn %1 factuurregels overgeslagen die niet gelezen konden worden.").arg(aantal);
}

std::vector<Artikelgroep> LeesArtikelgroepen(const QString& pad)
{
    std::vector<Artikelgroep> groepen;
    const std::vector<CodeLijstRecord> records = LeesCodeLijst(pad, 50);
    for (std::size_t i = 0; i < records.size(); ++i) {
        QString t = records[i].Omschrijving;
        // trimmed() strips whitespace but not NUL characters, so these go first; a record filled
        // with them then counts as empty.
        t.remove(QChar(u'\0'));
        t = t.trimmed();
        if (t.isEmpty() || t.toLower() == u"(niet ingesteld)")
            continue;
        // The code is the record's place in the file from 1, counted before the skipping: if
        // record 2 is blank, codes 1 and 3 remain. A group not in use keeps its code without a
        // description, so its sales still count.
        groepen.push_back({int(i + 1), records[i].inGebruik() ? t : QString()});
    }
    return groepen;
}

std::vector<LijstKolom> OmzetKolommen(int jaar)
{
    auto rechts = [](const char* kop, int breedte) { return LijstKolom{QString::fromUtf8(kop), breedte, true, true}; };
    return {{QStringLiteral("artgrp."), 750},
            {QStringLiteral("omschrijving"), 2100},
            rechts("aantal", 700),
            rechts("omzetbedrag", 1250),
            rechts("margebedrag", 1250),
            rechts("-%-", 750),
            {QStringLiteral("jaar %1 ").arg(jaar - 1) + Scheiding, 1250, true},
            rechts("aantal", 700),
            rechts("omzetbedrag", 1250),
            rechts("margebedrag", 1250),
            rechts("-%-", 750)};
}

OmzetUitkomst BerekenOmzet(const Session& s, const std::vector<Artikelgroep>& groepen,
                           const std::vector<FaktuurHistorieRegel>& regels, int jaar)
{
    OmzetUitkomst u;
    u.AantalGroepen = int(groepen.size());
    for (const Artikelgroep& g : groepen) {
        u.OmzetDitJaar.push_back({g.code});
        u.OmzetVorigJaar.push_back({g.code});
    }
    for (const FaktuurHistorieRegel& r : regels) {
        // overgeslagen counts lines with an unreadable year or discount; lines of other years,
        // "vrij" articles, incomplete lines and unknown groups drop out uncounted.
        if (!IsJaar(r.Faktuurdatum)) {
            ++u.overgeslagen;
            continue;
        }
        const int regelJaar = r.Faktuurdatum.left(4).toInt();
        if ((regelJaar != jaar && regelJaar != jaar - 1) || r.ArtikelNr.trimmed() == u"vrij" || r.onvolledig)
            continue;
        std::optional<double> korting;
        // A blank discount means none; an unreadable one drops the whole line, since its sales
        // amount can't be worked out.
        if (!r.KortingPercentage.trimmed().isEmpty()) {
            korting = LeesGetal(s, r.KortingPercentage.trimmed());
            if (!korting) {
                ++u.overgeslagen;
                continue;
            }
        }
        auto& tabel = regelJaar == jaar ? u.OmzetDitJaar : u.OmzetVorigJaar;
        const auto g = std::find_if(tabel.begin(), tabel.end(), [&](const GroepOmzet& o) { return o.code == r.ArtGroep; });
        if (g == tabel.end())
            continue;
        const Currency inkoop = OpCenten(r.Aantal * r.Inkoopprijs.toDouble() * r.PrijsPer);
        Currency verkoop = OpCenten(r.Aantal * r.VerkoopPrijs.toDouble() * r.PrijsPer);
        // The discount comes off the already rounded amount: 29.97 less 10% is 26.973, so 26.97.
        // The purchase amount is not reduced, so a discount lowers the margin.
        if (korting)
            verkoop = OpCenten((100 - *korting) * verkoop.toDouble() / 100);
        g->aantal += r.Aantal;
        g->inkoop += inkoop;
        g->verkoop += verkoop;
    }

    for (std::size_t i = 0; i < groepen.size(); ++i) {
        const GroepOmzet& nu = u.OmzetDitJaar[i];
        const GroepOmzet& vorig = u.OmzetVorigJaar[i];
        // Tests the sums, so a sale and a return that cancel out in quantity and amount leave no
        // row if the other year is empty too.
        if (nu.aantal == 0 && vorig.aantal == 0 && nu.verkoop.isZero() && vorig.verkoop.isZero())
            continue;
        const Currency marge = nu.verkoop - nu.inkoop, margeVorig = vorig.verkoop - vorig.inkoop;
        LijstRij rij;
        rij.cellen = {Tekst(PadLeftZeros(nu.code, 3)), Tekst(groepen[i].omschrijving), Aantal(nu.aantal), Heel(nu.verkoop),
                      Heel(marge), Percentage(s, marge, nu.verkoop), Tekst(Scheiding + Scheiding), Aantal(vorig.aantal),
                      Heel(vorig.verkoop), Heel(margeVorig), Percentage(s, margeVorig, vorig.verkoop)};
        u.rijen.push_back(std::move(rij));
        // Adds cents, not the whole units shown: two groups of 10.40 show 10 each, while their
        // total of 20.80 shows 21.
        u.totaalVerkoop += nu.verkoop;
        u.totaalMarge += marge;
        u.totaalVerkoopVorig += vorig.verkoop;
        u.totaalMargeVorig += margeVorig;
    }
    // A row with a single empty cell sets the total apart; both are added even when no group has a
    // row.
    u.rijen.push_back(LijstRij{.cellen = {Tekst(QString())}});
    LijstRij totaal;
    // Quantities get no total, but their cells stay in place so that the later figures keep to
    // their columns.
    totaal.cellen = {Tekst(Scheiding + Scheiding + Scheiding), Tekst(QStringLiteral("Totaal telling")), Tekst(QString()),
                     Heel(u.totaalVerkoop), Heel(u.totaalMarge), Percentage(s, u.totaalMarge, u.totaalVerkoop),
                     Tekst(QString()), Tekst(QString()), Heel(u.totaalVerkoopVorig), Heel(u.totaalMargeVorig),
                     Percentage(s, u.totaalMargeVorig, u.totaalVerkoopVorig)};
    u.rijen.push_back(std::move(totaal));
    return u;
}

} // namespace tv::relations
