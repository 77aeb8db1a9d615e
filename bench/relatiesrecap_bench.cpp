// The relation recap over 10^5 relations and 10^6 open items: a run of the ageing list (the
// debtors with a balance in name order, each with its open items) and of the statistics, each
// beside raw SQLite running the same ordered selection and the same per-relation reads of the
// open items; the layer should take at most twice the raw side. Then the text work of 1000
// listed relations: their list rows and CSV rows. Last the turnover of one relation with 10^4
// history lines in a history of 10^6, beside raw SQLite seeking and reading the same lines.
// It prints; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/CsvBestand.h"
#include "common/RapportLijst.h"
#include "relations/FaktuurHistorie.h"
#include "relations/RelatiesOmzet.h"
#include "relations/RelatiesRecap.h"

#include <benchmark/benchmark.h>
#include <utility>

using namespace tv;
using namespace tv::bench;
using namespace tv::relations;

namespace {

constexpr int HistorieRegels = 1'000'000;
constexpr int RegelsVanRelatie = 10'000;

BenchSessie& fixture()
{
    static BenchSessie b;
    static bool gevuld = false;
    if (gevuld)
        return b;
    gevuld = true;
    {
        Administratie a(b.s.database());
        VulDebiteuren(a);
        a.klaar();
    }
    // The history: relation 1 has 10^4 lines among 10^6 of others.
    db::Database& d = b.s.database();
    d.execute(QStringLiteral("BEGIN"));
    {
        Stmt st(d, "INSERT INTO FaktuurHistorie (relnr, Faktuurnr, Faktuurdatum, ArtikelNr, ArtGroep, Aantal, "
                   "VerkoopPrijs, Inkoopprijs, PrijsPer, KortingPercentage) VALUES (?, ?, ?, '100', ?, 2, 105000, "
                   "60000, 1, '')");
        for (int i = 0; i < HistorieRegels; ++i) {
            const int relatie = i % (HistorieRegels / RegelsVanRelatie) == 0 ? 1 : 2 + i % 5000;
            st.text(1, Nummer(relatie).toUtf8()).num(2, i / 10).text(3, i % 2 ? "20120301" : "20110301").num(4, 1 + i % 20);
            st.run();
        }
    }
    d.execute(QStringLiteral("COMMIT"));
    // The relation's lines lie all over the history: read them once, so that neither side of
    // the turnover pays for the first read from disk.
    benchmark::DoNotOptimize(LeesFaktuurRegelsVanRelatie(d, Nummer(1)).size());
    return b;
}

// The ordered selection and, for each relation read, its open items.
std::int64_t RuweRun(db::Database& d, const char* waar)
{
    std::int64_t n = 0;
    Stmt posten(d, "SELECT rowid, * FROM OpenstaandePosten WHERE relnr = ? ORDER BY rowid");
    const QByteArray sql = QByteArray("SELECT rowid, * FROM RelatieGegevens WHERE ") + waar +
                           " ORDER BY \"bedrijfsnaam\", rowid";
    Stmt st(d, sql.constData());
    while (st.step()) {
        for (int c = 0; c < sqlite3_column_count(st.st); ++c)
            if (sqlite3_column_type(st.st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, c))));
        posten.text(1, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1))));
        while (posten.step())
            for (int c = 0; c < sqlite3_column_count(posten.st); ++c)
                if (sqlite3_column_type(posten.st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(posten.st, c))));
        posten.reset();
        ++n;
    }
    return n;
}

void Run(benchmark::State& state, int soort)
{
    BenchSessie& b = fixture();
    const OverzichtSelectie sel{.soort = 0, .overzicht = soort, .volgorde = 0, .uitvoer = UitvoerBeeldscherm};
    std::int64_t rijen = 0;
    for (auto _ : state) {
        rijen = 0;
        const RecapStand st = VoerRecapUit(b.s, sel, {.rijen = [&](std::vector<common::LijstRij> r) { rijen += std::int64_t(r.size()); }});
        benchmark::DoNotOptimize(st.AantalFacturen);
    }
    state.counters["rijen"] = double(rijen);
}

