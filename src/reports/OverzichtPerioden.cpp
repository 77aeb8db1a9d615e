/*
 * Adds up the ledger mutations to a balance per account and period, and turns the result into the
 * columns and rows of a list. The calculation first looks for a mutation with a period outside 0
 * to 15; if there is one, it sums just what comes before it and returns the details for the
 * message. The columns and rows are built by separate functions that must keep the same order:
 * number, description, periods.
 */
#include "reports/OverzichtPerioden.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::reports {

using namespace tv::common;

namespace {

// The first mutation, in the order of the account index (number, then the order of entry),
// whose period lies outside 0..15.
struct Stop {
    // Kept as the raw, untrimmed database value, because it is bound again to compare with the
    // stored account numbers.
    db::Value reknr;
    std::int64_t rowid = 0;
    PeriodeBuitenBereik mutatie;
};

std::optional<Stop> EersteBuitenBereik(db::Database& d)
{
    // The ordered query for the first offender runs only when this one finds that there is an
    // offender. NULL is tested separately, as it satisfies neither comparison in SQL.
    auto bestaat = d.query(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM GrootboekMutaties WHERE Periode IS NULL OR Periode < 0 OR Periode > 15)"));
    if (!bestaat.next() || bestaat.integer(0) == 0)
        return std::nullopt;
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, rowid, BoekstukNr, Periode FROM GrootboekMutaties "
                                    "WHERE Periode IS NULL OR Periode < 0 OR Periode > 15 "
                                    "ORDER BY GrootboekReknr, rowid LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    Stop stop{q.value(0), q.integer(1), {q.value(2).toString().trimmed(), std::nullopt}};
    // A missing period stays an empty optional, so the message can tell "geen periode" from a
    // wrong number such as 16.
    if (!q.value(3).isNull())
        stop.mutatie.periode = q.integer(3);
    return stop;
}

} // namespace

QString PeriodenBuitenBereikMelding(const PeriodeBuitenBereik& stop)
{
    const QString periode = stop.periode ? QStringLiteral("heeft periode ") + QString::number(*stop.periode)
                                         : QStringLiteral("heeft geen periode");
    return QStringLiteral("Er zijn perioden aangetroffen die buiten de toegestane waarden vallen.") + CrLf
           + QStringLiteral("Boekstuk ") + stop.boekstukNr + u' ' + periode + u'.' + CrLf
           + QStringLiteral("Verwerking wordt gestopt!");
}

OverzichtPeriodenResultaat BerekenOverzichtPerioden(Session& s) { return BerekenOverzichtPerioden(s.database()); }

OverzichtPeriodenResultaat BerekenOverzichtPerioden(db::Database& d)
{
    // Keeps the check and the sum on the same state of the data. A wrong period written between
    // the two queries would otherwise end up as an index into the balances.
    const db::ReadTransaction lezen(d);
    OverzichtPeriodenResultaat r;
    const std::optional<Stop> stop = EersteBuitenBereik(d);
    r.gestopt = stop.has_value();
    if (stop)
        r.stop = stop->mutatie;

    // "D" in upper case only adds; every other code subtracts. The groups come in the order of
    // the account index; the description is the chart's for the trimmed number.
    QString sql = QStringLiteral(
        "SELECT g.GrootboekReknr, g.Periode, "
        "SUM(CASE WHEN g.DCKode = 'D' COLLATE BINARY THEN g.Bedrag ELSE -g.Bedrag END), "
        "(SELECT r.Omschrijving FROM RekeningSchema r WHERE r.GrootboekReknr = trim(g.GrootboekReknr)) "
        "FROM GrootboekMutaties g ");
    std::vector<db::Value> params;
    if (stop) {
        // With the stop at account 4000 and rowid 57, this keeps the accounts before 4000 and the
        // rows of 4000 below 57. What remains has periods from 0 to 15, which the index below
        // depends on.
        sql += QStringLiteral("WHERE g.GrootboekReknr < ?1 OR (g.GrootboekReknr = ?1 AND g.rowid < ?2) ");
        params = {stop->reknr, db::Value(stop->rowid)};
    }
    sql += QStringLiteral("GROUP BY g.GrootboekReknr, g.Periode ORDER BY g.GrootboekReknr, g.Periode");
    auto q = d.query(sql, params);
    QString open; // the trimmed number of the account being read
    while (q.next()) {
        const QString reknr = q.value(0).toString();
        // Stored numbers that differ only in surrounding spaces and follow each other share one
        // entry, under the first spelling.
        if (r.rekeningen.empty() || reknr.trimmed() != open) {
            open = reknr.trimmed();
            r.rekeningen.push_back({.reknr = reknr, .omschrijving = q.value(3).toString()});
        }
        const auto periode = std::size_t(q.integer(1));
        std::optional<Currency>& cel = r.rekeningen.back().saldo[periode];
        // Adds instead of assigning, since two spellings of one account can both bring a group for
        // the same period: 100 and -30 become 70. Periods without mutations stay empty.
        cel = cel.value_or(Currency()) + q.currency(2);
    }
    // The account being read when the run stopped was never closed: it has no description.
    if (r.gestopt && !r.rekeningen.empty())
        r.rekeningen.back().omschrijving.clear();
    return r;
}

std::vector<common::LijstKolom> OverzichtPeriodenKolommen()
{
    std::vector<common::LijstKolom> k{{QStringLiteral("Grbrek."), 800, false},
                                      {QStringLiteral("Omschrijving"), 3000, false}};
    // The number is padded to two digits, so period 3 is headed "Periode - 03".
    for (int p = 0; p < AantalBoekingsperioden; ++p)
        k.push_back({QStringLiteral("Periode - %1").arg(p, 2, 10, QChar(u'0')), 1250, true});
    return k;
}

std::vector<common::LijstRij> OverzichtPeriodenRijen(const OverzichtPeriodenResultaat& r)
{
    std::vector<common::LijstRij> rijen;
    rijen.reserve(r.rekeningen.size());
    for (const PeriodeSaldi& rek : r.rekeningen) {
        common::LijstRij rij;
        rij.cellen.push_back(LijstWaarde::tekst(rek.reknr));
        rij.cellen.push_back(LijstWaarde::tekst(rek.omschrijving));
        // A period without mutations gives a blank cell, while one whose debit and credit cancel
        // out gives an amount of zero.
        for (const auto& c : rek.saldo)
            rij.cellen.push_back(c ? LijstWaarde::bedrag(*c) : LijstWaarde());
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

} // namespace tv::reports
