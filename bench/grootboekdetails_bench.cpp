// The account details and the document details in an administration of 10^6 mutations and
// 10^4 accounts, one of them a bank account with 10^5 mutations: the selection run of the
// bank account beside the raw SQLite SELECT of the same rows (in the same order), the list
// filled and sorted by a head click, and the document fill beside its raw SELECT on the
// document number. It prints the times and the query plan of the run; it asserts nothing.
#include "BenchAdministratie.h"
#include "support/Stiltemeter.h"

#include "common/RapportLijst.h"
#include "platform/db/Query.h"
#include "reports/BoekstukDetails.h"
#include "reports/GrootboekDetails.h"
#include "common/Overdracht.h"
#include "reports/frmGrootboekDetails.h"

#include <QtCore/QCoreApplication>
#include <optional>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::common;
using namespace tv::reports;

namespace {

const QByteArray Bank = "10001100";


// Every tenth mutation is on the bank account (10^5 in all); the others spread over the
// chart. Two mutations make a document.
struct Administratie : BenchSessie {
    Administratie()
    {
        test::Administratie a(s);
        a.dagboek(12, QStringLiteral("Bank"));
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(QString::fromLatin1(Boekrekening(i)));
        for (int i = 0; i < Mutaties; ++i) {
            // Every tenth mutation is on the bank account; the others spread over the chart.
            const QByteArray r = i % 10 == 0 ? Bank : Boekrekening(Geschud(i, Rekeningen));
            const QString datum = QStringLiteral("2012%1").arg(101 + (i % 12) * 100 + i % 28, 4, 10, QChar(u'0'));
            a.mutatie(QString::fromLatin1(r), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromRaw(10000 + i),
                      {.periode = 1 + i % 12, .dagboek = 12, .boekstukNr = QString::number(i / 2).rightJustified(8, u'0'),
                       .datum = datum, .omschrijving = QStringLiteral("Mutatie"), .kostenplaats = -1});
        }
        a.klaar();
    }
};

DetailRekening bank()
{
    DetailRekening r;
    r.GrootboekReknr = QString::fromLatin1(Bank);
    r.Omschrijving = QStringLiteral("Bank");
    return r;
}

const char* const RawRun =
    "SELECT Periode, DagboekKode, Kostenplaats, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag "
    "FROM GrootboekMutaties WHERE GrootboekReknr = ? AND GrbrekBoekdatum >= ? ORDER BY GrbrekBoekdatum, rowid";

void AccountDetailsRun(benchmark::State& state)
{
    auto& a = Eenmalig<Administratie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = DraaiSelectie(a.s, bank(), {}).regels.size();
    state.counters["rijen"] = double(n);
    // The plan of the run's query: one search of the account's index range, no sort.
    auto q = a.s.database().query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(RawRun),
                                  {db::Value(QString::fromLatin1(Bank)), db::Value(QString::fromLatin1(Bank + "00000000"))});
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + QStringLiteral("; ");
    state.SetLabel(plan.toStdString());
}

// The best plain SQL for the run: one range of the account-date index, in its order.
void RawAccountSelect(benchmark::State& state)
{
    auto& a = Eenmalig<Administratie>();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(a.s.database().handle(), RawRun, -1, &st, nullptr);
    const QByteArray van = Bank + "00000000";
    std::int64_t som = 0, n = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, Bank.constData(), int(Bank.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, van.constData(), int(van.size()), SQLITE_STATIC);
        n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c : {0, 1, 2})
                som += sqlite3_column_int64(st, c);
            for (int c : {3, 4, 5, 6})
                som += sqlite3_column_bytes16(st, c);
            som += sqlite3_column_int64(st, 7);
            ++n;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(som);
    state.counters["rijen"] = double(n);
}

void ListFillAndHeadClick(benchmark::State& state)
{
    auto& a = Eenmalig<Administratie>();
    const GrootboekDetailResultaat r = DraaiSelectie(a.s, bank(), {});
    RapportLijstModel m(a.s, GrootboekDetailKolommen());
    for (auto _ : state) {
        m.zet(r.regels);
        m.kopKlik(KolOmschrijving);
        m.kopKlik(KolBoekstuk);
        benchmark::DoNotOptimize(m.tekst(0, KolDebet));
    }
    state.counters["rijen"] = double(m.aantal());
}

