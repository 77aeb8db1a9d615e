/*
 * Reads the Budget table as whole rows, as a list of years or as sums, and builds the key that
 * finds a single row. Most reads bind their values into fixed SQL and collect the rows;
 * LeesBudgetRegels hands them to a callback instead. LeesBudgetTotalen composes its SQL at run
 * time and inserts the expression of HeleEenhedenSql, so that rounding happens per row inside the
 * database, before the summing.
 */
#include "common/tabellen/Budgetten.h"

#include "common/Tekst.h"
#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QtCore/QStringList>
#include <algorithm>

namespace tv::tabellen {

const std::array<QString, 12>& BudgetMaanden()
{
    // The spelling, capitals included, is that of the month fields in BudgetRij::velden, and
    // position i here matches maanden[i]. The array is built on the first call and lives until the
    // program ends, so the returned reference stays valid.
    static const std::array<QString, 12> m{
        QStringLiteral("Januari"), QStringLiteral("Februari"),  QStringLiteral("Maart"),    QStringLiteral("APRIL"),
        QStringLiteral("MEI"),     QStringLiteral("JUNI"),      QStringLiteral("JULI"),     QStringLiteral("Augustus"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
    return m;
}

std::optional<BudgetRij> LeesBudget(db::Database& d, const QString& budgetIndex)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Budget WHERE BudgetIndex = ?"), {budgetIndex});
    return EersteRij<BudgetRij>(q);
}

std::vector<BudgetRij> LeesBudgetten(db::Database& d, const QString& grootboekReknr)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Budget WHERE GrootboekReknr = ? ORDER BY GrootboekReknr, Budgetjaar, "
                                    "Kostenplaats, rowid"),
                     {grootboekReknr});
    return AlleRijen<BudgetRij>(q);
}

std::optional<Currency> JaarbudgetVan(db::Database& d, const QString& grootboekReknr, const QString& jaar)
{
    // The count covers all years of the account, the sum only the year asked for. With 500 in 2011
    // and rows of 300 and 200 in 2012, the year 2012 gives 500 and 2013 gives 0, not nothing. The
    // year is bound first because its marker stands in the SELECT list.
    auto q = d.query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN Budgetjaar = ? THEN TotaalBudget ELSE 0 END) "
                                    "FROM Budget WHERE GrootboekReknr = ?"),
                     {jaar, grootboekReknr});
    // An aggregate without GROUP BY yields a row even when nothing matches, so the count is what
    // tells that the account has no budget.
    if (!q.next() || q.integer(0) == 0)
        return std::nullopt;
    return q.currency(1);
}

QString MaakBudgetIndex(const QString& reknr, int kostenplaats, const QString& jaar)
{
    // -1 is handled before the padding, so its sign never reaches the key.
    const QString plaats = kostenplaats == -1 ? QStringLiteral("00") : common::PadLeftZeros(kostenplaats, 2);
    return reknr.trimmed() + plaats + jaar.trimmed();
}

std::vector<BudgetRij> LeesBudgettenVanJaar(db::Database& d, const QString& jaar)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Budget WHERE Budgetjaar = ? ORDER BY Budgetjaar, rowid"), {jaar});
    return AlleRijen<BudgetRij>(q);
}

