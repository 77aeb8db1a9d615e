// The CSV viewer on a file of 10^6 lines of ten fields, which SQLite has no part in: counting its
// records (the pass behind "Bl&aderen"), reading every line into the list (behind "&Inlezen"), a
// sort on a column of texts, and one printed page built and recorded. Goals, per unit: a few
// microseconds a line for the count and the read, about one for the sort, well under 1 ms a page;
// the sort from the viewer's head on screen never half a second without an event turn.
// It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "banking/LeesCSV.h"
#include "banking/LeesCSVRapport.h"
#include "banking/frmLeesCSV.h"
#include "support/Stiltemeter.h"
#include "printing/PrintService.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Regels = 1'000'000;

const QString& Bestand()
{
    static QTemporaryDir dir;
    static const QString pad = [] {
        const QString p = dir.filePath(QStringLiteral("groot.csv"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < Regels; ++i) {
            QByteArray r("Naam ");
            r += QByteArray::number((std::int64_t(i) * 7919) % Regels);
            r += ",Dorpsstraat ";
            r += QByteArray::number(i % 300);
            r += ",1234 AB,Ede,0318-123456,NL00BANK0123456789,lid,1960,\"m\",ja\r\n";
            f.write(r);
        }
        return p;
    }();
    return pad;
}

void TelRecords(benchmark::State& state)
{
    const QString& pad = Bestand();
    qint64 n = 0;
    for (auto _ : state) {
        CsvLeesfout fout;
        n = LeesCsvKop(pad, [](qint64) {}, fout)->records;
    }
    state.counters["records"] = double(n);
}

void LeesRegels(benchmark::State& state)
{
    const QString& pad = Bestand();
    const QStringList kop = SplitsCsvRegel(QStringLiteral("Naam,Adres,Postcode,Plaats,Telefoon,Bank,Soort,Jaar,G,Actief"));
    for (auto _ : state) {
        CsvLeesfout fout;
        CsvModel m;
        auto r = LeesCsvRegels(pad, fout);
        m.zetKolommen(kop, CsvKolomBreedtes(kop, *r));
        m.zetRegels(std::move(*r));
        benchmark::DoNotOptimize(m.rowCount());
    }
}

void SorteerKolom(benchmark::State& state)
{
    CsvLeesfout fout;
    CsvModel m;
    auto r = LeesCsvRegels(Bestand(), fout);
    m.zetKolommen({QStringLiteral("Naam")}, CsvKolomBreedtes({QStringLiteral("Naam")}, *r));
    m.zetRegels(std::move(*r));
    for (auto _ : state)
        m.kopKlik(0);
}

// The same sort from the viewer's head, on screen: the longest time the window goes without an
// event turn meanwhile (stilte_ms; goal: under half a second).
void SorteerOpScherm(benchmark::State& state)
{
    static BenchSessie b;
    banking::frmLeesCSV f(b.s);
    {
        CsvLeesfout fout;
        auto r = LeesCsvRegels(Bestand(), fout);
        f.lijst().zetKolommen({QStringLiteral("Naam")}, CsvKolomBreedtes({QStringLiteral("Naam")}, *r));
        f.lijst().zetRegels(std::move(*r));
    }
    f.show();
    QCoreApplication::processEvents();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        emit f.lvwCSV()->horizontalHeader()->sectionClicked(0);
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
}

void GedruktBlad(benchmark::State& state)
{
    BenchSessie b;
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    QByteArray inhoud;
    for (int i = 0; i < 60; ++i)
        inhoud += "Naam " + QByteArray::number(i) + ",Dorpsstraat 1,1234 AB,Ede,0318-123456\r\n";
    CsvModel m;
    CsvRegels r(inhoud);
    m.zetKolommen(SplitsCsvRegel(r.regel(0)), CsvKolomBreedtes(SplitsCsvRegel(r.regel(0)), r));
    m.zetRegels(r);
    LeesCSVRapport rapport(m);
    rapport.pad = QStringLiteral("/map/lijst.csv");
    rapport.breedtes = m.breedtes();
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(TelRecords)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LeesRegels)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(SorteerKolom)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(SorteerOpScherm)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(GedruktBlad)->Unit(benchmark::kMicrosecond);
