// The trial balance in both modes and the balance check of the documents over 10^4 accounts
// and 10^6 mutations (about 3.3 * 10^5 documents), each beside the raw SQLite statements
// doing the same reads and sums. Each run should take at most twice its raw statements,
// and a trial balance well under a second. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "reports/JournaalpostControle.h"
#include "reports/VerslagProefbalans.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::reports;

namespace {

// Documents of three lines: two debits and the credit that balances them, except one in a
// thousand; cost centres 1 to 5, and none on every sixth line.
struct Sessie : GrootboekSessie {
    Sessie()
        : GrootboekSessie([](test::Administratie& a) {
              for (int i = 0; i < Mutaties; ++i) {
                  const int doc = i / 3;
                  const bool credit = i % 3 == 2;
                  a.mutatie(MutatieRekening(i), credit ? QStringLiteral("C") : QStringLiteral("D"),
                            Currency::fromRaw(credit ? 20000 + (doc % 1000 == 0 ? 100 : 0) : 10000),
                            {.periode = 1 + doc % 12, .dagboek = 1 + doc % 4, .boekstukNr = Nummer(doc),
                             .datum = QStringLiteral("20120301"), .kostenplaats = i % 6 == 5 ? -1 : 1 + i % 5});
              }
          })
    {
    }
};

ProefbalansSelectie kostenplaatsen()
{
    ProefbalansSelectie sel;
    sel.integraal = false;
    sel.kostenplaatsen = {{QStringLiteral("Kerk"), 1}, {QStringLiteral("Diaconie"), 2}, {QStringLiteral("Jeugd"), 4}};
    return sel;
}

// The chart read in account order: the number and the description as texts, and the six
// balances.
std::int64_t rauwSchema(sqlite3* h)
{
    return RauweStappen(h,
                        "SELECT GrootboekReknr, Omschrijving, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                        " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema"
                        " ORDER BY GrootboekReknr",
                        {0, 1}, 6);
}

void ProefbalansIntegraal(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t regels = 0;
    for (auto _ : state)
        regels = BerekenProefbalans(f.s, ProefbalansSelectie{}).regels.size();
    state.counters["regels"] = double(regels);
}

// The best plain SQL for the integral trial balance: the chart in account order with its six
// balances, which hold the sums.
void RawIntegraal(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::int64_t som = 0;
    for (auto _ : state)
        som += rauwSchema(f.s.database().handle());
    benchmark::DoNotOptimize(som);
}

void ProefbalansKostenplaatsen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t regels = 0;
    for (auto _ : state)
        regels = BerekenProefbalans(f.s, kostenplaatsen()).regels.size();
    state.counters["regels"] = double(regels);
}

// The best plain SQL for the cost-centre run: the chart, and one GROUP BY of the chosen cost
// centres' mutations per account over the covering index of cost centre, account, side and
// amount (a seek per cost centre; "+" keeps the account index out).
void RawKostenplaatsen(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::int64_t som = 0;
    for (auto _ : state) {
        som += rauwSchema(h);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT GrootboekReknr, SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END),"
                           " SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END)"
                           " FROM GrootboekMutaties WHERE Kostenplaats IN (1, 2, 4) GROUP BY +GrootboekReknr",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            som += sqlite3_column_int64(st, 1) - sqlite3_column_int64(st, 2);
        sqlite3_finalize(st);
    }
    benchmark::DoNotOptimize(som);
}

void Evenwichtscontrole(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::int64_t fouten = 0, goed = 0;
    for (auto _ : state) {
        const JournaalpostControleResultaat r = ControleerJournaalposten(f.s, [](const JournaalpostControleStand&) {});
        fouten = r.AantalFouten;
        goed = r.AantalInEvenwicht;
    }
    state.counters["documenten"] = double(fouten + goed);
    state.counters["fouten"] = double(fouten);
}

// The raw sums per document of the balance check, both plain plans for them: the walk of the
// document number index with each row fetched by rowid (range 0, the plan SQLite chooses for
// the check's statement), and one scan of the table sorted into documents (range 1; the
// "+" keeps the index out). Neither index covers the document, date, side and amount.
void RawEvenwicht(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    const bool scan = state.range(0) != 0;
    std::int64_t som = 0;
    for (auto _ : state) {
        Stmt st(h, scan ? "SELECT BoekstukNr, DagboekKode, BoekingsDatum, MIN(rowid),"
                          " SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END),"
                          " SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END), COUNT(*)"
                          " FROM GrootboekMutaties GROUP BY +BoekstukNr ORDER BY +BoekstukNr"
                        : "SELECT BoekstukNr, DagboekKode, BoekingsDatum, MIN(rowid),"
                          " SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END),"
                          " SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END), COUNT(*)"
                          " FROM GrootboekMutaties GROUP BY BoekstukNr ORDER BY BoekstukNr");
        while (st.step())
            som += sqlite3_column_int64(st.st, 4) - sqlite3_column_int64(st.st, 5) + tekst(st.st, 0).size();
    }
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK(RawIntegraal)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(ProefbalansIntegraal)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawKostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(ProefbalansKostenplaatsen)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(RawEvenwicht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(Evenwichtscontrole)->Unit(benchmark::kMillisecond)->Iterations(2);
