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

OmzettingStand VoerArtikelOmzettingUit(db::Database& d, const std::function<void(int, const OmzettingStand&)>& voortgang)
{
    db::Transaction tx(d);
    OmzettingStand st;
    const std::int64_t aantal = tabellen::AantalArtikelen(d);
    std::int64_t gedaan = 0;
    // Chunks of rows by identity: (na, tot], each ending at the Stuk-th row after the last.
    for (std::int64_t na = std::numeric_limits<std::int64_t>::min(); gedaan < aantal;) {
        std::int64_t tot = std::numeric_limits<std::int64_t>::max();
        std::int64_t inStuk = aantal - gedaan;
        {
            auto q = d.query(QStringLiteral("SELECT rowid FROM Artikelen WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ?"),
                             {na, Stuk - 1});
            if (q.next()) {
                tot = q.integer(0);
                inStuk = Stuk;
            }
        }
        {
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
        d.execute(QStringLiteral("UPDATE Artikelen SET aantalvorigjaar = aantallopendjaar, aantallopendjaar = 0,"
                                 " omzetvorigjaar = omzetlopendjaar, omzetlopendjaar = 0,"
                                 " margevorigjaar = margelopendjaar, margelopendjaar = 0"
                                 " WHERE recordcode = 1 AND rowid > ? AND rowid <= ?"),
                  {na, tot});
        st.afgevoerd += d.execute(QStringLiteral("DELETE FROM Artikelen WHERE recordcode IS NOT 1 AND rowid > ? AND rowid <= ?"),
                                  {na, tot});
        gedaan += inStuk;
        na = tot;
        if (voortgang)
            voortgang(int(std::lround(100.0 * double(gedaan) / double(aantal))), st);
        if (tot == std::numeric_limits<std::int64_t>::max())
            break;
    }
    tx.commit();
    return st;
}

} // namespace tv::invoicing
