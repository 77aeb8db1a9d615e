// The ledger tests' administration builder and a reader of an account's balances.
#pragma once

#include "common/SessieKern.h"
#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"

#include <array>

using namespace tv::common;

namespace tv::test {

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
