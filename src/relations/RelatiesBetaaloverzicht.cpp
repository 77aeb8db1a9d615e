/*
 * Classifies the text typed for a relation and builds one relation's payment history for a year.
 * BetaalHistorieRijen turns the stored payments into rows of six cells in the order of
 * BetaalHistorieKolommen, and BetaalHistorieExportRegels reads the same six positions back from
 * the list model, so a change of column order touches all three.
 */
#include "relations/RelatiesBetaaloverzicht.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "platform/db/Database.h"
#include "relations/RecapRelaties.h"

#include <cmath>

namespace tv::relations {

using namespace tv::common;

RelatieInvoerSoort BepaalRelatieInvoer(const Session& s, const QString& t)
{
    const bool numeriek = IsNumeriek(s, t, false);
    if (numeriek)
        return RelatieInvoerSoort::Nummer;
    QString begin = RemoveChar(t.left(6), Spatie);
    if (CheckPostcode(begin))
        return RelatieInvoerSoort::Postcode;
    // Catches relation numbers that contain letters: with PositiesRelnr 6, "A00012" counts as a
    // number, while "A0012" falls through to a name.
    if (ContainsDigit(t) && t.size() == s.PositiesRelnr)
        return RelatieInvoerSoort::Nummer;
    return RelatieInvoerSoort::Naam;
}

QString ZoekIndexVan(RelatieInvoerSoort soort)
{
    return soort == RelatieInvoerSoort::Postcode ? QStringLiteral("PostcodeHuisNrIndex") : QStringLiteral("Bedrijfsnaam");
}

std::optional<QString> AangevuldRelatienummer(const Session& s, const QString& t)
{
    if (t.size() >= s.PositiesRelnr)
        return std::nullopt;
    const std::optional<double> v = LeesGetal(s, t);
    // The upper bound is the largest qint32, so the cast below cannot overflow; a fraction is
    // refused instead of being cut off.
    if (!v || *v < 0 || *v > 2147483647.0 || std::floor(*v) != *v)
        return std::nullopt;
    return PadLeftZeros(qint32(*v), s.PositiesRelnr);
}

std::vector<LijstKolom> BetaalHistorieKolommen()
{
    return {{QStringLiteral("Relnr."), 850},           {QStringLiteral("Factuurnr"), 1500, true},
            {QStringLiteral("Betaaldatum"), 1500, true}, {QStringLiteral("Bedrag"), 1500, true},
            {QStringLiteral("Boekstuknr."), 1500, true}, {QStringLiteral("Totaal factuurnr."), 1750, true}};
}

QString BetaaldatumTekst(const QString& d)
{
    if (d.size() != 8)
        return d;
    return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
}

// Grouping compares each payment only with the one before it, so it relies on the query returning
// an invoice's payments together. Payments of 10 and 20 on one invoice and 5 on the next give rows
// 10 and 20 (total 30), a blank row, then 5 (total 5).
std::vector<LijstRij> BetaalHistorieRijen(const Session& s, db::Database& db, const QString& relnr, int jaar)
{
    const auto [van, tot] = JaarBereik(jaar);
    std::vector<LijstRij> rijen;
    auto leeg = [] {
        LijstRij r;
        r.cellen.assign(6, LijstWaarde::tekst(QString()));
        return r;
    };
    Currency totaal;
    QString huidig;
    bool eerste = true;
    for (const tabellen::BetalingRij& b : tabellen::BetalingenVanRelatie(db, relnr, van, tot)) {
        const QString& faktuurnr = b.Faktuurnr;
        if (eerste) {
            huidig = faktuurnr;
            eerste = false;
        } else if (faktuurnr != huidig) {
            // The total goes in before the blank row is added, because back() must still be the
            // last payment of the finished run.
            rijen.back().cellen[5] = LijstWaarde::tekst(FormatBedrag(s, totaal));
            totaal = Currency();
            huidig = faktuurnr;
            rijen.push_back(leeg());
        }
        const Currency bedrag = b.bedragbetaald;
        LijstRij r;
        r.tag = relnr;
        r.cellen = {LijstWaarde::tekst(relnr),
                    LijstWaarde::tekst(faktuurnr),
                    LijstWaarde::tekst(BetaaldatumTekst(b.Betaaldatum)),
                    LijstWaarde::tekst(FormatBedrag(s, bedrag)),
                    LijstWaarde::tekst(b.BoekstukNr),
                    LijstWaarde::tekst(QString())};
        rijen.push_back(std::move(r));
        totaal += bedrag;
    }
    // No following invoice closes the last run, so its total is written here; without payments the
    // list stays empty.
    if (!rijen.empty())
        rijen.back().cellen[5] = LijstWaarde::tekst(FormatBedrag(s, totaal));
    return rijen;
}

std::vector<QStringList> BetaalHistorieExportRegels(const RapportLijstModel& lijst)
{
    std::vector<QStringList> regels{{QStringLiteral("Relnr."), QStringLiteral("Factuurnr."), QStringLiteral("Betaaldatum"),
                                     QStringLiteral("Bedrag"), QStringLiteral("Boekstuknr."),
                                     QStringLiteral("Totaal factuurnr.")}};
    for (int r = 0; r < lijst.aantal(); ++r) {
        QStringList l;
        for (int k = 0; k < 6; ++k)
            l << lijst.tekst(r, k);
        regels.push_back(l);
    }
    // The closing line is six empty texts, present even when the list has no rows.
    regels.push_back(QStringList(6, QString()));
    return regels;
}

} // namespace tv::relations
