// Payments and direct debits over 10^5 relations (half creditors, half debtors) and 10^6 open
// items: the payment-advice and the direct-debit selection (one ordered join each) and the
// marking of 6,500 exported items in one transaction, each beside raw SQLite doing the same
// work (goal: the layer within twice the raw side); the 6,500 "Onzuiver" payment items built
// into their records, the recount over 10^4 ticked rows and a 50-row page of the payment
// advice drawn on the recording canvas, on their own, no SQL doing that work (goals: 10 us an
// item, 1 us a ticked row, well under 1 ms a page). It prints; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/RapportLijst.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/RecordingCanvas.h"
#include "relations/Betaaladvies.h"
#include "relations/BetaaladviesRapport.h"
#include "relations/ClieOp03.h"
#include "relations/RelatiesIncasso.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Batch = 6'500;
const QDate Vandaag(2012, 3, 15);

QString relnr(int i) { return Nummer(i, 6); }

// Even numbers are creditors paid by bank (method 1), odd ones debtors collected (method 2).
// One item in ten is paid, one in twenty exported before; invoice dates over two months.
BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        for (int i = 0; i < Relaties; ++i) {
            const int nr = Geschud(i, Relaties);
            a.relatie(relnr(nr), QStringLiteral("Relatie %1").arg(nr),
                      {.soort = nr % 2 == 0 ? 1 : 0, .saldo = Currency::fromUnits(1 + nr % 7),
                       .betaalwijze = nr % 2 == 0 ? 1 : 2, .bankNr = QStringLiteral("123456789"),
                       .betaalDagen = 30});
        }
        for (int j = 0; j < PostenPerRelatie; ++j)
            for (int i = 0; i < Relaties; ++i)
                a.openstaandePost(relnr(i), {.soort = i % 2 == 0 ? 1 : 0,
                                             .faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(j),
                                             .datum = QStringLiteral("201201%1").arg(1 + (i + j) % 28, 2, 10, QChar(u'0')),
                                             .bedrag = Currency::fromCents(10000 + j),
                                             .betaald = Currency::fromUnits(j == 3 ? 100 : 0),
                                             .geexporteerd = j == 7 && i % 2 == 0});
    });
    return f;
}

// The query of the selections, for the raw side.
const char* const SelectieSql =
    "SELECT o.rowid, r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode,"
    " r.Bedrijfswoonplaats, r.BankNr, r.PostbankNr, r.BetaalDagen, o.Faktuurnr, o.Faktuurdatum,"
    " IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0), o.Betalingskenmerk"
    " FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr"
    " WHERE IFNULL(r.Relsoort, 0) = ? AND r.BETAALWIJZE IN (?) AND IFNULL(r.SALDO, 0) <> 0"
    " AND (TRIM(IFNULL(r.BankNr, '')) <> '' OR TRIM(IFNULL(r.PostbankNr, '')) <> '')"
    " AND IFNULL(o.IncassoBetalingFlag, 0) = 0"
    " AND IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0) > 0"
    " ORDER BY r.\"bedrijfsnaam\", r.rowid, o.rowid";

// Raw SQLite: every column of every row read as text or number.
std::size_t ruweSelectie(Database& d, int soort, int methode)
{
    Stmt st(d, SelectieSql);
    return RauweRijen(st.num(1, soort).num(2, methode));
}

void LayerBetaaladvies(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state) {
        Selectie sel;
        SelecteerBetaaladvies(*f.db, {.betaalwijzen = {1}, .vervaldatum = QStringLiteral("20120301")}, Vandaag, sel);
        n = sel.posten.size();
    }
    state.counters["posten"] = double(n);
}

// The best plain SQL for the selection: the one ordered join, every column read.
void RawBetaaladvies(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
        n = ruweSelectie(*f.db, 1, 1);
    state.counters["rijen"] = double(n);
}

void LayerIncasso(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state) {
        Selectie sel;
        SelecteerIncasso(*f.db, {.betaalwijzen = {2}, .vanaf = QStringLiteral("1 jan 2012"), .tm = QStringLiteral("20 jan 2012")},
                         Vandaag, sel);
        n = sel.posten.size();
    }
    state.counters["posten"] = double(n);
}

// The best plain SQL for the direct-debit selection: the same ordered join for the debtors.
void RawIncasso(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t n = 0;
    for (auto _ : state)
        n = ruweSelectie(*f.db, 0, 2);
    state.counters["rijen"] = double(n);
}

// The items of a batch: 6,500 open items of debtors, spread over the table.
std::vector<ClieopPost> batch()
{
    std::vector<ClieopPost> posten;
    Stmt st(*fixture().db, "SELECT rowid FROM OpenstaandePosten WHERE Relsoort = 0 AND IncassoBetalingFlag = 0 "
                           "ORDER BY rowid LIMIT 6500 OFFSET 1000");
    while (st.step())
        posten.push_back({.rowid = sqlite3_column_int64(st.st, 0)});
    return posten;
}

