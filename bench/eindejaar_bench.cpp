// The year-end runs over 10^6 mutations and 10^4 accounts: both creation runs and a carry
// with overwrite into a next year that holds 10^6 mutations of its own, each beside raw
// SQLite doing the same work (snapshot, deletes, updates, inserts, the rebuild aggregate).
// Goal: within twice the raw work, and the window's thread never more than 500 ms without an
// event turn (the counter "stilte_ms"). It prints both; it asserts nothing.
#include "BenchAdministratie.h"
#include "support/Stiltemeter.h"

#include "entry/EindejaarsSessie.h"

#include <QtCore/QDir>

#include <benchmark/benchmark.h>
#include <unordered_set>

using namespace tv;
using namespace tv::bench;
using namespace tv::entry;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Rekeningen = 10'000;

struct StilUi : EindejaarsUi {
    void voortgang(int) override {}
    void statusTekst(const QString&) override {}
};

void Vul(Administratie& a, const QString& jaar)
{
    a.instellingen({.boekjaar = jaar});
    for (int i = 0; i < Rekeningen; ++i)
        a.rekening(QString::number(10000 + i), QStringLiteral("Rekening"),
                   {.soort = i % 10 == 0 ? 0 : 1, .beginD = Currency::fromUnits(i % 10 == 0 ? 5 : 0)});
    for (int i = 0; i < Mutaties; ++i) {
        const int rek = Geschud(i, Rekeningen);
        a.mutatie(QString::number(10000 + rek), (i / Rekeningen) % 2 == 0 ? QStringLiteral("D") : QStringLiteral("C"),
                  Currency::fromUnits(1), {.periode = 1 + i % 12});
    }
}

struct Jaren : JaarSessie {
    StilUi stil;
    QString oud() const { return jaarMap(QStringLiteral("2011")); }
    QString nieuw() const { return jaarMap(QStringLiteral("2012")); }

    Jaren() : JaarSessie(QStringLiteral("2011"))
    {
        {
            Administratie a(s.database());
            Vul(a, QStringLiteral("2011"));
        }
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbrekResultaat = '10000'"));
    }
    // The old year open again.
    void terug() { open(QStringLiteral("2011")); }
};

void Aanmaken(benchmark::State& state, bool metBalans)
{
    auto& j = Eenmalig<Jaren>();
    double stilte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        j.terug();
        QDir(j.nieuw()).removeRecursively();
        state.ResumeTiming();
        test::Stiltemeter meter;
        metBalans ? CreateBoekjaarMetBalans(j.s, j.stil) : CreateBoekjaarLeeg(j.s, j.stil);
        stilte = std::max(stilte, meter.langsteMs());
    }
    j.terug();
    state.counters["stilte_ms"] = stilte;
}
void NieuwJaarLeeg(benchmark::State& state) { Aanmaken(state, false); }
void NieuwJaarMetBalans(benchmark::State& state) { Aanmaken(state, true); }

