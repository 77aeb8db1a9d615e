// The annual report of either kind over 10^4 accounts with rubrics, 10^5 budget rows (half of
// them of the report year) and last year's chart of 10^4 accounts: the whole import (last year
// read on its own connection, this year's chart and budget totals in one read, the routing,
// the screen totals and the zero pass) beside raw SQLite stepping the same three queries and
// reading their columns; the routing with the totals and the zero pass alone; and the member
// count over 10^5 members beside the raw streaming query in the same order. The accounts take
// the codes of both reports in turn (and one in ten that neither knows), so each report routes
// its own share. Each run should take at most twice its raw statements, the routing and totals
// well under 50 ms. It prints the times; it asserts nothing. Measured on a shared machine of 15
// cores at a load of about 30 (church's report, before the deacons' codes joined the chart):
// the import 107 ms beside 70 ms raw (1.5x; it was 2.3x while every budget row of the year
// was read and kept per account: the budgets are now summed per account in the query, each
// row's rounding included), the routing with totals and zero pass 7.5 ms, the member count
// 148 ms beside 182 ms raw. With both kinds' codes, at a load of about 30: the raw
// statements 76.5 ms; the church's import 117 ms and routing 6.0 ms; the deacons' import
// 134 ms (1.75x) and routing 3.9 ms.
#include "BenchAdministratie.h"

#include "annual/JaarrapportWerkruimte.h"
#include "annual/Ledentelling.h"
#include "annual/Soortregels.h"
#include "annual/VorigJaar.h"
#include "common/Bestand.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>

using namespace tv;
using namespace tv::bench;

