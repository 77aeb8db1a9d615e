/*
 * Copies the rows under one key out of a table and later writes them back in place of whatever
 * that key then holds. The column names travel with the values, so the restoring insert is built
 * from the copy itself.
 */
#include "entry/SubAdminKopie.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <exception>

namespace tv::entry {

using namespace tv::common;

using db::Value;

SubAdminKopie BewaarSubAdminRegels(Session& s, const QString& sleutel)
{
    SubAdminKopie k;
    k.sleutel = sleutel;
    auto q = s.database().query(
        QStringLiteral("SELECT * FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ? ORDER BY rowid"),
        {Value(sleutel)});
    // The names come from the result, before a row is fetched, so they are filled even when no row
    // matches.
    for (int c = 0; c < q.columnCount(); ++c)
        k.kolommen << q.columnName(c);
    while (q.next()) {
        std::vector<Value> rij;
        rij.reserve(std::size_t(q.columnCount()));
        for (int c = 0; c < q.columnCount(); ++c)
            rij.push_back(q.value(c));
        k.rijen.push_back(std::move(rij));
    }
    return k;
}

bool HerstelSubAdminRegels(Session& s, const SubAdminKopie& kopie, QString* melding)
{
    // Without a key there is nothing to restore and the table stays untouched; a key with no rows
    // still deletes what is stored under it.
    if (kopie.sleutel.isEmpty())
        return true;
    QStringList namen, vraag;
    for (const QString& k : kopie.kolommen) {
        namen << u'"' + k + u'"';
        vraag << QStringLiteral("?");
    }
    // Columns a and b give ("a", "b") VALUES (?, ?), so each row must hold its values in the order
    // of kolommen.
    const QString invoegen = QStringLiteral("INSERT INTO JournaalSubAdministratie (%1) VALUES (%2)")
                                 .arg(namen.join(QStringLiteral(", ")), vraag.join(QStringLiteral(", ")));
    try {
        db::Transaction tx(s.database());
        s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ?"),
                             {Value(kopie.sleutel)});
        for (const auto& rij : kopie.rijen)
            s.database().execute(invoegen, rij);
        tx.commit();
    } catch (const std::exception& e) {
        if (melding)
            *melding = QStringLiteral("De boekingen in de subadministratie van deze regel konden niet worden "
                                      "teruggezet.")
                       + QStringLiteral("\r\n\r\n") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace tv::entry
