/*
 * Moves the articles' current-year figures to the previous year and removes the rows that are not
 * in use. OmzettingVraag only reads: it counts what a run would touch and words the question from
 * those counts. VoerArtikelOmzettingUit then walks the table in rowid ranges inside one
 * transaction; each range is summed first, then updated, then cleared of unused rows, and a
 * running total goes to the callback.
 */
#include "invoicing/ArtikelenOmzetting.h"

#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <cmath>
#include <limits>

namespace tv::invoicing {

namespace {

// Rows per chunk: enough to keep the statements few, few enough for the counts to move.
constexpr std::int64_t Stuk = 1000;

} // namespace

QString OmzettingVraag(db::Database& d)
{
    // IS gives 0 or 1 even for a NULL recordcode, so such a row counts with those not in use.
    // IFNULL around each SUM covers an empty table, where SUM is NULL.
    auto q = d.query(QStringLiteral("SELECT IFNULL(SUM(recordcode IS 1), 0), IFNULL(SUM(recordcode IS NOT 1), 0),"
                                    " IFNULL(SUM(recordcode IS 1 AND (IFNULL(aantallopendjaar, 0) <> 0"
                                    " OR IFNULL(omzetlopendjaar, 0) <> 0 OR IFNULL(margelopendjaar, 0) <> 0)), 0),"
                                    " IFNULL(SUM(recordcode IS 1 AND (IFNULL(aantalvorigjaar, 0) <> 0"
                                    " OR IFNULL(omzetvorigjaar, 0) <> 0 OR IFNULL(margevorigjaar, 0) <> 0)), 0)"
                                    " FROM Artikelen"));
    q.next();
    const std::int64_t inGebruik = q.integer(0), overig = q.integer(1), lopend = q.integer(2), vorig = q.integer(3);
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    // With lopend 0 and vorig 12 the question warns that 12 articles lose last year's figures.
    // With both 0 there is nothing to lose and the ordinary text follows.
    if (lopend == 0 && vorig > 0)
        t = QStringLiteral("De artikelen hebben in het lopende jaar nog geen aantallen, omzet of marge: de "
                           "eindejaarsverwerking lijkt al te zijn uitgevoerd.")
            + crlf + QStringLiteral("Gaat u door, dan worden de aantallen, omzet en marge van het voorgaande jaar van %1 "
                                    "artikelen 0.").arg(vorig);
    else
        t = QStringLiteral("De aantallen, omzet en marge van het voorgaande jaar van %1 artikelen worden vervangen door "
                           "die van het lopende jaar; het lopende jaar begint weer bij 0.")
                .arg(inGebruik);
    if (overig > 0)
        t += crlf + QStringLiteral("%1 artikelen die niet in gebruik zijn worden verwijderd.").arg(overig);
    return t + crlf + crlf + QStringLiteral("Wilt u de eindejaarsverwerking uitvoeren?");
}

OmzettingStand VoerArtikelOmzettingUit(db::Database& d, const std::function<void(int, const OmzettingStand&)>& voortgang)
{
    db::Transaction tx(d);
    OmzettingStand st;
    // An empty table skips the loop, so the percentage below never divides by 0.
    const std::int64_t aantal = tabellen::AantalArtikelen(d);
    std::int64_t gedaan = 0;
    // Chunks of rows by identity: (na, tot], each ending at the Stuk-th row after the last.
    for (std::int64_t na = std::numeric_limits<std::int64_t>::min(); gedaan < aantal;) {
        std::int64_t tot = std::numeric_limits<std::int64_t>::max();
        std::int64_t inStuk = aantal - gedaan;
        {
            // OFFSET 999 finds the 1000th row after na. With 2500 rows the chunks are 1000, 1000
            // and 500, reported as 40, 80 and 100; the third finds no such row and keeps the open
            // end.
            auto q = d.query(QStringLiteral("SELECT rowid FROM Artikelen WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ?"),
                             {na, Stuk - 1});
            if (q.next()) {
                tot = q.integer(0);
                inStuk = Stuk;
            }
        }
        {
            // The sums must be read before the UPDATE, which sets these columns to 0.
            auto q = d.query(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(aantallopendjaar), 0), IFNULL(SUM(omzetlopendjaar), 0),"
                                            " IFNULL(SUM(margelopendjaar), 0) FROM Artikelen"
                                            " WHERE recordcode = 1 AND rowid > ? AND rowid <= ?"),
                             {na, tot});
            q.next();
            st.verwerkt += q.integer(0);
            st.aantallen += q.integer(1);
            st.omzet += q.currency(2);
            st.marge += q.currency(3);
        }
        // SQL takes every right-hand side from the row as it was, so the old current-year value is
        // copied although the same statement clears it.
        d.execute(QStringLiteral("UPDATE Artikelen SET aantalvorigjaar = aantallopendjaar, aantallopendjaar = 0,"
                                 " omzetvorigjaar = omzetlopendjaar, omzetlopendjaar = 0,"
                                 " margevorigjaar = margelopendjaar, margelopendjaar = 0"
                                 " WHERE recordcode = 1 AND rowid > ? AND rowid <= ?"),
                  {na, tot});
        // IS NOT 1 also matches NULL, which = 1 does not, so each row of the range is either
        // rolled over or deleted.
        st.afgevoerd += d.execute(QStringLiteral("DELETE FROM Artikelen WHERE recordcode IS NOT 1 AND rowid > ? AND rowid <= ?"),
                                  {na, tot});
        // Deleted rows count too, since aantal was taken before the run.
        gedaan += inStuk;
        na = tot;
        // The callback runs before the commit: an exception from it also undoes the run.
        if (voortgang)
            voortgang(int(std::lround(100.0 * double(gedaan) / double(aantal))), st);
        if (tot == std::numeric_limits<std::int64_t>::max())
            break;
    }
    tx.commit();
    return st;
}

} // namespace tv::invoicing
