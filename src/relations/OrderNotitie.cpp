/*
 * Converts a relation's note between shown and stored line breaks and writes it to the relation's
 * row.
 */
#include "relations/OrderNotitie.h"

#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"

namespace tv::relations {

QString NotitieUitOpslag(const QString& opgeslagen)
{
    QString t = opgeslagen;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QString NotitieNaarOpslag(const QString& getoond)
{
    QString t = getoond;
    // Expects bare "\n"; a "\r" already before it would be doubled.
    t.replace(QStringLiteral("\n"), common::CrLf);
    return t;
}

bool SlaNotitieOp(db::Database& db, const QString& relnr, const QString& getoond)
{
    // The note is bound first, the relation number second.
    return db.execute(QStringLiteral("UPDATE RelatieGegevens SET Memoveld = ? WHERE ") + tabellen::EersteRelatieRijSql(),
                      {NotitieNaarOpslag(getoond), relnr}) > 0;
}

} // namespace tv::relations