void Exec(sqlite3* d, const char* sql)
{
    if (sqlite3_exec(d, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// The snapshot, the year's deletes and the zeroed balances in raw SQLite.
void RawNieuwJaar(benchmark::State& state)
{
    auto& j = Eenmalig<Jaren>();
    const QByteArray doel = QFile::encodeName(j.root() + QStringLiteral("raw.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromLocal8Bit(doel));
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(j.s.database().handle(), "VACUUM INTO ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, doel.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3* d = nullptr;
        sqlite3_open(doel.constData(), &d);
        Exec(d, "BEGIN IMMEDIATE; UPDATE UserGegevens SET Boekjaar = '2012', Periode = 1;"
                " DELETE FROM FaktuurMutaties; DELETE FROM GrootboekMutaties; DELETE FROM Ordergegevens;"
                " DELETE FROM Journaal; DELETE FROM JournaalSubAdministratie;"
                " UPDATE RekeningSchema SET BeginsaldoDebet = 0, BeginsaldoCredit = 0, MutatieLopendDebet = 0,"
                " MutatieLopendCredit = 0, MutatieCumDebet = 0, MutatieCumCredit = 0; COMMIT; VACUUM;"
                " PRAGMA integrity_check;");
        sqlite3_close(d);
    }
}

// The next year with mutations of its own and a first carry in it.
void VolgendJaar()
{
    auto& j = Eenmalig<Jaren>();
    static bool klaar = false;
    if (klaar)
        return;
    klaar = true;
    QDir(j.nieuw()).removeRecursively();
    CreateBoekjaarLeeg(j.s, j.stil);
    {
        Administratie a(j.s.database());
        for (int i = 0; i < Mutaties; ++i) {
            const int rek = Geschud(i, Rekeningen);
            a.mutatie(QString::number(10000 + rek), (i / Rekeningen) % 2 == 0 ? QStringLiteral("D") : QStringLiteral("C"),
                      Currency::fromUnits(1), {.periode = 1 + i % 12});
        }
    }
    j.terug();
    TransferBeginbalans(j.s, j.stil);
}

void OverzettenMetOverschrijven(benchmark::State& state)
{
    VolgendJaar();
    auto& j = Eenmalig<Jaren>();
    double stilte = 0;
    for (auto _ : state) {
        test::Stiltemeter meter;
        TransferBeginbalans(j.s, j.stil);
        stilte = std::max(stilte, meter.langsteMs());
    }
    state.counters["stilte_ms"] = stilte;
}

// The carry's work as the best plain SQL does it: the old year's chart read, the next year's
// accounts read to find a missing one, and in one transaction of the next year the carried
// rows deleted, the balances rebuilt (RauweHerberekening), and per balance account with a
// balance one insert and one update by key, then the result's.
void RawOverzetten(benchmark::State& state)
{
    VolgendJaar();
    auto& j = Eenmalig<Jaren>();
    const QByteArray pad = QFile::encodeName(j.nieuw() + common::DatabaseBestandsnaam);
    sqlite3* d = nullptr;
    sqlite3_open(pad.constData(), &d);
    for (auto _ : state) {
        std::vector<std::pair<QByteArray, std::int64_t>> saldi;
        {
            Stmt oud(j.s.database(), "SELECT GrootboekReknr, SoortRek, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                                     " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema"
                                     " ORDER BY GrootboekReknr");
            while (oud.step())
                if (sqlite3_column_int(oud.st, 1) == 0)
                    saldi.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(oud.st, 0)),
                                       sqlite3_column_int64(oud.st, 2) + sqlite3_column_int64(oud.st, 4)
                                           + sqlite3_column_int64(oud.st, 6) - sqlite3_column_int64(oud.st, 3)
                                           - sqlite3_column_int64(oud.st, 5) - sqlite3_column_int64(oud.st, 7));
        }
        std::unordered_set<std::string> volgend;
        {
            Stmt rek(d, "SELECT GrootboekReknr FROM RekeningSchema");
            while (rek.step())
                volgend.insert(reinterpret_cast<const char*>(sqlite3_column_text(rek.st, 0)));
        }
        for (const auto& [nr, saldo] : saldi)
            if (!volgend.count(nr.toStdString()))
                state.SkipWithError("account missing");
        Exec(d, "BEGIN IMMEDIATE; DELETE FROM GrootboekMutaties WHERE Beginbalans <> 0;");
        RauweHerberekening(d);
        {
            Stmt ins(d, "INSERT INTO GrootboekMutaties (GrootboekReknr, Boekingsjaar, Periode, Omschrijving, DCKode, Bedrag,"
                        " Beginbalans) VALUES (?, '2012', 0, 'Beginbalans 2012', ?, ?, 1)");
            Stmt debet(d, "UPDATE RekeningSchema SET BeginsaldoDebet = BeginsaldoDebet + ? WHERE GrootboekReknr = ?");
            Stmt credit(d, "UPDATE RekeningSchema SET BeginsaldoCredit = BeginsaldoCredit + ? WHERE GrootboekReknr = ?");
            std::int64_t resultaat = 0;
            auto boek = [&](const QByteArray& nr, std::int64_t saldo) {
                const std::int64_t bedrag = saldo < 0 ? -saldo : saldo;
                ins.text(1, nr).text(2, saldo < 0 ? "C" : "D").num(3, bedrag).run();
                (saldo < 0 ? credit : debet).num(1, bedrag).text(2, nr).run();
            };
            for (const auto& [nr, saldo] : saldi) {
                resultaat += saldo;
                if (saldo != 0)
                    boek(nr, saldo);
            }
            if (resultaat != 0)
                boek("10000", -resultaat);
        }
        Exec(d, "COMMIT;");
    }
    sqlite3_close(d);
}

} // namespace

TV_BENCHMARK(RawNieuwJaar)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(NieuwJaarLeeg)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(NieuwJaarMetBalans)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(RawOverzetten)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(OverzettenMetOverschrijven)->Unit(benchmark::kMillisecond)->Iterations(2);
