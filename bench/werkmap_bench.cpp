// The PKN workbook filled and saved: the church's own template (23 sheets) with every cell
// the export may write, the maps' cells and the rows of every block's room (about 1 800
// cells), then saved beside it. Against it the least a save must do: a copy of the package
// with libzip in which the same sheet parts are replaced by themselves. The fill should stay
// well under 200 ms; it prints both times and asserts nothing.
#include "annual/PknSjabloon.h"
#include "annual/Werkmapkaart.h"
#include "platform/workbook/XlsxSjabloon.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

using namespace tv;

namespace {

struct Sjabloon {
    QTemporaryDir dir;
    QString pad = dir.filePath(QStringLiteral("jaar.xlsx"));
    Sjabloon() { annual::SchrijfPknSjabloon(annual::Soort::Gemeente, pad); }
};

void WerkmapVullen(benchmark::State& state)
{
    Sjabloon s;
    workbook::XlsxSjabloon app(QStringLiteral(","));
    int cellen = 0;
    for (auto _ : state) {
        cellen = 0;
        auto wm = app.Open(s.pad);
        for (int blad = 2; blad <= 23; ++blad)
            for (const auto& [rij, kolom] : annual::Invoercellen(annual::Soort::Gemeente, blad)) {
                wm->Sheets(blad).Cells(rij, kolom, QString::number(rij * 100 + kolom));
                ++cellen;
            }
        wm->SaveAs(s.dir.filePath(QStringLiteral("jaar-A.xlsx")));
        wm->Close();
    }
    state.counters["cellen"] = double(cellen);
}

// The same sheet parts read and put back through libzip, every other part copied raw.
void PakketKopie(benchmark::State& state)
{
    Sjabloon s;
    const QByteArray doel = QFile::encodeName(s.dir.filePath(QStringLiteral("kopie.xlsx")));
    for (auto _ : state) {
        QFile::remove(QString::fromLocal8Bit(doel));
        QFile::copy(s.pad, QString::fromLocal8Bit(doel));
        int fout = 0;
        zip_t* za = zip_open(doel.constData(), 0, &fout);
        std::vector<QByteArray> inhoud;
        inhoud.reserve(32);
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            const QByteArray naam = zip_get_name(za, zip_uint64_t(i), 0);
            if (!naam.startsWith("xl/worksheets/sheet") && naam != "xl/workbook.xml")
                continue;
            zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
            QByteArray b;
            char buf[65536];
            zip_int64_t n;
            while ((n = zip_fread(f, buf, sizeof buf)) > 0)
                b.append(buf, qsizetype(n));
            zip_fclose(f);
            inhoud.push_back(std::move(b));
            zip_source_t* bron = zip_source_buffer(za, inhoud.back().constData(), zip_uint64_t(inhoud.back().size()), 0);
            zip_file_replace(za, zip_uint64_t(i), bron, 0);
        }
        zip_close(za);
    }
}

} // namespace

BENCHMARK(WerkmapVullen)->Unit(benchmark::kMillisecond);
BENCHMARK(PakketKopie)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
