// The articles over 10^5 rows: the register's list (one ordered query), a description search,
// the list of the overview on screen (one ordered walk with the lookups held in maps) and the
// year-end roll-over (the sums, the update and the delete in chunks of one transaction), each
// beside raw SQLite running the same queries and writes; the goal is within twice the raw
// side. One printed page of the price list is built and recorded whole, in well under 1 ms.
// It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/CodeLijst.h"
#include "common/tabellen/Artikelen.h"
#include "invoicing/ArtikelenOmzetting.h"
#include "invoicing/ArtikelenOverzicht.h"
#include "invoicing/ArtikelenOverzichtRapport.h"
#include "invoicing/frmArtikelRecap.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;

namespace {

constexpr int Artikelen = 100'000;

struct Sessie : BenchSessie {
    explicit Sessie(int artikelen)
    {
        s.BTWOptie = true;
        Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2012")});
        a.btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("6,00"), {.exclusief = true});
        a.btwCode(3, QStringLiteral("21,00"), {.exclusief = true});
        for (int i = 0; i < 100; ++i)
            a.rekening(QString::number(8000 + i), QStringLiteral("Opbrengst %1").arg(i), {.soort = 1});
        for (int i = 0; i < artikelen; ++i)
            a.artikel(QString::number(100000 + i), QStringLiteral("Artikel %1 %2").arg(QChar(u'a' + i % 26)).arg(i),
                      {.prijs = Currency::fromCents(100 + i % 5000), .inkoop = Currency::fromCents(50 + i % 2000),
                       .btwCode = 1 + i % 3, .groep = 1 + i % 9,
                       .omschrijving2 = i % 4 ? std::optional<QString>() : QStringLiteral("vervolg"),
                       .grootboek = QString::number(8000 + i % 100)});
        a.klaar();
        for (int g = 1; g <= 9; ++g)
            common::SchrijfCodeLijstRecord(common::CodeLijstPad(s, QStringLiteral("artgrpkd.dat")), g,
                                           common::CodeLijstRecord{-1, QStringLiteral("Groep %1").arg(g)});
        s.database().execute(QStringLiteral("UPDATE Artikelen SET aantallopendjaar = rowid % 7, omzetlopendjaar = rowid * 100,"
                                            " margelopendjaar = rowid * 30"));
    }
};

Sessie& groot()
{
    static Sessie f(Artikelen);
    return f;
}

void Registerlijst(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t n = 0;
    for (auto _ : state)
        n = tabellen::ArtikelLijst(f.s.database(), tabellen::ArtikelIndex::PrimaryKey).size();
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the register's list: number and description in the primary key's
// order, read as the program's strings.
void RawRegisterlijst(benchmark::State& state)
{
    Sessie& f = groot();
    for (auto _ : state)
        benchmark::DoNotOptimize(RauweStappen(f.s.database().handle(),
                                              "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Artikelnummer, rowid",
                                              {0, 1}, 0));
}

void Omschrijvingzoeken(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t n = 0;
    for (auto _ : state)
        n = tabellen::ZoekArtikelen(f.s.database(), QStringLiteral("artikel k")).size();
    state.counters["treffers"] = double(n);
}

// The best plain SQL for the search: every description in the description index's order, the
// prefix compared in memory as the program does (SQLite folds the case of ASCII only).
void RawOmschrijvingzoeken(benchmark::State& state)
{
    Sessie& f = groot();
    for (auto _ : state) {
        Stmt q(f.s.database(), "SELECT Artikelnummer, Omschrijving1 FROM Artikelen ORDER BY Omschrijving1, rowid");
        std::int64_t n = 0;
        while (q.step()) {
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 1)));
            n += t.left(9).toLower() == u"artikel k";
        }
        benchmark::DoNotOptimize(n);
    }
}

void OverzichtScherm(benchmark::State& state)
{
    Sessie& f = groot();
    std::size_t n = 0;
    for (auto _ : state) {
        invoicing::OverzichtSelectie sel;
        sel.volgorde = 0;
        const invoicing::OverzichtBronnen b = invoicing::LeesOverzichtBronnen(f.s, f.s.database());
        std::vector<common::LijstRij> rijen;
        invoicing::LeesOverzichtArtikelen(f.s.database(), sel, [&](const tabellen::ArtikelRij& a) {
            if (invoicing::InOverzicht(a, sel))
                invoicing::VoegRecapRijenToe(f.s, sel.soort, a, invoicing::WaardenVan(a, b), rijen);
        });
        n = rijen.size();
    }
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the overview: one walk of the description index with the columns the
// list shows; the layer's share on top is the cells as the list shows them.
void RawOverzichtScherm(benchmark::State& state)
{
    Sessie& f = groot();
    for (auto _ : state)
        benchmark::DoNotOptimize(RauweStappen(f.s.database().handle(),
                                              "SELECT Artikelnummer, Omschrijving1, Omschrijving2, Grootboeknummer, Verkoopprijs1,"
                                              " Inkoopprijs, PrijsPer, BTWcode, Artikelgroep, aantallopendjaar, omzetlopendjaar,"
                                              " margelopendjaar FROM Artikelen ORDER BY Omschrijving1, rowid",
                                              {0, 1, 2, 3}, 8));
}

void Omzetting(benchmark::State& state)
{
    Sessie& f = groot();
    db::Database& d = f.s.database();
    for (auto _ : state) {
        d.begin();
        benchmark::DoNotOptimize(invoicing::VoerArtikelOmzettingUit(d).verwerkt);
        state.PauseTiming();
        d.rollback();
        state.ResumeTiming();
    }
}

// The best plain SQL for the roll-over: the sums in one aggregate, one UPDATE and one DELETE, in
// one transaction.
void RawOmzetting(benchmark::State& state)
{
    Sessie& f = groot();
    db::Database& d = f.s.database();
    for (auto _ : state) {
        d.begin();
        Stmt som(d, "SELECT COUNT(*), SUM(aantallopendjaar), SUM(omzetlopendjaar), SUM(margelopendjaar) FROM Artikelen"
                    " WHERE recordcode = 1");
        som.step();
        benchmark::DoNotOptimize(sqlite3_column_int64(som.st, 0));
        Stmt(d, "UPDATE Artikelen SET aantalvorigjaar = aantallopendjaar, aantallopendjaar = 0, omzetvorigjaar = omzetlopendjaar,"
                " omzetlopendjaar = 0, margevorigjaar = margelopendjaar, margelopendjaar = 0 WHERE recordcode = 1")
            .run();
        Stmt(d, "DELETE FROM Artikelen WHERE recordcode IS NOT 1").run();
        state.PauseTiming();
        d.rollback();
        state.ResumeTiming();
    }
}

// One page of the price list: about forty articles, drawn on the recording printer.
void EenBlad(benchmark::State& state)
{
    static Sessie f(40);
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(f.s);
    p.setCatalog(catalog);
    invoicing::OverzichtSelectie sel;
    sel.soort = invoicing::OverzichtSoort::Prijslijst;
    invoicing::ArtikelenOverzichtRapport rapport(f.s, [sel] { return sel; });
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(Registerlijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRegisterlijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Omschrijvingzoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawOmschrijvingzoeken)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(OverzichtScherm)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawOverzichtScherm)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(Omzetting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawOmzetting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(EenBlad)->Unit(benchmark::kMicrosecond);
