// The reminder walk (the selected debtors with their items that are not paid, in one ordered
// query) over 10^5 relations and 10^6 open items, and one relation's items among them, each
// beside raw SQLite running the same query. The layer should take at most twice the raw
// query. It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/tabellen/OpenstaandePosten.h"
#include "relations/Herinneringen.h"
#include "relations/OpenstaandePosten.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Relaties = 100'000;
constexpr int PostenPerRelatie = 10;

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            const int nr = int((std::int64_t(i) * 7919) % Relaties);
            const QString relnr = QString::number(nr).rightJustified(8, u'0');
            a.relatie(relnr, QStringLiteral("Relatie %1").arg(nr), {.soort = nr % 10 == 0 ? 1 : 0,
                                                                   .saldo = Currency::fromUnits(nr % 7)});
        }
        // The items in the order invoices come: relations interleaved.
        for (int j = 0; j < PostenPerRelatie; ++j)
            for (int i = 0; i < Relaties; ++i)
                a.openstaandePost(QString::number(i).rightJustified(8, u'0'),
                                  {.faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(j),
                                   .datum = QStringLiteral("20120105"),
                                   .bedrag = Currency::fromUnits(100),
                                   .betaald = Currency::fromUnits(j % 2 ? 100 : 30)});
    });
    return f;
}

const char* const WandelSql =
    "SELECT r.rowid, r.relnr, r.bedrijfsnaam, r.BedrijfsKontakt, r.Bedrijfsadres1, r.bedrijfshuisnr,"
    " r.Bedrijfspostkode, r.Bedrijfswoonplaats, r.Relsoort, r.RecordKode, r.SALDO, o.Faktuurnr, o.Faktuurdatum,"
    " o.Betaaldatum, o.Faktuurbedrag, o.bedragbetaald FROM RelatieGegevens r LEFT JOIN OpenstaandePosten o"
    " ON o.relnr = r.relnr AND o.Faktuurbedrag <> o.bedragbetaald WHERE IFNULL(r.RecordKode, 0) <> 9 AND"
    " IFNULL(r.Relsoort, 0) = 0 AND IFNULL(r.SALDO, 0) <> 0 ORDER BY r.\"bedrijfsnaam\", r.rowid, o.rowid";

// Raw SQLite: every column of every row read as text or integer.
std::size_t ruw(Database& d, const char* sql, const char* relnr = nullptr)
{
    std::size_t n = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
    if (relnr)
        sqlite3_bind_text(st, 1, relnr, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

void LayerHerinneringen(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t posten = 0;
    for (auto _ : state) {
        posten = 0;
        WandelHerinneringen(*f.db, {}, [&](const HerinneringRelatie&, const std::vector<HerinneringPost>& p) {
            posten += p.size() + 1;
        });
    }
    state.counters["rijen"] = double(posten);
}

void RawHerinneringen(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
        n = ruw(*f.db, WandelSql);
    state.counters["rijen"] = double(n);
}

void LayerPostenVanRelatie(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
        n = tabellen::OpenstaandePostenVan(*f.db, QStringLiteral("00054321")).size();
    state.counters["rijen"] = double(n);
}

void RawPostenVanRelatie(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
        n = ruw(*f.db,
                "SELECT rowid, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, bedragbetaald, Betaaldatum,"
                " AfboekingsBedrag FROM OpenstaandePosten WHERE relnr = ? ORDER BY relnr, rowid",
                "00054321");
    state.counters["rijen"] = double(n);
}

} // namespace

BENCHMARK(LayerHerinneringen)->Unit(benchmark::kMillisecond);
BENCHMARK(RawHerinneringen)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPostenVanRelatie)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawPostenVanRelatie)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
