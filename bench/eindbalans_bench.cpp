// The final balance over 10^4 accounts under 50 sub groupings, 10^6 mutations on 50 cost
// centres and 10^5 budget rows: the screen's opening (the accounts following their sub groupings), the integral
// run, the run on 5 chosen cost centres and the extended run, each beside the raw SQLite
// statements doing the same reads and sums. Each run should take at most twice its raw
// statements. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/SessieKern.h"
#include "ledger/Verdichtingen.h"
#include "reports/VerslagEindbalans.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

using namespace tv;
using namespace tv::bench;
using namespace tv::common;
using namespace tv::reports;

namespace {

constexpr int Budgetregels = 100'000;

struct Sessie : GrootboekSessie {
    Sessie()
    {
        test::Administratie a(s);
        for (int h = 0; h < 10; ++h)
            a.hoofdverdichting(h, QStringLiteral("Hoofd %1").arg(h));
        for (int sub = 0; sub < 50; ++sub)
            a.subverdichting(100 + sub, QStringLiteral("Sub %1").arg(sub), sub % 10);
        for (int i = 0; i < Rekeningen; ++i) {
            test::RekeningVelden v = Saldi(i);
            v.soort = i % 10 == 0 ? 0 : 1;
            v.sub = 100 + i % 50;
            a.rekening(Rekening(i), QStringLiteral("Rekening"), v);
        }
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(MutatieRekening(i), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromRaw(10000 + i % 977), {.periode = 1 + i % 12, .dagboek = 1 + i % 4,
                                                          .kostenplaats = i % 51 == 50 ? -1 : 1 + i % 50});
        // Ten budget rows per account: cost centres 1 to 10 of the year, every third a revenue row.
        for (int i = 0; i < Budgetregels; ++i)
            a.budget(Rekening(i / 10), {.kostenplaats = 1 + i % 10, .opbrengst = i % 3 == 0,
                                        .totaal = Currency::fromUnits(100 + i % 13)});
        a.klaar();
    }
};

std::int64_t stap(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    std::int64_t som = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            som += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_int64(st, c);
    sqlite3_finalize(st);
    return som;
}

// The chart in account order with the fields the run reads.
std::int64_t rauwSchema(sqlite3* h)
{
    return stap(h, "SELECT GrootboekReknr, Omschrijving, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                   " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit, SoortRek, Hoofdverdichting,"
                   " Subverdichting FROM RekeningSchema ORDER BY GrootboekReknr");
}
std::int64_t rauwBudget(sqlite3* h, const char* kostenplaatsen = "")
{
    const QByteArray sql = QByteArray("SELECT GrootboekReknr, SUM(CASE WHEN OpbrengstKostenrekening = 0 THEN TotaalBudget END),"
                                      " SUM(CASE WHEN OpbrengstKostenrekening <> 0 THEN TotaalBudget END)"
                                      " FROM Budget WHERE Budgetjaar = '2012'")
                           + kostenplaatsen + " GROUP BY GrootboekReknr";
    return stap(h, sql.constData());
}

// The lines of a run as plain code makes them: the year's budget sums per account into a hash
// map, the chart walked in account order, and each account's six cells as texts (its balance
// in the debit or credit column of its kind's pair, the two budget columns), as the list shows
// them.
std::int64_t rauweRegels(sqlite3* h)
{
    std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>> budget;
    {
        Stmt b(h, "SELECT GrootboekReknr, SUM(CASE WHEN OpbrengstKostenrekening = 0 THEN TotaalBudget END),"
                  " SUM(CASE WHEN OpbrengstKostenrekening <> 0 THEN TotaalBudget END)"
                  " FROM Budget WHERE Budgetjaar = '2012' GROUP BY GrootboekReknr");
        while (b.step())
            budget[reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0))] = {sqlite3_column_int64(b.st, 1),
                                                                                    sqlite3_column_int64(b.st, 2)};
    }
    auto cel = [](std::int64_t v) { return v == 0 ? QString() : QString::number(double(v) / 10000.0, 'f', 2); };
    Stmt rek(h, "SELECT GrootboekReknr, Omschrijving, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit, SoortRek FROM RekeningSchema"
                " ORDER BY GrootboekReknr");
    std::int64_t som = 0;
    while (rek.step()) {
        const std::int64_t saldo = sqlite3_column_int64(rek.st, 2) + sqlite3_column_int64(rek.st, 4)
                                 + sqlite3_column_int64(rek.st, 6) - sqlite3_column_int64(rek.st, 3)
                                 - sqlite3_column_int64(rek.st, 5) - sqlite3_column_int64(rek.st, 7);
        const int paar = sqlite3_column_int(rek.st, 8) == 0 ? 0 : 2;
        const auto b = budget.find(reinterpret_cast<const char*>(sqlite3_column_text(rek.st, 0)));
        QStringList cellen{tekst(rek.st, 0), tekst(rek.st, 1)};
        for (int i = 0; i < 4; ++i)
            cellen << (i == paar ? cel(saldo >= 0 ? saldo : 0) : i == paar + 1 ? cel(saldo < 0 ? -saldo : 0) : QString());
        cellen << cel(b == budget.end() ? 0 : b->second.first) << cel(b == budget.end() ? 0 : b->second.second);
        som += cellen.size() + cellen[2].size();
    }
    return som;
}