namespace {

// A year text that is a whole number ("2012", "12", "-1"), as its value.
std::optional<qint64> JaarGetal(const QString& jaar)
{
    bool ok = false;
    // The whole trimmed text must be a number: " 2012 " passes, "2012/13" and an empty text do
    // not.
    const qint64 v = jaar.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

std::vector<QString> LeesBudgetjaren(db::Database& d)
{
    // The distinct years by stepping from one year to the next on the index, so a year of
    // many rows costs one seek.
    std::vector<QString> jaren;
    auto eerste = d.query(QStringLiteral("SELECT MIN(Budgetjaar) FROM Budget"));
    // MIN over an empty table still returns a row, holding NULL, so the null test is the one that
    // detects it.
    if (!eerste.next() || eerste.isNull(0))
        return jaren;
    jaren.push_back(eerste.value(0).toString());
    for (;;) {
        // The search is strictly beyond the last year found, so each pass moves forward and a year
        // with many rows is added once. After the highest year MIN gives NULL and the loop ends.
        auto q = d.query(QStringLiteral("SELECT MIN(Budgetjaar) FROM Budget WHERE Budgetjaar > ?"), {jaren.back()});
        if (!q.next() || q.isNull(0))
            break;
        jaren.push_back(q.value(0).toString());
    }
    // Sorting has to wait until the loop is done, since each seek needs the last year in text
    // order at the back. Text order "-1", "12", "2011", "9" becomes -1, 9, 12, 2011. The stable
    // sort keeps different texts of one value, such as "012" and "12", in text order.
    std::stable_sort(jaren.begin(), jaren.end(), [](const QString& a, const QString& b) {
        const auto x = JaarGetal(a), y = JaarGetal(b);
        if (x && y)
            return *x < *y;
        if (x || y)
            return bool(x); // the numbers first
        return a < b;
    });
    return jaren;
}

void LeesBudgetRegels(db::Database& d, const std::function<void(BudgetRegel&&)>& elk)
{
    // The LEFT JOIN keeps budget rows whose account is not in the chart; RekeningBekend is then
    // false, which sets them apart from an account with an empty description.
    auto q = d.query(QStringLiteral("SELECT b.BudgetIndex, b.Budgetjaar, b.GrootboekReknr, b.Kostenplaats, b.OpbrengstKostenrekening, "
                                    "b.TotaalBudget, r.GrootboekReknr IS NOT NULL AS RekeningBekend, r.Omschrijving "
                                    "FROM Budget b LEFT JOIN RekeningSchema r ON r.GrootboekReknr = b.GrootboekReknr "
                                    "ORDER BY b.BudgetIndex"));
    const RijLezer<BudgetRegel> lezer(q);
    while (q.next())
        elk(lezer.rij());
}

namespace {

// An amount field rounded to whole units with the half to the even unit, in SQL on the stored
// ten-thousandths (integer division and remainder go toward zero), as Currency rounds.
QString HeleEenhedenSql(const QString& veld)
{
    const QString h = QStringLiteral("(%1 / %2)").arg(veld).arg(Currency::Scale);
    // The space after the modulo sign matters: without it, arg could take the sign and the digits
    // after it for a place marker.
    const QString r = QStringLiteral("(%1 % %2)").arg(veld).arg(Currency::Scale);
    const qint64 half = Currency::Scale / 2;
    // In ten-thousandths, 25000 has quotient 2 and remainder 5000, exactly half, and stays at 2
    // because that is even, giving 20000. 35000 has the odd quotient 3 and goes up to 40000. For
    // -35000 the quotient is -3 and the remainder -5000, so the second branch makes it -40000.
    return QStringLiteral("((%1 + CASE WHEN %2 > %3 OR (%2 = %3 AND %1 % 2 <> 0) THEN 1 "
                          "WHEN %2 < -%3 OR (%2 = -%3 AND %1 % 2 <> 0) THEN -1 ELSE 0 END) * %4)")
        .arg(h, r)
        .arg(half)
        .arg(Currency::Scale);
}

} // namespace

std::vector<BudgetTotaal> LeesBudgetTotalen(db::Database& d, const QString& jaar, const std::vector<int>* kostenplaatsen)
{
    std::vector<BudgetTotaal> uit;
    std::vector<db::Value> waarden{jaar};
    QString waar;
    // A null pointer means no filter on cost centre, which differs from an empty list: that one
    // returns no totals, without running a query.
    if (kostenplaatsen) {
        QStringList plaatsen;
        for (int k : *kostenplaatsen) {
            // The values follow the order of the markers, the year first and then the cost
            // centres: {1, 3} gives "IN (?,?)" with the year, 1 and 3 bound.
            waarden.emplace_back(k);
            plaatsen << QStringLiteral("?");
        }
        if (plaatsen.isEmpty())
            return uit;
        waar = QStringLiteral(" AND Kostenplaats IN (%1)").arg(plaatsen.join(u','));
    }
    // A row without a revenue or cost mark counts as cost. The whole-unit sums can differ from the
    // plain ones: two cost rows of 1.40 give kosten 2.80 but kostenHeel 2. metOpbrengst is true as
    // soon as one revenue row exists, even if the revenue adds up to 0. Both texts go in through
    // one arg call, so the percent signs inside the rounding expression are not searched for
    // markers.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN TotaalBudget END) AS kosten, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN TotaalBudget END) AS opbrengst, "
                                    "MAX(IFNULL(OpbrengstKostenrekening, 0) <> 0) AS metOpbrengst, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN %2 END) AS kostenHeel, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN %2 END) AS opbrengstHeel "
                                    "FROM Budget WHERE Budgetjaar = ?%1 GROUP BY GrootboekReknr")
                         .arg(waar, HeleEenhedenSql(QStringLiteral("TotaalBudget"))),
                     waarden);
    return AlleRijen<BudgetTotaal>(q);
}

} // namespace tv::tabellen
