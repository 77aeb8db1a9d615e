// The own member register: filling the member list over 10^5 members (the reader and the
// rows with their names by the call-name rule), the gifts of one member over 10^6 payment
// rows and the contributions overview of a year over all members and payments, each beside
// raw SQLite running the same queries into plain containers; and one page of 40 members of
// the printed member list, built and drawn on the recording printer. The layer should take at
// most twice the raw queries. It prints both; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/RapportLijst.h"
#include "common/tabellen/Leden.h"
#include "members/LedenGiften.h"
#include "members/LedenOverzicht.h"
#include "members/LedenOverzichtRapport.h"
#include "printing/PrintService.h"
#include "members/Ledengegevens.h"
#include "members/frmLedengegevens.h"

#include <benchmark/benchmark.h>
#include <string>
#include <unordered_map>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;

namespace {

constexpr int Leden = 100'000;
constexpr int Betalingen = 1'000'000;
const QString Lid = QStringLiteral("4242"); // the member whose gifts are listed
const char* const Namen[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "Mulder", "Bos"};
const char* const Rekeningen[] = {"0800", "8100", "8200", "8300"};

struct Register {
    BenchSessie b;
    Database& db() { return b.s.database(); }
    Register()
    {
        b.s.PositiesGrbnr = 4;
        Administratie a(b.s.database());
        a.instellingen({.positiesGrbnr = 4, .roepnaam = QStringLiteral("18")});
        for (const char* r : Rekeningen)
            a.rekening(QLatin1String(r), QStringLiteral("Bijdragen ") + QLatin1String(r));
        a.dagboek(5, QStringLiteral("Bank"));
        for (int i = 0; i < Leden; ++i) {
            // Shuffled numbers, so the key order is not the order of adding.
            const int nr = Geschud(i, Leden) + 1;
            a.lid(QString::number(nr), QLatin1String(Namen[nr % 8]),
                  {.gezinsNr = QString::number(nr / 3 + 1), .voorletters = QStringLiteral("J.P."),
                   .roepnaam = nr % 2 ? QStringLiteral("Jan") : QString(),
                   .gebdatum = QStringLiteral("%1%2").arg(1930 + nr % 80).arg(QStringLiteral("0615")),
                   .recordcode = nr % 40 == 0 ? 9 : 1});
        }
        for (int i = 0; i < Betalingen; ++i) {
            // Every 10^4th row is the listed member's; the others spread over 10^4 members, the
            // years 2010 to 2013 and the relation payments of the same table.
            const int nr = i % 10'000 == 0 ? 4242 : int((std::int64_t(i) * 104729) % 10'000) + 1;
            const int soort = i % 7 == 0 ? 0 : 7;
            const int jaar = 2010 + (i / 3) % 4;
            a.gift(QString::number(nr), {.reknr = QLatin1String(Rekeningen[(i + i / 10000) % 4]),
                                         .datum = QStringLiteral("%1%2%3").arg(jaar).arg(1 + i % 12, 2, 10, QChar(u'0')).arg(QStringLiteral("15")),
                                         .bedrag = Currency::fromCents(100 + i % 9000),
                                         .jaar = QString::number(jaar),
                                         .boekstukNr = QString::number(i % 100000),
                                         .soort = soort});
        }
        a.klaar();
    }
};

// The member list: the reader, then one row per member as the screen's list model takes it.
void LayerLedenLijst(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    const members::RoepnaamOptie optie{true, 18};
    const QString vandaag = QStringLiteral("20120315");
    size_t n = 0;
    for (auto _ : state) {
        const std::vector<tabellen::LidRegel> leden = tabellen::LedenLijst(r.db());
        std::vector<common::LijstRij> rijen;
        rijen.reserve(leden.size());
        for (const tabellen::LidRegel& l : leden)
            rijen.push_back(members::LidLijstRij(l, optie, vandaag));
        n = rijen.size();
        benchmark::DoNotOptimize(rijen.data());
    }
    state.counters["rijen"] = double(n);
}

// The member screen opened on the register: its code lists, the list of every member filled
// and the first member shown, as the menu opens it.
void LedenSchermOpenen(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    for (auto _ : state) {
        members::frmLedengegevens f(r.b.s);
        benchmark::DoNotOptimize(&f);
    }
}

// The reader alone: the list's query into its row structs.
void LayerLedenLezer(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    size_t n = 0;
    for (auto _ : state) {
        const std::vector<tabellen::LidRegel> leden = tabellen::LedenLijst(r.db());
        n = leden.size();
        benchmark::DoNotOptimize(leden.data());
    }
    state.counters["rijen"] = double(n);
}

struct RuwLid {
    QString regnr, gezinsnr, achternaam, voorletters, roepnaam, gebdatum;
    int recordcode = 0;
};

// The best plain SQL for the list: the columns the list shows, in the primary key's order.
void RawLedenLijst(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    size_t n = 0;
    for (auto _ : state) {
        std::vector<RuwLid> uit;
        Stmt st(r.db(), "SELECT Regnr, gezinsNr, Achternaam, Voorletters, Roepnaam, Gebdatum, recordcode "
                        "FROM LedenGegevens ORDER BY Regnr, rowid");
        while (st.step())
            uit.push_back({tekst(st.st, 0), tekst(st.st, 1), tekst(st.st, 2), tekst(st.st, 3), tekst(st.st, 4),
                           tekst(st.st, 5), sqlite3_column_int(st.st, 6)});
        n = uit.size();
        benchmark::DoNotOptimize(uit.data());
    }
    state.counters["rijen"] = double(n);
}

