/*
 * Builds and takes apart the text key of a gift, and lists or sums the rows of Betalingen per
 * relation, kind, member or account. Periods include their start and exclude their end. The gift
 * reads filter on GiftSoort, whereas the reads per relation number take payments of any kind.
 * GiftTotalenPerRekening relies on the fixed width that GiftSleutel gives the account at the front
 * of the key.
 */
#include "common/tabellen/Betalingen.h"

#include "common/Tekst.h"
#include "common/tabellen/Velden.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>

namespace tv::tabellen {

QString GiftSleutel(double grootboeknr, const QString& relnr, const QString& datumOntvangen)
{
    // The range is tested before the cast, because converting a double that does not fit in 32
    // bits is undefined. The cast drops a fraction, so 800.7 counts as 800.
    const auto tien = [](double v) {
        return std::abs(v) > 2147483647.0 ? QString() : common::PadLeftZeros(static_cast<qint32>(v), 10);
    };
    // Account 800, member "12" and date "20120315" give "0000000800", "0000000012" and "20120315"
    // joined: 28 characters.
    return tien(grootboeknr) + tien(common::NumeriekeWaarde(relnr)) + datumOntvangen;
}

QString GiftSleutelRekening(const QString& sleutel)
{
    // Going through a number is what drops the leading zeros; ten digits can exceed 32 bits, hence
    // the 64-bit type.
    return QString::number(static_cast<qint64>(common::leadingNumber(sleutel.left(10))));
}

// Expects a key that ends in a date; in a key built without one, the last eight characters belong
// to the member number.
QString GiftSleutelDatum(const QString& sleutel) { return sleutel.right(8); }

std::vector<BetalingRij> BetalingenVanRelatie(db::Database& d, const QString& relnr, const QString& van,
                                               const QString& tot)
{
    // In SQLite the star does not include the implicit rowid, so it is selected by name.
    auto q = d.query(QStringLiteral("SELECT rowid, * FROM Betalingen WHERE relnr = ? AND Betaaldatum >= ? "
                                    "AND Betaaldatum < ? ORDER BY Faktuurnr, Betaaldatum, rowid"),
                     {relnr, van, tot});
    return AlleRijen<BetalingRij>(q);
}

// No index covers the payment date and amount: one scan of the table reads them in order,
// where a walk of the kind's or the relation number's index fetches every row by rowid ("+"
// keeps those indexes out; at 10^6 payments the walks took 4 to 15 times as long).
Currency BetaaldVanSoort(db::Database& d, int relsoort, const QString& van, const QString& tot)
{
    // SUM over no rows is NULL, which COALESCE turns into 0.
    auto q = d.query(QStringLiteral("SELECT COALESCE(SUM(bedragbetaald), 0) FROM Betalingen "
                                    "WHERE +Relsoort = ? AND Betaaldatum >= ? AND Betaaldatum < ?"),
                     {relsoort, van, tot});
    return q.next() ? q.currency(0) : Currency();
}

// The same scan, grouped without the relation number's index.
std::vector<RelatieBetaald> RelatiesMetBetaald(db::Database& d, int relsoort, const QString& van, const QString& tot)
{
    // The payments are summed per number before the join, so a relation meets at most one sum and
    // is not repeated for each payment. The LEFT JOIN keeps relations without payments. The kind
    // filters the relations only, and it is bound last because its marker comes after those of the
    // subquery.
    auto q = d.query(QStringLiteral("SELECT r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, "
                                    "r.Bedrijfspostkode, r.Bedrijfswoonplaats, COALESCE(b.som, 0) "
                                    "FROM RelatieGegevens r LEFT JOIN (SELECT relnr, SUM(bedragbetaald) AS som "
                                    "FROM Betalingen WHERE Betaaldatum >= ? AND Betaaldatum < ? GROUP BY +relnr) b "
                                    "ON b.relnr = r.relnr WHERE r.Relsoort = ? ORDER BY r.relnr, r.rowid"),
                     {van, tot, relsoort});
    std::vector<RelatieBetaald> uit;
    // The columns are read by position, so the SELECT list and the members of RelatieBetaald must
    // keep the same order.
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.currency(6)});
    return uit;
}

std::vector<BetalingRij> GiftenVan(db::Database& d, const QString& regnr, const QString& boekjaar)
{
    // The zero-filled account makes text order equal to number order: "0000000800" comes before
    // "0000004000", as 800 does before 4000.
    auto q = d.query(QStringLiteral("SELECT rowid, * FROM Betalingen WHERE Relsoort = ? AND relnr = ? AND Boekjaar = ? "
                                    "ORDER BY GrbNrRelNrBetDatum, rowid"),
                     {GiftSoort, regnr, boekjaar});
    return AlleRijen<BetalingRij>(q);
}

QHash<QString, Currency> GiftTotalenVanJaar(db::Database& d, const QString& boekjaar)
{
    QHash<QString, Currency> totalen;
    auto q = d.query(QStringLiteral("SELECT relnr, SUM(bedragbetaald) FROM Betalingen WHERE Relsoort = ? "
                                    "AND Boekjaar = ? GROUP BY relnr"),
                     {GiftSoort, boekjaar});
    // The grouping yields one row per member number, so no insert overwrites an earlier sum. A
    // member without gifts in that year has no entry.
    while (q.next())
        totalen.insert(q.value(0).toString(), q.currency(1));
    return totalen;
}

std::vector<GiftRekeningTotaal> GiftTotalenPerRekening(db::Database& d)
{
    std::vector<GiftRekeningTotaal> uit;
    // The key starts with the account zero-filled to ten digits: within a member its text
    // order is the accounts' order.
    auto q = d.query(QStringLiteral("SELECT relnr, substr(GrbNrRelNrBetDatum, 1, 10) AS rekening, SUM(bedragbetaald) "
                                    "FROM Betalingen WHERE Relsoort = ? GROUP BY relnr, rekening "
                                    "ORDER BY relnr, rekening"),
                     {GiftSoort});
    while (q.next()) {
        const QString regnr = q.value(0).toString();
        const QString rekening = GiftSleutelRekening(q.value(1).toString());
        // SQL groups on the raw ten characters, while the entries go by the account number taken
        // from them. A group that gives the same member and account as the entry before it is
        // therefore added to that entry.
        if (!uit.empty() && uit.back().regnr == regnr && uit.back().rekening == rekening)
            uit.back().som += q.currency(2);
        else
            uit.push_back({regnr, rekening, q.currency(2)});
    }
    return uit;
}

} // namespace tv::tabellen