void ontmarkeer(Database& d, const std::vector<ClieopPost>& posten)
{
    Stmt st(d, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0 WHERE rowid = ?");
    sqlite3_exec(d.handle(), "BEGIN", nullptr, nullptr, nullptr);
    for (const ClieopPost& p : posten)
        st.num(1, p.rowid).run();
    sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

void LayerMarkeren(benchmark::State& state)
{
    auto& f = fixture();
    const std::vector<ClieopPost> posten = batch();
    std::vector<std::int64_t> rijen;
    for (const ClieopPost& p : posten)
        rijen.push_back(p.rowid);
    bool gelukt = false;
    for (auto _ : state) {
        {
            Transaction t(*f.db);
            gelukt = MarkeerGeexporteerd(*f.db, rijen);
            t.commit();
        }
        state.PauseTiming();
        ontmarkeer(*f.db, posten);
        state.ResumeTiming();
    }
    state.counters["posten"] = double(posten.size());
    state.counters["gelukt"] = gelukt;
}

// The best plain SQL for the marking: one UPDATE over the items' rows, in one transaction.
void RawMarkeren(benchmark::State& state)
{
    auto& f = fixture();
    const std::vector<ClieopPost> posten = batch();
    QByteArray rijen = "[";
    for (const ClieopPost& p : posten)
        rijen += (rijen.size() > 1 ? "," : "") + QByteArray::number(p.rowid);
    rijen += "]";
    for (auto _ : state) {
        sqlite3_exec(f.db->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        {
            Stmt st(*f.db, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = ? WHERE rowid IN (SELECT value FROM "
                           "json_each(?)) AND IFNULL(IncassoBetalingFlag, 0) = 0");
            st.num(1, 1).text(2, rijen).run();
            benchmark::DoNotOptimize(sqlite3_changes(f.db->handle()));
        }
        sqlite3_exec(f.db->handle(), "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        ontmarkeer(*f.db, posten);
        state.ResumeTiming();
    }
    state.counters["posten"] = double(posten.size());
}

// ---- without the database

std::vector<ClieopPost> betalingen()
{
    std::vector<ClieopPost> posten;
    for (int i = 0; i < Batch; ++i)
        posten.push_back({.relnr = relnr(i), .naam = QStringLiteral("Leverancier nummer %1 en Zonen BV").arg(i),
                          .plaats = QStringLiteral("1234 AB Ede"), .rekening = QStringLiteral("123456789"),
                          .faktuurnr = QStringLiteral("2012%1").arg(i, 6, 10, QChar(u'0')),
                          .bedrag = Currency::fromCents(12345 + i), .betalingskenmerk = QStringLiteral("1234567890123456")});
    return posten;
}

void BouwOnzuiver(benchmark::State& state)
{
    const std::vector<ClieopPost> posten = betalingen();
    const ClieopInstellingen inst{.soort = ClieopSoort::Betalingen, .zuiver = false, .eigenRekening = QStringLiteral("123456789"),
                                  .opdrachtgever = QStringLiteral("Diaconie Testdorp"),
                                  .verwerkingsdatum = QStringLiteral("16 mrt 2012"), .omschrijving1 = QStringLiteral("Betaling"),
                                  .omschrijving2 = QStringLiteral("maart"), .organisatieNaam = QStringLiteral("Diaconie Testdorp"),
                                  .organisatiePlaats = QStringLiteral("TESTDORP")};
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = BouwClieop03(inst, posten, Vandaag)->size();
    state.counters["bytes"] = double(bytes);
}

std::vector<common::LijstRij> rijen(int aantal)
{
    std::vector<common::LijstRij> r;
    for (int i = 0; i < aantal; ++i) {
        Selectiepost p{.rowid = i + 1, .relnr = relnr(i / 3), .naam = QStringLiteral("Relatie %1").arg(i / 3),
                       .adres = QStringLiteral("Kerkstraat 12"), .plaats = QStringLiteral("1234 AB EDE"),
                       .rekening = QStringLiteral("123456789"), .faktuurnr = QStringLiteral("F%1").arg(i),
                       .faktuurdatum = QStringLiteral("20120201"), .vervaldatum = QStringLiteral("20120302"),
                       .bedrag = Currency::fromCents(10000 + i), .dagen = 43};
        r.push_back(SelectieRij(p));
    }
    return r;
}

void Hertelling(benchmark::State& state)
{
    BenchSessie b;
    common::RapportLijstModel m(b.s, SelectieKolommen(ClieopSoort::Betalingen));
    m.zetVinkjes();
    m.zet(rijen(10'000));
    m.vink(common::RapportLijstModel::Vinken::Alle);
    Currency totaal;
    for (auto _ : state)
        benchmark::DoNotOptimize(totaal = SelectieTotaal(m));
    state.counters["rijen"] = m.aantal();
}

void BetaaladviesBlad(benchmark::State& state)
{
    BenchSessie b;
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    common::RapportLijstModel m(b.s, SelectieKolommen(ClieopSoort::Betalingen));
    m.zetVinkjes();
    m.zet(rijen(50));
    BetaaladviesRapport rapport(b.s, m, [] { return QStringLiteral("5.012,25"); }, [] { return QString(); });
    DrukPerIteratie(state, p, rapport);
}

} // namespace

TV_BENCHMARK(LayerBetaaladvies)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawBetaaladvies)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerIncasso)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawIncasso)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerMarkeren)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawMarkeren)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(BouwOnzuiver)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Hertelling)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(BetaaladviesBlad)->Unit(benchmark::kMicrosecond);