// The gifts of one member in 2012, with the account and journal descriptions and the amounts
// as the list shows them.
void LayerLedenGiften(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    size_t n = 0;
    for (auto _ : state) {
        const members::Giftenlijst g = members::LeesGiften(r.b.s, Lid, QStringLiteral("2012"));
        n = g.regels.size();
        benchmark::DoNotOptimize(g.regels.data());
    }
    state.counters["rijen"] = double(n);
}

struct RuweGift {
    QString sleutel;
    std::int64_t bedrag = 0;
    QString periode, dagboek, boekstuk;
};

// The best plain SQL for one member's gifts of a year: a seek on the index of kind, member and
// gift key (Betalingen__GiftRekeningSom), the rows fetched for their period, journal and
// document, in the list's order.
void RawLedenGiften(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    const QByteArray lid = Lid.toUtf8();
    size_t n = 0;
    for (auto _ : state) {
        std::vector<RuweGift> uit;
        {
            Stmt e(r.db(), "SELECT EXISTS(SELECT 1 FROM Betalingen)");
            e.step();
        }
        Stmt st(r.db(), "SELECT GrbNrRelNrBetDatum, bedragbetaald, Periodenr, Dagboekcode, BoekstukNr FROM Betalingen "
                        "WHERE Relsoort = 7 AND relnr = ? AND Boekjaar = ? ORDER BY GrbNrRelNrBetDatum, rowid");
        st.text(1, lid).text(2, "2012");
        while (st.step())
            uit.push_back({tekst(st.st, 0), sqlite3_column_int64(st.st, 1), tekst(st.st, 2), tekst(st.st, 3),
                           tekst(st.st, 4)});
        n = uit.size();
        benchmark::DoNotOptimize(uit.data());
    }
    state.counters["rijen"] = double(n);
}

// The contributions overview of 2012 over every member, sorted by member number, with the
// members with and without gifts.
members::LedenOverzichtKeuzes BijdragenKeuzes()
{
    members::LedenOverzichtKeuzes k;
    k.lidsoort = 0;
    k.lidsoortTekst = QStringLiteral("geen selectie");
    k.soort = members::OverzichtSoort::Bijdragenoverzicht;
    k.sortering = 1;
    k.boekjaar = QStringLiteral("2012");
    return k;
}

void LayerBijdragenOverzicht(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    const members::LedenOverzichtKeuzes k = BijdragenKeuzes();
    size_t n = 0;
    for (auto _ : state) {
        const members::LedenOverzichtResultaat uit = members::LedenOverzicht(r.b.s, k);
        n = uit.regels.size();
        benchmark::DoNotOptimize(uit.regels.data());
    }
    state.counters["rijen"] = double(n);
}

struct RuwOverzichtLid {
    QString regnr, gezinsnr, achternaam, voorletters, roepnaam, adres, huisnr, postcode, woonplaats, bank, postbank;
    int geslacht = 0, lidsoort = 0;
    std::int64_t bijdrage = 0;
};

// The best plain SQL for the overview: the year's gift sums as one GROUP BY over the covering
// index of kind, year, member and amount (named, so that a plan walking another index would
// show as the layer's loss), and the members in number order merged with them in a hash map.
void RawBijdragenOverzicht(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    size_t n = 0;
    for (auto _ : state) {
        std::unordered_map<std::string, std::int64_t> giften;
        {
            Stmt g(r.db(), "SELECT relnr, SUM(bedragbetaald) FROM Betalingen INDEXED BY Betalingen__GiftJaarSom "
                           "WHERE Relsoort = 7 AND Boekjaar = ? GROUP BY relnr");
            g.text(1, "2012");
            while (g.step())
                giften[reinterpret_cast<const char*>(sqlite3_column_text(g.st, 0))] = sqlite3_column_int64(g.st, 1);
        }
        std::vector<RuwOverzichtLid> uit;
        Stmt st(r.db(), "SELECT * FROM LedenGegevens ORDER BY Regnr, rowid");
        while (st.step()) {
            RuwOverzichtLid l{tekst(st.st, 0), tekst(st.st, 1), tekst(st.st, 2), tekst(st.st, 3), tekst(st.st, 4),
                              tekst(st.st, 6), tekst(st.st, 7), tekst(st.st, 8), tekst(st.st, 9), tekst(st.st, 14),
                              tekst(st.st, 15), sqlite3_column_int(st.st, 5), sqlite3_column_int(st.st, 18)};
            const auto it = giften.find(l.regnr.toStdString());
            l.bijdrage = it == giften.end() ? 0 : it->second;
            uit.push_back(std::move(l));
        }
        n = uit.size();
        benchmark::DoNotOptimize(uit.data());
    }
    state.counters["rijen"] = double(n);
}

// One landscape page of the member list: the heading, the selection and 40 members.
void EenBladLedenlijst(benchmark::State& state)
{
    auto& r = Eenmalig<Register>();
    members::LedenOverzichtResultaat uit = members::LedenOverzicht(r.b.s, BijdragenKeuzes());
    uit.regels.resize(40);
    members::LedenOverzichtRapport rapport(r.b.s, uit);
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(r.b.s);
    p.setCatalog(catalog);
    r.b.s.PrintOrientatie = 2;
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(LayerLedenLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LedenSchermOpenen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerLedenLezer)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawLedenLijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerLedenGiften)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawLedenGiften)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(LayerBijdragenOverzicht)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawBijdragenOverzicht)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(EenBladLedenlijst)->Unit(benchmark::kMicrosecond);
