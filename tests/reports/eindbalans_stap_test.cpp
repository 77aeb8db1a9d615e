// The final balance against a literal walk of the chart, account by account and row by row as
// the screen's steps describe it (one query per account, per budget row, per sub grouping),
// on a small book with subtotal lines, a sub grouping whose main grouping is gone, budgets on
// two cost centres and mutations on four. Every presentation must give the same cells.
#include "reports/EindbalansFixture.h"

#include "common/Bedrag.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <map>

using namespace tv::reports;

namespace tv::test {
namespace {

// Works out the expected cells a second time, slowly and with simple queries. plat, groepWandeling
// and uitgebreideWandeling each build the rows of one presentation as text, sharing the amount
// rule in bedragen and the budget sums in budgetVan; the test then compares them with run().
class BalanceSheetStep : public BalanceSheetTest {
protected:
    BalanceSheetStep()
    {
        groeperingen();
        // Main grouping 6 has no record, so this sub grouping ends up under the heading for an
        // unknown one.
        Administratie(s).subverdichting(60, QStringLiteral("Zonder hoofd"), 6);
        // The heading accounts carry -1 as grouping. The plain walk skips them by their asterisk,
        // the extended walk by that -1.
        Administratie(s).rekening("1***", "Activa", {.hoofd = -1, .sub = -1}).rekening("4***", "Lasten", {.hoofd = -1, .sub = -1});
        rek("1000", "Inventaris", 0, 10, 150000, 0, 0, 2500);
        rek("1010", "Afschrijving", 0, 10, 0, 30000);
        rek("1100", "Kas", 0, 11, 5000, 0, 12000, 11000);
        rek("4000", "Salarissen", 1, 40, 0, 0, 80000);
        rek("4010", "Vergoedingen", 1, 40, 0, 0, 0, 4000);
        // Has no balance at all; its budget alone must keep it in the lists.
        rek("4100", "Huur", 1, 41);
        rek("6000", "Zwerfrekening", 1, 60, 0, 0, 7000, 500);
        // Kind 2 is neither of the two kinds that have a pair of columns, so its 1,00 shows
        // nowhere, yet it keeps the account listed.
        rek("7000", "Vreemd", 2, 60, 100);
        // The -1 on 4100 means no cost centre; such a mutation may not count for any choice.
        for (const auto& [nr, kp, centen, dc] : std::vector<std::tuple<QString, int, std::int64_t, QString>>{
                 {"1100", 1, 12000, "D"}, {"1100", 2, 11000, "C"}, {"4000", 3, 50000, "D"}, {"4000", 4, 30000, "D"},
                 {"4010", 1, 4000, "C"},  {"6000", 2, 7000, "D"},  {"6000", 3, 500, "C"},  {"4100", -1, 900, "D"}})
            kpMutatie(nr, kp, centen, dc);
        budget("4000", 60000, 3);
        budget("4000", 40000, 4);
        // The flag puts this budget on the credit side: 4100 gets 250,00 credit and 50,00 debit.
        budget("4100", 25000, 3, true);
        budget("4100", 5000, 4);
        budget("6000", 1000, 3);
        // A budget of another year, which must stay out of the 2012 figures.
        budget("4000", 99900, 3, false, "2011");
    }

    QString f(Currency c) const { return FormatBedrag(s, c); }
    // Reads a shown amount back, so that totals can add what is on screen. Text that cannot be
    // read counts as zero.
    Currency getoond(const QString& t) const { return LeesBedrag(s, t).value_or(Currency()); }

