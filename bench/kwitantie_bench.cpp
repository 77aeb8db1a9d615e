// The receipt letters and the contributions overview: the accounts of every member's gifts and
// one year's gift total per member, each one grouped query over 10^5 and 10^6 payment rows of
// 10^3 members, beside the best plain SQL for the same sums (a GROUP BY over a covering index)
// into a plain map; and one letter with a letter text of 20 lines, built and drawn on the recording printer.
// The layer should take at most twice the raw query. It prints both; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/tabellen/Betalingen.h"
#include "members/KwitantieRapport.h"
#include "members/LedenOverzicht.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Leden = 1'000;
const char* const Rekeningen[] = {"0800", "8100", "8200", "8300", "8400"};

// The payment rows of 10^3 members over five accounts and the years 2009 to 2012, with the
// relation payments of the same table among them; one book per row count.
struct Giften {
    BenchSessie b;
    explicit Giften(int betalingen)
    {
        b.s.PositiesGrbnr = 4;
        Administratie a(b.s.database());
        a.instellingen({.positiesGrbnr = 4, .roepnaam = QStringLiteral("18")});
        for (const char* r : Rekeningen)
            a.rekening(QLatin1String(r), QStringLiteral("Giften ") + QLatin1String(r));
        for (int i = 1; i <= Leden; ++i)
            a.lid(QString::number(i), QStringLiteral("Jansen"), {.roepnaam = QStringLiteral("Piet"), .geslacht = i % 3});
        for (int i = 0; i < betalingen; ++i) {
            const int nr = Geschud(i, Leden) + 1;
            const int jaar = 2009 + (i / 7) % 4;
            a.gift(QString::number(nr), {.reknr = QLatin1String(Rekeningen[(i / 3) % 5]),
                                         .datum = QStringLiteral("%1%2%3").arg(jaar).arg(1 + i % 12, 2, 10, QChar(u'0')).arg(QStringLiteral("15")),
                                         .bedrag = Currency::fromCents(100 + i % 9000),
                                         .jaar = QString::number(jaar),
                                         .soort = i % 9 == 0 ? 0 : 7});
        }
        a.klaar();
    }
};

Giften& giften(int betalingen)
{
    static std::unordered_map<int, std::unique_ptr<Giften>> boeken;
    auto& g = boeken[betalingen];
    if (!g)
        g = std::make_unique<Giften>(betalingen);
    return *g;
}

void LayerKwitantieRekeningen(benchmark::State& state)
{
    auto& g = giften(int(state.range(0)));
    size_t n = 0;
    for (auto _ : state) {
        const auto sommen = members::GiftRekeningSommen(g.b.s);
        n = size_t(sommen.size());
        benchmark::DoNotOptimize(&sommen);
    }
    state.counters["leden"] = double(n);
}

// The best plain SQL for the same sums: one GROUP BY over the covering index of the gift kind,
// member, key and amount, into a plain map.
void RawKwitantieRekeningen(benchmark::State& state)
{
    auto& g = giften(int(state.range(0)));
    size_t n = 0;
    for (auto _ : state) {
        std::unordered_map<std::string, std::vector<std::pair<std::string, std::int64_t>>> uit;
        Stmt st(g.b.s.database(), "SELECT relnr, substr(GrbNrRelNrBetDatum, 1, 10) AS rekening, SUM(bedragbetaald) "
                                  "FROM Betalingen INDEXED BY Betalingen__GiftRekeningSom WHERE Relsoort = 7 "
                                  "GROUP BY relnr, rekening ORDER BY relnr, rekening");
        while (st.step()) {
            auto& l = uit[reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0))];
            l.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1)), sqlite3_column_int64(st.st, 2));
        }
        n = uit.size();
        benchmark::DoNotOptimize(&uit);
    }
    state.counters["leden"] = double(n);
}

