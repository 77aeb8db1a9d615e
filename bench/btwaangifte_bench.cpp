// The VAT return over 10^6 ledger mutations beside the raw SQLite aggregate over the same
// rows. The mutations are inserted in booking order (accounts interleaved, as a year's
// journal fills the table); the mapped accounts carry most of them.
// It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "ledger/btwAangifte.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace tv::ledger;

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Rows = 1'000'000;
constexpr int Accounts = 40;      // accounts 1000, 1010, ...
constexpr int MappedAccounts = 22; // the first 22, two per kind

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int k = 0; k < MappedAccounts; ++k)
            a.database().execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES (?, ?)"),
                                 {QString::number(1000 + 10 * k), k % AantalBTWSoorten});
        std::mt19937 rng(7);
        for (int i = 0; i < Rows; ++i) {
            // Three in four mutations on a mapped account.
            const int k = (rng() % 4 != 0) ? int(rng() % MappedAccounts) : MappedAccounts + int(rng() % (Accounts - MappedAccounts));
            const QString dc = (rng() & 1) ? QStringLiteral("D") : QStringLiteral("C");
            a.mutatie(QString::number(1000 + 10 * k), dc, Currency::fromRaw(std::int64_t(rng() % 1'000'000) * 100),
                      {.periode = i * 13 / Rows}); // period 0 (opening balances) .. 12
        }
    });
    return f;
}

void VatReturnAllPeriods(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        const auto r = BerekenBTWAangifte(*f.db, std::nullopt);
        benchmark::DoNotOptimize(r.BTWSaldo[0]);
    }
}

void VatReturnPeriods1to3(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        const auto r = BerekenBTWAangifte(*f.db, BTWPeriode{1, 3});
        benchmark::DoNotOptimize(r.BTWSaldo[0]);
    }
}

// The plain aggregate over every mutation: debit and credit per account, no mapping.
void RawAggregate(benchmark::State& state)
{
    auto& f = fixture();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(),
                       "SELECT GrootboekReknr, SUM(CASE WHEN DCKode = 'D' THEN Bedrag ELSE 0 END),"
                       " SUM(CASE WHEN DCKode = 'D' THEN 0 ELSE Bedrag END) FROM GrootboekMutaties GROUP BY GrootboekReknr",
                       -1, &st, nullptr);
    for (auto _ : state) {
        std::int64_t sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_int64(st, 1) - sqlite3_column_int64(st, 2);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

} // namespace

TV_BENCHMARK(VatReturnAllPeriods)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(VatReturnPeriods1to3)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawAggregate)->Unit(benchmark::kMillisecond);
