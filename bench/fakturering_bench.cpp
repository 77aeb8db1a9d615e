// The invoicing screen's quick-search list filled from 10^4 relations and from 10^4 articles,
// and a name and a description search over them, each beside raw SQLite running the same
// query into a plain vector. The readers should take at most twice the raw query. It prints
// both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/tabellen/Artikelen.h"
#include "common/tabellen/Relaties.h"

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Aantal = 10'000;
const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};
const char* const Artikelen[] = {"Kaars", "Liedboek", "Bijbel", "Kerkblad", "Collectebon", "Bloemen", "Koffie", "Thee"};

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Aantal; ++i) {
            const int nr = int((std::int64_t(i) * 7919) % Aantal);
            a.relatie(QString::number(nr).rightJustified(5, u'0'), QLatin1String(Namen[nr % 8]) + u' ' + QString::number(nr),
                      {.woonplaats = QStringLiteral("EDE")});
            a.artikel(QString::number(100000 + nr), QLatin1String(Artikelen[nr % 8]) + u' ' + QString::number(nr),
                      {.prijs = test::euro(nr % 50), .btwCode = 4});
        }
    });
    return f;
}

std::vector<std::pair<QString, QString>> ruw(Database& d, const char* sql)
{
    std::vector<std::pair<QString, QString>> uit;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        uit.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    return uit;
}

// The raw search: every row of the key order, the prefix compared in lower case in memory.
std::size_t ruwZoeken(Database& d, const char* sql, const QString& begin)
{
    std::size_t n = 0;
    for (const auto& [nr, naam] : ruw(d, sql))
        if (naam.left(begin.size()).toLower() == begin)
            ++n;
    return n;
}

void LayerRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::RelatieLijst(*f.db, tabellen::RelatieIndex::PrimaryKey).size());
}
void RawRelatieLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ruw(*f.db, "SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY relnr, rowid").size());
}
void LayerArtikelLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::ArtikelLijst(*f.db, tabellen::ArtikelIndex::PrimaryKey).size());
}
void RawArtikelLijst(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ruw(*f.db, "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Artikelnummer, rowid").size());
}
void LayerNaamZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::ZoekRelaties(*f.db, tabellen::RelatieIndex::Bedrijfsnaam, QStringLiteral("jan")).size());
}
void RawNaamZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ruwZoeken(*f.db,
                                           "SELECT relnr, bedrijfsnaam FROM RelatieGegevens WHERE bedrijfsnaam >= 'jan'"
                                           " AND bedrijfsnaam < 'jao' ORDER BY bedrijfsnaam, rowid",
                                           QStringLiteral("jan")));
}
void LayerOmschrijvingZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(tabellen::ZoekArtikelen(*f.db, QStringLiteral("kaars")).size());
}
void RawOmschrijvingZoeken(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ruwZoeken(
            *f.db, "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid", QStringLiteral("kaars")));
}

} // namespace

BENCHMARK(LayerRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerArtikelLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(RawArtikelLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerNaamZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK(RawNaamZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerOmschrijvingZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK(RawOmschrijvingZoeken)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
