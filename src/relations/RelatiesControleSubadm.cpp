/*
 * Adds up the open items of the relations, compares each sum with the stored SALDO and, when
 * asked, overwrites the balances that differ. SQL does the adding and rounding; the loop over its
 * result compares, totals and collects. The balance of a control account is read separately, so a
 * caller can set it beside the debtor or creditor total.
 */
#include "relations/RelatiesControleSubadm.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace tv::relations {


namespace {

// The open amount of an item rounded to cents (halves away from zero), in ten-thousandths.
const char* const ControleSql =
    "SELECT r.rowid, r.relnr, COALESCE(r.SALDO, 0), COALESCE(g.som, 0), COALESCE(g.deb, 0), COALESCE(g.cred, 0) "
    "FROM RelatieGegevens r LEFT JOIN ("
    " SELECT relnr, SUM(CASE WHEN d >= 0 THEN (d + 50) / 100 * 100 ELSE -((50 - d) / 100 * 100) END) AS som,"
    " SUM(CASE WHEN Relsoort = 0 THEN d ELSE 0 END) AS deb, SUM(CASE WHEN Relsoort = 1 THEN d ELSE 0 END) AS cred"
    " FROM (SELECT relnr, Relsoort, COALESCE(Faktuurbedrag, 0) - COALESCE(bedragbetaald, 0) AS d FROM OpenstaandePosten"
    "  WHERE COALESCE(Faktuurbedrag, 0) - COALESCE(bedragbetaald, 0) - COALESCE(AfboekingsBedrag, 0) <> 0)"
    " GROUP BY relnr) g ON g.relnr = r.relnr "
    "ORDER BY r.relnr, r.rowid";

} // namespace

SubadmControle ControleerSubadministratie(Session& s, bool opslaan)
{
    db::Database& d = s.database();
    SubadmControle c;
    // Exactly one of the two is filled and stays alive until the function returns, so reading and
    // correcting happen under the same transaction.
    std::optional<db::Transaction> tx;
    std::optional<db::ReadTransaction> lezen;
    if (opslaan)
        tx.emplace(d);
    else
        lezen.emplace(d);
    std::vector<std::pair<std::int64_t, Currency>> correcties;
    {
        auto q = d.query(QString::fromLatin1(ControleSql));
        while (q.next()) {
            ++c.relaties;
            const Currency saldo = q.currency(2);
            const Currency som = q.currency(3);
            // These totals use the unrounded amounts: an open 12.345 counts as 12.35 in its
            // relation's sum (123450 + 50, cut to whole hundreds, is 123500) but as 12.345 here.
            c.debiteuren += q.currency(4);
            c.crediteuren += q.currency(5);
            // A relation without open items has sum 0, so a stored balance other than 0 is
            // reported as a difference.
            if (som != saldo) {
                c.verschillen.push_back({q.value(1).toString(), saldo, som});
                if (opslaan)
                    correcties.emplace_back(q.integer(0), som);
            }
        }
    }
    // The query has gone out of scope by now, so no balance is changed while it is still being
    // read.
    for (const auto& [rij, som] : correcties)
        tabellen::HerstelRelatieSaldo(d, rij, som);
    if (tx)
        tx->commit();
    return c;
}

std::optional<Currency> Controlesaldo(Session& s, const QString& reknr)
{
    auto r = tabellen::LeesRekening(s.database(), reknr);
    // The number as given goes first; failing that it is padded with zeros, so "1300" with 6
    // positions is looked up as "001300".
    if (!r && s.PositiesGrbnr > 0)
        r = tabellen::LeesRekening(s.database(),
                                 common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(reknr)), s.PositiesGrbnr));
    if (!r)
        return std::nullopt;
    // Debit less credit: an account with more credit than debit comes out negative.
    return r->BeginsaldoDebet + r->MutatieCumDebet + r->MutatieLopendDebet
           - (r->MutatieCumCredit + r->MutatieLopendCredit + r->BeginsaldoCredit);
}

bool Controlerekeningen::aanwezig() const
{
    return common::NumeriekeWaarde(debiteuren) != 0 && common::NumeriekeWaarde(crediteuren) != 0;
}

Controlerekeningen LeesControlerekeningen(Session& s)
{
    Controlerekeningen c;
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s.database());
    c.debiteuren = u.GrbRekDebiteuren.trimmed();
    c.crediteuren = u.GrbRekCrediteuren.trimmed();
    return c;
}

} // namespace tv::relations
