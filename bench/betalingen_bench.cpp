// The relation payments and year-end work over 10^5 relations and 10^6 payments, each beside
// raw SQLite doing the same work into a plain vector: the yearly payment recap (the year's
// total of a kind and every relation's sum), the search dialog's name search (count, then the
// rows as the list shows them) and the year-end roll-over in one transaction. The layer should
// take at most twice the raw work. It prints both; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/RapportLijst.h"
#include "platform/db/Query.h"
#include "relations/OrderRelgegevens.h"
#include "relations/RecapRelaties.h"
#include "relations/RelatiesJaarwerk.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Betalingen = 1'000'000;
const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};

QString nummer(int i) { return Nummer(i, 6); }

struct Boek {
    BenchSessie b;
    Database& db() { return b.s.database(); }
    Boek()
    {
        Administratie a(b.s.database());
        for (int i = 0; i < Relaties; ++i) {
            const int nr = Geschud(i, Relaties);
            a.relatie(nummer(nr), QLatin1String(Namen[nr % 8]) + u' ' + QString::number(nr),
                      {.soort = nr % 3 == 0 ? 1 : 0, .recordKode = nr % 50 == 0 ? 9 : 1,
                       .woonplaats = QStringLiteral("EDE"), .kontakt = QStringLiteral("J. Jansen"),
                       .omzetLopend = Currency::fromUnits(nr % 1000), .winstLopend = Currency::fromUnits(nr % 100)});
        }
        for (int i = 0; i < Betalingen; ++i) {
            const int nr = int((std::int64_t(i) * 104729) % (Relaties + 500)); // some name no relation
            a.betaling(nummer(nr), {.soort = nr % 3 == 0 ? 1 : 0, .faktuurnr = QString::number(i % 5000),
                                    .datum = QStringLiteral("%1%2").arg(2010 + i % 4).arg(QStringLiteral("0315")),
                                    .bedrag = Currency::fromCents(100 + i % 9000)});
        }
        a.klaar();
    }
};

sqlite3_stmt* prepare(Database& d, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr);
    return st;
}

void LayerRecap(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    std::size_t n = 0;
    for (auto _ : state)
        n = VerzamelRecap(Eenmalig<Boek>().db(), 0, 2012).relaties.size();
    state.counters["relaties"] = double(n);
}

// The best plain SQL for the recap: no index covers the payment date and amount, so the kind's
// total and the relations' sums of the year each read the table in one scan ("+" keeps the
// kind and the relation number indexes out: walking either fetches every row by rowid, 4 to
// 15 times slower at 10^6 rows), the sums grouped by a sort, the relations joined in number
// order and read as the list shows them.
void RawRecap(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    Database& d = Eenmalig<Boek>().db();
    struct Rij {
        QString relnr, naam, adres, huisnr, postkode, woonplaats;
        std::int64_t som;
    };
    std::size_t n = 0;
    for (auto _ : state) {
        sqlite3_stmt* t = prepare(d, "SELECT COALESCE(SUM(bedragbetaald), 0) FROM Betalingen "
                                     "WHERE +Relsoort = 0 AND Betaaldatum >= '2012' AND Betaaldatum < '2013'");
        sqlite3_step(t);
        benchmark::DoNotOptimize(sqlite3_column_int64(t, 0));
        sqlite3_finalize(t);
        std::vector<Rij> rijen;
        sqlite3_stmt* st = prepare(d, "SELECT r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, "
                                      "r.Bedrijfspostkode, r.Bedrijfswoonplaats, COALESCE(b.som, 0) "
                                      "FROM RelatieGegevens r LEFT JOIN (SELECT relnr, SUM(bedragbetaald) AS som "
                                      "FROM Betalingen WHERE Betaaldatum >= '2012' AND Betaaldatum < '2013' GROUP BY +relnr) b "
                                      "ON b.relnr = r.relnr WHERE r.Relsoort = 0 ORDER BY r.relnr, r.rowid");
        while (sqlite3_step(st) == SQLITE_ROW)
            rijen.push_back({tekst(st, 0), tekst(st, 1), tekst(st, 2), tekst(st, 3), tekst(st, 4), tekst(st, 5),
                             sqlite3_column_int64(st, 6)});
        sqlite3_finalize(st);
        n = rijen.size();
    }
    state.counters["relaties"] = double(n);
}

