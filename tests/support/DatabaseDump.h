// Whole-database comparisons for the tests: a dump of every row of every table, and a run
// that fails each write of an action in turn.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtCore/QString>

namespace tv::test {

// Every row of every table as text, in stored order: equal dumps mean equal databases.
inline QString dumpDatabase(db::Database& d)
{
    QString out;
    for (const QString& t : d.tableNames()) {
        out += u'[' + t + u']' + u'\n';
        auto q = d.query(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(t));
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c) {
                const db::Value v = q.value(c);
                out += v.isNull() ? QStringLiteral("<null>") : v.toString();
                out += u'|';
            }
            out += u'\n';
        }
    }
    return out;
}

// Runs `actie` again and again, the n-th run with its n-th write failing, until a run makes
// no more writes than it was allowed; `naFout(n)` checks the database after each failed run.
// `actie` returns true when it succeeded. Returns the number of failed runs.
template <class Actie, class NaFout>
int faalBijElkeSchrijfactie(db::Database& d, Actie actie, NaFout naFout, int maximum = 1000)
{
    for (int n = 1; n <= maximum; ++n) {
        int schrijfacties = 0;
        d.setWriteHook([&](const QString&) {
            if (++schrijfacties == n)
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
        const bool gelukt = actie();
        d.setWriteHook({});
        if (schrijfacties < n)
            return gelukt ? n - 1 : -1;
        naFout(n);
    }
    return -1;
}

} // namespace tv::test
