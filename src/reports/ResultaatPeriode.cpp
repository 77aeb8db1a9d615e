#include "reports/ResultaatPeriode.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::reports {

using namespace tv::common;

bool KanResultaatPeriodeBerekenen(Session& s)
{
    return tabellen::HeeftRekeningen(s.database()) && tabellen::HeeftMutaties(s.database());
}

ResultaatPeriodeLijst BerekenResultaatPeriode(Session& s)
{
    ResultaatPeriodeLijst l;
    {
        db::Database& d = s.database();
        const db::ReadTransaction lezen(d);
        // The balance accounts' mutations, found on the account index as the chart's numbers
        // give them, summed per account and period in the index's order (a seek per balance
        // account and no sort, also on a book never analysed: a join would let SQLite walk every
        // mutation and look its account up), the periods then folded into the rows; "D" and "C"
        // in upper case count, any other code not at all.
        auto q = d.query(QStringLiteral(
            "SELECT m.Periode, SUM(CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN m.Bedrag ELSE 0 END), "
            "SUM(CASE WHEN m.DCKode = 'C' COLLATE BINARY THEN m.Bedrag ELSE 0 END) "
            "FROM GrootboekMutaties m WHERE m.GrootboekReknr IN (SELECT GrootboekReknr FROM RekeningSchema "
            "WHERE SoortRek = 0) GROUP BY m.GrootboekReknr, m.Periode"));
        while (q.next()) {
            const db::Value periode = q.value(0);
            std::size_t rij = 16;
            if (!periode.isNull() && periode.toDouble() >= 0 && periode.toDouble() <= 15)
                rij = std::size_t(q.integer(0));
            PeriodeResultaat& p = l.rijen[rij];
            p.debet += q.currency(1);
            p.credit += q.currency(2);
        }
    }
    Currency cum;
    for (std::size_t i = 0; i < l.rijen.size(); ++i) {
        cum += OpCentenAfgerond(l.rijen[i].verschil()); // the cumulative of the differences as shown
        l.cumulatief[i] = cum;
    }
    return l;
}

std::vector<common::LijstKolom> ResultaatPeriodeKolommen()
{
    return {{QStringLiteral("Periode"), 785, false},
            {QStringLiteral("Kosten"), 1700, true},
            {QStringLiteral("Opbrengsten"), 1700, true},
            {QStringLiteral("Verschil"), 1700, true},
            {QStringLiteral("Cumulatief"), 1800, true}};
}

std::vector<common::LijstRij> ResultaatPeriodeRijen(const ResultaatPeriodeLijst& l)
{
    std::vector<common::LijstRij> rijen;
    for (std::size_t i = 0; i < l.rijen.size(); ++i) {
        const PeriodeResultaat& p = l.rijen[i];
        rijen.push_back({.cellen = {LijstWaarde::tekst(QString::number(i)), LijstWaarde::bedrag(p.credit),
                                    LijstWaarde::bedrag(p.debet), LijstWaarde::bedrag(p.verschil()),
                                    LijstWaarde::bedrag(l.cumulatief[i])}});
    }
    return rijen;
}

} // namespace tv::reports
