// The bounds of the statement readers: an MT940 statement followed by blank lines, by lines of a
// tag no statement has, or both past the most lines a file may have. Within the bound the read
// keeps nothing of such lines; past it the file is refused before a line is read. Beside each,
// the bare count of the same bytes' line ends, which every read of the file does at least: the
// ratio is what a line costs the reader. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Leesregels.h"
#include "banking/Telebankbestand.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace tv;
using namespace tv::banking;

namespace {

// range(0): 0 blank lines, 1 a tag no statement has; range(1): 0 within the bound, 1 past it.
QByteArray Bestand(const benchmark::State& state)
{
    QByteArray kop = ":20:A\r\n:25:NL44RABO0123456789\r\n:28C:1\r\n:61:260302C1,00NTRF\r\n:86:Gift\r\n";
    const QByteArray regel = state.range(0) == 0 ? QByteArray("\r\n") : QByteArray(":99:\r\n");
    const int aantal = state.range(1) == 0 ? MaxBestandsregels - 10 : MaxBestandsregels + 1;
    // A tag no statement has continues the field before it: within the bound a new field
    // every 50 lines keeps each below its most lines.
    QByteArray b = kop;
    b.reserve(kop.size() + qsizetype(aantal) * (regel.size() + 1));
    for (int i = 0; i < aantal; ++i)
        b += state.range(0) == 1 && i % 50 == 0 ? QByteArray(":86:x\r\n") : regel;
    return b;
}

void Mt940Read(benchmark::State& state)
{
    const QByteArray b = Bestand(state);
    std::size_t regels = 0;
    for (auto _ : state) {
        const Inleesresultaat r = LeesMt940(b, QStringLiteral("NL44RABO0123456789"));
        regels = r.regels.size() + (r.fout.isEmpty() ? 0 : 1000000);
        benchmark::DoNotOptimize(regels);
    }
    state.counters["MB"] = double(b.size()) / (1024 * 1024);
    state.SetLabel(regels >= 1000000 ? "refused" : "read");
}

void RawLineEnds(benchmark::State& state)
{
    const QByteArray b = Bestand(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(b.begin(), b.end(), '\n'));
    state.counters["MB"] = double(b.size()) / (1024 * 1024);
}

} // namespace

TV_BENCHMARK(Mt940Read)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawLineEnds)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