void LayerNaamZoeken(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    Boek& b = Eenmalig<Boek>();
    const ZoekOpdracht z{ZoekSleutel::Bedrijfsnaam, QStringLiteral("vries"), true};
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TelGevonden(b.db(), z));
        std::vector<common::LijstRij> rijen;
        auto q = ZoekGevonden(b.db(), z);
        while (q.next())
            rijen.push_back(ZoekRij(b.b.s, q));
        n = rijen.size();
    }
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the search: the count and the rows of one filter (no index serves a
// word inside the name), in the name index's order, read as the list shows them.
void RawNaamZoeken(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    Database& d = Eenmalig<Boek>().db();
    std::size_t n = 0;
    const char* waar = " WHERE substr(bedrijfsnaam, 1, 5) = 'vries' COLLATE NOCASE OR "
                       "instr(lower(bedrijfsnaam), ' ' || lower('vries')) > 0";
    const QByteArray tel = QByteArray("SELECT COUNT(*) FROM RelatieGegevens") + waar;
    const QByteArray rijenSql = QByteArray("SELECT relnr, Relsoort, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, "
                                           "Bedrijfspostkode, Bedrijfswoonplaats, BedrijfsKontakt, BedrijfsTitelKode, "
                                           "BedrijfsAdelKode, TelefoonNr1 FROM RelatieGegevens")
                                + waar + " ORDER BY bedrijfsnaam, rowid";
    for (auto _ : state) {
        sqlite3_stmt* t = prepare(d, tel.constData());
        sqlite3_step(t);
        benchmark::DoNotOptimize(sqlite3_column_int64(t, 0));
        sqlite3_finalize(t);
        std::vector<std::array<QString, 8>> rijen;
        sqlite3_stmt* st = prepare(d, rijenSql.constData());
        while (sqlite3_step(st) == SQLITE_ROW)
            rijen.push_back({tekst(st, 0), tekst(st, 1), tekst(st, 2), tekst(st, 3) + u' ' + tekst(st, 4), tekst(st, 5),
                             tekst(st, 6), tekst(st, 7), tekst(st, 10)});
        sqlite3_finalize(st);
        n = rijen.size();
    }
    state.counters["rijen"] = double(n);
}

// The roll-over rolls the same relations again on every run; the deactivated ones go in the first.
void LayerJaarwerk(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    std::int64_t n = 0;
    for (auto _ : state)
        n = VoerRelatiesJaarwerkUit(Eenmalig<Boek>().db(), QStringLiteral("2012")).verwerkt;
    state.counters["relaties"] = double(n);
}

// The best plain SQL for the year-end work: the same UPDATEs and DELETEs, in one transaction.
void RawJaarwerk(benchmark::State& state)
{
    Eenmalig<Boek>(); // the administration is made before the clock runs
    Database& d = Eenmalig<Boek>().db();
    const char* nogOpen = "(SALDO <> 0 OR EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE o.relnr = "
                          "RelatieGegevens.relnr AND o.Faktuurbedrag <> o.bedragbetaald))";
    const QByteArray behouden =
        QByteArray("SELECT COUNT(*) FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND ") + nogOpen;
    const QByteArray weg = QByteArray("DELETE FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND NOT ") + nogOpen;
    for (auto _ : state) {
        sqlite3_exec(d.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* t = prepare(d, "SELECT COUNT(*), COALESCE(SUM(omzetlopendjaar), 0), "
                                     "COALESCE(SUM(winstlopendjaar), 0) FROM RelatieGegevens WHERE RecordKode = 1");
        sqlite3_step(t);
        benchmark::DoNotOptimize(sqlite3_column_int64(t, 0));
        sqlite3_finalize(t);
        t = prepare(d, "SELECT COUNT(*) FROM OpenstaandePosten o JOIN RelatieGegevens r ON r.relnr = o.relnr "
                       "WHERE r.RecordKode = 1 AND o.Faktuurdatum BETWEEN '20120101' AND '20121231'");
        sqlite3_step(t);
        benchmark::DoNotOptimize(sqlite3_column_int64(t, 0));
        sqlite3_finalize(t);
        t = prepare(d, behouden.constData());
        sqlite3_step(t);
        sqlite3_finalize(t);
        sqlite3_exec(d.handle(),
                     "UPDATE RelatieGegevens SET omzetvorigjaar = omzetlopendjaar, omzetlopendjaar = 0, "
                     "winstvorigjaar = winstlopendjaar, winstlopendjaar = 0 WHERE RecordKode = 1",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(d.handle(), weg.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
}

} // namespace

TV_BENCHMARK(LayerRecap)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRecap)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerNaamZoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawNaamZoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerJaarwerk)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawJaarwerk)->Unit(benchmark::kMillisecond);
