// The budget reports over a large book: the budget against the realisation of period 6 over
// 10^6 mutations on 10^4 accounts with 10^4 budget rows, integral and for two cost centres,
// and the budget overview's read of a year of 10^4 rows with the chart and the year before,
// each beside raw SQLite running the same queries and merging into plain containers; the goal
// is at most twice the raw side. A landscape page of 40 lines of the comparison is drawn and
// recorded whole. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "budget/BudgetPeriode.h"
#include "budget/BudgetPeriodeRapport.h"
#include "budget/BudgetoverzichtRapport.h"
#include "common/tabellen/Budgetten.h"
#include "printing/PrintService.h"
#include "printing/RecordingCanvas.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

using namespace tv;
using namespace tv::bench;

namespace {

struct Sessie : BenchSessie {
    Sessie()
    {
        {
            Administratie a(s);
            a.instellingen({.boekjaar = QStringLiteral("2012")});
            for (int i = 0; i < Rekeningen; ++i)
                a.rekening(Rekening(i), QStringLiteral("Rekening %1").arg(i), {.soort = i % 10 == 0 ? 0 : 1});
            // 10^4 budget rows: every account budgeted once, on no cost centre or one of four.
            for (int i = 0; i < Rekeningen; ++i) {
                test::BudgetVelden v{.jaar = i % 5 == 0 ? QStringLiteral("2011") : QStringLiteral("2012"),
                               .kostenplaats = i % 5 == 1 ? -1 : i % 5,
                               .opbrengst = i % 3 == 0,
                               .totaal = Currency::fromUnits(1200 + i % 13)};
                for (auto& m : v.maanden)
                    m = Currency::fromUnits(100 + i % 7);
                a.budget(Rekening(i), v);
            }
            for (int i = 0; i < Mutaties; ++i)
                a.mutatie(MutatieRekening(i), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                          Currency::fromUnits(1 + i % 500), {.periode = i % 13, .kostenplaats = i % 5});
            a.klaar();
        }
    }
};

reports::KostenplaatsSelectie Integraal() { return {}; }
reports::KostenplaatsSelectie TweeKostenplaatsen()
{
    return {.integraal = false, .kostenplaatsen = {{QStringLiteral("Noord"), 2}, {QStringLiteral("Zuid"), 3}}};
}

void Vergelijking(benchmark::State& state, const reports::KostenplaatsSelectie& sel)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = budget::BerekenBudgetPeriode(f.s, 6, budget::RekeningSoort::Beide, sel).size();
    state.counters["regels"] = double(n);
}
void VergelijkingIntegraal(benchmark::State& state) { Vergelijking(state, Integraal()); }
void VergelijkingKostenplaatsen(benchmark::State& state) { Vergelijking(state, TweeKostenplaatsen()); }

// The same three queries on the raw handle, merged through hash maps into plain rows.
void RawVergelijking(benchmark::State& state, bool integraal)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    const QByteArray filter = integraal ? QByteArray() : QByteArrayLiteral(" AND Kostenplaats IN (?,?)");
    Stmt mut(h, ("SELECT GrootboekReknr, SUM(CASE WHEN Periode = ? THEN s ELSE 0 END), SUM(s) FROM (SELECT GrootboekReknr, "
                 "Periode, CASE WHEN DCKode = 'C' COLLATE BINARY THEN -Bedrag ELSE Bedrag END AS s FROM GrootboekMutaties "
                 "INDEXED BY GrootboekMutaties__PeriodeSaldo WHERE Periode >= 1 AND Periode <= ?" + filter + ") GROUP BY GrootboekReknr").constData());
    Stmt bud(h, "SELECT GrootboekReknr, Kostenplaats, OpbrengstKostenrekening, TotaalBudget, Januari, Februari, Maart, APRIL, "
                "MEI, JUNI, JULI, Augustus, September, Oktober, November, December FROM Budget WHERE Budgetjaar = ? "
                "ORDER BY BudgetIndex");
    Stmt rek(h, "SELECT GrootboekReknr, SoortRek, Omschrijving FROM RekeningSchema ORDER BY GrootboekReknr");
    struct Regel {
        std::string nr, oms;
        std::int64_t per, tm, bper, btm;
    };
    std::vector<Regel> uit;
    for (auto _ : state) {
        Stmt(h, "BEGIN").run();
        std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>> real;
        mut.num(1, 6).num(2, 6);
        if (!integraal)
            mut.num(3, 2).num(4, 3);
        while (mut.step()) {
            auto& r = real[reinterpret_cast<const char*>(sqlite3_column_text(mut.st, 0))];
            r.first += sqlite3_column_int64(mut.st, 1);
            r.second += sqlite3_column_int64(mut.st, 2);
        }
        mut.reset();
        std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>> budget;
        bud.text(1, QByteArrayLiteral("2012"));
        while (bud.step()) {
            const int kp = sqlite3_column_int(bud.st, 1);
            if (!integraal && kp != 2 && kp != 3)
                continue;
            const std::int64_t teken = sqlite3_column_int(bud.st, 2) ? -1 : 1;
            auto& b = budget[reinterpret_cast<const char*>(sqlite3_column_text(bud.st, 0))];
            b.first += teken * sqlite3_column_int64(bud.st, 9);
            for (int m = 4; m <= 9; ++m)
                b.second += teken * sqlite3_column_int64(bud.st, m);
        }
        bud.reset();
        uit.clear();
        while (rek.step()) {
            const std::string nr = reinterpret_cast<const char*>(sqlite3_column_text(rek.st, 0));
            if (nr.find('*') != std::string::npos)
                continue;
            const auto r = real.find(nr);
            const auto b = budget.find(nr);
            if (!integraal && b == budget.end())
                continue;
            Regel l{nr, reinterpret_cast<const char*>(sqlite3_column_text(rek.st, 2)), 0, 0, 0, 0};
            if (r != real.end())
                std::tie(l.per, l.tm) = r->second;
            if (b != budget.end())
                std::tie(l.bper, l.btm) = b->second;
            uit.push_back(std::move(l));
        }
        rek.reset();
        Stmt(h, "COMMIT").run();
    }
    state.counters["regels"] = double(uit.size());
}
// The best plain SQL for the comparison: one GROUP BY of the periods' mutations per account over
// the covering index of account, period, cost centre, side and amount (read in account order,
// without a sort), the year's budget rows and the chart, merged in hash maps.
void RawVergelijkingIntegraal(benchmark::State& state) { RawVergelijking(state, true); }
void RawVergelijkingKostenplaatsen(benchmark::State& state) { RawVergelijking(state, false); }

