/*
 * Keeps the closing text in a single row of Sluitregel: finds the lowest rowid, overwrites that
 * row or inserts one, inside one transaction.
 */
#include "invoicing/SluitregelFakturen.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::invoicing {

using db::Value;

void BewaarSluitregel(db::Database& d, const QString& tekst)
{
    db::Transaction tx(d);
    std::int64_t eerste = 0;
    {
        // MIN over an empty table still yields one row, holding NULL, so eerste stays 0 and the
        // insert below runs.
        auto q = d.query(QStringLiteral("SELECT MIN(rowid) FROM Sluitregel"));
        if (q.next() && !q.value(0).isNull())
            eerste = q.integer(0);
    }
    if (eerste != 0)
        d.execute(QStringLiteral("UPDATE Sluitregel SET sluitregelmemo = ? WHERE rowid = ?"), {Value(tekst), Value(eerste)});
    else
        d.execute(QStringLiteral("INSERT INTO Sluitregel (sluitregelmemo) VALUES (?)"), {Value(tekst)});
    tx.commit();
}

} // namespace tv::invoicing
