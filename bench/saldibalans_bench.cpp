// The balance list over 10^4 accounts, 10^6 mutations and a budget row per account: the whole
// year, a range of periods and chosen cost centres, each beside the raw SQLite statements
// doing the same reads and sums (the chart in account order and every budget row of the year,
// plus the grouped mutation sums). Each run should take at most twice its raw statements. It
// prints the times; it asserts nothing. The run walks the chart once, merged with one grouped
// sum of the budget rows and, where they count, one of the mutations. Measured on a shared,
// loaded machine of 8 cores: the whole year 19.3 ms beside 15.7 ms raw (1.2x; it was 5.6x
// while the run read every budget row and looked each account's rows up). The raw sums are the
// best plain SQL for them: one GROUP BY over the covering index of account, period, cost centre,
// side and amount, which SQLite reads in account order without a sort (named: the book is left as
// the program leaves it, never analysed, and without statistics SQLite would take the index on
// the period and sort). On such a book, on a machine of 15 cores at a load of 15 to 30, periods
// 1 to 12 took 293 ms beside 269 ms raw (1.1x; 3.3 s beside 3.1 s while both let SQLite choose),
// with no sort of the mutations (the counter "sorteringen").
#include "BenchAdministratie.h"

#include "common/SessieKern.h"
#include "reports/VerslagSaldibalans.h"
#include "support/Sqlitetellers.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using reports::BerekenSaldibalans;
using reports::SaldibalansSelectie;

namespace {

// A budget row per account; documents of three lines, two debits and the credit that balances
// them, over periods 0 to 12; cost centres 1 to 5, and none on every sixth line.
struct Sessie : GrootboekSessie {
    Sessie()
        : GrootboekSessie([](test::Administratie& a) {
              a.instellingen();
              for (int i = 0; i < Rekeningen; ++i) {
                  test::BudgetVelden b{.kostenplaats = 1 + i % 5, .opbrengst = i % 4 == 0,
                                       .totaal = Currency::fromUnits(1200 + i % 13)};
                  for (auto& m : b.maanden)
                      m = Currency::fromUnits(100);
                  a.budget(Rekening(i), b);
              }
              for (int i = 0; i < Mutaties; ++i) {
                  const int doc = i / 3;
                  const bool credit = i % 3 == 2;
                  a.mutatie(MutatieRekening(i), credit ? QStringLiteral("C") : QStringLiteral("D"),
                            Currency::fromRaw(credit ? 20000 : 10000),
                            {.periode = doc % 13, .dagboek = 1 + doc % 4, .boekstukNr = Nummer(doc),
                             .datum = QStringLiteral("20120301"), .kostenplaats = i % 6 == 5 ? -1 : 1 + i % 5});
              }
          })
    {
    }
};

SaldibalansSelectie perioden(int van, int tm)
{
    SaldibalansSelectie sel;
    sel.periode = {true, van, tm};
    return sel;
}

SaldibalansSelectie kostenplaatsen()
{
    SaldibalansSelectie sel;
    sel.kostenplaatsen.integraal = false;
    sel.kostenplaatsen.kostenplaatsen = {{QStringLiteral("Kerk"), 1}, {QStringLiteral("Diaconie"), 2},
                                         {QStringLiteral("Jeugd"), 4}};
    return sel;
}

// The chart in account order and the budget rows of the year: what every run reads.
std::int64_t rauwSchemaEnBudget(sqlite3* h)
{
    return RauweStappen(h,
                "SELECT GrootboekReknr, Omschrijving, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema"
                " ORDER BY GrootboekReknr",
                {0, 1}, 6)
           + RauweStappen(h,
                  "SELECT GrootboekReknr, BudgetIndex, OpbrengstKostenrekening, TotaalBudget, Januari, Februari,"
                  " Maart, APRIL, MEI, JUNI, JULI, Augustus, September, Oktober, November, December FROM Budget"
                  " WHERE Budgetjaar = '2012' ORDER BY GrootboekReknr, rowid",
                  {0, 1}, 14);
}

std::int64_t rauwSommen(sqlite3* h, const char* waar)
{
    const std::string sql = std::string("SELECT GrootboekReknr, SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag"
                                        " ELSE 0 END), SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0"
                                        " END), COUNT(*) FROM GrootboekMutaties INDEXED BY"
                                        " GrootboekMutaties__PeriodeSaldo WHERE ")
                            + waar + " GROUP BY GrootboekReknr ORDER BY GrootboekReknr";
    return RauweStappen(h, sql.c_str(), {0}, 3);
}

// The counter "sorteringen" is the plan: the sorts SQLite made over the mutations in a run,
// none when the sums read the covering index in account order.
void Saldibalans(benchmark::State& state, SaldibalansSelectie sel)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::size_t regels = 0;
    test::Sorteringen(h, "GrootboekMutaties");
    for (auto _ : state)
        regels = BerekenSaldibalans(f.s, sel).regels.size();
    state.counters["regels"] = double(regels);
    state.counters["sorteringen"] = double(test::Sorteringen(h, "GrootboekMutaties")) / double(state.iterations());
}

// The best plain SQL for the balance list: the chart in account order, the year's budget rows,
// and, where they count, one GROUP BY of the mutations per account over the covering index
// (see above).
void Raw(benchmark::State& state, const char* waar)
{
    Sessie& f = Eenmalig<Sessie>();
    sqlite3* h = f.s.database().handle();
    std::int64_t som = 0;
    for (auto _ : state) {
        som += rauwSchemaEnBudget(h);
        if (waar)
            som += rauwSommen(h, waar);
    }
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK_CAPTURE(Raw, Integraal, nullptr)->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Saldibalans, Integraal, SaldibalansSelectie{})->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Raw, Perioden, "Periode BETWEEN 3 AND 8")->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK_CAPTURE(Saldibalans, Perioden, perioden(3, 8))->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK_CAPTURE(Raw, Perioden1tm12, "Periode BETWEEN 1 AND 12")->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK_CAPTURE(Saldibalans, Perioden1tm12, perioden(1, 12))->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK_CAPTURE(Raw, Kostenplaatsen, "Kostenplaats IN (1, 2, 4)")->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK_CAPTURE(Saldibalans, Kostenplaatsen, kostenplaatsen())->Unit(benchmark::kMillisecond)->Iterations(3);
