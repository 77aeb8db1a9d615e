// Opening the view of one 30-line invoice among 10^6 invoice history rows and 10^5
// open items (10^4 relations), beside raw SQLite running the same two lookups: the relation's
// item of that number and the invoice's lines. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "invoicing/FaktuurSpecificatie.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::invoicing;

namespace {

constexpr int Relaties = 10'000;
constexpr int OpenPosten = 100'000;
constexpr int HistorieRegels = 1'000'000;
constexpr int RegelsPerFactuur = 30;

QString relnr(int i) { return QString::number(100000 + i); }

struct Boek : bench::BenchSessie {
    Boek()
    {
        test::Administratie a(s);
        a.instellingen({.btwOptie = true});
        for (int c = 1; c <= 5; ++c)
            a.btwCode(c, QStringLiteral("6,00"));
        for (int i = 0; i < Relaties; ++i)
            a.relatie(relnr(i), QStringLiteral("Relatie %1").arg(i),
                      {.adres = QStringLiteral("Kerkstraat"), .postkode = QStringLiteral("1234AB"),
                       .woonplaats = QStringLiteral("Utrecht")});
        // Invoice f belongs to relation f % Relaties.
        for (int f = 0; f < OpenPosten; ++f)
            a.openstaandePost(relnr(f % Relaties), {.faktuurnr = QString::number(f), .datum = QStringLiteral("20120301"),
                                                    .bedrag = test::eur(100)});
        for (int r = 0; r < HistorieRegels; ++r) {
            const int f = r / RegelsPerFactuur % OpenPosten;
            a.faktuurHistorie(relnr(f % Relaties), {.faktuurnr = f, .omschrijving = QStringLiteral("Regel %1").arg(r),
                                                    .prijs = test::eur(2), .aantal = 3});
        }
        a.klaar();
        s.database().execute(QStringLiteral("ANALYZE"));
    }
};

Boek& boek()
{
    static Boek b;
    return b;
}

constexpr int Factuur = 12'345;

void OpenFaktuurSpecificatie(benchmark::State& state)
{
    Boek& b = boek();
    const QString r = relnr(Factuur % Relaties), f = QString::number(Factuur);
    for (auto _ : state) {
        const FaktuurSpecificatieGegevens g = LeesFaktuurSpecificatie(b.s, r, f, QDate(2012, 3, 15));
        if (g.FaktuurOnbekend || g.regels.size() != RegelsPerFactuur)
            state.SkipWithError("wrong invoice");
        benchmark::DoNotOptimize(g);
    }
}

void RawTwoLookups(benchmark::State& state)
{
    Boek& b = boek();
    sqlite3* h = b.s.database().handle();
    const QByteArray r = relnr(Factuur % Relaties).toLatin1(), f = QByteArray::number(Factuur);
    bench::Stmt post(h, "SELECT Faktuurnr, Faktuurdatum, Faktuurbedrag, bedragbetaald, Betaaldatum FROM OpenstaandePosten "
                        "WHERE relnr = ? ORDER BY relnr, rowid");
    bench::Stmt regels(h, "SELECT ArtikelNr, ArtOmschrijving1, VerkoopPrijs, KortingPercentage, Aantal, BTWKODE, PrijsPer "
                          "FROM FaktuurHistorie WHERE relnr = ? AND Faktuurnr = ? ORDER BY RelnrFaktnr, rowid");
    for (auto _ : state) {
        post.text(1, r);
        int gevonden = 0;
        while (sqlite3_step(post.st) == SQLITE_ROW)
            gevonden += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(post.st, 0))) == f;
        sqlite3_reset(post.st);
        regels.text(1, r).num(2, Factuur);
        int n = 0;
        while (sqlite3_step(regels.st) == SQLITE_ROW)
            ++n;
        sqlite3_reset(regels.st);
        if (gevonden != 1 || n != RegelsPerFactuur)
            state.SkipWithError("wrong invoice");
    }
}

} // namespace

BENCHMARK(OpenFaktuurSpecificatie)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawTwoLookups)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
