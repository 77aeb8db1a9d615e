// The church chart import on a full administration (10^6 mutations, 10^5 relations, 10^5 open
// items, 10^4 accounts): the 19 tables emptied and a chart of 300 lines written, beside raw
// SQLite running the same DELETEs and inserts in one transaction. Goal: within twice the raw
// work. Each run is undone afterwards (outside the timing), so every run meets the full book.
// It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/ImportKerkvoogdij.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < 10'000; ++i)
            a.rekening(QString::number(100'000 + i), QStringLiteral("Rekening %1").arg(i));
        for (int i = 0; i < 100'000; ++i) {
            const QString relnr = QString::number(i + 1);
            a.relatie(relnr, QStringLiteral("Relatie %1").arg(i));
            a.openstaandePost(relnr, {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120201"),
                                      .bedrag = Currency::fromUnits(10)});
        }
        for (int i = 0; i < 1'000'000; ++i)
            a.mutatie(QString::number(100'000 + i % 10'000), i % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                      Currency::fromUnits(1 + i % 100));
    });
    return f;
}

// A chart of 300 lines: 3 main groupings, 27 sub groupings, 270 accounts.
QByteArray Schema()
{
    QByteArray b = "REKENINGSCHEMA Gemeente\r\n";
    for (const char* h : {"1", "4", "8"}) {
        b += QByteArray(h) + ";Hoofdgroep\r\n";
        for (int s = 1; s <= 9; ++s) {
            const QByteArray sub = QByteArray(h) + QByteArray::number(s);
            b += sub + ";Subgroep " + sub + "\r\n";
            for (int k = 10; k < 20; ++k)
                b += sub + "." + QByteArray::number(k) + ";Rekening " + sub + "." + QByteArray::number(k) + "\r\n";
        }
    }
    return b;
}

void LayerImport(benchmark::State& state)
{
    db::Database& d = *fixture().db;
    const Importplan plan = *MaakImportplan(Schema(), Instantie::Gemeente, 4, false).plan;
    for (auto _ : state) {
        d.begin();
        VoerImportUit(d, plan, true, QStringLiteral("20120315"));
        state.PauseTiming();
        d.rollback();
        state.ResumeTiming();
    }
    state.counters["rekeningen"] = double(plan.rekeningen.size());
}

// The best plain SQL for the import: one DELETE per table and the chart's inserts, in one
// transaction.
void RawImport(benchmark::State& state)
{
    db::Database& d = *fixture().db;
    const Importplan plan = *MaakImportplan(Schema(), Instantie::Gemeente, 4, false).plan;
    sqlite3* h = d.handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& t : TeLegenTabellen())
            sqlite3_exec(h, QStringLiteral("DELETE FROM \"%1\"").arg(t).toUtf8().constData(), nullptr, nullptr, nullptr);
        {
            Stmt hoofd(h, "INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)");
            for (const auto& x : plan.hoofdverdichtingen) {
                hoofd.num(1, x.nummer).text(2, x.omschrijving.toUtf8());
                hoofd.run();
            }
            Stmt sub(h, "INSERT INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?, ?, ?)");
            for (const auto& x : plan.subverdichtingen) {
                sub.num(1, x.nummer).text(2, x.omschrijving.toUtf8()).num(3, x.hoofdLink);
                sub.run();
            }
            Stmt rek(h, "INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting, Subverdichting, "
                        "BTWKODE, BoekingsTeken, DCpresentatie, MutatieDatum, HoofdSubReknr, pknnr) "
                        "VALUES (?, ?, ?, ?, ?, -1, ?, '', '20120315', ?, ?)");
            for (const auto& r : plan.rekeningen) {
                rek.text(1, r.GrootboekReknr.toUtf8()).text(2, r.Omschrijving.toUtf8()).num(3, r.SoortRek).num(4, r.Hoofdverdichting);
                rek.num(5, r.Subverdichting).text(6, r.BoekingsTeken.toUtf8()).text(7, r.HoofdSubReknr.toUtf8()).text(8, r.pknnr.toUtf8());
                rek.run();
            }
            Stmt instelling(h, "UPDATE UserGegevens SET PositiesGrbnr = 4");
            instelling.run();
        }
        state.PauseTiming();
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
}

} // namespace

TV_BENCHMARK(LayerImport)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawImport)->Unit(benchmark::kMillisecond);
