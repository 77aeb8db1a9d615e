// The relation report over 10^5 relations and 10^6 open items: the balance list's walk (the
// selected relations in name order, read in pages) and the statistics pass (the relations with
// a balance and their open items, counted into the ageing classes), each beside raw SQLite
// running the same ordered select and the same join. The layer should take at most twice the
// raw query. Then the drawing of one page: 50 relations of the balance list and a financial
// master card with 30 invoices, on the recording printer. It prints; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/Voortgang.h"
#include "printing/PrintService.h"
#include "relations/RelatiesOverzicht.h"
#include "relations/RelatiesOverzichtRapport.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

const OverzichtSelectie Debiteuren{.soort = 0, .volgorde = 0, .uitvoer = 0};

void LayerSaldolijst(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    BenchSessie b;
    std::size_t n = 0;
    for (auto _ : state) {
        n = 0;
        RelatieSelectie(b.s, *f.db, Debiteuren, LayoutSaldolijst, [&](const tabellen::RelatieRij&) { ++n; });
    }
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the balance list: the selected relations in name index order.
void RawSaldolijst(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t n = 0;
    for (auto _ : state)
        n = RauweRijen(*f.db, "SELECT rowid, * FROM RelatieGegevens WHERE IFNULL(Relsoort, 0) = 0 AND IFNULL(SALDO, 0) <> 0"
                       " ORDER BY \"bedrijfsnaam\", rowid");
    state.counters["rijen"] = double(n);
}

void LayerStatistiek(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    BenchSessie b;
    TelStatistiek t;
    const QDate vandaag(2012, 6, 30);
    for (auto _ : state) {
        t = TelStatistiek{.OuderdomGrens = {30, 60, 90}};
        // As the report reads: the look-ups between two progress reports in one read.
        common::Leesvoortgang stap(*f.db, {});
        RelatieSelectie(
            b.s, *f.db, Debiteuren, LayoutStatistiek,
            [&](const tabellen::RelatieRij& r) { t.tel(r, tabellen::OpenstaandePostenVan(*f.db, r.relnr), vandaag); },
            [&](int procent) { stap(procent); });
    }
    state.counters["posten"] = double(t.AantalFacturen);
}

// The best plain SQL for the statistics: the one ordered join of the relations with a balance
// and their items (a seek per relation), the relation whole and the item's columns the count
// reads, as the layer reads them.
void RawStatistiek(benchmark::State& state)
{
    auto& f = Debiteurenboek();
    std::size_t n = 0;
    for (auto _ : state)
        n = RauweRijen(*f.db, "SELECT r.rowid, r.*, o.rowid, o.relnr, o.Relsoort, o.Faktuurnr, o.Faktuurdatum,"
                       " o.Faktuurbedrag, o.bedragbetaald, o.Betaaldatum, o.AfboekingsBedrag"
                       " FROM RelatieGegevens r LEFT JOIN OpenstaandePosten o"
                       " ON o.relnr = r.relnr WHERE IFNULL(r.Relsoort, 0) = 0 AND IFNULL(r.SALDO, 0) <> 0"
                       " ORDER BY r.\"bedrijfsnaam\", r.rowid, o.rowid");
    state.counters["rijen"] = double(n);
}

// One page of a layout drawn on the recording printer.
void Blad(benchmark::State& state, int layout, int relaties, int posten)
{
    BenchSessie b;
    {
        Administratie a(b.s.database());
        for (int i = 0; i < relaties; ++i)
            a.relatie(QString::number(1000 + i), QStringLiteral("Relatie %1").arg(i),
                      {.adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12"),
                       .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Ede"),
                       .saldo = Currency::fromUnits(10 + i), .limiet = Currency::fromUnits(1000)});
        for (int j = 0; j < posten; ++j)
            a.openstaandePost(QStringLiteral("1000"), {.faktuurnr = QStringLiteral("F%1").arg(j),
                                                      .datum = QStringLiteral("20120105"),
                                                      .bedrag = Currency::fromUnits(100)});
        a.klaar();
    }
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    RelatiesOverzichtRapport rapport(b.s);
    rapport.selectie = {.soort = 0, .volgorde = 1, .uitvoer = 0};
    DrukPerIteratie(state, p, rapport, layout);
}

void SaldolijstBlad(benchmark::State& state) { Blad(state, LayoutSaldolijst, 50, 0); }
void StamkaartFinancieel(benchmark::State& state) { Blad(state, LayoutStamkaartFinancieel, 1, 30); }

} // namespace

TV_BENCHMARK(LayerSaldolijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawSaldolijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerStatistiek)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawStatistiek)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(SaldolijstBlad)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(StamkaartFinancieel)->Unit(benchmark::kMicrosecond);
