// Opening the view of one 30-line invoice among 10^6 invoice history rows and 10^5
// open items (10^4 relations), and that with the copy invoice built and drawn on the
// recording canvas, beside raw SQLite running the same lookups (the VAT codes, the settings,
// the relation, its item of that number and the invoice's lines) and making the lines' cells.
// Building and drawing the copy are also timed on their own (the drawing is text measuring, no
// database work; goal: well under 1 ms a copy). It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "invoicing/FaktuurSpecificatie.h"
#include "invoicing/FaktuurSpecificatieRapport.h"
#include "platform/db/Database.h"
#include "printing/RecordingCanvas.h"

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
                                                    .bedrag = test::euro(100)});
        for (int r = 0; r < HistorieRegels; ++r) {
            const int f = r / RegelsPerFactuur % OpenPosten;
            a.faktuurHistorie(relnr(f % Relaties), {.faktuurnr = f, .omschrijving = QStringLiteral("Regel %1").arg(r),
                                                    .prijs = test::euro(2), .aantal = 3});
        }
        a.klaar();
    }
};

constexpr int Factuur = 12'345;

void OpenFaktuurSpecificatie(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    const QString r = relnr(Factuur % Relaties), f = QString::number(Factuur);
    for (auto _ : state) {
        const FaktuurSpecificatieGegevens g = LeesFaktuurSpecificatie(b.s, r, f, QDate(2012, 3, 15));
        if (g.FaktuurOnbekend || g.regels.size() != RegelsPerFactuur)
            state.SkipWithError("wrong invoice");
        benchmark::DoNotOptimize(g);
    }
}

void OpenEnKopieFaktuur(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    const QString r = relnr(Factuur % Relaties), f = QString::number(Factuur);
    for (auto _ : state) {
        const FaktuurSpecificatieGegevens g = LeesFaktuurSpecificatie(b.s, r, f, QDate(2012, 3, 15));
        const KopieFaktuur k = MaakKopieFaktuur(b.s, g.regels, g.BTWPercentages, g.FaktuurBTWOptie);
        printing::RecordingCanvas c;
        PrintKopieFaktuur(c, k);
        c.EndDoc();
        // The drawn items as they stand (asking for the texts alone would copy them).
        if (c.items().size() < RegelsPerFactuur)
            state.SkipWithError("no copy");
        benchmark::DoNotOptimize(c);
    }
}

// Every column of a row read as the program reads it (texts as text, numbers as numbers).
std::size_t leesRij(sqlite3_stmt* st)
{
    std::size_t n = 0;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        n += sqlite3_column_type(st, i) == SQLITE_TEXT ? std::size_t(sqlite3_column_bytes(st, i))
                                                       : std::size_t(sqlite3_column_int64(st, i));
    return n;
}

void KopieTekenen(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    const QString r = relnr(Factuur % Relaties), f = QString::number(Factuur);
    const FaktuurSpecificatieGegevens g = LeesFaktuurSpecificatie(b.s, r, f, QDate(2012, 3, 15));
    const KopieFaktuur k = MaakKopieFaktuur(b.s, g.regels, g.BTWPercentages, g.FaktuurBTWOptie);
    for (auto _ : state) {
        printing::RecordingCanvas c;
        PrintKopieFaktuur(c, k);
        c.EndDoc();
        benchmark::DoNotOptimize(c);
    }
}
TV_BENCHMARK(KopieTekenen)->Unit(benchmark::kMicrosecond);
void KopieOpbouwen(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    const QString r = relnr(Factuur % Relaties), f = QString::number(Factuur);
    const FaktuurSpecificatieGegevens g = LeesFaktuurSpecificatie(b.s, r, f, QDate(2012, 3, 15));
    for (auto _ : state) {
        const KopieFaktuur k = MaakKopieFaktuur(b.s, g.regels, g.BTWPercentages, g.FaktuurBTWOptie);
        benchmark::DoNotOptimize(k);
    }
}
TV_BENCHMARK(KopieOpbouwen)->Unit(benchmark::kMicrosecond);

// The best plain SQL for the view: the VAT percentages and the settings' VAT option, the
// relation by its number, the item seek by relation and number, and the invoice's lines by
// relation and number, every column read; the line's cells (price, discount, quantity) made as
// text.
void RawOpenFaktuurSpecificatie(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    sqlite3* h = b.s.database().handle();
    const QByteArray r = relnr(Factuur % Relaties).toLatin1(), f = QByteArray::number(Factuur);
    bench::Stmt post(h, "SELECT rowid, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, bedragbetaald, "
                        "Betaaldatum, AfboekingsBedrag FROM OpenstaandePosten WHERE relnr = ? AND Faktuurnr = ? "
                        "ORDER BY rowid LIMIT 1");
    bench::Stmt regels(h, "SELECT relnr, Orderdatum, Faktuurdatum, OrderReferentie, Faktuurnr, ArtikelNr, "
                          "ArtOmschrijving1, ArtOmschrijving2, VerpEenheid, PrijsPer, VerkoopPrijs, BTWKODE, "
                          "KortingPercentage, Aantal FROM FaktuurHistorie WHERE relnr = ? AND Faktuurnr = ? ORDER BY rowid");
    bench::Stmt btw(h, "SELECT BTWPercentage FROM BTWKodering ORDER BY BTWKODE");
    bench::Stmt instelling(h, "SELECT BTWOptie FROM UserGegevens ORDER BY rowid LIMIT 1");
    bench::Stmt relatie(h, "SELECT * FROM RelatieGegevens WHERE relnr = ? ORDER BY rowid LIMIT 1");
    for (auto _ : state) {
        std::size_t som = 0;
        while (btw.step())
            som += std::size_t(sqlite3_column_double(btw.st, 0));
        btw.reset();
        instelling.step();
        instelling.reset();
        relatie.text(1, r);
        while (relatie.step())
            som += leesRij(relatie.st);
        relatie.reset();
        post.text(1, r).text(2, f);
        int gevonden = 0;
        while (sqlite3_step(post.st) == SQLITE_ROW) {
            som += leesRij(post.st);
            ++gevonden;
        }
        sqlite3_reset(post.st);
        regels.text(1, r).num(2, Factuur);
        int n = 0;
        while (sqlite3_step(regels.st) == SQLITE_ROW) {
            som += leesRij(regels.st);
            const QStringList cellen{bench::tekst(regels.st, 5), bench::tekst(regels.st, 6),
                                     QString::number(double(sqlite3_column_int64(regels.st, 10)) / 10000.0, 'f', 2),
                                     QString::number(sqlite3_column_double(regels.st, 12), 'f', 1),
                                     QString::number(sqlite3_column_double(regels.st, 13))};
            som += std::size_t(cellen.size() + cellen[2].size());
            ++n;
        }
        sqlite3_reset(regels.st);
        if (gevonden != 1 || n != RegelsPerFactuur)
            state.SkipWithError("wrong invoice");
        benchmark::DoNotOptimize(som);
    }
}

} // namespace

TV_BENCHMARK(OpenFaktuurSpecificatie)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(OpenEnKopieFaktuur)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawOpenFaktuurSpecificatie)->Unit(benchmark::kMicrosecond);
