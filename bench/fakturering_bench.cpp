// The invoicing screen's quick-search list filled from 10^4 articles and a description search
// over them, each beside raw SQLite running the same query into a plain vector. The readers
// should take at most twice the raw query. The same list and search over the relations are
// the relation register's (relaties_bench.cpp). It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/tabellen/Artikelen.h"

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Aantal = 10'000;
const char* const Artikelen[] = {"Kaars", "Liedboek", "Bijbel", "Kerkblad", "Collectebon", "Bloemen", "Koffie", "Thee"};

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Aantal; ++i) {
            const int nr = Geschud(i, Aantal);
            a.artikel(QString::number(100000 + nr), QLatin1String(Artikelen[nr % 8]) + u' ' + QString::number(nr),
                      {.prijs = test::euro(nr % 50), .btwCode = 4});
        }
    });
    return f;
}

// The raw search: every row of the key order, the prefix compared in lower case in memory.
std::size_t ruwZoeken(Database& d, const char* sql, const QString& begin)
{
    std::size_t n = 0;
    for (const auto& [nr, naam] : RauweParen(d, sql))
        if (naam.left(begin.size()).toLower() == begin)
            ++n;
    return n;
}

void LayerArtikelLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::ArtikelLijst(*f.db, tabellen::ArtikelIndex::PrimaryKey).size());
}
// The best plain SQL for the list: number and description in the primary key's order.
void RawArtikelLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RauweParen(*f.db, "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Artikelnummer, rowid").size());
}
void LayerOmschrijvingZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::ZoekArtikelen(*f.db, QStringLiteral("kaars")).size());
}
// The best plain SQL for the search: every description in the description index's order, the
// prefix compared in memory as the program does (SQLite folds the case of ASCII only).
void RawOmschrijvingZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ruwZoeken(
            *f.db, "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid", QStringLiteral("kaars")));
}

} // namespace

TV_BENCHMARK(LayerArtikelLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawArtikelLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerOmschrijvingZoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawOmschrijvingZoeken)->Unit(benchmark::kMillisecond);