void Overzicht(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = budget::LeesBudgetoverzicht(f.s.database(), 2012).size();
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the overview: last year's rows with the chart joined into a map by
// account and cost centre, this year's in key order with the chart joined, then last year's
// rows that this year has not, put in their place by key.
void RawOverzicht(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    Stmt jaar(h, "SELECT b.GrootboekReknr, b.Kostenplaats, b.OpbrengstKostenrekening, b.TotaalBudget, b.Januari, b.Februari, "
                 "b.Maart, b.APRIL, b.MEI, b.JUNI, b.JULI, b.Augustus, b.September, b.Oktober, b.November, b.December, "
                 "r.GrootboekReknr IS NOT NULL, r.Omschrijving FROM Budget b LEFT JOIN RekeningSchema r ON r.GrootboekReknr = "
                 "b.GrootboekReknr WHERE b.Budgetjaar = ? ORDER BY b.BudgetIndex");
    struct Rij {
        std::string nr, oms;
        int kp;
        std::int64_t totaal, maanden[12], vorig;
        bool ditJaar = true;
        std::string sleutel() const
        {
            char k[3];
            std::snprintf(k, sizeof k, "%02d", kp < 0 ? 0 : kp % 100);
            return nr + k;
        }
    };
    auto lees = [&](const QByteArray& budgetjaar, std::vector<Rij>& rijen) {
        jaar.text(1, budgetjaar);
        while (jaar.step()) {
            const unsigned char* oms = sqlite3_column_text(jaar.st, 17);
            Rij r{reinterpret_cast<const char*>(sqlite3_column_text(jaar.st, 0)), oms ? reinterpret_cast<const char*>(oms) : "",
                  sqlite3_column_int(jaar.st, 1), (sqlite3_column_int(jaar.st, 2) ? -1 : 1) * sqlite3_column_int64(jaar.st, 3),
                  {}, 0};
            for (int m = 0; m < 12; ++m)
                r.maanden[m] = sqlite3_column_int64(jaar.st, 4 + m);
            rijen.push_back(std::move(r));
        }
        jaar.reset();
    };
    std::vector<Rij> uit, vorige;
    for (auto _ : state) {
        Stmt(h, "BEGIN").run();
        vorige.clear();
        lees(QByteArrayLiteral("2011"), vorige);
        std::unordered_map<std::string, std::size_t> plek;
        for (std::size_t i = 0; i < vorige.size(); ++i)
            plek.emplace(vorige[i].sleutel(), i);
        std::vector<bool> genomen(vorige.size(), false);
        uit.clear();
        lees(QByteArrayLiteral("2012"), uit);
        for (Rij& r : uit)
            if (const auto v = plek.find(r.sleutel()); v != plek.end()) {
                r.vorig = vorige[v->second].totaal;
                genomen[v->second] = true;
            }
        bool erbij = false;
        for (std::size_t i = 0; i < vorige.size(); ++i)
            if (!genomen[i]) {
                Rij r = vorige[i];
                r.vorig = r.totaal;
                r.totaal = 0;
                r.ditJaar = false;
                uit.push_back(std::move(r));
                erbij = true;
            }
        if (erbij)
            std::stable_sort(uit.begin(), uit.end(), [](const Rij& a, const Rij& b) { return a.sleutel() < b.sleutel(); });
        Stmt(h, "COMMIT").run();
    }
    state.counters["rijen"] = double(uit.size());
}

// A landscape page of the comparison: 40 lines drawn and recorded.
void EenBlad(benchmark::State& state)
{
    static BenchSessie f;
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(f.s);
    p.setCatalog(catalog);
    f.s.PrintOrientatie = 2;
    budget::BudgetPeriodeAfdruk a{.periode = QStringLiteral("6"), .kostenplaatsen = QStringLiteral("integraal")};
    for (int i = 0; i < 40; ++i)
        a.rijen.push_back({QStringLiteral("%1-").arg(4000 + i), QStringLiteral("Rekening %1").arg(i), QStringLiteral("1250"),
                           QStringLiteral("1000"), QStringLiteral("250"), QStringLiteral("<7250>"), QStringLiteral("6000"),
                           QStringLiteral("<13250>")});
    budget::BudgetPeriodeRapport rapport(a);
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(VergelijkingIntegraal)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawVergelijkingIntegraal)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(VergelijkingKostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawVergelijkingKostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(Overzicht)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawOverzicht)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(EenBlad)->Unit(benchmark::kMicrosecond);
