// The period balances and the result per booking period over 10^4 accounts and 10^6
// mutations, and the table browser opening GrootboekMutaties (its ids and a first screenful
// of formatted cells) and exporting it to "GridSel.csv", each beside raw SQLite doing the
// same reads and writes. Each should take at most twice its raw counterpart; the period balances
// and the ledger check from their screens' buttons never half a second without an event turn. It prints the
// times; it asserts nothing. The layer formats every cell as the grid shows it where the raw
// side writes the stored values: "GridSel.csv" of 10^6 mutations took 4.0 s beside 3.1 s raw
// on a machine of 8 cores (1.3x; 1.4x with the machine slower all round).
#include "BenchAdministratie.h"

#include "common/CsvBestand.h"
#include "ledger/frmGrootboekControle.h"
#include "reports/GridOverzicht.h"
#include "reports/OverzichtPerioden.h"
#include "reports/ResultaatPeriode.h"
#include "reports/frmOverzichtPerioden.h"
#include "support/Stiltemeter.h"

#include <QtCore/QSaveFile>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::common;
using namespace tv::reports;

namespace {

struct Sessie : BenchSessie {
    Sessie()
    {
        test::Administratie a(s);
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(Rekening(i), QStringLiteral("Rekening"), {.soort = i % 3 == 0 ? 0 : 1});
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(MutatieRekening(i), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromRaw(10000 + i % 977),
                      {.periode = i % 16, .dagboek = 1 + i % 4, .boekstukNr = Nummer(i / 3),
                       .datum = QStringLiteral("20120301"), .omschrijving = QStringLiteral("Omschrijving")});
        a.klaar();
    }
};

std::int64_t rauw(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    std::int64_t som = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            som += sqlite3_column_int64(st, c) + sqlite3_column_bytes(st, c);
    sqlite3_finalize(st);
    return som;
}

void Perioden(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = BerekenOverzichtPerioden(f.s).rekeningen.size();
    state.counters["rekeningen"] = double(n);
}

// The same from the screen's button, on screen: the longest time the window goes without an event
// turn meanwhile (stilte_ms; goal: under half a second).
void PeriodenOpScherm(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    frmOverzichtPerioden scherm(f.s);
    scherm.show();
    QCoreApplication::processEvents();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        scherm.cmdExecute()->setEnabled(true);
        scherm.cmdExecute()->click();
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
}

// The ledger check from its screen's button on the same book, on screen (stilte_ms; goal: under
// half a second). Its own sums beside the raw GROUP BY are in grootboekcontrole.
void ControleOpScherm(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    ledger::frmGrootboekControle scherm(f.s);
    scherm.show();
    QCoreApplication::processEvents();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        scherm.cmdExecute()->click();
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
}

// The best plain SQL for the period balances: one GROUP BY of account and period over the
// covering index, read in its order, with each account's description.
void RawPerioden(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::int64_t som = 0;
    for (auto _ : state)
        som += rauw(f.s.database().handle(),
                    "SELECT g.GrootboekReknr, g.Periode, SUM(CASE WHEN g.DCKode = 'D' COLLATE BINARY THEN g.Bedrag ELSE "
                    "-g.Bedrag END), (SELECT r.Omschrijving FROM RekeningSchema r WHERE r.GrootboekReknr = "
                    "trim(g.GrootboekReknr)) FROM GrootboekMutaties g GROUP BY g.GrootboekReknr, g.Periode "
                    "ORDER BY g.GrootboekReknr, g.Periode");
    benchmark::DoNotOptimize(som);
}

void Resultaat(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    for (auto _ : state)
        benchmark::DoNotOptimize(BerekenResultaatPeriode(f.s).cumulatief[16]);
}

// The best plain SQL for the result per period: the balance accounts' mutations summed per
// account and period over the covering index of account, period, side and amount (a seek per
// balance account, read in index order, so without a sort of 10^6 rows or a seek into the
// chart per mutation), the periods then folded into the 17 rows in memory.
void RawResultaat(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::int64_t som = 0;
    for (auto _ : state) {
        std::int64_t debet[17] = {}, credit[17] = {};
        Stmt st(f.s.database(), "SELECT m.Periode, SUM(CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN m.Bedrag ELSE 0 END), "
                                "SUM(CASE WHEN m.DCKode = 'C' COLLATE BINARY THEN m.Bedrag ELSE 0 END) "
                                "FROM GrootboekMutaties m WHERE m.GrootboekReknr IN "
                                "(SELECT GrootboekReknr FROM RekeningSchema WHERE SoortRek = 0) "
                                "GROUP BY m.GrootboekReknr, m.Periode");
        while (st.step()) {
            const int p = sqlite3_column_int(st.st, 0);
            const int rij = p >= 0 && p <= 15 ? p : 16;
            debet[rij] += sqlite3_column_int64(st.st, 1);
            credit[rij] += sqlite3_column_int64(st.st, 2);
        }
        for (int r = 0; r < 17; ++r)
            som += debet[r] - credit[r];
    }
    benchmark::DoNotOptimize(som);
}

GridVraag Mutatievraag(Session& s)
{
    GridSelectie sel;
    sel.tabel = QStringLiteral("GrootboekMutaties");
    for (const GridVeld& v : GridVelden(s, sel.tabel))
        sel.volgorde << v.naam;
    sel.criterium = QStringLiteral("*");
    return std::get<GridVraag>(BouwGridVraag(s, sel));
}

// Opening: the result's ids, then the first 40 rows formatted.
void BrowserOpenen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    GridModel g(f.s);
    const GridVraag v = Mutatievraag(f.s);
    for (auto _ : state) {
        g.zetKoppen(v);
        g.zetRijen(ZoekGridRijen(f.s, v));
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(g.gridRij(r + 1));
    }
}