    // nul means that debit and credit are both zero, which is stricter than a saldo of zero:
    // 100,00 on both sides has no saldo but still counts as an account with figures.
    struct Rek {
        QString nr, oms;
        int soort, hoofd, sub;
        Currency saldo;
        bool nul;
    };
    // volgorde goes into the SQL text as it is, so it must be a list of column names from the
    // code, not input.
    std::vector<Rek> rekeningen(const char* volgorde)
    {
        std::vector<Rek> uit;
        auto q = s.database().query(QStringLiteral("SELECT GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, "
                                                   "Subverdichting, BeginsaldoDebet + MutatieLopendDebet + MutatieCumDebet, "
                                                   "BeginsaldoCredit + MutatieLopendCredit + MutatieCumCredit FROM RekeningSchema "
                                                   "ORDER BY %1")
                                        .arg(QLatin1String(volgorde)));
        while (q.next())
            uit.push_back({q.value(0).toString(), q.value(1).toString(), int(q.integer(2)), int(q.integer(3)),
                           int(q.integer(4)), q.currency(5) - q.currency(6),
                           q.currency(5).isZero() && q.currency(6).isZero()});
        return uit;
    }
    // Each budget row of the account and year, one by one; with cost centres only theirs.
    std::pair<Currency, Currency> budgetVan(const QString& nr, const std::vector<int>* kp = nullptr)
    {
        // Debit and credit are kept apart and not netted. Without kp all rows of 2012 count, those
        // without a cost centre too: 4000 gets 600,00 + 400,00 = 1.000,00 debit.
        Currency d, c;
        auto q = s.database().query(QStringLiteral("SELECT Kostenplaats, OpbrengstKostenrekening, TotaalBudget FROM Budget "
                                                   "WHERE GrootboekReknr = ? AND Budgetjaar = '2012'"),
                                    {nr});
        while (q.next()) {
            if (kp && std::find(kp->begin(), kp->end(), int(q.integer(0))) == kp->end())
                continue;
            (q.integer(1) != 0 ? c : d) += q.currency(2);
        }
        return {d, c};
    }
    // The six row amounts of an account by the debit/credit rule.
    static std::array<Currency, 6> bedragen(int soort, Currency saldo, std::pair<Currency, Currency> b)
    {
        // Cells 0 and 1 are debit and credit for kind 0, 2 and 3 those for kind 1, 4 and 5 the
        // budget. Account 4010 is kind 1 with saldo -40,00, so index 1 * 2 + 1 = 3 gets 40,00.
        // Another kind leaves the first four at zero.
        std::array<Currency, 6> a{};
        if (soort == 0 || soort == 1)
            a[std::size_t(soort * 2 + (saldo < Currency() ? 1 : 0))] = saldo.abs();
        a[4] = b.first;
        a[5] = b.second;
        return a;
    }
    // A plain row: the pair of the account's kind shown, the other empty.
    QStringList platteRij(const Rek& r, const std::array<Currency, 6>& a)
    {
        QStringList l{r.nr, r.oms};
        // Kind 0 matches cells 0 and 1, kind 1 cells 2 and 3. Kind 2 would match 4 and 5, which
        // this loop does not reach, so all four stay blank.
        for (int i = 0; i < 4; ++i)
            l << (r.soort * 2 == i || r.soort * 2 + 1 == i ? f(a[std::size_t(i)]) : QString());
        return l << f(a[4]) << f(a[5]);
    }

    // A null kp means the whole book, taken from the balances in the chart. With a list, even an
    // empty one, the figures come from the mutations instead.
    QList<QStringList> plat(const std::vector<int>* kp)
    {
        QList<QStringList> uit;
        for (const Rek& r : rekeningen("GrootboekReknr")) {
            if (r.nr.contains(u'*'))
                continue;
            Currency saldo = r.saldo;
            if (kp) {
                // A matching mutation is enough to list the account, even when its mutations
                // cancel out; a budget alone is not.
                bool gevonden = false;
                Currency d, c;
                auto q = s.database().query(QStringLiteral("SELECT Kostenplaats, DCKode, Bedrag FROM GrootboekMutaties "
                                                           "WHERE GrootboekReknr = ? ORDER BY rowid"),
                                            {r.nr});
                while (q.next()) {
                    const int k = int(q.integer(0));
                    if (k == -1 || std::find(kp->begin(), kp->end(), k) == kp->end())
                        continue;
                    gevonden = true;
                    (q.value(1).toString() == QStringLiteral("D") ? d : c) += q.currency(2);
                }
                if (!gevonden)
                    continue;
                // The opening balance and the chart's running sums play no part here. For cost
                // centres 1, 3 and 4 account 1100 has just its 120,00 debit, as the 110,00 credit
                // is on cost centre 2.
                saldo = d - c;
            }
            const auto b = budgetVan(r.nr, kp);
            // Applies to the whole book only; with chosen cost centres the mutations have already
            // decided.
            if (!kp && r.nul && b.first.isZero() && b.second.isZero())
                continue;
            uit << platteRij(r, bedragen(r.soort, saldo, b));
        }
        return uit;
    }

