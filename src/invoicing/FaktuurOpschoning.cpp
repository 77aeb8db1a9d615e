/*
 * Turns a typed year into a number and deletes invoice data up to and including that year. The
 * conditions are SQL fragments built by two helpers, so every delete dates a row in the same way.
 * The deletes take any number as it comes; the range checks are in the two year parsers, which a
 * caller runs first.
 */
#include "invoicing/FaktuurOpschoning.h"

#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QtCore/QRegularExpression>
#include <cmath>

namespace tv::invoicing {

namespace {

// The invoice year of a row as a number; 0 for a row without a date.
QString jaarVan(const QString& kolom)
{
    // "2019-05-03" gives 2019. A null date becomes '' and so 0, which passes `<= ?` for any year a
    // parser accepts.
    return QStringLiteral("CAST(substr(COALESCE(%1, ''), 1, 4) AS INTEGER)").arg(kolom);
}

QString betaald(const QString& o)
{
    // `o` is a table prefix such as "o." or empty. An amount of 121 with 100 paid and 21 written
    // off is settled. The fragment holds one placeholder, the year.
    return QStringLiteral("%1Faktuurbedrag IS NOT NULL AND %1bedragbetaald IS NOT NULL AND %1AfboekingsBedrag IS NOT "
                          "NULL AND %1Faktuurbedrag - %1bedragbetaald - %1AfboekingsBedrag = 0 AND %2 <= ?")
        .arg(o, jaarVan(o + QStringLiteral("Faktuurdatum")));
}

} // namespace

std::optional<int> HistorieJaar(const QString& tekst)
{
    static const QRegularExpression vier(QStringLiteral("^[0-9]{4}$"));
    const QString t = tekst.trimmed();
    if (!vier.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

std::int64_t VerwijderFaktuurHistorie(db::Database& d, int jaar)
{
    db::Transaction t(d);
    const std::int64_t n = d.execute(
        QStringLiteral("DELETE FROM FaktuurHistorie WHERE ") + jaarVan(QStringLiteral("Faktuurdatum")) + QStringLiteral(" <= ?"),
        {db::Value(std::int64_t(jaar))});
    t.commit();
    return n;
}

std::optional<int> ReorgJaar(const QString& tekst)
{
    // The test is written as a negation so that NaN is refused too; 2019.7 passes and is cut to
    // 2019.
    const double jaar = common::leadingNumber(tekst.trimmed());
    if (!(jaar >= 1990 && jaar <= 2150))
        return std::nullopt;
    return int(std::trunc(jaar));
}

ReorgTelling VerwijderBetaaldeFakturen(db::Database& d, int jaar)
{
    db::Transaction t(d);
    ReorgTelling r;
    const db::Value j{std::int64_t(jaar)};
    // Payments go first: they are found through their open item, and after the second delete none
    // would match. The payment's own date plays no part.
    r.betalingen = d.execute(QStringLiteral("DELETE FROM Betalingen WHERE EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE "
                                            "o.relnr = Betalingen.relnr AND o.Faktuurnr = Betalingen.Faktuurnr AND ") +
                                 betaald(QStringLiteral("o.")) + QStringLiteral(")"),
                             {j});
    r.fakturen = d.execute(QStringLiteral("DELETE FROM OpenstaandePosten WHERE ") + betaald(QString()), {j});
    t.commit();
    return r;
}

} // namespace tv::invoicing
