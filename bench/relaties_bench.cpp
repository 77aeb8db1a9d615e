// The relation register's list and its name search over 10^5 relations, each beside raw
// SQLite running the same query into a plain vector. The reader should take at most twice
// the raw query. It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/tabellen/Relaties.h"

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Relaties = 100'000;
const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            // Shuffled numbers, so the key order is not the order of adding.
            const int nr = int((std::int64_t(i) * 7919) % Relaties);
            a.relatie(QString::number(nr).rightJustified(8, u'0'), QLatin1String(Namen[nr % 8]) + u' ' + QString::number(nr),
                      {.woonplaats = QStringLiteral("EDE"),
                       .postcodeHuisnrIndex = QStringLiteral("6711AB") + QString::number(nr % 200)});
        }
    });
    return f;
}

// Raw SQLite: the statement's rows as (number, name) texts into a vector.
std::vector<std::pair<QString, QString>> ruw(Database& d, const char* sql, const char* van = nullptr,
                                             const char* tot = nullptr)
{
    std::vector<std::pair<QString, QString>> uit;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
    if (van) {
        sqlite3_bind_text(st, 1, van, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, tot, -1, SQLITE_STATIC);
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        uit.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    return uit;
}

void LayerRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = tabellen::RelatieLijst(*f.db, tabellen::RelatieIndex::PrimaryKey).size();
    state.counters["rijen"] = double(n);
}

void RawRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = ruw(*f.db, "SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY relnr, rowid").size();
    state.counters["rijen"] = double(n);
}

void LayerNaamZoeken(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = tabellen::ZoekRelaties(*f.db, tabellen::RelatieIndex::Bedrijfsnaam, QStringLiteral("jan")).size();
    state.counters["rijen"] = double(n);
}

void RawNaamZoeken(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = ruw(*f.db,
                "SELECT relnr, bedrijfsnaam, bedrijfsnaam FROM RelatieGegevens WHERE bedrijfsnaam >= ? AND "
                "bedrijfsnaam < ? ORDER BY bedrijfsnaam, rowid",
                "jan", "jao")
                .size();
    state.counters["rijen"] = double(n);
}

} // namespace

BENCHMARK(LayerRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerNaamZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK(RawNaamZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
