// The opening open-items entry: the relation list over 10^5 relations and the check whether
// an invoice number is already an open item of a relation with 10^4 items, each beside raw
// SQLite running the same query. The layer should take at most twice the raw query. It
// prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/tabellen/Relaties.h"
#include "relations/BeginbalansRelaties.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Relaties = 100'000;
constexpr int Posten = 10'000;
const QString Relatie = QStringLiteral("00004242");

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            const int nr = int((std::int64_t(i) * 7919) % Relaties);
            a.relatie(QString::number(nr).rightJustified(8, u'0'), QStringLiteral("Relatie %1").arg(nr));
        }
        for (int j = 0; j < Posten; ++j) {
            a.openstaandePost(Relatie, {.faktuurnr = QStringLiteral("F%1").arg(j), .datum = QStringLiteral("20111201"),
                                        .bedrag = Currency::fromUnits(10)});
            // Items of the neighbours, interleaved.
            a.openstaandePost(QStringLiteral("00004243"), {.faktuurnr = QStringLiteral("F%1").arg(j),
                                                           .datum = QStringLiteral("20111201"),
                                                           .bedrag = Currency::fromUnits(10)});
        }
    });
    return f;
}

std::size_t ruw(Database& d, const char* sql, const QByteArray& a = {}, const QByteArray& b = {})
{
    std::size_t n = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
    if (!a.isNull())
        sqlite3_bind_text(st, 1, a.constData(), -1, SQLITE_STATIC);
    if (!b.isNull())
        sqlite3_bind_text(st, 2, b.constData(), -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        ++n;
    }
    sqlite3_finalize(st);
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
        benchmark::DoNotOptimize(ruw(*f.db, "SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY relnr, rowid"));
}

void LayerFactuurnrBekend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(FactuurnrBekendBijRelatie(*f.db, Relatie, QStringLiteral("F9999x")));
}

void RawFactuurnrBekend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ruw(*f.db,
                                     "SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE relnr = ?"
                                     " AND trim(Faktuurnr) = ? COLLATE BINARY)",
                                     Relatie.toUtf8(), QByteArray("F9999x")));
}

} // namespace

BENCHMARK(LayerRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRelatieLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerFactuurnrBekend)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawFactuurnrBekend)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
