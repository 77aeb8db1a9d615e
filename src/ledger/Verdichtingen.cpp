#include "ledger/Verdichtingen.h"

#include "common/Session.h"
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
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'-' ? i != 0 : !c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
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
    db::Transaction tr(db);
    try {
        if (nieuw) {
            db.execute(QStringLiteral("INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)"),
                       {nummer, omschrijving});
        } else if (db.execute(QStringLiteral("UPDATE Hoofdverdichting SET HoofdOmschrijving = ? WHERE Hoofdverdichting = ?"),
                              {omschrijving, nummer}) == 0) {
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
    // The accounts of this sub grouping follow its main grouping.
    std::vector<QString> rekeningen;
    {
        auto q = db.query(QStringLiteral("SELECT GrootboekReknr FROM RekeningSchema WHERE Subverdichting = ?"), {nummer});
        while (q.next())
            if (const QString nr = q.value(0).toString(); !common::IsSubtotaalRegel(nr))
                rekeningen.push_back(nr);
    }
    for (const QString& reknr : rekeningen)
        db.execute(QStringLiteral("UPDATE RekeningSchema SET Hoofdverdichting = ?, HoofdSubReknr = ? "
                                  "WHERE GrootboekReknr = ?"),
                   {hoofdLink, MaakHoofdSubReknr(hoofdLink, nummer, reknr), reknr});
    tr.commit();
    return VerdichtingOpslag::Opgeslagen;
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
