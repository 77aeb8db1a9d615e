// The ledger balance check over 10^6 mutations and 10^4 accounts, beside the raw SQL
// GROUP BY over the same table. The check (sums, chart read, comparison) should take at
// most twice the raw aggregate. It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "ledger/GrootboekControle.h"

#include <benchmark/benchmark.h>

using namespace tv::ledger;

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Rekeningen = 10'000;

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Rekeningen; ++i) // every tenth account differs
            a.rekening(QString::number(10000 + i), QStringLiteral("Rekening"),
                       {.beginD = Currency::fromRaw(i % 10 == 0 ? 1 : 0)});
        for (int i = 0; i < Mutaties; ++i) {
            const int rek = Geschud(i, Rekeningen);
            // Debit and credit pairs of equal amounts keep every balance at zero.
            a.mutatie(QString::number(10000 + rek), (i / Rekeningen) % 2 == 0 ? QStringLiteral("D") : QStringLiteral("C"),
                      Currency::fromRaw(10000), {.periode = i % 13});
        }
    });
    return f;
}

void BalanceCheck(benchmark::State& state)
{
    auto& f = fixture();
    int onjuist = 0;
    for (auto _ : state)
        onjuist = ControleerGrootboek(*f.db, false).onjuist;
    state.counters["onjuist"] = onjuist;
}

// The best plain SQL for the sums: one GROUP BY per account over a covering index that leads
// with the account (SQLite takes the one of account, period, side and amount), read in its
// order without a sort.
void RawGroupBy(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(),
                       "SELECT GrootboekReknr, SUM(CASE WHEN DCKode = 'D' THEN Bedrag END),"
                       " SUM(CASE WHEN DCKode = 'C' THEN Bedrag END),"
                       " SUM(CASE WHEN DCKode = 'D' AND Periode = 0 THEN Bedrag END),"
                       " SUM(CASE WHEN DCKode = 'C' AND Periode = 0 THEN Bedrag END)"
                       " FROM GrootboekMutaties GROUP BY GrootboekReknr",
                       -1, &st, nullptr);
    std::int64_t som = 0;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW)
            som += sqlite3_column_int64(st, 1) - sqlite3_column_int64(st, 2);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK(RawGroupBy)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(BalanceCheck)->Unit(benchmark::kMillisecond)->Iterations(2);
