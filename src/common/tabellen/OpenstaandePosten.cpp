/*
 * Finds open items in OpenstaandePosten: a single one by row, invoice number or payment reference,
 * the items of a relation, or a list that is read on from a position. OpenPostenNa keeps nothing
 * between calls; the caller's OpenPostenPositie holds the last row read, and the next statement
 * selects what sorts after it by relnr and rowid. Where several rows share a key, the single
 * look-ups take the lowest rowid. The reads of amounts alone go through OpenstaandeBedragenZoeker,
 * which holds its two selections for as long as it lives.
 */
#include "common/tabellen/OpenstaandePosten.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace tv::tabellen {

namespace {

// Cents as an amount shows them: rounded up from the third decimal, as FormatBedrag does.
std::int64_t GetoondeCenten(Currency c)
{
    const std::int64_t raw = c.raw();
    // Rounding works on the magnitude, so a credit rounds as the same debit does: raw 12350 gives
    // 124 and -12350 gives -124.
    const std::int64_t a = raw < 0 ? -raw : raw;
    std::int64_t centen = a / 100;
    // Raw counts ten-thousandths, so this digit is the third decimal. The fourth has no say: raw
    // 12349 has a 4 here and stays 123 cents.
    if ((a / 10) % 10 >= 5)
        ++centen;
    return raw < 0 ? -centen : centen;
}

} // namespace

std::vector<OpenstaandePostRegel> OpenPostenNa(db::Database& db, const QString* relnr, OpenPostenPositie& na, int n,
                                               Postkeuze keuze)
{
    std::vector<OpenstaandePostRegel> uit;
    const QString velden = QStringLiteral("SELECT rowid, relnr, Faktuurnr, Faktuurdatum, Faktuurbedrag, bedragbetaald, "
                                          "Betalingskenmerk FROM OpenstaandePosten");
    const QString volgorde = QStringLiteral(" ORDER BY relnr, rowid LIMIT ?");
    // Items that are paid (for a return: that received nothing) are passed over: read on until n
    // are there or none is left.
    while (int(uit.size()) < n) {
        const std::int64_t stap = std::max<std::int64_t>(n - std::int64_t(uit.size()), 64);
        // Within one relation the rowid alone marks the place, and -1 lies before the rowids
        // SQLite hands out itself. Over all relations the pair is compared as a whole: after
        // ("10", 7) come ("10", 8) and then ("11", 2), although 2 is less than 7. The comparison
        // and the ORDER BY must use the same columns, or rows would be skipped or read twice.
        db::Query q = relnr ? db.query(velden + QStringLiteral(" WHERE relnr = ? AND rowid > ?") + volgorde,
                                       {*relnr, na.begin ? std::int64_t(-1) : na.rowid, stap})
                      : na.begin ? db.query(velden + volgorde, {stap})
                                 : db.query(velden + QStringLiteral(" WHERE (relnr, rowid) > (?, ?)") + volgorde,
                                            {na.relnr, na.rowid, stap});
        const RijLezer<OpenstaandePostRegel> lezer(q);
        std::int64_t gelezen = 0;
        while (q.next()) {
            ++gelezen;
            OpenstaandePostRegel r = lezer.rij();
            r.rowid = q.integer(0);
            // The position moves before the test below, so it also passes items that are left out.
            // If it moved only for items kept, a full batch of paid items would be selected again
            // without end. It also has to copy relnr before r is moved away.
            na = {r.relnr, r.rowid, false};
            // Both amounts are compared as rounded cents: 12.345 billed and 12.35 paid are both
            // 1235, so that item is not open. For Betaald, 0.004 paid rounds to 0 and is passed
            // over, as is a negative amount paid; 0.005 rounds to 1 and is kept.
            if (keuze == Postkeuze::Open ? GetoondeCenten(r.Faktuurbedrag) == GetoondeCenten(r.bedragbetaald)
                                         : GetoondeCenten(r.bedragbetaald) <= 0)
                continue;
            // Column 6 is Betalingskenmerk in the select list; Null is asked of the query itself,
            // as the text in r does not tell it from an empty reference.
            r.kenmerkLeeg = q.value(6).isNull();
            uit.push_back(std::move(r));
        }
        // Fewer rows than the LIMIT asked for means that nothing is left after na, which saves a
        // last empty query.
        if (gelezen < stap)
            break;
    }
    return uit;
}

std::vector<OpenstaandePostRij> OpenstaandePostenVan(db::Database& db, const QString& relnr)
{
    // In SQLite * does not bring in the rowid under that name, so it is selected separately.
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

namespace {

// Both statements select exactly the columns that OpenstaandePostBedragen::velden names; a field
// added there belongs in both lists.
const QString BedragenVanSql = QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Faktuurbedrag, bedragbetaald FROM "
                                              "OpenstaandePosten WHERE relnr = ? ORDER BY relnr, rowid");
const QString BedragenMetFaktuurnrSql = QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Faktuurbedrag, bedragbetaald FROM "
                                                       "OpenstaandePosten WHERE Faktuurnr = ? ORDER BY Faktuurnr, rowid LIMIT 1");

} // namespace

std::vector<OpenstaandePostBedragen> OpenstaandeBedragenVan(db::Database& db, const QString& relnr)
{
    std::vector<OpenstaandePostBedragen> uit;
    // This searcher lives for one call and sets up both selections for it; a caller with many
    // relations keeps its own searcher instead.
    OpenstaandeBedragenZoeker(db).van(relnr, uit);
    return uit;
}

std::optional<OpenstaandePostBedragen> OpenstaandeBedragenMetFaktuurnr(db::Database& db, const QString& faktuurnr)
{
    return OpenstaandeBedragenZoeker(db).metFaktuurnr(faktuurnr);
}

OpenstaandeBedragenZoeker::OpenstaandeBedragenZoeker(db::Database& db)
    : relatie_(db, BedragenVanSql), faktuur_(db, BedragenMetFaktuurnrSql)
{
}

void OpenstaandeBedragenZoeker::van(const QString& relnr, std::vector<OpenstaandePostBedragen>& uit)
{
    relatie_.alle({relnr}, uit);
}

std::optional<OpenstaandePostBedragen> OpenstaandeBedragenZoeker::metFaktuurnr(const QString& faktuurnr)
{
    return faktuur_.eerste({faktuurnr});
}

std::optional<OpenstaandePostRij> OpenstaandePostMetKenmerk(db::Database& db, const QString& kenmerk)
{
    auto q = db.query(QStringLiteral("SELECT rowid, * FROM OpenstaandePosten WHERE Betalingskenmerk = ?"
                                     " ORDER BY Betalingskenmerk, rowid LIMIT 1"),
                      {kenmerk});
    return EersteRij<OpenstaandePostRij>(q);
}

} // namespace tv::tabellen
