// What the books keep after every posting, correction and run, whatever was posted: a test
// calls the ones that hold for what it did. Each failure names the account, document, journal
// or relation.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

namespace tv::test {

// Per key: a stored amount and the amount it ought to follow, as one query gives them (key,
// stored, computed).
using SaldoStand = std::map<QString, std::pair<Currency, Currency>>;

inline SaldoStand LeesStand(db::Database& d, const QString& sql)
{
    SaldoStand s;
    auto q = d.query(sql);
    while (q.next())
        s[q.value(0).toString()] = {q.currency(1), q.currency(2)};
    return s;
}

// Since `voor`, every key's stored amount moved by as much as its computed one did (a key new
// since then counts from nothing). `wat` names the key's kind, `volgt` what the stored amount
// follows.
inline void ExpectStandMeebewogen(const SaldoStand& nu, const SaldoStand& voor, const char* wat, const char* volgt)
{
    for (const auto& [sleutel, n] : nu) {
        const auto v = voor.find(sleutel);
        const std::pair<Currency, Currency> was = v == voor.end() ? std::pair<Currency, Currency>{} : v->second;
        EXPECT_EQ(n.first - was.first, n.second - was.second)
            << wat << " " << sleutel.toStdString() << ": its balance moved by "
            << (n.first - was.first).toPlainString().toStdString() << ", its " << volgt << " by "
            << (n.second - was.second).toPlainString().toStdString();
    }
}

// Per account (by number): its stored balance (debit less credit) and the sum of its mutations.
using GrootboekStand = SaldoStand;

inline GrootboekStand LeesGrootboekStand(db::Database& d)
{
    return LeesStand(d, QStringLiteral(
        "SELECT r.GrootboekReknr, r.BeginsaldoDebet + r.MutatieCumDebet + r.MutatieLopendDebet "
        "- r.BeginsaldoCredit - r.MutatieCumCredit - r.MutatieLopendCredit, "
        "COALESCE((SELECT SUM(CASE m.DCKode WHEN 'D' THEN m.Bedrag WHEN 'C' THEN -m.Bedrag ELSE 0 END) "
        "FROM GrootboekMutaties m WHERE m.GrootboekReknr = r.GrootboekReknr), 0) FROM RekeningSchema r"));
}

// Every account's stored balance (opening, earlier and running, debit less credit) equals the
// sum of its posted mutations.
inline void ExpectSaldiGelijkAanMutaties(db::Database& d)
{
    for (const auto& [reknr, stand] : LeesGrootboekStand(d))
        EXPECT_EQ(stand.first, stand.second) << "account " << reknr.toStdString();
}

// For a fixture whose balances are given without their mutations: since `voor`, every account's
// stored balance moved by as much as its mutations did (an account new since then counts from
// nothing).
inline void ExpectSaldiGelijkAanMutaties(db::Database& d, const GrootboekStand& voor)
{
    ExpectStandMeebewogen(LeesGrootboekStand(d), voor, "account", "mutations");
}

// The last mutation written so far: the mutations after it are the ones a posting wrote.
inline std::int64_t LaatsteMutatie(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM GrootboekMutaties"));
    return q.next() ? q.integer(0) : 0;
}

// Every posted document (journal and number) has as much debit as credit, of its mutations
// written after the mutation `na` (0: all). Not for a document posted one-sided on purpose.
inline void ExpectBoekstukkenInEvenwicht(db::Database& d, std::int64_t na = 0)
{
    auto q = d.query(QStringLiteral(
        "SELECT DagboekKode, BoekstukNr, SUM(CASE DCKode WHEN 'D' THEN Bedrag WHEN 'C' THEN -Bedrag ELSE 0 END) "
        "FROM GrootboekMutaties WHERE rowid > ? GROUP BY DagboekKode, BoekstukNr"),
        {db::Value(na)});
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
// paid). A number held by two rows (a table without the unique index) keeps its balance on its
// first row, as the writer keeps it.
using RelatieStand = SaldoStand;

inline RelatieStand LeesRelatieStand(db::Database& d)
{
    return LeesStand(d, QStringLiteral(
        "SELECT r.relnr, COALESCE(r.SALDO, 0), COALESCE((SELECT SUM(COALESCE(o.Faktuurbedrag, 0) "
        "- COALESCE(o.bedragbetaald, 0)) FROM OpenstaandePosten o WHERE o.relnr = r.relnr), 0) FROM RelatieGegevens r "
        "WHERE r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x WHERE x.relnr = r.relnr)"));
}

// Since `voor`, every relation's balance moved by as much as its open items' open amount did
// (a relation new since then counts from nothing).
inline void ExpectRelatieSaldiVolgenOpenPosten(db::Database& d, const RelatieStand& voor)
{
    ExpectStandMeebewogen(LeesRelatieStand(d), voor, "relation", "open items");
}

// The mutations written after the mutation `na` have as much debit as credit together: for a
// posting that books each line under its own document and their net in one line (the member
// administration's mutation file).
inline void ExpectMutatiesInEvenwicht(db::Database& d, std::int64_t na)
{
    auto q = d.query(QStringLiteral("SELECT COALESCE(SUM(CASE DCKode WHEN 'D' THEN Bedrag WHEN 'C' THEN -Bedrag ELSE 0 END), 0) "
                                    "FROM GrootboekMutaties WHERE rowid > ?"),
                     {db::Value(na)});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.currency(0).isZero()) << "the mutations after " << na << " are off by "
                                        << q.currency(0).toPlainString().toStdString();
}

// The books before a posting, for the three invariants after it.
struct Boekenstand {
    GrootboekStand grootboek;
    RelatieStand relaties;
    std::int64_t laatsteMutatie = 0;
};
inline Boekenstand LeesBoekenstand(db::Database& d)
{
    return {LeesGrootboekStand(d), LeesRelatieStand(d), LaatsteMutatie(d)};
}
// After a posting that moves ledger or relation balances, on a fixture whose balances need not
// be backed by mutations: since `voor`, the balances moved with the mutations, the documents
// it wrote balance, and the relations' balances moved with their open items.
inline void ExpectBoekingInvarianten(db::Database& d, const Boekenstand& voor)
{
    ExpectSaldiGelijkAanMutaties(d, voor.grootboek);
    ExpectBoekstukkenInEvenwicht(d, voor.laatsteMutatie);
    ExpectRelatieSaldiVolgenOpenPosten(d, voor.relaties);
}

// The ledger after any posting: balances equal the mutations and the journals count posted
// documents.
inline void ExpectGrootboekInvarianten(db::Database& d)
{
    ExpectSaldiGelijkAanMutaties(d);
    ExpectDagboekTellersGeboekt(d);
}

} // namespace tv::test
