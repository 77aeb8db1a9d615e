// The ledger balance check over 10^6 mutations and 10^4 accounts, beside the raw SQL
// GROUP BY over the same table. The check (sums, chart read, comparison) should take at
// most twice the raw aggregate. It prints both; it asserts nothing.
#include "ledger/GrootboekControle.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::db;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Rekeningen = 10'000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
        createDatabaseFile(path);
        db = Database::open(path);
        Transaction tx(*db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db->handle(),
                           "INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, BeginsaldoDebet) VALUES (?, ?, ?)", -1,
                           &st, nullptr);
        for (int i = 0; i < Rekeningen; ++i) {
            const QByteArray nr = QByteArray::number(10000 + i);
            sqlite3_bind_text(st, 1, nr.constData(), int(nr.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "Rekening", -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, (i % 10 == 0) ? 1 : 0); // every tenth account differs
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db->handle(),
                           "INSERT INTO GrootboekMutaties (GrootboekReknr, DCKode, Bedrag, Periode) VALUES (?, ?, ?, ?)", -1,
                           &st, nullptr);
        for (int i = 0; i < Mutaties; ++i) {
            const int rek = int((std::int64_t(i) * 7919) % Rekeningen);
            const QByteArray nr = QByteArray::number(10000 + rek);
            sqlite3_bind_text(st, 1, nr.constData(), int(nr.size()), SQLITE_TRANSIENT);
            // Debit and credit pairs of equal amounts keep every balance at zero.
            sqlite3_bind_text(st, 2, (i / Rekeningen) % 2 == 0 ? "D" : "C", 1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, 10000);
            sqlite3_bind_int(st, 4, i % 13);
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

void BalanceCheck(benchmark::State& state)
{
    auto& f = fixture();
    int onjuist = 0;
    for (auto _ : state)
        onjuist = ControleerGrootboek(*f.db, false).onjuist;
    state.counters["onjuist"] = onjuist;
}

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

BENCHMARK(RawGroupBy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BalanceCheck)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
