// A large book made by the administration builder (10^4 accounts, 10^5 posted documents of
// three lines in two journals, so some 150 000 mutations in journal 1), generated once and
// used by every case:
// - the journal mutation list filled from its screen, and sorted by account name and by
//   amount, each beside the raw SQLite SELECT reading the same rows;
// - the preview of the chart of accounts (some 200 pages) and of the mutation list, which
//   stop at the preview's 40 pages, beside the same 40 pages rendered to a PDF file;
// - a backup of the year folder beside a plain libzip program packing the same database at
//   the same level;
// - the process's memory before opening the mutation list, with the list filled, and after
//   closing it (counters in MB: rss_*, heap_* as malloc counts it in use).
// It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/RapportLijst.h"
#include "ledger/DagboekMutaties.h"
#include "ledger/RekeningschemaRapport.h"
#include "ledger/frmDagboekSpecs.h"
#include "platform/db/Query.h"
#include "printing/PainterCanvas.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/frmPrintPreview.h"
#include "settings/Onderhoud.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <zip.h>

#include <fstream>

using namespace tv;
using namespace tv::common;
using namespace tv::ledger;
using namespace tv::printing;

namespace {

constexpr int Rekeningen = 10'000;
constexpr int Documenten = 100'000;

struct GrootBoek : bench::BenchSessie {
    GrootBoek()
    {
        test::Administratie(s).voorbeeldBoek(
            {.rekeningen = Rekeningen, .documenten = Documenten, .regelsPerDocument = 3, .dagboeken = 2});
        s.RootPad = dir.path() + u'/';
    }
};

// The same rows as the mutation list's read, stepped through column by column.
const char* const RawLijst =
    "SELECT m.GrootboekReknr, m.Kostenplaats, "
    "(SELECT COALESCE(r.Omschrijving, '') FROM RekeningSchema r WHERE r.GrootboekReknr = m.GrootboekReknr LIMIT 1), "
    "m.BoekstukNr, m.BoekingsDatum, m.Omschrijving, m.Bedrag, m.DCKode FROM GrootboekMutaties m "
    "WHERE m.DagboekBoekdatum >= ' 1' AND m.DagboekBoekdatum < ' 1\x7f' AND m.DagboekKode = 1 "
    "ORDER BY m.DagboekBoekdatum, m.rowid";

// The best plain SQL for the list: one range of the journal-date index with the account's
// description, the columns the list shows.
void RawMutationListSelect(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(b.s.database().handle(), RawLijst, -1, &st, nullptr);
    std::int64_t som = 0, n = 0;
    for (auto _ : state) {
        n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c : {0, 2, 3, 4, 5, 7})
                som += sqlite3_column_bytes16(st, c);
            som += sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 6);
            ++n;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(som);
    state.counters["rijen"] = double(n);
}

// "&Uitvoeren" on the screen: the read with its progress, the totals, the model filled.
void MutationListFill(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    frmDagboekSpecs f(b.s, QStringLiteral("1"), QStringLiteral("Dagboek 1"));
    f.show();
    for (auto _ : state)
        f.cmdExecute()->click();
    state.counters["rijen"] = double(f.lijst().aantal());
}

// The read alone: the typed rows and the totals, without the screen.
void MutationListRead(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    std::size_t n = 0;
    for (auto _ : state)
        n = LeesDagboekMutaties(b.s, QStringLiteral("1")).regels.size();
    state.counters["rijen"] = double(n);
}

// A head click on the filled list (the sort only; the fill is measured above).
void MutationListSort(benchmark::State& state, int kolom)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    RapportLijstModel m(b.s, DagboekMutatieKolommen());
    const DagboekMutatieOverzicht o = LeesDagboekMutaties(b.s, QStringLiteral("1"));
    m.zet(o.regels);
    for (auto _ : state) {
        state.PauseTiming();
        m.zet(o.regels); // back to date order
        state.ResumeTiming();
        m.kopKlik(kolom);
        benchmark::DoNotOptimize(m.tekst(0, kolom));
    }
    state.counters["rijen"] = double(m.aantal());
}
void MutationListSortByAccountName(benchmark::State& state) { MutationListSort(state, KolRekening); }
void MutationListSortByAmount(benchmark::State& state) { MutationListSort(state, KolBedrag); }

// A PDF printer that keeps only the first 40 pages: the floor of a preview that stops there.
class Pdf40 : public PrinterCanvas {
public:
    using PrinterCanvas::PrinterCanvas;

protected:
    bool vol() const override { return Page() > 40; }
};

class Pdf40Catalog : public QtPrinterCatalog {
public:
    QString bestand;
    std::unique_ptr<PageCanvas> open(Session&, const QString& naam, int orientatie, int, QWidget*) override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(1440);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        p->setPageOrientation(orientatie == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        p->setOutputFileName(bestand);
        return std::make_unique<Pdf40>(std::move(p), geometry(naam, orientatie));
    }
};

