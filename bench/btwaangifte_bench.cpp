// The VAT return over 10^6 ledger mutations beside the raw SQLite aggregate over the same
// rows. The mutations are inserted in booking order (accounts interleaved, as a year's
// journal fills the table); the mapped accounts carry most of them.
// It prints both; it asserts nothing.
#include "ledger/btwAangifte.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

using namespace tv;
using namespace tv::db;

namespace {

constexpr int Rows = 1'000'000;
constexpr int Accounts = 40;      // accounts 1000, 1010, ...
constexpr int MappedAccounts = 22; // the first 22, two per kind

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
        createDatabaseFile(path);
        db = Database::open(path);
        Transaction tx(*db);
        for (int a = 0; a < MappedAccounts; ++a)
            db->execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES (?, ?)"),
                        {QString::number(1000 + 10 * a), a % AantalBTWSoorten});
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db->handle(),
                           "INSERT INTO GrootboekMutaties (GrootboekReknr, Periode, DCKode, Bedrag) VALUES (?, ?, ?, ?)", -1,
                           &st, nullptr);
        std::mt19937 rng(7);
        for (int i = 0; i < Rows; ++i) {
            // Three in four mutations on a mapped account.
            const int a = (rng() % 4 != 0) ? int(rng() % MappedAccounts) : MappedAccounts + int(rng() % (Accounts - MappedAccounts));
            const QByteArray nr = QByteArray::number(1000 + 10 * a);
            sqlite3_bind_text(st, 1, nr.constData(), int(nr.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, i * 13 / Rows); // 0 (opening balances) .. 12
            sqlite3_bind_text(st, 3, (rng() & 1) ? "D" : "C", 1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 4, std::int64_t(rng() % 1'000'000) * 100);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
        db->execute(QStringLiteral("ANALYZE"));
    }
};

Fixture& fixture()
{
    static Fixture f;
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

BENCHMARK(VatReturnAllPeriods)->Unit(benchmark::kMillisecond);
BENCHMARK(VatReturnPeriods1to3)->Unit(benchmark::kMillisecond);
BENCHMARK(RawAggregate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