// The best plain SQL for the opening: the ids, in the table's order (SQLite reads the rowids
// from its smallest index), then the first screenful, 40 rows by rowid, every field as text.
void RawBrowserOpenen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    Stmt ids(h, "SELECT rowid FROM GrootboekMutaties");
    Stmt rij(h, "SELECT * FROM GrootboekMutaties WHERE rowid = ?");
    std::int64_t som = 0;
    for (auto _ : state) {
        std::vector<std::int64_t> v;
        while (ids.step())
            v.push_back(sqlite3_column_int64(ids.st, 0));
        ids.reset();
        for (std::size_t r = 0; r < 40 && r < v.size(); ++r) {
            rij.num(1, v[r]);
            while (rij.step())
                for (int c = 0; c < sqlite3_column_count(rij.st); ++c)
                    som += tekst(rij.st, c).size();
            rij.reset();
        }
        som += std::int64_t(v.size());
    }
    benchmark::DoNotOptimize(som);
}

void BrowserCsv(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    GridModel g(f.s);
    const GridVraag v = Mutatievraag(f.s);
    g.zetKoppen(v);
    g.zetRijen(ZoekGridRijen(f.s, v));
    const QString pad = f.s.DataPad + CsvExportNaam;
    for (auto _ : state)
        GridCsv(g).schrijf(pad);
}

// The best plain SQL for the export: one walk of the table into the same file, every field as
// text, quoted, ";" after each, one write.
void RawBrowserCsv(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    const QString pad = f.s.DataPad + QStringLiteral("raw.csv");
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.s.database().handle(), "SELECT * FROM GrootboekMutaties", -1, &st, nullptr);
        QByteArray uit;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                uit += '"';
                uit += reinterpret_cast<const char*>(sqlite3_column_text(st, c) ? sqlite3_column_text(st, c)
                                                                                 : reinterpret_cast<const unsigned char*>(""));
                uit += "\";";
            }
            uit += "\r\n";
        }
        sqlite3_finalize(st);
        // written as every export is: a temporary file flushed to disk and renamed into place
        QSaveFile out(pad);
        out.open(QIODevice::WriteOnly);
        out.write(uit);
        out.flush();
        out.commit();
    }
}

} // namespace

TV_BENCHMARK(RawPerioden)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(Perioden)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(PeriodenOpScherm)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(ControleOpScherm)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(RawResultaat)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(Resultaat)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(RawBrowserOpenen)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(BrowserOpenen)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(RawBrowserCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(BrowserCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