PrintService& printer(Pdf40Catalog& catalog)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    PrintService& p = printService(b.s);
    p.setCatalog(catalog);
    p.SelectPrinter(PdfPrinterNaam);
    p.toonVoorbeeld = [](frmPrintPreview&) { return false; };
    catalog.bestand = b.dir.filePath(QStringLiteral("rapport.pdf"));
    return p;
}

void Preview(benchmark::State& state, Report& r, bool voorbeeld)
{
    Pdf40Catalog catalog;
    PrintService& p = printer(catalog);
    int paginas = 0;
    for (auto _ : state) {
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 1, voorbeeld);
        paginas = voorbeeld ? 40 : p.laatsteUitvoer ? p.laatsteUitvoer->Page() : 0;
        p.laatsteUitvoer.reset();
    }
    state.counters["paginas"] = paginas;
}

void ChartPreview(benchmark::State& state)
{
    RekeningschemaRapport r(bench::Eenmalig<GrootBoek>().s);
    Preview(state, r, true);
}
void ChartPdf40Pages(benchmark::State& state)
{
    RekeningschemaRapport r(bench::Eenmalig<GrootBoek>().s);
    Preview(state, r, false);
}

frmDagboekSpecs& gevuldeLijst()
{
    // Kept to the end of the process (a widget may not outlive the application object).
    static frmDagboekSpecs* f = [] {
        auto* l = new frmDagboekSpecs(bench::Eenmalig<GrootBoek>().s, QStringLiteral("1"), QStringLiteral("Dagboek 1"));
        l->cmdExecute()->click();
        return l;
    }();
    return *f;
}
void MutationListPreview(benchmark::State& state) { Preview(state, gevuldeLijst(), true); }
void MutationListPdf40Pages(benchmark::State& state) { Preview(state, gevuldeLijst(), false); }

void Backup(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    const QString doel = b.dir.filePath(QStringLiteral("tvData.ZIP"));
    for (auto _ : state)
        settings::MaakBackup(b.s, doel);
    state.counters["MB"] = double(QFileInfo(b.s.DataPad + common::DatabaseBestandsnaam).size()) / (1 << 20);
}

// libzip in a plain program: the database packed at the same deflate level, nothing else.
void RawLibzipLevel6(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    b.s.CloseAdministratieDatabase();
    const QByteArray bron = QFile::encodeName(b.s.DataPad + common::DatabaseBestandsnaam);
    const QByteArray doel = QFile::encodeName(b.dir.filePath(QStringLiteral("plain.zip")));
    for (auto _ : state) {
        int code = 0;
        zip_t* za = zip_open(doel.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        zip_source_t* src = zip_source_file_create(bron.constData(), 0, -1, nullptr);
        const zip_int64_t i = zip_file_add(za, "TresvanaDB.mdb", src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 6);
        zip_close(za);
    }
    b.s.OpenAdministratieDatabase();
}

double rssMB()
{
    std::ifstream f("/proc/self/statm");
    long pages = 0, rss = 0;
    f >> pages >> rss;
    return double(rss) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
double heapMB() { return double(mallinfo2().uordblks) / (1 << 20); }

// Memory around one opening of the mutation list (filled, sorted twice, closed).
void MutationListMemory(benchmark::State& state)
{
    auto& b = bench::Eenmalig<GrootBoek>();
    auto eenmaal = [&](double* rssOpen, double* heapOpen) {
        frmDagboekSpecs f(b.s, QStringLiteral("1"), QStringLiteral("Dagboek 1"));
        f.show();
        f.cmdExecute()->click();
        emit f.lvwDagboekMut()->horizontalHeader()->sectionClicked(KolRekening);
        emit f.lvwDagboekMut()->horizontalHeader()->sectionClicked(KolBedrag);
        QCoreApplication::processEvents();
        if (rssOpen)
            *rssOpen = rssMB();
        if (heapOpen)
            *heapOpen = heapMB();
        f.cmdCLose()->click();
    };
    eenmaal(nullptr, nullptr); // caches of fonts and styles
    QCoreApplication::processEvents();
    double rssOpen = 0, heapOpen = 0;
    const double rssVoor = rssMB(), heapVoor = heapMB();
    for (auto _ : state)
        eenmaal(&rssOpen, &heapOpen);
    QCoreApplication::processEvents();
    state.counters["rss_voor"] = rssVoor;
    state.counters["rss_open"] = rssOpen;
    state.counters["rss_na"] = rssMB();
    state.counters["heap_voor"] = heapVoor;
    state.counters["heap_open"] = heapOpen;
    state.counters["heap_na"] = heapMB();
}

} // namespace

TV_BENCHMARK(RawMutationListSelect)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListRead)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListFill)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListSortByAccountName)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListSortByAmount)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(ChartPreview)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(ChartPdf40Pages)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListPreview)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(MutationListPdf40Pages)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawLibzipLevel6)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(MutationListMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