// The gift totals of one year per member, which the contributions overview reads.
void LayerGiftTotalen(benchmark::State& state)
{
    auto& g = giften(int(state.range(0)));
    size_t n = 0;
    for (auto _ : state) {
        const auto totalen = tabellen::GiftTotalenVanJaar(g.b.s.database(), QStringLiteral("2011"));
        n = size_t(totalen.size());
        benchmark::DoNotOptimize(&totalen);
    }
    state.counters["leden"] = double(n);
}

// The best plain SQL: a range of the covering index of kind, year, member and amount, grouped.
void RawGiftTotalen(benchmark::State& state)
{
    auto& g = giften(int(state.range(0)));
    size_t n = 0;
    for (auto _ : state) {
        std::unordered_map<std::string, std::int64_t> uit;
        Stmt st(g.b.s.database(), "SELECT relnr, SUM(bedragbetaald) FROM Betalingen INDEXED BY Betalingen__GiftJaarSom "
                                  "WHERE Relsoort = 7 AND Boekjaar = ? GROUP BY relnr");
        st.text(1, "2011");
        while (st.step())
            uit[reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0))] = sqlite3_column_int64(st.st, 1);
        n = uit.size();
        benchmark::DoNotOptimize(&uit);
    }
    state.counters["leden"] = double(n);
}

// One letter of a member with gifts on five accounts, its letter text 20 lines long.
void EenBrief(benchmark::State& state)
{
    static BenchSessie b;
    static const bool klaar = [] {
        Administratie a(b.s.database());
        a.instellingen({.positiesGrbnr = 4});
        b.s.PositiesGrbnr = 4;
        a.lid(QStringLiteral("1"), QStringLiteral("Jansen"), {.roepnaam = QStringLiteral("Piet")});
        for (int i = 0; i < 5; ++i)
            a.gift(QStringLiteral("1"), {.reknr = QLatin1String(Rekeningen[i]), .datum = QStringLiteral("20120315"),
                                         .bedrag = Currency::fromCents(2500)});
        a.klaar();
        return true;
    }();
    (void)klaar;
    members::LedenOverzichtKeuzes k;
    k.lidsoort = 0;
    k.soort = members::OverzichtSoort::Bijdragenoverzicht;
    k.sortering = 1;
    k.boekjaar = QStringLiteral("2012");
    const members::LedenOverzichtResultaat r = members::LedenOverzicht(b.s, k);
    members::KwitantieTeksten t;
    t.kwitantietekst = QStringLiteral("Kwitantie van giften");
    t.kwitantieFont = {QStringLiteral("Tahoma"), 16, true};
    t.periode = QStringLiteral("1 januari t/m 31 december 2012");
    t.aanhefMan = QStringLiteral("heer");
    t.bijbeltekst = QStringLiteral("God heeft lief\r\nwie blijmoedig geeft.");
    QStringList regels;
    for (int i = 0; i < 20; ++i)
        regels << QStringLiteral("Hierbij ontvangt u het overzicht van uw giften, in totaal [bedrag], waarvoor onze dank.");
    t.brieftekst = regels.join(QStringLiteral("\r\n"));
    t.ondertekening = QStringLiteral("Met vriendelijke groet,\r\n\r\nde penningmeester");
    members::KwitantieRapport rapport(b.s, r);
    rapport.teksten = [&t] { return t; };
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    size_t teksten = 0;
    for (auto _ : state) {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, 1, 1, false);
        teksten = static_cast<printing::RecordingCanvas&>(*p.laatsteUitvoer).texts().size();
        p.laatsteUitvoer.reset();
    }
    state.counters["teksten"] = double(teksten);
}

} // namespace

// 10^5 and 10^6 payment rows: the time should grow about tenfold, no more.
TV_BENCHMARK(LayerKwitantieRekeningen)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawKwitantieRekeningen)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerGiftTotalen)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawGiftTotalen)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(EenBrief)->Unit(benchmark::kMicrosecond);
