/*
 * Closes a year for the relations: it moves the running figures to last year's, removes inactive
 * relations with nothing outstanding and reports what was done. The counts and sums come first,
 * because the update and the delete wipe out what they are taken from. boekjaar selects the
 * invoices to count; it has no influence on which figures move.
 */
#include "relations/RelatiesJaarwerk.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::relations {

namespace {

// A relation other than an active one (RecordKode 1, so also one without a code) that may not
// go: a balance, or an open item of its number with something still open.
const char* const NogOpen =
    "(SALDO <> 0 OR EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE o.relnr = RelatieGegevens.relnr"
    " AND o.Faktuurbedrag <> o.bedragbetaald))";

} // namespace

RelatiesJaarwerkResultaat VoerRelatiesJaarwerkUit(db::Database& db, const QString& boekjaar)
{
    RelatiesJaarwerkResultaat r;
    db::Transaction tx(db);
    {
        // SUM over no rows gives NULL, so COALESCE keeps the totals at 0 when there are no active
        // relations.
        auto q = db.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(omzetlopendjaar), 0), COALESCE(SUM(winstlopendjaar), 0) "
                                         "FROM RelatieGegevens WHERE RecordKode = 1"));
        if (q.next()) {
            r.verwerkt = q.integer(0);
            r.omzet = q.currency(1);
            r.marge = q.currency(2);
        }
    }
    {
        const QString jaar = boekjaar.trimmed();
        // The dates are yyyymmdd text, so text order is date order: "2012" covers 20120101 up to
        // and including 20121231.
        auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten o JOIN RelatieGegevens r ON r.relnr = o.relnr "
                                         "WHERE r.RecordKode = 1 AND o.Faktuurdatum BETWEEN ? AND ?"),
                          {db::Value(jaar + QStringLiteral("0101")), db::Value(jaar + QStringLiteral("1231"))});
        r.facturen = q.next() ? q.integer(0) : 0;
    }
    {
        // IS NOT 1 also matches a NULL code, which <> 1 would pass over.
        auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND ")
                          + QLatin1String(NogOpen));
        r.behouden = q.next() ? q.integer(0) : 0;
    }
    // An UPDATE reads the old values of the row on its right-hand sides, so the reset to 0 does
    // not reach last year's figures.
    db.execute(QStringLiteral("UPDATE RelatieGegevens SET omzetvorigjaar = omzetlopendjaar, omzetlopendjaar = 0, "
                              "winstvorigjaar = winstlopendjaar, winstlopendjaar = 0 WHERE RecordKode = 1"),
               {});
    r.afgevoerd = db.execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND NOT ")
                                 + QLatin1String(NogOpen),
                             {});
    tx.commit();
    return r;
}

QString JaarwerkVraag(const QString& boekjaar)
{
    return QStringLiteral("Weet u zeker dat u de eindejaarsverwerking van de relatiegegevens van boekjaar ") + boekjaar
           + QStringLiteral(" wilt uitvoeren?");
}

QString BehoudenMelding(std::int64_t behouden)
{
    if (behouden <= 0)
        return {};
    return QString::number(behouden) + QStringLiteral(" afgevoerde relaties zijn niet verwijderd: er staan nog posten open.");
}

} // namespace tv::relations
