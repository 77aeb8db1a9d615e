/*
 * Turns a budget record into SQL writes on table Budget. Velden lists the columns and Waarden the
 * matching values, both with the key last, and insert and update build on that pair, so a column
 * added to one needs its value at the same place in the other. The two save functions run in a
 * transaction and try the update by key first, inserting when it hits no row.
 */
#include "budget/Budget.h"

#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <vector>

namespace tv::budget {

QString BudgetInvoer::sleutel() const { return tabellen::MaakBudgetIndex(GrootboekReknr, Kostenplaats, Budgetjaar); }

std::array<std::int64_t, 12> VerdeelBudget(std::int64_t totaal)
{
    // Floor, not truncation: a negative total rounds its twelfth down.
    std::int64_t deel = totaal / 12;
    // Integer division truncates toward zero, so only a negative total with a remainder needs the
    // extra step: -1000 / 12 is -83 with remainder -4 and becomes -84, while -24 stays at -2.
    if (totaal % 12 != 0 && totaal < 0)
        --deel;
    std::array<std::int64_t, 12> m;
    m.fill(deel);
    m[11] = totaal - 11 * deel;
    return m;
}

namespace {

// The owned fields in the table's order, with the key last.
std::vector<db::Value> Waarden(const BudgetInvoer& r)
{
    std::vector<db::Value> w{r.Budgetjaar, r.GrootboekReknr, r.Kostenplaats, r.BalansVerliesRekening,
                             r.OpbrengstKostenrekening, r.TotaalBudget, r.Verdeling};
    for (const Currency& m : r.maanden)
        w.emplace_back(m);
    w.emplace_back(r.sleutel());
    return w;
}

QString Velden()
{
    QString v = QStringLiteral("Budgetjaar, GrootboekReknr, Kostenplaats, BalansVerliesRekening, "
                               "OpbrengstKostenrekening, TotaalBudget, Verdeling");
    for (const QString& m : tabellen::BudgetMaanden())
        v += QStringLiteral(", ") + m;
    return v + QStringLiteral(", BudgetIndex");
}

} // namespace

void VoegBudgetToe(db::Database& d, const BudgetInvoer& r)
{
    // Twenty placeholders: seven leading fields, twelve months and the key.
    static const QString sql = QStringLiteral("INSERT INTO Budget (%1) VALUES (%2)")
                                   .arg(Velden(), QStringLiteral("?, ").repeated(19) + QStringLiteral("?"));
    d.execute(sql, Waarden(r));
}

int WijzigBudget(db::Database& d, const QString& sleutel, const BudgetInvoer& r)
{
    static const QString sql = [] {
        QString zet;
        for (const QString& v : Velden().split(QStringLiteral(", ")))
            zet += (zet.isEmpty() ? QString() : QStringLiteral(", ")) + v + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE Budget SET %1 WHERE BudgetIndex = ?").arg(zet);
    }();
    // The key is among the columns set, so a row can move to a new key; the old key is bound last,
    // for the WHERE.
    std::vector<db::Value> w = Waarden(r);
    w.emplace_back(sleutel);
    return d.execute(sql, w);
}

bool VerwijderBudget(db::Database& d, const QString& sleutel)
{
    return d.execute(QStringLiteral("DELETE FROM Budget WHERE BudgetIndex = ?"), {sleutel}) > 0;
}

void BewaarBudget(db::Database& d, const BudgetInvoer& r)
{
    const QString sleutel = r.sleutel();
    db::Transaction tx(d);
    if (WijzigBudget(d, sleutel, r) == 0)
        VoegBudgetToe(d, r);
    tx.commit();
}

Verplaatsing VerplaatsBudget(db::Database& d, const QString& getoond, const BudgetInvoer& r)
{
    const QString sleutel = r.sleutel();
    db::Transaction tx(d);
    // Tested only for a changed key: with the same key the shown row itself would be found and the
    // save refused.
    if (sleutel != getoond && tabellen::LeesBudget(d, sleutel))
        return Verplaatsing::SleutelBezet;
    if (WijzigBudget(d, getoond, r) == 0)
        VoegBudgetToe(d, r);
    tx.commit();
    return Verplaatsing::Opgeslagen;
}

} // namespace tv::budget
