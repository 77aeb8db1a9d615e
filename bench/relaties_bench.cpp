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

const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            // Shuffled numbers, so the key order is not the order of adding.
            const int nr = Geschud(i, Relaties);
            a.relatie(Nummer(nr), QLatin1String(Namen[nr % 8]) + u' ' + QString::number(nr),
                      {.woonplaats = QStringLiteral("EDE"),
                       .postcodeHuisnrIndex = QStringLiteral("6711AB") + QString::number(nr % 200)});
        }
    });
    return f;
}

void LayerRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = tabellen::RelatieLijst(*f.db, tabellen::RelatieIndex::PrimaryKey).size();
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the list: number and name in the primary key's order.
void RawRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state)
        n = RauweParen(*f.db, "SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY relnr, rowid").size();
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

// The best plain SQL for the name search: one range of the name index.
void RawNaamZoeken(benchmark::State& state)
{
    auto& f = fixture();
    size_t n = 0;
    for (auto _ : state) {
        Stmt st(*f.db, "SELECT relnr, bedrijfsnaam FROM RelatieGegevens WHERE bedrijfsnaam >= ? AND bedrijfsnaam < ?"
                       " ORDER BY bedrijfsnaam, rowid");
        n = RauweParen(st.text(1, "jan").text(2, "jao")).size();
    }
    state.counters["rijen"] = double(n);
}

} // namespace

TV_BENCHMARK(LayerRelatieLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRelatieLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerNaamZoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawNaamZoeken)->Unit(benchmark::kMillisecond);
