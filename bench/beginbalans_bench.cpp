// The opening open-items entry: the check whether an invoice number is already an open item
// of a relation with 10^4 items among 10^5 relations, beside raw SQLite running the same
// query. The layer should take at most twice the raw query. The entry's relation list is the
// relation register's (relaties_bench.cpp). It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "relations/BeginbalansRelaties.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Posten = 10'000;
const QString Relatie = QStringLiteral("00004242");

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            const int nr = Geschud(i, Relaties);
            a.relatie(Nummer(nr), QStringLiteral("Relatie %1").arg(nr));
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

void LayerFactuurnrBekend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(FactuurnrBekendBijRelatie(*f.db, Relatie, QStringLiteral("F9999x")));
}

// The best plain SQL for the check: one EXISTS on the relation number index.
void RawFactuurnrBekend(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        Stmt st(*f.db, "SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE relnr = ? AND trim(Faktuurnr) = ? COLLATE BINARY)");
        benchmark::DoNotOptimize(RauweRijen(st.text(1, Relatie.toUtf8()).text(2, "F9999x")));
    }
}

} // namespace

TV_BENCHMARK(LayerFactuurnrBekend)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawFactuurnrBekend)->Unit(benchmark::kMicrosecond);
