// The journal reports in an administration of 10^6 mutations: the mutation report's run and
// the booking overview's run, each beside the raw SQLite SELECT of the same rows in the same
// order, and the printed mark of 10^5 mutations beside the raw UPDATE of the same rowids in
// one transaction. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/Boekingsoverzicht.h"
#include "reports/JournaalpostenPrinten.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::reports;

namespace {

constexpr int Rekeningen = 1'000;
constexpr int Mutaties = 1'000'000;
constexpr int Gemarkeerd = 100'000;

QString rekening(int i) { return QString::number(10000000 + i); }

struct Administratie : bench::BenchSessie {
    Administratie()
    {
        test::Administratie a(s);
        a.dagboek(5, QStringLiteral("Kas"));
        a.dagboek(12, QStringLiteral("Bank"));
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(rekening(i));
        for (int i = 0; i < Mutaties; ++i) {
            const QString datum = QStringLiteral("2012%1").arg(101 + (i % 12) * 100 + i % 28, 4, 10, QChar(u'0'));
            const Currency c = Currency::fromRaw(10000 + std::int64_t(i) * 37 % 100000000);
            a.mutatie(rekening(bench::Geschud(i, Rekeningen)), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      c,
                      {.periode = 1 + i % 12, .dagboek = i % 3 ? 12 : 5,
                       .boekstukNr = QString::number(i / 2).rightJustified(8, u'0'), .datum = datum,
                       .omschrijving = QStringLiteral("Mutatie"), .kostenplaats = -1, .btwEx = c});
        }
        a.klaar();
        auto q = s.database().query(QStringLiteral("SELECT rowid FROM GrootboekMutaties WHERE rowid % 10 = 0 LIMIT ?"),
                                    {Gemarkeerd});
        while (q.next())
            rowids.push_back(q.integer(0));
    }
    std::vector<std::int64_t> rowids;
};

// Steps through a statement reading every column as the runs read them.
std::int64_t stap(sqlite3_stmt* st, int kolommen)
{
    std::int64_t som = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < kolommen; ++c)
            som += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes16(st, c) : sqlite3_column_int64(st, c);
    sqlite3_reset(st);
    return som;
}

// The best plain SQL for a report's rows: every mutation in the report's order, one walk of
// that order's index, every column read.
void raw(benchmark::State& state, const char* sql, int kolommen)
{
    auto& a = bench::Eenmalig<Administratie>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(a.s.database().handle(), sql, -1, &st, nullptr);
    std::int64_t som = 0;
    for (auto _ : state)
        som += stap(st, kolommen);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(som);
}

void MutationReportRun(benchmark::State& state)
{
    auto& a = bench::Eenmalig<Administratie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = DraaiJournaalposten(a.s, {.alleenNieuwe = false}, [](int) {}).rijen.size();
    state.counters["rijen"] = double(n);
}

void RawMutationReportSelect(benchmark::State& state)
{
    raw(state,
        "SELECT rowid, Periode, DagboekKode, BoekstukNr, BoekingsDatum, GrootboekReknr, Kostenplaats, Omschrijving, "
        "DCKode, BTWEXBedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties ORDER BY BoekstukNr, rowid",
        12);
}

void BookingOverviewRun(benchmark::State& state)
{
    auto& a = bench::Eenmalig<Administratie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = DraaiBoekingsoverzicht(a.s, {}, [](int) {}).rijen.size();
    state.counters["rijen"] = double(n);
}

void RawBookingOverviewSelect(benchmark::State& state)
{
    raw(state,
        "SELECT GrootboekReknr, Kostenplaats, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, Bedrag, DCKode "
        "FROM GrootboekMutaties ORDER BY GrootboekReknr, rowid",
        8);
}

// Both markings start from unmarked rows.
void ongemarkeerd(benchmark::State& state, Administratie& a)
{
    state.PauseTiming();
    a.s.database().execute(QStringLiteral("UPDATE GrootboekMutaties SET RecordPrinted = 0 WHERE RecordPrinted <> 0"));
    state.ResumeTiming();
}

void MarkPrinted(benchmark::State& state)
{
    auto& a = bench::Eenmalig<Administratie>();
    for (auto _ : state) {
        ongemarkeerd(state, a);
        MarkeerAfgedrukt(a.s, a.rowids);
    }
    state.counters["rijen"] = double(a.rowids.size());
}

// The best plain SQL for the mark: one UPDATE by rowid per mutation, in one transaction.
void RawMarkUpdate(benchmark::State& state)
{
    auto& a = bench::Eenmalig<Administratie>();
    sqlite3* db = a.s.database().handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE GrootboekMutaties SET RecordPrinted = 1 WHERE rowid = ?", -1, &st, nullptr);
    for (auto _ : state) {
        ongemarkeerd(state, a);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::int64_t id : a.rowids) {
            sqlite3_bind_int64(st, 1, id);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

} // namespace

TV_BENCHMARK(MutationReportRun)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawMutationReportSelect)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(BookingOverviewRun)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawBookingOverviewSelect)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MarkPrinted)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawMarkUpdate)->Unit(benchmark::kMillisecond);
