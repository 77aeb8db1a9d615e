// The church council's printed annual accounts: one whole run of the report on the recording
// printer over a workspace whose every box holds its own number (the six pages, the sums of
// the exploitation summary and the balance sheet included). The print reads the workspace in
// memory and nothing else, so a run should stay well under 10 ms whatever the books hold. It
// prints the time; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"
#include "BenchVensters.h"

#include "annual/JaarRapportageRapport.h"
#include "annual/JaarrapportWerkruimte.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>

using namespace tv;

namespace {

void Jaarrekening(benchmark::State& state)
{
    bench::BenchSessie b;
    bench::RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    annual::JaarrapportWerkruimte w(b.s, annual::Soort::Gemeente);
    w.zetVeld(0, QStringLiteral("Hervormde gemeente Ootmarsum"));
    w.zetVeld(1, QStringLiteral("2024"));
    for (int n = 2; n <= 408; ++n)
        if (w.velden().bestaat(n))
            w.zetVeld(n, QString::number(n));
    w.VullenKolomkoppen();
    w.GegevensIngelezen = true;
    annual::JaarRapportageRapport rapport(w);
    int bladen = 0;
    for (auto _ : state) {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, 1, 1, false);
        bladen = p.laatsteUitvoer->Page();
        p.laatsteUitvoer.reset();
    }
    state.counters["bladen"] = double(bladen);
}

} // namespace

BENCHMARK(Jaarrekening)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return tv::bench::draaiMetVensters(argc, argv); }
