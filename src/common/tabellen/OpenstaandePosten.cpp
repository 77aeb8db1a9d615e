#include "common/tabellen/OpenstaandePosten.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::vector<OpenstaandePostRij> OpenstaandePostenVan(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE relnr = ? ORDER BY relnr, rowid"),
                      {relnr});
    return AlleRijen<OpenstaandePostRij>(q);
}

bool HeeftOpenstaandePostenVan(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE relnr = ?)"), {relnr});
    return q.next() && q.integer(0) != 0;
}

std::optional<OpenstaandePostRij> OpenstaandePostVan(db::Database& db, const QString& relnr, const QString& faktuurnr)
{
    // The relation's items come from the index on relnr; trim() keeps no collation of its own,
    // so the comparison names the column's.
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE relnr = ?"
                                     " AND trim(Faktuurnr) = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
                      {relnr.trimmed(), faktuurnr.trimmed()});
    return EersteRij<OpenstaandePostRij>(q);
}

bool BestaatFaktuurnrindex(db::Database& db, const QString& faktuurnrindex)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE Faktuurnrindex = ?)"),
                      {faktuurnrindex});
    return q.next() && q.integer(0) != 0;
}

std::optional<OpenstaandePostRij> LeesOpenstaandePost(db::Database& db, std::int64_t rowid)
{
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE rowid = ?"), {rowid});
    return EersteRij<OpenstaandePostRij>(q);
}

std::optional<OpenstaandePostRij> OpenstaandePostMetFaktuurnr(db::Database& db, const QString& faktuurnr)
{
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE Faktuurnr = ?"
                                     " ORDER BY Faktuurnr, rowid LIMIT 1"),
                      {faktuurnr});
    return EersteRij<OpenstaandePostRij>(q);
}

std::optional<OpenstaandePostRij> OpenstaandePostMetKenmerk(db::Database& db, const QString& kenmerk)
{
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE Betalingskenmerk = ?"
                                     " ORDER BY Betalingskenmerk, rowid LIMIT 1"),
                      {kenmerk});
    return EersteRij<OpenstaandePostRij>(q);
}

} // namespace tv::tabellen
