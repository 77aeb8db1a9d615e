#include "common/tabellen/Budgetten.h"

#include "common/Tekst.h"
#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QtCore/QStringList>

namespace tv::tabellen {

const std::array<QString, 12>& BudgetMaanden()
{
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
    auto q = d.query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN Budgetjaar = ? THEN TotaalBudget ELSE 0 END) "
                                    "FROM Budget WHERE GrootboekReknr = ?"),
                     {jaar, grootboekReknr});
    if (!q.next() || q.integer(0) == 0)
        return std::nullopt;
    return q.currency(1);
}

QString BudgetSleutel(const QString& reknr, int kostenplaats, const QString& jaar)
{
    return reknr + common::PadLeftZeros(kostenplaats, 2) + jaar;
}

std::vector<BudgetTotaal> LeesBudgetTotalen(db::Database& d, const QString& jaar, const std::vector<int>* kostenplaatsen)
{
    std::vector<BudgetTotaal> uit;
    std::vector<db::Value> waarden{jaar};
    QString waar;
    if (kostenplaatsen) {
        QStringList plaatsen;
        for (int k : *kostenplaatsen) {
            waarden.emplace_back(k);
            plaatsen << QStringLiteral("?");
        }
        if (plaatsen.isEmpty())
            return uit;
        waar = QStringLiteral(" AND Kostenplaats IN (%1)").arg(plaatsen.join(u','));
    }
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN TotaalBudget END) AS kosten, "
                                    "SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN TotaalBudget END) AS opbrengst, "
                                    "MAX(IFNULL(OpbrengstKostenrekening, 0) <> 0) AS metOpbrengst "
                                    "FROM Budget WHERE Budgetjaar = ?%1 GROUP BY GrootboekReknr")
                         .arg(waar),
                     waarden);
    return AlleRijen<BudgetTotaal>(q);
}

std::vector<BudgetJaarbedrag> LeesBudgetJaarbedragen(db::Database& d, const QString& jaar)
{
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, TotaalBudget, OpbrengstKostenrekening FROM Budget "
                                    "WHERE Budgetjaar = ?"),
                     {jaar});
    return AlleRijen<BudgetJaarbedrag>(q);
}

} // namespace tv::tabellen
