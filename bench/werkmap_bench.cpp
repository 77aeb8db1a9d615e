// The PKN workbook filled and saved: the church's own template (23 sheets) with every cell the
// export may write, the maps' cells and the rows of every block's room (about 1 800 cells), then
// saved beside it. Against it the least a save must do: a copy of the package with libzip in which
// the same sheet parts are replaced by themselves. The fill should stay well under 200 ms (100 us a
// cell; no SQL does this work). Then the church's whole export in detail mode, the real run with
// its room check, every filler (about 170 rubric totals over the lines of their rubrics, the
// accounts' rows with their descriptions read from the chart) and the save, of a workspace imported
// from 10^4 accounts, most on income and cost rubrics and the balance rubrics within their rows; it
// should stay well under 300 ms. It prints the times and asserts nothing. Measured on the shared
// machine (medians of 3): the detail export 31.9 ms, the fill of every input cell 29.3 ms, the
// package copy 10.3 ms.
#include "BenchAdministratie.h"

#include "annual/JaarrapportWerkruimte.h"
#include "annual/PknSjabloon.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapexport.h"
#include "annual/Werkmapkaart.h"
#include "common/SessieKern.h"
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

// The chart: per balance rubric of the church's blocks as many accounts as its rows hold (at
// most four), the rest spread over the rubrics of the income and cost sheets.
struct Kerk : bench::BenchSessie {
    Kerk()
    {
        s.PositiesGrbnr = 5;
        std::vector<QString> balans, resultaat;
        for (const annual::Bladkaart& k : annual::Werkmapkaarten(annual::Soort::Gemeente))
            for (const annual::Kaartstap& stap : k.stappen) {
                if (const auto* d = std::get_if<annual::Detailblok>(&stap)) {
                    for (int i = 0; i < std::min(4, d->ruimte > 0 ? d->ruimte : annual::RuimteLaatsteBlok); ++i)
                        balans.push_back(d->rubriek);
                } else if (const auto& c = std::get<annual::Kaartcel>(stap); c.bron == annual::Celbron::Begroting) {
                    resultaat.push_back(c.rubriek);
                }
            }
        test::Administratie a(s);
        a.instellingen();
        for (int i = 0; i < Rekeningen; ++i) {
            const bool b = std::size_t(i) < balans.size();
            const QString pkn = b ? balans[std::size_t(i)] : resultaat[std::size_t(i) % resultaat.size()];
            a.rekening(QString::number(10000 + i), QStringLiteral("Rekening %1").arg(i),
                       {.soort = b ? 0 : 1, .pkn = pkn, .beginD = Currency::fromUnits(b ? 1000 + i : 0),
                        .cumD = Currency::fromUnits(i % 13 + 1), .cumC = Currency::fromUnits(i % 11)});
        }
        a.klaar();
        annual::SchrijfPknSjabloon(annual::Soort::Gemeente, sjabloon);
        w = std::make_unique<annual::JaarrapportWerkruimte>(s, annual::Soort::Gemeente);
        w->zetVeld(1, s.HuidigBoekjaar);
        w->VullenKolomkoppen();
        w->LeesImportRegels(s.database());
        w->VerwerkenImportRegels();
        w->GegevensIngelezen = true;
    }
    static constexpr int Rekeningen = 10'000;
    QString sjabloon = dir.filePath(QStringLiteral("jaar.xlsx"));
    std::unique_ptr<annual::JaarrapportWerkruimte> w;
};

void KerkExportDetail(benchmark::State& state)
{
    Kerk k;
    const annual::Exportgegevens g = annual::LeesExportgegevens(k.s, k.s.database(), false);
    annual::Exportomgeving o;
    o.aantalRekeningen = Kerk::Rekeningen;
    o.GekozenBestand = k.sjabloon;
    o.stappen = annual::Exportstappen(annual::Soort::Gemeente);
    o.maakApp = [] { return std::make_unique<workbook::XlsxSjabloon>(QStringLiteral(",")); };
    o.vervangen = [](const QString&) { return true; };
    o.voorcontrole = [&] { return annual::Ruimtecontrole(*k.w, g); };
    const QString geslaagd = annual::GeslaagdTekst(annual::NieuwBestandVoor(k.sjabloon));
    for (auto _ : state) {
        std::array<bool, 20> vinkjes{};
        if (annual::ExportNaarExcel(o, *k.w, g, vinkjes).melding != geslaagd) {
            state.SkipWithError("the export did not succeed");
            break;
        }
    }
    state.counters["regels"] = double(k.w->AantalSpecificatieRegels());
}

} // namespace

TV_BENCHMARK(KerkExportDetail)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(WerkmapVullen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(PakketKopie)->Unit(benchmark::kMillisecond);
