// The deacons' own parts of the PKN workbook, each on a sheet that only notes its cells. "Lasten"
// over a deacons' workspace imported from 10^4 accounts spread over the expense rubrics: 112 rubric
// totals from the engine's per-code index and 324 cells; it should stay well under 20 ms a run, 60
// us a cell (there is no SQL to compare it with). The bank accounts' rows: 15 accounts of 12.20 in
// a chart of 10^4, each description read from the chart by its number, beside raw SQLite running
// the same 15 keyed SELECT Omschrijving statements; the goal is within 2x. It prints the times and
// asserts nothing.
#include "BenchAdministratie.h"

#include "annual/JaarrapportWerkruimte.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapexport.h"
#include "annual/Werkmapkaart.h"
#include "common/SessieKern.h"
#include "platform/workbook/Excel.h"

#include <benchmark/benchmark.h>

using namespace tv;

namespace {

// A sheet that keeps what is put into it.
struct Notitieblad : workbook::ExcelBlad {
    std::vector<workbook::Celwaarde> cellen;
    void Cells(int, int, const workbook::Celwaarde& waarde) override { cellen.push_back(waarde); }
};

// A deacons' administration of 10^4 accounts: the first 15 on 12.20, the rest over the expense
// rubrics of "Lasten" with a budget-free balance each.
struct Diaconie : bench::BenchSessie {
    Diaconie()
    {
        s.PositiesGrbnr = 5;
        std::vector<QString> lasten;
        for (const annual::Kaartstap& stap : annual::Werkmapkaart(annual::Soort::Diaconie, 18)->stappen)
            if (const auto& c = std::get<annual::Kaartcel>(stap); c.bron == annual::Celbron::Begroting)
                lasten.push_back(c.rubriek);
        test::Administratie a(s);
        a.instellingen();
        for (int i = 0; i < Rekeningen; ++i) {
            const bool bank = i < Banken;
            a.rekening(QString::number(10000 + i), QStringLiteral("Rekening %1").arg(i),
                       {.soort = bank ? 0 : 1, .pkn = bank ? QStringLiteral("12.20") : lasten[std::size_t(i) % lasten.size()],
                        .beginD = Currency::fromUnits(bank ? 1000 + i : 0), .cumD = Currency::fromUnits(i % 13 + 1),
                        .cumC = Currency::fromUnits(i % 11)});
        }
        a.klaar();
        w = std::make_unique<annual::JaarrapportWerkruimte>(s, annual::Soort::Diaconie);
        w->zetVeld(1, s.HuidigBoekjaar);
        w->VullenKolomkoppen();
        w->LeesImportRegels(s.database());
        w->VerwerkenImportRegels();
        w->GegevensIngelezen = true;
        g = annual::LeesExportgegevens(s, s.database(), true);
    }
    static constexpr int Rekeningen = 10'000, Banken = 15;
    std::unique_ptr<annual::JaarrapportWerkruimte> w;
    annual::Exportgegevens g;
};

void DiaconieLasten(benchmark::State& state)
{
    Diaconie d;
    Notitieblad blad;
    annual::Bladvulling v{.ExcelBlad = &blad, .w = *d.w, .g = d.g, .ToonVinkje = [](int) {}};
    for (auto _ : state) {
        blad.cellen.clear();
        annual::diaconie::ExportLasten(v);
    }
    state.counters["cellen"] = double(blad.cellen.size());
    state.counters["regels"] = double(d.w->AantalSpecificatieRegels());
}

void DiaconieBankrekeningen(benchmark::State& state)
{
    Diaconie d;
    Notitieblad blad;
    annual::Bladvulling v{.ExcelBlad = &blad, .w = *d.w, .g = d.g, .ToonVinkje = [](int) {}};
    for (auto _ : state) {
        blad.cellen.clear();
        annual::diaconie::ExportDetailRegels(v, QStringLiteral("12.20"), 6, 5, 21);
    }
    state.counters["cellen"] = double(blad.cellen.size());
}

// Raw SQLite: the same 15 descriptions by their keys.
void RuweOmschrijvingen(benchmark::State& state)
{
    Diaconie d;
    std::vector<QByteArray> sleutels;
    for (int i = 0; i < Diaconie::Banken; ++i)
        sleutels.push_back(QByteArray::number(10000 + i));
    bench::Stmt q(d.s.database(), "SELECT Omschrijving FROM RekeningSchema WHERE GrootboekReknr = ?");
    std::vector<QString> uit;
    for (auto _ : state) {
        uit.clear();
        for (const QByteArray& k : sleutels) {
            q.text(1, k);
            if (q.step())
                uit.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0))));
            q.reset();
        }
        benchmark::DoNotOptimize(uit.data());
    }
}

} // namespace

TV_BENCHMARK(DiaconieLasten)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
TV_BENCHMARK(DiaconieBankrekeningen)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
TV_BENCHMARK(RuweOmschrijvingen)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
