#include "reports/ResultaatPeriode.h"

#include "common/Bedrag.h"
#include "common/Session.h"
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
        // give them; "D" and "C" in upper case count, any other code not at all.
        auto q = d.query(QStringLiteral(
            "SELECT CASE WHEN m.Periode BETWEEN 0 AND 15 THEN m.Periode ELSE 16 END AS rij, "
            "SUM(CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN m.Bedrag ELSE 0 END), "
            "SUM(CASE WHEN m.DCKode = 'C' COLLATE BINARY THEN m.Bedrag ELSE 0 END) "
            "FROM RekeningSchema r JOIN GrootboekMutaties m ON m.GrootboekReknr = r.GrootboekReknr "
            "WHERE r.SoortRek = 0 GROUP BY rij"));
        while (q.next()) {
            PeriodeResultaat& p = l.rijen[std::size_t(q.integer(0))];
            p.debet = q.currency(1);
            p.credit = q.currency(2);
        }
    }
    Currency cum;
    for (std::size_t i = 0; i < l.rijen.size(); ++i) {
        cum += LeesBedrag(s, FormatBedrag(s, l.rijen[i].verschil())).value_or(Currency());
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