void LayerOuderdomslijst(benchmark::State& state) { Run(state, RecapOuderdomslijst); }
void LayerStatistiek(benchmark::State& state) { Run(state, RecapStatistiek); }
// The best plain SQL for the recap: the ordered selection and a seek per relation for its
// items, every column read.
void RawRecap(benchmark::State& state)
{
    BenchSessie& b = fixture();
    std::int64_t n = 0;
    for (auto _ : state)
        n = RuweRun(b.s.database(), "IFNULL(RecordKode, 0) <> 9 AND IFNULL(Relsoort, 0) = 0 AND IFNULL(SALDO, 0) <> 0");
    state.counters["relaties"] = double(n);
}

// The list rows of 1000 relations put into the list model, and their CSV rows, the file in
// memory.
void RijenEnCsv(benchmark::State& state)
{
    BenchSessie& b = fixture();
    const RecapCodes codes(b.s);
    std::vector<tabellen::RelatieRij> relaties;
    for (int i = 0; i < 1000; ++i)
        relaties.push_back({.relnr = Nummer(i), .bedrijfsnaam = QStringLiteral("Berg/van der %1").arg(i),
                            .Bedrijfsadres1 = QStringLiteral("Kerkstraat"), .bedrijfshuisnr = QStringLiteral("12"),
                            .Bedrijfspostkode = QStringLiteral("1234AB"), .Bedrijfswoonplaats = QStringLiteral("Ede"),
                            .SALDO = Currency::fromUnits(i)});
    const std::array<QString, 4> factuur{QStringLiteral("F1"), QStringLiteral("5 jan 2012"), QStringLiteral("100,00"),
                                         QStringLiteral("30,00")};
    for (auto _ : state) {
        common::CsvBestand csv;
        common::RapportLijstModel lijst(b.s, RecapKolommen(RecapOuderdomslijst));
        std::vector<common::LijstRij> rijen;
        for (const auto& r : relaties) {
            rijen.push_back(RecapRelatieRij(b.s, r, RecapOuderdomslijst, codes));
            SchrijfCsvRegel(b.s, csv, r, codes, factuur);
            // The run hands the list its rows fifty at a time.
            if (rijen.size() == 50)
                lijst.voegToe(std::exchange(rijen, {}));
        }
        lijst.voegToe(std::move(rijen));
        benchmark::DoNotOptimize(csv.inhoud().size());
        benchmark::DoNotOptimize(lijst.aantal());
    }
}

void LayerOmzet(benchmark::State& state)
{
    BenchSessie& b = fixture();
    std::vector<Artikelgroep> groepen;
    for (int g = 1; g <= 20; ++g)
        groepen.push_back({g, QStringLiteral("Groep %1").arg(g)});
    for (auto _ : state) {
        const OmzetUitkomst u = BerekenOmzet(b.s, groepen, LeesFaktuurRegelsVanRelatie(b.s.database(), Nummer(1)), 2012);
        benchmark::DoNotOptimize(u.totaalVerkoop);
    }
}

// The best plain SQL for the turnover: a seek on the relation number index of the history.
void RawOmzet(benchmark::State& state)
{
    BenchSessie& b = fixture();
    std::int64_t n = 0;
    for (auto _ : state)
        n = RauweRijen(b.s.database(), "SELECT relnr, Orderdatum, Faktuurdatum, OrderReferentie, Faktuurnr, ArtikelNr, "
                                "ArtOmschrijving1, ArtOmschrijving2, VerpEenheid, PrijsPer, VerkoopPrijs, BTWKODE, "
                                "KortingPercentage, Aantal, ArtGroep, Inkoopprijs FROM FaktuurHistorie "
                                "WHERE relnr = '00000001' ORDER BY Faktuurnr, rowid");
    state.counters["regels"] = double(n);
}

} // namespace

TV_BENCHMARK(LayerOuderdomslijst)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerStatistiek)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRecap)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RijenEnCsv)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerOmzet)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawOmzet)->Unit(benchmark::kMillisecond);
