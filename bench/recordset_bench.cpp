// The recordset layer beside raw SQLite doing the same work, over a table of 10^6 rows:
// a point seek on an index, a walk in index order, and inserts in one transaction.
// It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

using namespace tv;
using namespace tv::db;

namespace {

// The table holds the keys 0 to Rows - 1, and both seeks draw their key modulo this same number,
// so a drawn key stays inside the filled range.
constexpr int Rows = 1'000'000;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    // Declared after dir and so destroyed before it: the database is closed before QTemporaryDir
    // removes the directory with its file.
    std::unique_ptr<Database> db;
    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.mdb"));
        db = Database::create(path);
        // Each index is named after its table, two underscores and the name that setIndex is
        // given. Nr is unique in both tables, so a repeated key is refused.
        db->execute(QStringLiteral(
            "CREATE TABLE Mutaties (Nr INT, Naam TEXT(30) COLLATE NOCASE, Bedrag CURRENCY DEFAULT 0);"
            "CREATE UNIQUE INDEX \"Mutaties__PrimaryKey\" ON Mutaties (Nr);"
            "CREATE TABLE Nieuw (Nr INT, Naam TEXT(30) COLLATE NOCASE, Bedrag CURRENCY DEFAULT 0);"
            "CREATE UNIQUE INDEX \"Nieuw__PrimaryKey\" ON Nieuw (Nr);"));
        // One transaction around the whole fill; otherwise SQLite would commit each of the million
        // inserts by itself.
        Transaction tx(*db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db->handle(), "INSERT INTO Mutaties VALUES (?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < Rows; ++i) {
            // Shuffled insertion order, so rowid order is not key order.
            const int nr = bench::Geschud(i, Rows);
            const QByteArray naam = QByteArray("Omschrijving ") + QByteArray::number(nr);
            sqlite3_bind_int(st, 1, nr);
            // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives sqlite3_reset,
            // while naam is gone at the end of the pass.
            sqlite3_bind_text(st, 2, naam.constData(), int(naam.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, std::int64_t(nr) * 100);
            sqlite3_step(st);
            // A stepped statement must be reset before its parameters can be bound again.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.commit();
    }
};

// The table is opened and its index chosen before the loop, so the time covers the seek and two
// field reads by name.
void LayerSeek(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    auto rs = f.db->openTable(QStringLiteral("Mutaties"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    // The same fixed seed as in RawSeek, so both look up the same keys in the same order.
    std::mt19937 rng(1);
    std::int64_t sum = 0;
    for (auto _ : state) {
        // The remainder is taken before the cast, since a draw can exceed the range of int: a draw
        // of 2,500,007 gives key 500,007.
        const int nr = int(rng() % Rows);
        if (rs->seek(QStringLiteral("="), nr))
            sum += rs->field(QStringLiteral("Bedrag")).toCurrency().raw() + rs->field(QStringLiteral("Naam")).toString().size();
    }
    benchmark::DoNotOptimize(sum);
}

// The best plain SQL: a seek on the unique index.
void RawSeek(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(), "SELECT rowid, Nr, Naam, Bedrag FROM Mutaties WHERE Nr = ? ORDER BY Nr, rowid LIMIT 1",
                       -1, &st, nullptr);
    std::mt19937 rng(1);
    std::int64_t sum = 0;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, int(rng() % Rows));
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The text is decoded into a QString so that the raw side also pays for building a
            // string.
            const QString naam = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                   sqlite3_column_bytes(st, 2));
            sum += sqlite3_column_int64(st, 3) + naam.size() + sqlite3_column_int64(st, 0);
        }
        // LIMIT 1 yields its row without the statement having run to its end; the reset ends that
        // read and allows the next bind.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
}

// One iteration is a full walk; moveFirst brings the same recordset back to the start. Field 2 is
// Bedrag, counted from zero.
void LayerWalk(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    auto rs = f.db->openTable(QStringLiteral("Mutaties"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    std::int64_t n = 0;
    for (auto _ : state) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            n += rs->field(2).toCurrency().raw();
    }
    benchmark::DoNotOptimize(n);
    // Counts rows instead of walks: three iterations report 3,000,000 items.
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The best plain SQL: one walk of the index, every column read.
void RawWalk(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(), "SELECT rowid, Nr, Naam, Bedrag FROM Mutaties ORDER BY Nr", -1, &st, nullptr);
    std::int64_t n = 0;
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString naam = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                   sqlite3_column_bytes(st, 2));
            n += sqlite3_column_int64(st, 3) + naam.size() + sqlite3_column_int64(st, 1);
        }
        // Rewinds the finished statement, so the next iteration walks the index from the first key
        // again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(n);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// Rows per transaction, and so per iteration: the cost of one commit is spread over 10,000
// inserts.
constexpr int InsertBatch = 10'000;

void LayerInsert(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    auto rs = f.db->openTable(QStringLiteral("Nieuw"));
    // Runs on across iterations, because Nr is unique: the first batch takes 0 to 9,999, the
    // second starts at 10,000.
    int next = 0;
    for (auto _ : state) {
        Transaction tx(*f.db);
        for (int i = 0; i < InsertBatch; ++i, ++next) {
            rs->addNew();
            rs->setField(0, next);
            rs->setField(1, QStringLiteral("Regel %1").arg(next));
            rs->setField(2, Currency::fromCents(next));
            rs->update();
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * InsertBatch);
    // Empties the table outside the timed loop. The library may call this function several times,
    // and RawInsert fills the same table; each starts at 0 and would otherwise meet existing keys.
    f.db->execute(QStringLiteral("DELETE FROM Nieuw"));
}

// The best plain SQL: one prepared insert per row, in one transaction.
void RawInsert(benchmark::State& state)
{
    auto& f = bench::Eenmalig<Fixture>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(), "INSERT INTO Nieuw (Nr, Naam, Bedrag) VALUES (?, ?, ?)", -1, &st, nullptr);
    int next = 0;
    for (auto _ : state) {
        Transaction tx(*f.db);
        for (int i = 0; i < InsertBatch; ++i, ++next) {
            const QByteArray naam = QStringLiteral("Regel %1").arg(next).toUtf8();
            sqlite3_bind_int(st, 1, next);
            sqlite3_bind_text(st, 2, naam.constData(), int(naam.size()), SQLITE_TRANSIENT);
            // The stored integer is a hundred times the number of cents that LayerInsert passes:
            // next = 250 is stored as 25,000.
            sqlite3_bind_int64(st, 3, std::int64_t(next) * 100);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        tx.commit();
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * InsertBatch);
    f.db->execute(QStringLiteral("DELETE FROM Nieuw"));
}

} // namespace

TV_BENCHMARK(LayerSeek);
TV_BENCHMARK(RawSeek);
TV_BENCHMARK(LayerWalk)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawWalk)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerInsert)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond);