void Opening(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    for (auto _ : state) {
        // Every account moved to another main grouping, so that the copy has work to do.
        state.PauseTiming();
        f.s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Hoofdverdichting = 99"));
        state.ResumeTiming();
        ledger::VolgSubverdichtingen(f.s.database());
    }
}

// The best plain SQL for the opening: one UPDATE of the chart from the sub groupings.
void RawOpening(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        f.s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Hoofdverdichting = 99"));
        state.ResumeTiming();
        stap(h, "BEGIN IMMEDIATE");
        stap(h, "UPDATE RekeningSchema SET (Hoofdverdichting, HoofdSubReknr) = (SELECT s.HoofdLink,"
                " substr('000' || s.HoofdLink, -3) || substr('000' || s.Subverdichting, -3)"
                " || substr('00000000' || RekeningSchema.GrootboekReknr, -8)"
                " FROM Subverdichting s WHERE s.Subverdichting = RekeningSchema.Subverdichting)"
                " WHERE Subverdichting IN (SELECT Subverdichting FROM Subverdichting)"
                " AND instr(GrootboekReknr, '*') = 0");
        stap(h, "COMMIT");
    }
}

void Integraal(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t rijen = 0;
    for (auto _ : state)
        rijen = BerekenEindbalans(f.s, {}).lijst.rijen.size();
    state.counters["rijen"] = double(rijen);
}

// The best plain SQL for the integral run: the chart in account order (its balances hold the
// sums) and the year's budget sums per account, made into the list's cells (rauweRegels).
void RawIntegraal(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::int64_t som = 0;
    for (auto _ : state)
        som += rauweRegels(h);
    benchmark::DoNotOptimize(som);
}

void Kostenplaatsen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    EindbalansOpties o;
    o.integraal = false;
    for (int k : {1, 7, 13, 29, 44})
        o.kostenplaatsen.push_back({QStringLiteral("Kp %1").arg(k), k});
    std::size_t rijen = 0;
    for (auto _ : state)
        rijen = BerekenEindbalans(f.s, o).lijst.rijen.size();
    state.counters["rijen"] = double(rijen);
}

// The best plain SQL for the cost-centre run: the chart, the chosen cost centres' budget sums
// and one GROUP BY of their mutations per account over the covering cost-centre index.
void RawKostenplaatsen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::int64_t som = 0;
    for (auto _ : state)
        som += rauwSchema(h) + rauwBudget(h, " AND Kostenplaats IN (1, 7, 13, 29, 44)")
               + stap(h, "SELECT GrootboekReknr, SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END),"
                         " SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END)"
                         " FROM GrootboekMutaties WHERE Kostenplaats IN (1, 7, 13, 29, 44) GROUP BY GrootboekReknr");
    benchmark::DoNotOptimize(som);
}

void Uitgebreid(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t rijen = 0;
    for (auto _ : state)
        rijen = BerekenEindbalans(f.s, {.HoofdSub = true, .Uitgebreid = true}).lijst.rijen.size();
    state.counters["rijen"] = double(rijen);
}

// The best plain SQL for the extended run: the chart and the budget sums made into cells, both
// grouping tables, and the balances summed per main and sub grouping (the extended list's
// grouping lines) in one GROUP BY of the chart.
void RawUitgebreid(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::int64_t som = 0;
    for (auto _ : state)
        som += rauweRegels(h) + stap(h, "SELECT * FROM Subverdichting ORDER BY HoofdLink, Subverdichting")
               + stap(h, "SELECT * FROM Hoofdverdichting ORDER BY Hoofdverdichting")
               + stap(h, "SELECT Hoofdverdichting, Subverdichting, SoortRek, SUM(BeginsaldoDebet + MutatieCumDebet"
                         " + MutatieLopendDebet - BeginsaldoCredit - MutatieCumCredit - MutatieLopendCredit)"
                         " FROM RekeningSchema GROUP BY Hoofdverdichting, Subverdichting, SoortRek"
                         " ORDER BY Hoofdverdichting, Subverdichting");
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK(RawOpening)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(Opening)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawIntegraal)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Integraal)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawKostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(Kostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawUitgebreid)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Uitgebreid)->Unit(benchmark::kMillisecond);
