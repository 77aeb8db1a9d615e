/*
 * Reads the budget table for one year and supplies the month names and the text key that go with
 * it. The totals reader lets the database add up the rows of an account, while the yearly amounts
 * reader hands over the rows as they are stored. Both bind the year as a parameter and treat an
 * empty OpbrengstKostenrekening as 0.
 */
#include "ledger/BudgetTabel.h"

#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QtCore/QStringList>

namespace tv::ledger {

const std::array<QString, 12>& BudgetMaanden()
{
    static const std::array<QString, 12> m{
        QStringLiteral("Januari"), QStringLiteral("Februari"),  QStringLiteral("Maart"),    QStringLiteral("APRIL"),
        QStringLiteral("MEI"),     QStringLiteral("JUNI"),      QStringLiteral("JULI"),     QStringLiteral("Augustus"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December")};
    return m;
}

// The parts are joined without separators: account "4000", cost centre 5 and year "2012" give
// "4000052012". The account is not padded here.
QString BudgetSleutel(const QString& reknr, int kostenplaats, const QString& jaar)
{
    return reknr + common::PadLeftZeros(kostenplaats, 2) + jaar;
}

std::vector<BudgetTotaal> LeesBudgetTotalen(db::Database& d, const QString& jaar, const std::vector<int>* kostenplaatsen)
{
    std::vector<BudgetTotaal> uit;
    std::vector<db::Value> waarden{jaar};
    QString waar;
    // A null pointer means no filter on cost centre; an empty list means none is wanted, so it
    // returns before a query is made.
    if (kostenplaatsen) {
        QStringList plaatsen;
        for (int k : *kostenplaatsen) {
            // Values are added after the year, in the order in which their question marks follow
            // it in the SQL.
            waarden.emplace_back(k);
            plaatsen << QStringLiteral("?");
        }
        if (plaatsen.isEmpty())
            return uit;
        waar = QStringLiteral(" AND Kostenplaats IN (%1)").arg(plaatsen.join(u','));
    }
    // Rows of 100 with flag 0 and 50 with flag 1 give the sums 100 and 50, and MAX makes the last
    // column true as soon as one row is flagged.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN TotaalBudget END), "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN TotaalBudget END), "
                                    "MAX(IFNULL(OpbrengstKostenrekening, 0) <> 0) "
                                    "FROM Budget WHERE Budgetjaar = ?%1 GROUP BY GrootboekReknr")
                         .arg(waar),
                     waarden);
    while (q.next())
        uit.push_back({q.value(0).toString(), q.currency(1), q.currency(2), q.integer(3) != 0});
    return uit;
}

std::vector<BudgetJaarbedrag> LeesBudgetJaarbedragen(db::Database& d, const QString& jaar)
{
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, TotaalBudget, IFNULL(OpbrengstKostenrekening, 0) FROM Budget "
                                    "WHERE Budgetjaar = ?"),
                     {jaar});
    std::vector<BudgetJaarbedrag> uit;
    while (q.next())
        uit.push_back({q.value(0).toString(), q.currency(1), q.integer(2) != 0});
    return uit;
}

} // namespace tv::ledger
