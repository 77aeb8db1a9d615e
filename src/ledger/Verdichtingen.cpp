/*
 * Reads, saves and deletes the main and sub groupings and keeps the accounts in RekeningSchema in
 * step with them. The reads are thin layers over the table readers in tabellen and turn a missing
 * row into false or nullopt. The two saves share one pattern: write inside a transaction, return a
 * duplicate number or a vanished row as a result value, and let other database errors through to
 * the caller.
 */
#include "ledger/Verdichtingen.h"

#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace tv::ledger {

using namespace tv::common;

std::optional<int> ParseVerdichtingNummer(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // Three characters are enough for both ends of the range, -99 and 999.
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A minus sign may stand only in front, so "1-2" fails at its second character. isDigit()
        // also accepts the digits of other scripts; the comparison with '9' leaves only 0 to 9.
        if (c == u'-' ? i != 0 : !c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    // A lone "-" passes the loop and is refused here because toInt() fails on it. The range test
    // cannot fail while the length limit is three; it holds the rule if that limit changes.
    if (!ok || n < -99 || n > 999)
        return std::nullopt;
    return n;
}

bool HoofdverdichtingBestaat(Session& s, int nummer)
{
    return tabellen::LeesHoofdverdichting(s.database(), nummer).has_value();
}

bool SubverdichtingBestaat(Session& s, int nummer)
{
    return tabellen::LeesSubverdichting(s.database(), nummer).has_value();
}

std::optional<QString> HoofdOmschrijvingVan(Session& s, int nummer)
{
    if (const auto h = tabellen::LeesHoofdverdichting(s.database(), nummer))
        return h->HoofdOmschrijving;
    return std::nullopt;
}

std::vector<std::pair<int, QString>> LeesSubverdichtingen(Session& s)
{
    std::vector<std::pair<int, QString>> uit;
    for (const auto& r : tabellen::LeesSubverdichtingen(s.database()))
        uit.emplace_back(r.Subverdichting, r.SubOmschrijving);
    return uit;
}

std::vector<SubverdichtingRij> LeesSubverdichtingenPerHoofd(Session& s)
{
    return tabellen::LeesSubverdichtingen(s.database(), tabellen::SubverdichtingVolgorde::Hoofdlink);
}

std::vector<std::pair<int, QString>> LeesHoofdverdichtingen(Session& s)
{
    std::vector<std::pair<int, QString>> uit;
    for (const auto& r : tabellen::LeesHoofdverdichtingen(s.database()))
        uit.emplace_back(r.Hoofdverdichting, r.HoofdOmschrijving);
    return uit;
}

std::optional<int> HoofdLinkVan(Session& s, int subverdichting)
{
    if (const auto r = tabellen::LeesSubverdichting(s.database(), subverdichting))
        return r->HoofdLink;
    return std::nullopt;
}

VerdichtingOpslag SlaHoofdverdichtingOp(Session& s, int nummer, const QString& omschrijving, bool nieuw)
{
    auto& db = s.database();
    // Only the last path reaches commit(); the early returns and the rethrow leave without it.
    db::Transaction tr(db);
    try {
        if (nieuw) {
            // A new grouping is never turned into an update: a number already in use makes the
            // insert fail, and the handler below returns Bestaat.
            db.execute(QStringLiteral("INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)"),
                       {nummer, omschrijving});
        } else if (db.execute(QStringLiteral("UPDATE Hoofdverdichting SET HoofdOmschrijving = ? WHERE Hoofdverdichting = ?"),
                              {omschrijving, nummer}) == 0) {
            // No row has this number any more, for instance because it was deleted after it was
            // read. It is not added again.
            return VerdichtingOpslag::Verdwenen;
        }
    } catch (const db::DbError& e) {
        if (e.isDuplicate())
            return VerdichtingOpslag::Bestaat;
        throw;
    }
    tr.commit();
    return VerdichtingOpslag::Opgeslagen;
}

VerdichtingOpslag SlaSubverdichtingOp(Session& s, int nummer, const QString& omschrijving, int hoofdLink, bool nieuw)
{
    auto& db = s.database();
    db::Transaction tr(db);
    try {
        if (nieuw) {
            db.execute(QStringLiteral("INSERT INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) "
                                      "VALUES (?, ?, ?)"),
                       {nummer, omschrijving, hoofdLink});
        } else if (db.execute(QStringLiteral("UPDATE Subverdichting SET SubOmschrijving = ?, HoofdLink = ? "
                                             "WHERE Subverdichting = ?"),
                              {omschrijving, hoofdLink, nummer}) == 0) {
            return VerdichtingOpslag::Verdwenen;
        }
    } catch (const db::DbError& e) {
        if (e.isDuplicate())
            return VerdichtingOpslag::Bestaat;
        throw;
    }
    // This must follow the write above, because the statement reads HoofdLink back from the table.
    // It must also precede commit(): an error here then leaves the grouping unsaved too, instead
    // of saved with accounts that still follow the old link.
    VolgSubverdichtingen(db, nummer);
    tr.commit();
    return VerdichtingOpslag::Opgeslagen;
}

int VolgSubverdichtingen(db::Database& d, std::optional<int> subverdichting)
{
    // The sub grouping of the account being written, and what the account takes from it.
    const QString link = QStringLiteral("(SELECT IFNULL(s.HoofdLink, 0) FROM Subverdichting s "
                                        "WHERE s.Subverdichting = RekeningSchema.Subverdichting)");
    // The key is built from the same link expression that fills Hoofdverdichting, so the two
    // fields of an account cannot disagree.
    const QString sleutel = HoofdSubReknrSql(link, QStringLiteral("RekeningSchema.Subverdichting"),
                                             QStringLiteral("RekeningSchema.GrootboekReknr"));
    // The IN test protects accounts whose sub grouping does not exist: for them the link subquery
    // yields NULL, and the update would overwrite their fields with it.
    QString sql = QStringLiteral("UPDATE RekeningSchema SET Hoofdverdichting = %1, HoofdSubReknr = %2 WHERE %3 "
                                 "AND Subverdichting IN (SELECT Subverdichting FROM Subverdichting)")
                      .arg(link, sleutel, common::GeenSubtotaalRegelSql());
    std::vector<db::Value> waarden;
    if (subverdichting) {
        sql += QStringLiteral(" AND Subverdichting = ?");
        waarden.emplace_back(*subverdichting);
    }
    // IS NOT treats NULL as an ordinary value. With link 12, an account holding 12 and the right
    // key is skipped, while one holding 10 or NULL is written; with <> the NULL would be passed
    // over. This also keeps the returned count to real changes.
    sql += QStringLiteral(" AND (Hoofdverdichting IS NOT %1 OR HoofdSubReknr IS NOT %2)").arg(link, sleutel);
    // SlaSubverdichtingOp calls this with its own transaction open, so db::Transaction has to
    // allow nesting.
    db::Transaction tr(d);
    const int n = d.execute(sql, waarden);
    tr.commit();
    return n;
}

void VerwijderHoofdverdichting(Session& s, int nummer)
{
    s.database().execute(QStringLiteral("DELETE FROM Hoofdverdichting WHERE Hoofdverdichting = ?"), {nummer});
}

void VerwijderSubverdichting(Session& s, int nummer)
{
    s.database().execute(QStringLiteral("DELETE FROM Subverdichting WHERE Subverdichting = ?"), {nummer});
}

} // namespace tv::ledger