void DocumentFill(benchmark::State& state)
{
    auto& a = Eenmalig<Administratie>();
    std::size_t n = 0;
    for (auto _ : state)
        n = LeesBoekstuk(a.s, QStringLiteral("00250000")).regels.size();
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the document's lines: whether the table has a mutation, the journal's
// description by its key, and the mutations by a seek on the document number index with each
// account's description joined; the cells made as the details list shows them (the account as
// "number - description", the amount on its side as text).
void RawDocumentSelect(benchmark::State& state)
{
    auto& a = Eenmalig<Administratie>();
    sqlite3* h = a.s.database().handle();
    Stmt heeft(h, "SELECT EXISTS(SELECT 1 FROM GrootboekMutaties)");
    Stmt dagboek(h, "SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?");
    Stmt regels(h, "SELECT m.GrootboekReknr, r.Omschrijving, m.Kostenplaats, m.Omschrijving, m.DCKode, m.Bedrag, m.Periode,"
                   " m.DagboekKode, m.BoekingsDatum FROM GrootboekMutaties m LEFT JOIN RekeningSchema r"
                   " ON r.GrootboekReknr = m.GrootboekReknr"
                   " WHERE m.BoekstukNr = ? ORDER BY m.rowid");
    std::int64_t som = 0;
    for (auto _ : state) {
        heeft.step();
        heeft.reset();
        regels.text(1, "00250000");
        bool eerste = true;
        while (regels.step()) {
            if (eerste) {
                eerste = false;
                dagboek.num(1, sqlite3_column_int(regels.st, 7));
                som += dagboek.step() ? tekst(dagboek.st, 0).trimmed().size() : 0;
                dagboek.reset();
            }
            const QString bedrag = QString::number(double(sqlite3_column_int64(regels.st, 5)) / 10000.0, 'f', 2);
            const QStringList cellen{tekst(regels.st, 0) + QStringLiteral(" - ") + tekst(regels.st, 1).trimmed(),
                                     QString::number(sqlite3_column_int(regels.st, 2)), tekst(regels.st, 3).trimmed(),
                                     tekst(regels.st, 4) == u"D" ? bedrag : QString(),
                                     tekst(regels.st, 4) == u"D" ? QString() : bedrag};
            som += cellen.size() + cellen[0].size();
        }
        regels.reset();
    }
    benchmark::DoNotOptimize(som);
}

// The account details opened on the first account of the book where it holds 150,000 of the
// 10^6 mutations: from the chart, on the account RekeningSchema stands on (range 0), and by the
// hand-over "action:getmut:" (range 1), which also runs the selection; until the window has
// painted its list. The counter "stilte_ms" is the longest time without an event turn.
void DetailsOpenen(benchmark::State& state)
{
    auto& b = Eenmalig<GroteEersteRekening>();
    const QString bank = GroteEersteRekening::rekening(0);
    double stilte = 0;
    int rijen = 0;
    for (auto _ : state) {
        std::optional<frmGrootboekDetails> f;
        {
            test::Stiltemeter meter;
            if (state.range(0)) {
                b.s.overdracht.FormOpdracht = QStringLiteral("action:getmut:") + bank;
            } else {
                b.s.overdracht.FormOpdracht.clear();
                SeekRekening(b.s, bank);
            }
            f.emplace(b.s);
            f->show();
            QCoreApplication::processEvents();
            stilte = std::max(stilte, meter.langsteMs());
        }
        state.PauseTiming();
        rijen = f->lijstModel()->aantal();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["rijen"] = rijen;
    state.counters["stilte_ms"] = stilte;
}

} // namespace

TV_BENCHMARK(AccountDetailsRun)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawAccountSelect)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(ListFillAndHeadClick)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(DocumentFill)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawDocumentSelect)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(DetailsOpenen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
