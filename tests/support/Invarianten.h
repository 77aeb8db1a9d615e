// What the books keep after every posting, correction and run, whatever was posted: a test
// calls the ones that hold for what it did. Each failure names the account, document, journal
// or relation.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace tv::test {

// Every account's stored balance (opening, earlier and running, debit less credit) equals the
// sum of its posted mutations.
inline void ExpectSaldiGelijkAanMutaties(db::Database& d)
{
    auto q = d.query(QStringLiteral(
        "SELECT r.GrootboekReknr, r.BeginsaldoDebet + r.MutatieCumDebet + r.MutatieLopendDebet "
        "- r.BeginsaldoCredit - r.MutatieCumCredit - r.MutatieLopendCredit, "
        "COALESCE((SELECT SUM(CASE m.DCKode WHEN 'D' THEN m.Bedrag WHEN 'C' THEN -m.Bedrag ELSE 0 END) "
        "FROM GrootboekMutaties m WHERE m.GrootboekReknr = r.GrootboekReknr), 0) FROM RekeningSchema r"));
    while (q.next())
        EXPECT_EQ(q.currency(1), q.currency(2)) << "account " << q.value(0).toString().toStdString();
}

// Every posted document (journal and number) has as much debit as credit. Not for a document
// posted one-sided on purpose.
inline void ExpectBoekstukkenInEvenwicht(db::Database& d)
{
    auto q = d.query(QStringLiteral(
        "SELECT DagboekKode, BoekstukNr, SUM(CASE DCKode WHEN 'D' THEN Bedrag WHEN 'C' THEN -Bedrag ELSE 0 END) "
        "FROM GrootboekMutaties GROUP BY DagboekKode, BoekstukNr"));
    while (q.next())
        EXPECT_TRUE(q.currency(2).isZero()) << "document " << q.value(1).toString().toStdString() << " of journal "
                                             << q.value(0).toString().toStdString() << " is off by "
                                             << q.currency(2).raw() << " ten-thousandths";
}

// Each journal with posted mutations has as its counter the number of one of its posted
// documents, with that document's date.
inline void ExpectDagboekTellersGeboekt(db::Database& d)
{
    auto q = d.query(QStringLiteral(
        "SELECT d.DagboekKode, d.BoekstukNr, d.BoekingsDatum FROM Dagboek d "
        "WHERE EXISTS (SELECT 1 FROM GrootboekMutaties m WHERE m.DagboekKode = d.DagboekKode) "
        "AND NOT EXISTS (SELECT 1 FROM GrootboekMutaties m WHERE m.DagboekKode = d.DagboekKode "
        "AND m.BoekstukNr = d.BoekstukNr AND m.BoekingsDatum = d.BoekingsDatum)"));
    while (q.next())
        ADD_FAILURE() << "journal " << q.value(0).toString().toStdString() << " counts at document "
                      << q.value(1).toString().toStdString() << " of " << q.value(2).toString().toStdString()
                      << ", which it has not posted";
}

// Per relation (by number): its balance and what its open items still have open (invoiced less
// paid).
using RelatieStand = std::map<QString, std::pair<Currency, Currency>>;

inline RelatieStand LeesRelatieStand(db::Database& d)
{
    RelatieStand r;
    auto q = d.query(QStringLiteral(
        "SELECT r.relnr, COALESCE(r.SALDO, 0), COALESCE((SELECT SUM(COALESCE(o.Faktuurbedrag, 0) "
        "- COALESCE(o.bedragbetaald, 0)) FROM OpenstaandePosten o WHERE o.relnr = r.relnr), 0) FROM RelatieGegevens r"));
    while (q.next())
        r[q.value(0).toString()] = {q.currency(1), q.currency(2)};
    return r;
}

// Since `voor`, every relation's balance moved by as much as its open items' open amount did
// (a relation new since then counts from nothing).
inline void ExpectRelatieSaldiVolgenOpenPosten(db::Database& d, const RelatieStand& voor)
{
    for (const auto& [relnr, nu] : LeesRelatieStand(d)) {
        const auto v = voor.find(relnr);
        const std::pair<Currency, Currency> was = v == voor.end() ? std::pair<Currency, Currency>{} : v->second;
        EXPECT_EQ(nu.first - was.first, nu.second - was.second) << "relation " << relnr.toStdString();
    }
}

// The ledger after any posting: balances equal the mutations and the journals count posted
// documents.
inline void ExpectGrootboekInvarianten(db::Database& d)
{
    ExpectSaldiGelijkAanMutaties(d);
    ExpectDagboekTellersGeboekt(d);
}

} // namespace tv::test
