// The budgets over 10^4 accounts with five cost centres (none and 1 to 4) in two years, 10^5
// rows: the print's lines and totals (one walk in key order with the account's description,
// each row's row of the other year found by its key among them), the take-over of a year of 5·10^4 rows, the year
// list, and showing an account on the entry screen (the account, this year's and last year's
// row), each beside raw SQLite doing the same scan, seeks and writes; the goal is at most
// twice the raw side. One printed page of budget lines is built and recorded whole. It prints
// the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "budget/BudgetOverzet.h"
#include "budget/Budgettering.h"
#include "budget/BudgetteringRapport.h"
#include "budget/frmBudgettering.h"
#include "common/tabellen/Budgetten.h"
#include "common/RapportLijst.h"
#include "common/tabellen/Rekeningen.h"
#include "printing/PrintService.h"
#include "printing/RecordingCanvas.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;

namespace {

struct Sessie : BenchSessie {
    explicit Sessie(int rekeningen)
    {
        s.PositiesGrbnr = 5;
        Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2012")});
        for (int i = 0; i < rekeningen; ++i)
            a.rekening(Rekening(i), QStringLiteral("Rekening %1").arg(i), {.soort = 1, .kostenplaats = true});
        for (const char* jaar : {"2011", "2012"})
            for (int i = 0; i < rekeningen; ++i)
                for (int kp : {-1, 1, 2, 3, 4})
                    a.budget(Rekening(i), {.jaar = QString::fromUtf8(jaar), .kostenplaats = kp, .opbrengst = i % 3 == 0,
                                           .totaal = Currency::fromUnits(100 + i % 13)});
        a.klaar();
    }
};

Sessie& groot()
{
    static Sessie f(Rekeningen);
    return f;
}

// The print's walk: the rows in key order with the account's description, and for each row of
// the year the row of the year before by its key (and for each of the year before this year's).
void Overzicht(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t rijen = 0;
    for (auto _ : state)
        rijen = budget::MaakBudgetOverzicht(f.s.database(), QStringLiteral("2012")).rijen.size();
    state.counters["rijen"] = double(rijen);
}

// The best plain SQL for the print's lines: one walk of the budget key with the chart joined,
// each row of 2012 finding its row of 2011 by its key (and each of 2011 its row of 2012) in a
// hash of the rows read.
void RawOverzicht(benchmark::State& state)
{
    Sessie& f = groot();
    sqlite3* h = f.s.database().handle();
    Stmt walk(h, "SELECT b.BudgetIndex, b.Budgetjaar, b.GrootboekReknr, b.Kostenplaats, b.OpbrengstKostenrekening,"
                 " b.TotaalBudget, r.GrootboekReknr IS NOT NULL, r.Omschrijving FROM Budget b LEFT JOIN RekeningSchema r"
                 " ON r.GrootboekReknr = b.GrootboekReknr ORDER BY b.BudgetIndex");
    struct Rij {
        QString jaar, rek, oms;
        int kp;
        std::int64_t totaal;
    };
    std::int64_t som = 0;
    for (auto _ : state) {
        std::vector<Rij> rijen;
        QHash<QString, std::size_t> opSleutel;
        while (walk.step()) {
            opSleutel.insert(tekst(walk.st, 0).toLower(), rijen.size());
            rijen.push_back({tekst(walk.st, 1), tekst(walk.st, 2), tekst(walk.st, 7), sqlite3_column_int(walk.st, 3),
                             sqlite3_column_int64(walk.st, 5)});
        }
        walk.reset();
        for (const Rij& r : rijen) {
            som += r.oms.size();
            if (r.jaar != u"2012" && r.jaar != u"2011")
                continue;
            const QString ander = r.jaar == u"2012" ? QStringLiteral("2011") : QStringLiteral("2012");
            const auto v = opSleutel.constFind(
                (r.rek + (r.kp == -1 ? QStringLiteral("00") : QStringLiteral("%1").arg(r.kp, 2, 10, QChar(u'0'))) + ander)
                    .toLower());
            if (v != opSleutel.constEnd())
                som += rijen[*v].totaal;
        }
    }
    benchmark::DoNotOptimize(som);
}

// The take-over of 2011's 5·10^4 rows into 2012, whose rows it first deletes.
void Overnemen(benchmark::State& state)
{
    Sessie& f = groot();
    for (auto _ : state)
        budget::Reorganiseer(f.s.database(), budget::Reorganisatie::Overnemen, QString(), QStringLiteral("2012"));
}

// The best plain SQL for the take-over: the year deleted, last year's rows read and written
// with this year's key, in one transaction.
void RawOvernemen(benchmark::State& state)
{
    Sessie& f = groot();
    sqlite3* h = f.s.database().handle();
    QString velden, plaatsen;
    tabellen::BudgetRij leeg;
    tabellen::BudgetRij::velden(leeg, [&](const char* naam, const auto&) {
        velden += (velden.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(naam);
        plaatsen += plaatsen.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    });
    const QByteArray invoegen = QStringLiteral("INSERT INTO Budget (%1) VALUES (%2)").arg(velden, plaatsen).toUtf8();
    const QByteArray lezen = QStringLiteral("SELECT %1 FROM Budget WHERE Budgetjaar = '2011'").arg(velden).toUtf8();
    for (auto _ : state) {
        Stmt(h, "BEGIN IMMEDIATE").run();
        Stmt(h, "DELETE FROM Budget WHERE Budgetjaar = '2012'").run();
        Stmt bron(h, lezen.constData());
        Stmt doel(h, invoegen.constData());
        const int n = sqlite3_column_count(bron.st);
        while (bron.step()) {
            for (int c = 0; c < n; ++c)
                sqlite3_bind_value(doel.st, c + 1, sqlite3_column_value(bron.st, c));
            sqlite3_bind_text(doel.st, 1, "2012", 4, SQLITE_STATIC);
            const QString rek = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(bron.st, 1)));
            const int kp = sqlite3_column_int(bron.st, 2);
            doel.text(n, (rek + (kp == -1 ? QStringLiteral("00") : QStringLiteral("%1").arg(kp, 2, 10, QChar(u'0')))
                          + QStringLiteral("2012")).toUtf8());
            doel.run();
            sqlite3_clear_bindings(doel.st);
        }
        Stmt(h, "COMMIT").run();
    }
}