namespace {

constexpr int Leden = 100'000;

// The rubrics the accounts take in turn: every code that either report routes, and one code
// in ten that neither does.
std::vector<QString> Rubrieken()
{
    std::vector<QString> uit;
    for (annual::Soort soort : {annual::Soort::Gemeente, annual::Soort::Diaconie}) {
        const auto& r = annual::Soortregels::Voor(soort).routeringen();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            uit.push_back(it.key());
    }
    std::sort(uit.begin(), uit.end());
    uit.erase(std::unique(uit.begin(), uit.end()), uit.end());
    for (std::size_t i = 0, n = uit.size() / 10; i < n; ++i)
        uit.push_back(QStringLiteral("99.%1").arg(i, 2, 10, QChar(u'0')));
    return uit;
}

void vul(test::Administratie& a, int jaar)
{
    const std::vector<QString> rubrieken = Rubrieken();
    for (int i = 0; i < Rekeningen; ++i) {
        a.rekening(Rekening(i), QStringLiteral("Rekening"),
                   {.soort = i % 3 == 0 ? 0 : 1, .pkn = rubrieken[std::size_t(i) % rubrieken.size()],
                    .beginD = Currency::fromCents(i % 7 * 1050), .beginC = Currency::fromUnits(i % 5),
                    .cumD = Currency::fromCents(100 * (i % 13) + 50), .cumC = Currency::fromUnits(i % 11),
                    .lopendD = Currency::fromUnits(i % 2)});
        if (jaar == 2012)
            for (int k = 1; k <= 5; ++k)
                for (const char* j : {"2011", "2012"})
                    a.budget(Rekening(i), {.jaar = QLatin1String(j), .kostenplaats = k, .opbrengst = (i + k) % 4 == 0,
                                           .totaal = Currency::fromCents(120050 + 100 * (i % 13))});
    }
}

struct Sessie : BenchSessie {
    Sessie()
    {
        s.PositiesGrbnr = 5;
        s.RootPad = dir.path() + u'/';
        s.HuidigAdminNr = QStringLiteral("03");
        {
            test::Administratie a(s);
            a.instellingen();
            vul(a, 2012);
            a.klaar();
        }
        QDir(dir.path()).mkpath(QStringLiteral("032011"));
        vorigJaar = dir.filePath(QStringLiteral("032011/") + common::DatabaseBestandsnaam);
        db::createDatabaseFile(vorigJaar);
        {
            auto d = db::Database::open(vorigJaar);
            test::Administratie a(*d);
            vul(a, 2011);
            a.klaar();
        }
        // The member database, linked as Zorbel's.
        s.VVBDataPad = dir.path() + QStringLiteral("/vvb/");
        QDir().mkpath(s.VVBDataPad);
        s.koppeling.ZorbelKoppeling = true;
        auto l = db::Database::create(s.VVBDataPad + QStringLiteral("leden.mdb"));
        l->execute(QStringLiteral("CREATE TABLE Kerkgegevens (Naam TEXT(40))"));
        l->execute(QStringLiteral("CREATE TABLE Leden (LokaalNr TEXT(10), PEKode TEXT(10), Status SMALLINT, "
                                  "KerkGezindte SMALLINT, KerkStaat SMALLINT)"));
        l->execute(QStringLiteral("CREATE INDEX Leden__PEKode ON Leden (PEKode)"));
        l->execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < Leden; ++i)
            l->execute(QStringLiteral("INSERT INTO Leden VALUES (?, ?, ?, ?, ?)"),
                       {db::Value(QString::number(i)), db::Value(QString::number(i * 7919 % 30'000)),
                        db::Value(i % 6), db::Value(i % 4), db::Value(i % 5)});
        l->execute(QStringLiteral("COMMIT"));
    }
    QString vorigJaar;
};

std::unique_ptr<annual::JaarrapportWerkruimte> Werkruimte(common::Session& s, annual::Soort soort)
{
    auto w = std::make_unique<annual::JaarrapportWerkruimte>(s, soort);
    w->zetVeld(1, s.HuidigBoekjaar);
    w->VullenKolomkoppen();
    return w;
}

void Jaarrapport(benchmark::State& state, annual::Soort soort)
{
    Sessie& f = Eenmalig<Sessie>();
    std::size_t regels = 0;
    for (auto _ : state) {
        auto w = Werkruimte(f.s, soort);
        annual::VorigJaarLezing v = annual::InlezenVorigJaar(f.s);
        w->ZetVorigJaar(std::move(v.regels), v.aanwezig);
        if (w->LeesImportRegels(f.s.database()) > 0)
            w->VerwerkenImportRegels();
        regels = w->SpecificatieRegels().size();
    }
    state.counters["regels"] = double(regels);
}

void Routering(benchmark::State& state, annual::Soort soort)
{
    Sessie& f = Eenmalig<Sessie>();
    auto bron = Werkruimte(f.s, soort);
    annual::VorigJaarLezing v = annual::InlezenVorigJaar(f.s);
    bron->LeesImportRegels(f.s.database());
    for (auto _ : state) {
        state.PauseTiming();
        auto w = Werkruimte(f.s, soort);
        w->ImportRegels = bron->ImportRegels;
        w->ZetVorigJaar(v.regels, v.aanwezig);
        state.ResumeTiming();
        w->VerwerkenImportRegels();
    }
}

const char* const Schema = "SELECT GrootboekReknr, pknnr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet,"
                           " MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema"
                           " WHERE pknnr IS NOT NULL AND trim(pknnr) <> '' ORDER BY pknnr, GrootboekReknr";

// The budgets of the year per account, each row also rounded to whole units (halves to even).
#define TV_HEEL(x)                                                                                                      \
    "((" x " / 10000 + CASE WHEN " x " % 10000 > 5000 OR (" x " % 10000 = 5000 AND (" x " / 10000) % 2 <> 0) THEN 1 " \
    "WHEN " x " % 10000 < -5000 OR (" x " % 10000 = -5000 AND (" x " / 10000) % 2 <> 0) THEN -1 ELSE 0 END) * 10000)"
const char* const Budgettotalen =
    "SELECT GrootboekReknr, SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN TotaalBudget END),"
    " SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN TotaalBudget END),"
    " MAX(IFNULL(OpbrengstKostenrekening, 0) <> 0),"
    " SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) = 0 THEN " TV_HEEL("TotaalBudget") " END),"
    " SUM(CASE WHEN IFNULL(OpbrengstKostenrekening, 0) <> 0 THEN " TV_HEEL("TotaalBudget") " END)"
    " FROM Budget WHERE Budgetjaar = '2012' GROUP BY GrootboekReknr";
#undef TV_HEEL

// The best plain SQL for the import: the three queries stepped and their columns read: last
// year's chart on its own connection, this year's chart and its budget sums per account.
void Raw(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    std::int64_t som = 0;
    for (auto _ : state) {
        sqlite3* v = nullptr;
        sqlite3_open_v2(f.vorigJaar.toUtf8().constData(), &v, SQLITE_OPEN_READONLY, nullptr);
        som += RauweStappen(v, Schema, {0, 1}, 6);
        sqlite3_close(v);
        sqlite3* h = f.s.database().handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        som += RauweStappen(h, Schema, {0, 1}, 6);
        som += RauweStappen(h, Budgettotalen, {0}, 5);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(som);
}

void Ledentelling(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    int totaal = 0;
    for (auto _ : state) {
        if (!annual::OpenLedenDatabase(f.s))
            std::abort();
        totaal = annual::TelLedenVan(f.s, *annual::LedenDatabase(f.s)).totaal();
    }
    state.counters["leden"] = double(totaal);
}

// The best plain SQL for the member count: the streaming query in the same order.
void RawLeden(benchmark::State& state)
{
    Sessie& f = Eenmalig<Sessie>();
    const QByteArray pad = (f.s.VVBDataPad + QStringLiteral("leden.mdb")).toUtf8();
    std::int64_t som = 0;
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(pad.constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        som += RauweStappen(h, "SELECT PEKode, Status, KerkGezindte, KerkStaat FROM Leden ORDER BY PEKode", {0}, 3);
        sqlite3_close(h);
    }
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK(Raw)->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Jaarrapport, gemeente, annual::Soort::Gemeente)->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Jaarrapport, diaconie, annual::Soort::Diaconie)->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Routering, gemeente, annual::Soort::Gemeente)->Unit(benchmark::kMillisecond);
TV_BENCHMARK_CAPTURE(Routering, diaconie, annual::Soort::Diaconie)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawLeden)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Ledentelling)->Unit(benchmark::kMillisecond);
