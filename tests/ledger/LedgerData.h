// Rows for the ledger tests, written straight into the test administration.
#pragma once

#include "common/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

using namespace tv::common;

namespace tv::test {

inline Currency eur(std::int64_t units) { return Currency::fromUnits(units); }

struct Rekening {
    QString nr;
    QString omschrijving = QStringLiteral("Rekening");
    int soort = 0;
    int sub = 0;
    QString hoofdSub;
    QString pkn;
    Currency beginD, beginC, cumD, cumC, lopendD, lopendC;
};

inline void voegRekeningToe(Session& s, const Rekening& r)
{
    s.database().execute(
        QStringLiteral("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Subverdichting, HoofdSubReknr,"
                       " pknnr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
                       " MutatieLopendDebet, MutatieLopendCredit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {db::Value(r.nr), db::Value(r.omschrijving), db::Value(r.soort), db::Value(r.sub), db::Value(r.hoofdSub),
         db::Value(r.pkn), db::Value(r.beginD), db::Value(r.beginC), db::Value(r.cumD), db::Value(r.cumC),
         db::Value(r.lopendD), db::Value(r.lopendC)});
}

inline void voegMutatieToe(Session& s, const QString& nr, const QString& dc, Currency bedrag, int periode)
{
    s.database().execute(QStringLiteral("INSERT INTO GrootboekMutaties (GrootboekReknr, DCKode, Bedrag, Periode)"
                                        " VALUES (?, ?, ?, ?)"),
                         {db::Value(nr), db::Value(dc), db::Value(bedrag), db::Value(periode)});
}

// The six balance fields of an account: opening D/C, accumulated D/C, running D/C.
inline std::array<Currency, 6> saldi(Session& s, const QString& nr)
{
    auto q = s.database().query(QStringLiteral("SELECT BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
                                               " MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema"
                                               " WHERE GrootboekReknr = ?"),
                                {db::Value(nr)});
    std::array<Currency, 6> a{};
    if (q.next())
        for (int i = 0; i < 6; ++i)
            a[size_t(i)] = q.currency(i);
    return a;
}

} // namespace tv::test
