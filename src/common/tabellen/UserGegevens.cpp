/*
 * Reads the settings row through EersteRij and supplies the condition that picks it, shared with
 * writers.
 */
#include "common/tabellen/UserGegevens.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

UserGegevensRij LeesUserGegevens(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT * FROM UserGegevens WHERE ") + EersteUserGegevensSql());
    return EersteRij<UserGegevensRij>(q).value_or(UserGegevensRij{});
}

QString EersteUserGegevensSql()
{
    // On an empty table MIN gives Null, which equals no rowid, so nothing matches.
    return QStringLiteral("rowid = (SELECT MIN(rowid) FROM UserGegevens)");
}

} // namespace tv::tabellen
