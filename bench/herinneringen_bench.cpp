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

const char* const WandelSql =
    "SELECT r.rowid, r.relnr, r.bedrijfsnaam, r.BedrijfsKontakt, r.Bedrijfsadres1, r.bedrijfshuisnr,"
    " r.Bedrijfspostkode, r.Bedrijfswoonplaats, r.Relsoort, r.RecordKode, r.SALDO, o.Faktuurnr, o.Faktuurdatum,"
    " o.Betaaldatum, o.Faktuurbedrag, o.bedragbetaald FROM RelatieGegevens r LEFT JOIN OpenstaandePosten o"
    " ON o.relnr = r.relnr AND o.Faktuurbedrag <> o.bedragbetaald WHERE IFNULL(r.RecordKode, 0) <> 9 AND"
    " IFNULL(r.Relsoort, 0) = 0 AND IFNULL(r.SALDO, 0) <> 0 ORDER BY r.\"bedrijfsnaam\", r.rowid, o.rowid";

void LayerHerinneringen(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t posten = 0;
    for (auto _ : state) {
        posten = 0;
        WandelHerinneringen(*f.db, {}, [&](const HerinneringRelatie&, const std::vector<HerinneringPost>& p) {
            posten += p.size() + 1;
        });
    }
    state.counters["rijen"] = double(posten);
}

// The best plain SQL for the walk: the one ordered join of the selected debtors and their
// unpaid items (a seek per relation on the items' relation index), every column read.
void RawHerinneringen(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t n = 0;
    for (auto _ : state)
        n = RauweRijen(*f.db, WandelSql);
    state.counters["rijen"] = double(n);
}

void LayerPostenVanRelatie(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t n = 0;
    for (auto _ : state)
        n = tabellen::OpenstaandePostenVan(*f.db, QStringLiteral("00054321")).size();
    state.counters["rijen"] = double(n);
}

// The best plain SQL for one relation's items: a seek on the relation number index.
void RawPostenVanRelatie(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t n = 0;
    for (auto _ : state) {
        Stmt st(*f.db, "SELECT rowid, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, bedragbetaald, Betaaldatum,"
                       " AfboekingsBedrag FROM OpenstaandePosten WHERE relnr = ? ORDER BY relnr, rowid");
        n = RauweRijen(st.text(1, "00054321"));
    }
    state.counters["rijen"] = double(n);
}

} // namespace

TV_BENCHMARK(LayerHerinneringen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawHerinneringen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerPostenVanRelatie)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawPostenVanRelatie)->Unit(benchmark::kMicrosecond);