void Jaarlijst(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t n = 0;
    for (auto _ : state)
        n = tabellen::LeesBudgetjaren(f.s.database()).size();
    state.counters["jaren"] = double(n);
}

// The best plain SQL for the year list: one MIN per year over the covering year index.
void RawJaarlijst(benchmark::State& state)
{
    Sessie& f = groot();
    sqlite3* h = f.s.database().handle();
    Stmt eerste(h, "SELECT MIN(Budgetjaar) FROM Budget");
    Stmt volgende(h, "SELECT MIN(Budgetjaar) FROM Budget WHERE Budgetjaar > ?");
    std::int64_t n = 0;
    for (auto _ : state) {
        eerste.step();
        QByteArray jaar(reinterpret_cast<const char*>(sqlite3_column_text(eerste.st, 0)));
        eerste.reset();
        for (;;) {
            ++n;
            volgende.text(1, jaar);
            volgende.step();
            if (sqlite3_column_type(volgende.st, 0) == SQLITE_NULL) {
                volgende.reset();
                break;
            }
            jaar = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(volgende.st, 0)));
            volgende.reset();
        }
    }
    benchmark::DoNotOptimize(n);
}

// The entry screen's account list (numbers and descriptions of 10^4 accounts) and the reads of
// showing one account: the account, this year's row and last year's.
void Rekeninglijst(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t n = 0;
    for (auto _ : state) {
        n = 0;
        tabellen::LeesRekeningNamen(f.s.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder,
                                    [&](tabellen::RekeningNaam&&) { ++n; });
    }
    state.counters["rekeningen"] = double(n);
}

// The same list as the entry screen fills it: read and put into its model.
void RekeninglijstScherm(benchmark::State& state)
{
    Sessie& f = groot();
    budget::frmBudgettering scherm(f.s);
    for (auto _ : state)
        scherm.FillRekeningList();
    state.counters["rekeningen"] = double(scherm.rekeningen->aantal());
}

void RekeningTonen(benchmark::State& state)
{
    Sessie& f = groot();
    int i = 0;
    for (auto _ : state) {
        const QString nr = Rekening(i++ % Rekeningen);
        benchmark::DoNotOptimize(budget::ZoekRekening(f.s.database(), nr, f.s.PositiesGrbnr));
        benchmark::DoNotOptimize(budget::LeesWeergave(f.s.database(), nr, 2, QStringLiteral("2012"), true));
    }
}

// One page of budget lines: about fifty lines of the year with their previous year, drawn
// on the recording printer.
void EenBlad(benchmark::State& state)
{
    static Sessie f(8);
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(f.s);
    p.setCatalog(catalog);
    budget::BudgetgegevensRapport rapport(f.s);
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(Overzicht)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawOverzicht)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(Overnemen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawOvernemen)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(Jaarlijst)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawJaarlijst)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(Rekeninglijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RekeninglijstScherm)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RekeningTonen)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(EenBlad)->Unit(benchmark::kMicrosecond);
