#include "relations/OpenstaandePostenTabel.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::relations {

namespace {

const QString Velden = QStringLiteral("SELECT rowid, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                                      " bedragbetaald, Betaaldatum, AfboekingsBedrag FROM OpenstaandePosten");

OpenstaandePost leesPost(db::Query& q)
{
    OpenstaandePost p;
    p.rowid = q.integer(0);
    p.relnr = q.value(1).toString();
    p.Relsoort = q.value(2).toInt32();
    p.Faktuurnr = q.value(3).toString();
    p.Faktuurdatum = q.value(4).toString();
    p.Faktuurbedrag = q.currency(5);
    p.bedragbetaald = q.currency(6);
    p.Betaaldatum = q.value(7).toString();
    p.AfboekingsBedrag = q.currency(8);
    return p;
}

} // namespace

std::vector<OpenstaandePost> OpenstaandePostenVan(db::Database& db, const QString& relnr)
{
    std::vector<OpenstaandePost> r;
    auto q = db.query(Velden + QStringLiteral(" WHERE relnr = ? ORDER BY relnr, rowid"), {relnr});
    while (q.next())
        r.push_back(leesPost(q));
    return r;
}

std::optional<OpenstaandePost> OpenstaandePostVan(db::Database& db, const QString& relnr, const QString& faktuurnr)
{
    auto q = db.query(Velden + QStringLiteral(" WHERE relnr = ? AND Faktuurnr = ? ORDER BY rowid LIMIT 1"),
                      {relnr, faktuurnr});
    if (!q.next())
        return std::nullopt;
    return leesPost(q);
}

std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd)
{
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot)
{
    const auto van = OpgeslagenDatum(yyyymmdd);
    if (!van)
        return std::nullopt;
    return int(van->daysTo(tot));
}

std::optional<int> OuderdomTotBetaling(const OpenstaandePost& p, const QDate& vandaag)
{
    // A payment date counts when its leading number is not zero ("00000000" is none).
    bool betaald = false;
    for (QChar c : p.Betaaldatum.trimmed()) {
        if (!c.isDigit())
            break;
        if (c != u'0') {
            betaald = true;
            break;
        }
    }
    if (!betaald)
        return DagenSinds(p.Faktuurdatum, vandaag);
    const auto eind = OpgeslagenDatum(p.Betaaldatum);
    if (!eind)
        return std::nullopt;
    return DagenSinds(p.Faktuurdatum, *eind);
}

} // namespace tv::relations
