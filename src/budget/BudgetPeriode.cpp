/*
 * Compares posted amounts with budgets per ledger account and formats the outcome as cell texts.
 * BerekenBudgetPeriode fills one map with realisation and one with budgets, both keyed by Sleutel,
 * then walks the chart of accounts and joins the two, so the chart decides which accounts appear
 * and in what order. Amounts stay exact in the lines it returns; rounding to whole units happens
 * when cellen, celBedrag or budgetBedrag makes text. Throughout, debit and costs count as
 * positive, credit and revenue as negative.
 */
#include "budget/BudgetPeriode.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QHash>
#include <cmath>

namespace tv::budget {

Currency HeleEenheden(Currency bedrag) { return bedrag.roundedHalfAwayFromZero(0); }

QString celBedrag(Currency bedrag)
{
    // Rounding comes before the sign test, so -0,40 is already 0 here and gives an empty cell, not
    // "<0>".
    const std::int64_t heel = HeleEenheden(bedrag).units();
    if (heel < 0)
        return QLatin1Char('<') + QString::number(-heel) + QLatin1Char('>');
    return heel == 0 ? QString() : QString::number(heel);
}

// Undoes celBedrag: "<1235>" loses its brackets, reads as 1235 and comes back as -1235. Reading
// stops at the first character that is no digit, so "12a3" gives 12 and "-5" gives 0.
std::int64_t leesCel(const QString& cel)
{
    QString t = cel;
    const bool negatief = t.startsWith(QLatin1Char('<'));
    t.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    std::int64_t n = 0;
    for (const QChar c : t) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return negatief ? -n : n;
}

QString budgetBedrag(const Session& s, Currency bedrag)
{
    const std::int64_t heel = HeleEenheden(bedrag).units();
    if (heel == 0)
        return {};
    const QString cijfers = QString::number(heel < 0 ? -heel : heel);
    QString uit;
    for (qsizetype i = 0; i < cijfers.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is still to come: 1234567 gets
        // one before the 2 and one before the 5. The sign is added afterwards, as counting it
        // would put a separator between "-" and 123.
        if (i > 0 && (cijfers.size() - i) % 3 == 0)
            uit += s.DuizendTeken;
        uit += cijfers.at(i);
    }
    return heel < 0 ? QLatin1Char('-') + uit : uit;
}

double LeesVerslagperiode(const QString& tekst) { return common::leadingNumber(tekst); }

std::array<QString, 8> BudgetPeriodeRegel::cellen() const
{
    // Each amount is rounded before subtracting. With 10,50 against 10,40 the cells show 11 and 10
    // and a deviation of 1, where rounding the exact 0,10 would leave the cell empty.
    const Currency periode = HeleEenheden(realisatie), budget = HeleEenheden(BudgetPeriode);
    const Currency tm = HeleEenheden(realisatieTm), budgetTm = HeleEenheden(BudgetTmPeriode);
    return {tekst,         omschrijving,        celBedrag(periode), celBedrag(budget), celBedrag(periode - budget),
            celBedrag(tm), celBedrag(budgetTm), celBedrag(tm - budgetTm)};
}

namespace {

struct Realisatie {
    Currency periode, tm;
};

// The placeholders of an IN list, one per value.
QString Plaatshouders(std::size_t n)
{
    QStringList p;
    for (std::size_t i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}

// Both maps and the chart lookup must use this key, so that account numbers differing only in case
// meet in one entry.
QString Sleutel(const QString& reknr) { return reknr.toUpper(); }

} // namespace

std::vector<BudgetPeriodeRegel> BerekenBudgetPeriode(Session& s, double p, RekeningSoort soort,
                                                     const reports::KostenplaatsSelectie& selectie)
{
    db::Database& d = s.database();
    // Held until the function returns, so that mutations, budgets and chart are read from the same
    // snapshot.
    db::ReadTransaction lezen(d);
    const bool integraal = selectie.integraal;
    const std::vector<int> codes = selectie.codes();
    auto gekozen = [&](int kp) { return std::find(codes.begin(), codes.end(), kp) != codes.end(); };

    // The realisation per account: periods 1 to p, and period p alone, from the covering index
    // of account, period, cost centre, side and amount. The statement names it: on a book never
    // analysed SQLite would seek the chosen cost centres on their own index and fetch every row
    // for its period.
    QHash<QString, Realisatie> realisatie;
    // Without chosen cost centres the IN list would be empty, so the query is skipped; the budget
    // loop then keeps no row either and the result is empty.
    if (integraal || !codes.empty()) {
        // Bound in the order of the placeholders: p for the single period, p for the upper limit,
        // then the cost centres.
        std::vector<db::Value> w{p, p};
        QString sql = QStringLiteral(
            "SELECT GrootboekReknr, SUM(CASE WHEN Periode = ? THEN s ELSE 0 END), SUM(s) FROM ("
            "SELECT GrootboekReknr, Periode, CASE WHEN DCKode = 'C' COLLATE BINARY THEN -Bedrag ELSE Bedrag END AS s "
            "FROM GrootboekMutaties INDEXED BY \"GrootboekMutaties__PeriodeSaldo\" WHERE Periode >= 1 AND Periode <= ?");
        if (!integraal) {
            sql += QStringLiteral(" AND Kostenplaats IN (") + Plaatshouders(codes.size()) + QLatin1Char(')');
            for (int c : codes)
                w.emplace_back(c);
        }
        sql += QStringLiteral(") GROUP BY GrootboekReknr");
        auto q = d.query(sql, w);
        while (q.next()) {
            Realisatie& r = realisatie[Sleutel(q.value(0).toString())];
            // Added, not assigned, because SQL groups that differ only in case can fall under one
            // key.
            r.periode += q.currency(1);
            r.tm += q.currency(2);
        }
    }

    // The budgets of the fiscal year per account, its rows in key order.
    struct Budgetten {
        Currency periode, tm;
        bool gevonden = false;
        int kostenplaats = 0;
    };
    QHash<QString, Budgetten> budgetten;
    const QString boekjaar = tabellen::LeesUserGegevens(d).Boekjaar;
    // A fractional period or one outside 1 to 12 gives 0, which leaves the budget amounts at zero;
    // the realisation still sums the periods up to p.
    const int maand = (p == std::floor(p) && p >= 1 && p <= 12) ? int(p) : 0;
    {
        auto q = d.query(QStringLiteral("SELECT GrootboekReknr, Kostenplaats, OpbrengstKostenrekening, TotaalBudget, Januari, "
                                        "Februari, Maart, APRIL, MEI, JUNI, JULI, Augustus, September, Oktober, November, "
                                        "December FROM Budget WHERE Budgetjaar = ? ORDER BY BudgetIndex"),
                         {boekjaar});
        while (q.next()) {
            const int kp = int(q.integer(1));
            if (!integraal && (kp == -1 || !gekozen(kp)))
                continue;
            Budgetten& b = budgetten[Sleutel(q.value(0).toString())];
            // Several chosen cost centres on one account add up in one entry; the first in key
            // order gives the number shown in the account text.
            if (!integraal && !b.gevonden) {
                b.gevonden = true;
                b.kostenplaats = kp;
            }
            // Revenue is negated to match the realisation, where credit counts as negative.
            const bool opbrengst = q.integer(2) != 0;
            auto bedrag = [&](int kol) { return opbrengst ? -q.currency(kol) : q.currency(kol); };
            // Column 3 is the year total and 4 to 15 are the months, so March takes column 6 for
            // the period and 4 to 6 up to it. December takes the year total as its running budget,
            // even if the stored months add up to something else.
            if (maand >= 1 && maand <= 11) {
                b.periode += bedrag(3 + maand);
                for (int m = 1; m <= maand; ++m)
                    b.tm += bedrag(3 + m);
            } else if (maand == 12) {
                b.periode += bedrag(15);
                b.tm += bedrag(3);
            }
        }
    }

    std::vector<BudgetPeriodeRegel> uit;
    for (const tabellen::RekeningRij& rekening :
         tabellen::LeesRekeningen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder)) {
        const QString& nr = rekening.GrootboekReknr;
        const int soortRek = rekening.SoortRek;
        if ((soort == RekeningSoort::Balans && soortRek != 0) || (soort == RekeningSoort::VerliesWinst && soortRek != 1))
            continue;
        // Also skips a number that does not start with a digit, as its leading number is 0.
        if (common::leadingNumber(nr) == 0)
            continue;
        const QString sleutel = Sleutel(nr);
        const Budgetten b = budgetten.value(sleutel);
        if (!integraal && !b.gevonden)
            continue;
        const Realisatie r = realisatie.value(sleutel);
        // Tests the exact amounts, so an account with just 0,40 posted is still listed, though its
        // amount cells are empty.
        if (r.periode == Currency() && r.tm == Currency() && b.periode == Currency() && b.tm == Currency())
            continue;
        BudgetPeriodeRegel l;
        l.HuidigRekNr = nr;
        l.tekst = nr + QLatin1Char('-') + (integraal ? QString() : common::PadLeftZeros(b.kostenplaats, 2));
        l.omschrijving = rekening.Omschrijving;
        l.realisatie = r.periode;
        l.realisatieTm = r.tm;
        l.BudgetPeriode = b.periode;
        l.BudgetTmPeriode = b.tm;
        l.KostenplaatsGevonden = b.gevonden;
        uit.push_back(std::move(l));
    }
    return uit;
}

} // namespace tv::budget