    struct Sub {
        int nr, hoofd;
        QString oms;
    };
    std::vector<Sub> subs()
    {
        // Sorted by main grouping first, because the walk starts a new heading whenever HoofdLink
        // changes; any other order would repeat headings.
        std::vector<Sub> uit;
        auto q = s.database().query(QStringLiteral("SELECT Subverdichting, HoofdLink, SubOmschrijving FROM Subverdichting "
                                                   "ORDER BY HoofdLink, Subverdichting"));
        while (q.next())
            uit.push_back({int(q.integer(0)), int(q.integer(1)), q.value(2).toString()});
        return uit;
    }
    QString hoofdTekst(int nr)
    {
        auto q = s.database().query(QStringLiteral("SELECT HoofdOmschrijving FROM Hoofdverdichting WHERE Hoofdverdichting = ?"), {nr});
        return q.next() ? q.value(0).toString().toUpper() : QStringLiteral("ONBEKENDE HOOFDVERDICHTING!");
    }
    // The rule and totals rows; `voor` empty cells before the amounts, `kop` the caption cell.
    QList<QStringList> slot(const std::array<Currency, 6>& som, int voor, const QString& kop)
    {
        // With voor 1 there is no second cell for the caption, so the grouped totals have none.
        // With voor 4 it lands in the second cell.
        QStringList streep(voor, QString()), tot(voor, QString());
        if (voor > 1)
            tot[1] = kop;
        for (Currency c : som) {
            streep << QString(14, u'-');
            tot << f(c);
        }
        return {streep, tot};
    }

    // One line per sub grouping, also when no account belongs to it. The line is summed before the
    // heading is written, and a change of main grouping first closes the group before it.
    QList<QStringList> groepWandeling()
    {
        QList<QStringList> uit;
        // Empty at the start, so that the first heading is not preceded by totals.
        std::optional<int> huidig;
        std::array<Currency, 6> groep{};
        for (const Sub& sub : subs()) {
            std::array<Currency, 6> som{};
            auto q = s.database().query(QStringLiteral("SELECT GrootboekReknr FROM RekeningSchema WHERE Subverdichting = ?"), {sub.nr});
            while (q.next())
                for (const Rek& r : rekeningen("GrootboekReknr"))
                    if (r.nr == q.value(0).toString()) {
                        const auto a = bedragen(r.soort, r.saldo, budgetVan(r.nr));
                        for (std::size_t i = 0; i < 6; ++i)
                            som[i] += a[i];
                    }
            if (huidig != sub.hoofd) {
                if (huidig)
                    uit << slot(groep, 1, {});
                groep = {};
                uit << (QStringList{hoofdTekst(sub.hoofd)} + QStringList(6, QString()));
                huidig = sub.hoofd;
            }
            QStringList rij{QStringLiteral("* ") + sub.oms};
            for (std::size_t i = 0; i < 6; ++i) {
                rij << f(som[i]);
                // Adds the amount as shown, not the exact sum, so the group total agrees with the
                // lines above it even where these were rounded.
                groep[i] += getoond(f(som[i]));
            }
            uit << rij;
        }
        // The loop closes a group only when the next one begins, so the last is closed here.
        // Without sub groupings this yields a rule and zero totals.
        uit << slot(groep, 1, {});
        return uit;
    }

