// The ledger overview over generated books: the data of the ledger cards (every card's own
// rows and the per-run facts of the page checks) in a book of 10^4 accounts and 10^6
// mutations beside the raw SQLite SELECT of all mutations in account-date order; the whole
// card run (layout 3) on the recording printer for growing books, to show that it grows
// with the mutations and not with accounts times mutations; the preview of every card on the
// large book as the print dialog starts it (goal: its first page within half a second, and
// never more than 200 ms without a progress report, at which the window paints); and the
// recap filling its list with 10^6 rows, unseen and on screen, with the memory the list takes per
// row. It asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/RapportLijst.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/RecordingCanvas.h"
#include "reports/OverzichtGrootboek.h"
#include "reports/OverzichtGrootboekRapport.h"
#include "reports/frmGrootboekRecap.h"
#include "support/Stiltemeter.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

using namespace tv;
using namespace tv::reports;

namespace {

QString rekening(int i) { return QString::number(10000000 + i); }

// `mutaties` mutations spread over `rekeningen` accounts, two to a document, over the year.
struct Boek : bench::BenchSessie {
    Boek(int rekeningen, int mutaties)
    {
        test::Administratie a(s);
        a.instellingen();
        a.dagboek(12, QStringLiteral("Bank"), {.reknr = QStringLiteral("10000000")});
        for (int i = 0; i < rekeningen; ++i)
            a.rekening(rekening(i), QStringLiteral("Rekening"), {.soort = 1, .sub = -1, .lopendD = Currency::fromUnits(1)});
        for (int i = 0; i < mutaties; ++i) {
            const int r = bench::Geschud(i, rekeningen);
            const QString datum = QStringLiteral("2012%1").arg(101 + (i % 12) * 100 + i % 28, 4, 10, QChar(u'0'));
            a.mutatie(rekening(r), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromRaw(10000 + i),
                      {.periode = 1 + i % 12, .dagboek = 12, .boekstukNr = QString::number(i / 2).rightJustified(8, u'0'),
                       .datum = datum, .omschrijving = QStringLiteral("Mutatie"), .kostenplaats = -1});
        }
        a.klaar();
    }
};

Boek& groot()
{
    static Boek b(10'000, 1'000'000);
    return b;
}


Boek& boek(int mutaties)
{
    static std::map<int, std::unique_ptr<Boek>> boeken;
    auto& b = boeken[mutaties];
    if (!b)
        b = std::make_unique<Boek>(1000, mutaties);
    return *b;
}

void KaartData(benchmark::State& state)
{
    Boek& b = groot();
    db::Database& d = b.s.database();
    std::size_t stappen = 0;
    for (auto _ : state) {
        stappen = 0;
        // As the cards' run reads: its look-ups in one read transaction.
        const db::ReadTransaction lezen(d);
        const PeriodeFilter geen;
        KaartFeiten feiten(d, geen);
        for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(d))
            KaartStappen(d, feiten, r.GrootboekReknr, r.MutatieVerdichting, geen, [&](KaartStap&&) { ++stappen; });
    }
    state.counters["stappen"] = double(stappen);
}

// The best plain SQL for the cards' data: every mutation in account-date order, one walk of
// that index.
void RawAlleMutaties(benchmark::State& state)
{
    Boek& b = groot();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(b.s.database().handle(),
                       "SELECT rowid, GrootboekReknr, Kostenplaats, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                       "Omschrijving, DCKode, Bedrag, RelatieNr, Faktuurnr, GrbrekBoekdatum FROM GrootboekMutaties "
                       "ORDER BY GrbrekBoekdatum, rowid",
                       -1, &st, nullptr);
    std::int64_t som = 0, n = 0;
    for (auto _ : state) {
        n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c : {0, 2, 3, 4, 9})
                som += sqlite3_column_int64(st, c);
            for (int c : {1, 5, 6, 7, 8, 10, 11, 12})
                som += sqlite3_column_bytes16(st, c);
            ++n;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(som);
    state.counters["rijen"] = double(n);
}

void KaartenDoorlopend(benchmark::State& state)
{
    Boek& b = boek(int(state.range(0)));
    bench::RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    OverzichtGrootboekRapport rapport(b.s, [] { return OverzichtSelectie{}; });
    bench::DrukPerIteratie(state, p, rapport, 3);
    state.SetComplexityN(state.range(0));
}

// The preview of every account's card (layout 1) on the book of 10^6 mutations, as the print
// dialog starts it: the run until the preview's pages are full. The counter "stilte_ms" is the
// longest time the run went without reporting its progress (at which the window paints).
// Range 1: the book whose first account holds 150,000 of the mutations.
void KaartenVoorbeeld(benchmark::State& state)
{
    bench::BenchSessie& b = state.range(0) ? static_cast<bench::BenchSessie&>(bench::Eenmalig<bench::GroteEersteRekening>())
                                           : static_cast<bench::BenchSessie&>(groot());
    bench::RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    p.toonVoorbeeld = [](printing::frmPrintPreview&) { return false; };
    OverzichtGrootboekRapport rapport(b.s, [] { return OverzichtSelectie{}; });
    QElapsedTimer klok;
    qint64 vorige = 0, stilte = 0;
    p.voortgang = [&](int) {
        const qint64 nu = klok.nsecsElapsed();
        stilte = std::max(stilte, nu - vorige);
        vorige = nu;
    };
    for (auto _ : state) {
        p.SetupPrinterPage();
        vorige = 0;
        klok.start();
        p.Afdrukken(rapport, 1, 1, true);
        stilte = std::max(stilte, klok.nsecsElapsed() - vorige);
    }
    p.voortgang = nullptr;
    state.counters["stilte_ms"] = double(stilte) / 1e6;
}

long rssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> delen = f.readAll().split(' ');
    return delen.size() > 1 ? delen[1].toLong() * 4096 : 0;
}

// Arg 0: the window never shown; 1: on screen, as the treasurer sees it (with the longest time
// without an event turn, stilte_ms). On screen should take about what the fill takes unseen.
void RecapVullen(benchmark::State& state)
{
    Boek& b = groot();
    VulDialoogVelden(b.s, {.sorteer = SorteerGrootboeknummer}, false, 1);
    int rijen = 0;
    double bytesPerRij = 0, stilte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<frmGrootboekRecap>(b.s, OverzichtSelectie{});
        if (state.range(0) == 1) {
            r->show();
            QCoreApplication::processEvents();
        }
        const long voor = rssBytes();
        state.ResumeTiming();
        {
            test::Stiltemeter meter;
            r->cmdStart()->click();
            stilte = std::max(stilte, meter.langsteMs());
        }
        state.PauseTiming();
        rijen = r->lijstModel()->aantal();
        bytesPerRij = double(rssBytes() - voor) / std::max(1, rijen);
        r.reset();
        state.ResumeTiming();
    }
    state.counters["rijen"] = rijen;
    state.counters["bytes_per_rij"] = bytesPerRij;
    state.counters["stilte_ms"] = stilte;
}

} // namespace

TV_BENCHMARK(KaartData)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawAlleMutaties)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(KaartenDoorlopend)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Complexity()->Iterations(1);
TV_BENCHMARK(KaartenVoorbeeld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RecapVullen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
