/*
 * Turns the ledger accounts into signed balances, two totals, list rows and a verdict.
 * BerekenLiquiditeit makes one pass over the accounts and LiquiditeitRijen splits each balance
 * over the two amount columns by the same sign test, so the list and the totals agree. The verdict
 * works on a text and not on the computed position.
 */
#include "reports/Liquiditeit.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::reports {

using namespace tv::common;

LiquiditeitsOverzicht BerekenLiquiditeit(Session& s)
{
    LiquiditeitsOverzicht o;
    // A balance field without a value counts as zero; a flag without a value as not set.
    for (const tabellen::RekeningRij& rek : tabellen::LeesRekeningen(s.database())) {
        if (!rek.LiquiditeitsRekening)
            continue;
        LiquiditeitsRekening r{rek.GrootboekReknr, rek.Omschrijving,
                               rek.BeginsaldoDebet + rek.MutatieLopendDebet + rek.MutatieCumDebet - rek.BeginsaldoCredit
                                   - rek.MutatieLopendCredit - rek.MutatieCumCredit};
        // Both totals stay zero or positive: debit fields of 150 together against credit fields of
        // 200 give a saldo of -50, which raises o.credit by 50.
        if (r.saldo < Currency())
            o.credit -= r.saldo;
        else
            o.debet += r.saldo;
        o.rekeningen.push_back(std::move(r));
    }
    return o;
}

std::optional<LiquiditeitsOordeel> BeoordeelLiquiditeit(const Session& s, const QString& positie)
{
    if (positie.isEmpty())
        return std::nullopt;
    // A text that yields no amount counts as zero and so gets the positive verdict.
    if (LeesBedrag(s, positie).value_or(Currency()) < Currency())
        return LiquiditeitsOordeel{QStringLiteral("Liquiditeitspositie is NEGATIEF"), true};
    return LiquiditeitsOordeel{QStringLiteral("Liquiditeitspositie is POSITIEF"), false};
}

std::vector<common::LijstKolom> LiquiditeitKolommen()
{
    return {{QStringLiteral("grbnr."), 1100, false},
            {QStringLiteral("omschrijving"), 2500, false},
            {QStringLiteral("debetbedrag"), 1500, true},
            {QStringLiteral("creditbedrag"), 1500, true}};
}

std::vector<common::LijstRij> LiquiditeitRijen(const LiquiditeitsOverzicht& o)
{
    std::vector<common::LijstRij> rijen;
    for (const LiquiditeitsRekening& r : o.rekeningen) {
        const bool credit = r.saldo < Currency();
        // The cells must keep the order of the KolLiq enum, because the print reads them by that
        // index.
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.reknr), LijstWaarde::tekst(r.omschrijving),
                                    credit ? LijstWaarde() : LijstWaarde::bedrag(r.saldo),
                                    credit ? LijstWaarde::bedrag(-r.saldo) : LijstWaarde()}});
    }
    return rijen;
}

} // namespace tv::reports
