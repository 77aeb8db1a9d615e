// The printed annual accounts of both kinds: one whole run of the report on the recording printer
// over a workspace whose every box holds its own number (the seven or six pages, the sums of the
// exploitation summary or statement and of the balance sheet included). The print reads the
// workspace in memory and nothing else, so a run should stay well under 10 ms (1.5 ms a page)
// whatever the books hold. It prints the time; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "annual/JaarRapportageRapport.h"
#include "annual/JaarrapportWerkruimte.h"
#include "annual/JaarrapportageDiaconieRapport.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>

using namespace tv;

namespace {

// Runs of the report of the kind over the box-index workspace of `naam` and `jaar`; `hoogste`
// is the highest figure box of the kind.
template <class Rapport>
void Jaarrekeningrun(benchmark::State& state, annual::Soort soort, const char* naam, const char* jaar, int hoogste)
{
    bench::BenchSessie b;
    bench::RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    annual::JaarrapportWerkruimte w(b.s, soort);
    w.zetVeld(0, QString::fromUtf8(naam));
    w.zetVeld(1, QString::fromUtf8(jaar));
    for (int n = 2; n <= hoogste; ++n)
        if (w.velden().bestaat(n))
            w.zetVeld(n, QString::number(n));
    w.VullenKolomkoppen();
    w.GegevensIngelezen = true;
    Rapport rapport(w);
    bench::DrukPerIteratie(state, p, rapport);
}

void Jaarrekening(benchmark::State& state)
{
    Jaarrekeningrun<annual::JaarRapportageRapport>(state, annual::Soort::Gemeente, "Hervormde gemeente Ootmarsum", "2024", 408);
}

void JaarrekeningDiaconie(benchmark::State& state)
{
    Jaarrekeningrun<annual::JaarrapportageDiaconieRapport>(state, annual::Soort::Diaconie,
                                                           "Diaconie Hervormde gemeente Ootmarsum", "2008", 405);
}

} // namespace

TV_BENCHMARK(Jaarrekening)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(JaarrekeningDiaconie)->Unit(benchmark::kMillisecond);