    // Collects the listed accounts first, then sorts them and writes the headings and totals in a
    // second pass.
    QList<QStringList> uitgebreideWandeling()
    {
        struct Regel {
            int hoofd, sub, bezoek;
            QStringList cellen;
            std::array<Currency, 6> a;
        };
        std::vector<Regel> regels;
        const std::vector<Sub> alle = subs();
        for (const Rek& r : rekeningen("Hoofdverdichting, Subverdichting, GrootboekReknr")) {
            if (r.sub == -1)
                continue;
            const auto b = budgetVan(r.nr);
            if (r.nul && b.first.isZero() && b.second.isZero())
                continue;
            // The main grouping is taken from the sub grouping's record, not from the account. An
            // account whose sub grouping does not exist is left out.
            const auto sub = std::find_if(alle.begin(), alle.end(), [&](const Sub& x) { return x.nr == r.sub; });
            if (sub == alle.end())
                continue;
            // An account of another kind keeps its row but loses its number and description.
            const bool soort = r.soort == 0 || r.soort == 1;
            regels.push_back({sub->hoofd, r.sub, int(regels.size()),
                              {sub->oms, soort ? r.nr : QString(), soort ? r.oms : QString()}, bedragen(r.soort, r.saldo, b)});
        }
        // A stable sort keeps the accounts within a sub grouping in the order they were visited.
        std::stable_sort(regels.begin(), regels.end(),
                         [](const Regel& a, const Regel& b) { return std::pair(a.hoofd, a.sub) < std::pair(b.hoofd, b.sub); });
        QList<QStringList> uit;
        std::optional<int> huidig;
        QString kop, vorige;
        std::array<Currency, 6> groep{};
        for (const Regel& r : regels) {
            if (huidig != r.hoofd) {
                if (huidig)
                    uit << slot(groep, 4, QStringLiteral("Totaaltelling ") + kop);
                groep = {};
                kop = hoofdTekst(r.hoofd);
                uit << (QStringList{kop} + QStringList(9, QString()));
                huidig = r.hoofd;
            }
            // The description appears when it differs from the row before. The comparison is on
            // text, so two adjoining sub groupings with the same description show it once.
            QStringList rij{QString(), r.cellen[0] != vorige ? r.cellen[0] : QString(), r.cellen[1], r.cellen[2]};
            vorige = r.cellen[0];
            for (std::size_t i = 0; i < 6; ++i) {
                rij << f(r.a[i]);
                groep[i] += getoond(f(r.a[i]));
            }
            uit << rij;
        }
        uit << slot(groep, 4, QStringLiteral("Totaaltelling ") + kop);
        return uit;
    }

    // Compares text only; the kind of row and its account are checked elsewhere.
    static QList<QStringList> cellen(const EindbalansResultaat& r)
    {
        QList<QStringList> l;
        for (const EindbalansRij& rij : r.lijst.rijen)
            l << rij.cellen;
        return l;
    }
};

TEST_F(BalanceSheetStep, EveryPresentationGivesTheCellsOfTheLiteralWalk)
{
    const QList<QStringList> p = plat(nullptr);
    // All eight accounts without an asterisk have figures or a budget. The fixed count keeps two
    // empty lists from passing as equal.
    ASSERT_EQ(p.size(), 8);
    EXPECT_EQ(cellen(run()), p);

    // Leaves out cost centre 2. Mutations on 1, 3 or 4 exist for 1100, 4000, 4010 and 6000, hence
    // four rows.
    const std::vector<int> gekozen{1, 3, 4};
    const QList<QStringList> k = plat(&gekozen);
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(cellen(run(opKostenplaatsen({{"A", 1}, {"C", 3}, {"D", 4}}))), k);

    const QList<QStringList> g = groepWandeling();
    EXPECT_EQ(cellen(run(BalanceSheetTest::gegroepeerd(false))), g);
    // Makes sure the book really reaches the case of the missing main grouping.
    EXPECT_TRUE(std::any_of(g.begin(), g.end(), [](const QStringList& r) { return r[0] == "ONBEKENDE HOOFDVERDICHTING!"; }));

    EXPECT_EQ(cellen(run(BalanceSheetTest::gegroepeerd(true))), uitgebreideWandeling());
}

} // namespace
} // namespace tv::test
