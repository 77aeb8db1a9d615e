// The SEPA export of 10^4 items (5,000 creditors with two open items each, among 10^5 open
// items of 20,000 relations): the preparation that reads every item with its relation's IBAN,
// BIC, mandate and address in one query, the file built, written, synced and put in place,
// and the items marked in one transaction; beside raw SQLite doing the same work: the same
// join read into values, the same bytes written, synced and renamed, the same marks in one
// transaction (goal: the layer within twice the raw side); and the file built from the
// prepared items on its own, work no SQL does (goal: a few microseconds an item). The book is
// left as the program leaves it: no ANALYZE. It prints; it asserts nothing.
#include "BenchAdministratie.h"

#include "relations/Betaaladvies.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/SepaExport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

constexpr int Crediteuren = 5'000;  // two items each: the batch
constexpr int Relaties = 20'000;    // the rest debtors
constexpr int PostenPerRelatie = 5; // 10^5 open items
const QDate Vandaag(2012, 3, 15);
const QString Datum = QStringLiteral("20120316");

QString relnr(int i) { return Nummer(i, 6); }

QString Iban(int i) { return test::NederlandseIban("ABNA", 100000000 + i); }

struct SepaBoek {
    BenchSessie b;
    QTemporaryDir doel;
    std::vector<Selectiepost> posten;
    SepaBoek()
    {
        b.s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, incassantnaam, Adres, Huisnummer, Postkode,"
                                              " Woonplaats) VALUES ('2012', 'Diaconie', 'Kerkplein', '1', '1234AB', 'Ede')"));
        {
            test::Administratie a(b.s);
            for (int i = 0; i < Relaties; ++i) {
                const int nr = Geschud(i, Relaties);
                a.relatie(relnr(nr), QStringLiteral("Relatie %1").arg(nr),
                          {.soort = nr < Crediteuren ? 1 : 0, .adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12"),
                           .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Ede"),
                           .saldo = Currency::fromUnits(100), .betaalwijze = 1, .bankNr = Iban(nr), .betaalDagen = 30});
            }
            // A relation's items lie apart, as items added over a year do.
            for (int j = 0; j < PostenPerRelatie; ++j)
                for (int i = 0; i < Relaties; ++i)
                    a.openstaandePost(relnr(i), {.soort = i < Crediteuren ? 1 : 0, .faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(j),
                                                 .datum = QStringLiteral("20120201"), .bedrag = Currency::fromCents(10000 + j),
                                                 .betalingskenmerk = QStringLiteral("Factuur %1 van februari").arg(i),
                                                 .geexporteerd = j >= 2});
            a.klaar();
        }
        // The batch as the payment advice lists it: the creditors' two unexported items each.
        Selectie sel;
        SelecteerBetaaladvies(b.s.database(), {.betaalwijzen = {1}}, Vandaag, sel);
        posten = std::move(sel.posten);
    }
};

SepaBoek& boek() { return Eenmalig<SepaBoek>(); }

const SepaOpdrachtgever Van{QStringLiteral("Diaconie Testdorp"), QStringLiteral("NL91ABNA0417164300"),
                            QStringLiteral("ABNANL2A"), {}, {}};

// The batch's rows as the query takes them.
QByteArray Rijen(const std::vector<Selectiepost>& posten)
{
    QByteArray rijen = "[";
    for (const Selectiepost& p : posten)
        rijen += (rijen.size() > 1 ? "," : "") + QByteArray::number(p.rowid);
    return rijen + "]";
}

// Back to before the export: the marks off, the folder empty.
void terug(Database& d, const QByteArray& rijen, const QString& map)
{
    Stmt st(d, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0 WHERE rowid IN (SELECT value FROM json_each(?))");
    st.text(1, rijen).run();
    for (const QString& n : QDir(map).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(map).filePath(n));
}

void LayerSepaExport(benchmark::State& state)
{
    SepaBoek& f = boek();
    Database& d = f.b.s.database();
    const QByteArray rijen = Rijen(f.posten);
    bool gelukt = false;
    std::size_t n = 0;
    for (auto _ : state) {
        const SepaVoorbereiding v = BereidSepaVoor(d, SepaSoort::Overboeking, f.posten, Datum, {});
        const ClieopUitslag u = ExporteerSepa(d, SepaSoort::Overboeking, Van, v.posten, f.doel.path(),
                                              SepaBestandsnaam(SepaSoort::Overboeking, Vandaag),
                                              QDateTime(Vandaag, QTime(10, 0)));
        gelukt = u.gelukt;
        n = v.posten.size();
        state.PauseTiming();
        terug(d, rijen, f.doel.path());
        state.ResumeTiming();
    }
    state.counters["posten"] = double(n);
    state.counters["gelukt"] = gelukt;
}

// The best plain SQL and system calls for the same work.
void RawSepaExport(benchmark::State& state)
{
    SepaBoek& f = boek();
    Database& d = f.b.s.database();
    // The same bytes the layer writes.
    const SepaVoorbereiding v = BereidSepaVoor(d, SepaSoort::Overboeking, f.posten, Datum, {});
    std::vector<SepaPost> items;
    for (const SepaExportPost& p : v.posten)
        items.push_back(p.post);
    const QByteArray bytes = *BouwSepa(SepaSoort::Overboeking, Van, items, QDateTime(Vandaag, QTime(10, 0)), QStringLiteral("TVRAW"));
    const QByteArray rijen = Rijen(f.posten);
    const QByteArray tijdelijk = QFile::encodeName(QDir(f.doel.path()).filePath(QStringLiteral(".raw.tmp")));
    const QByteArray doel = QFile::encodeName(QDir(f.doel.path()).filePath(QStringLiteral("raw.xml")));
    const QByteArray map = QFile::encodeName(f.doel.path());
    for (auto _ : state) {
        // The ordered join read into values.
        {
            Stmt st(d, "SELECT o.rowid, r.bedrijfsnaam, r.BankNr, r.PostbankNr, r.BIC, r.MandaatId, r.MandaatDatum,"
                       " r.MandaatSoort, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, r.Bedrijfswoonplaats,"
                       " r.BedrijfsLandkode,"
                       " (SELECT COUNT(*) FROM OpenstaandePosten d WHERE d.Faktuurnr = o.Faktuurnr AND d.relnr = o.relnr),"
                       " o.Faktuurnr"
                       " FROM json_each(?) j JOIN OpenstaandePosten o ON o.rowid = j.value"
                       " LEFT JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x"
                       " WHERE x.relnr = o.relnr) ORDER BY j.key");
            st.text(1, rijen);
            benchmark::DoNotOptimize(RauweRijen(st));
        }
        // The same bytes written, synced and renamed.
        const int fd = ::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
        ::fsync(fd);
        ::close(fd);
        // The items marked in one transaction, by one statement over their rows.
        sqlite3_exec(d.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        {
            Stmt upd(d, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = 1 WHERE rowid IN (SELECT value FROM json_each(?))"
                        " AND IFNULL(IncassoBetalingFlag, 0) = 0");
            upd.text(1, rijen).run();
            benchmark::DoNotOptimize(sqlite3_changes(d.handle()));
        }
        sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
        ::renameat2(AT_FDCWD, tijdelijk.constData(), AT_FDCWD, doel.constData(), RENAME_NOREPLACE);
        const int m = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(m);
        ::close(m);
        state.PauseTiming();
        terug(d, rijen, f.doel.path());
        state.ResumeTiming();
    }
    state.counters["posten"] = double(f.posten.size());
    state.counters["bytes"] = double(bytes.size());
}

// The file built from the prepared items alone (the work no SQL does), per item.
void BouwSepaBestand(benchmark::State& state)
{
    SepaBoek& f = boek();
    const SepaVoorbereiding v = BereidSepaVoor(f.b.s.database(), SepaSoort::Overboeking, f.posten, Datum, {});
    std::vector<SepaPost> items;
    for (const SepaExportPost& p : v.posten)
        items.push_back(p.post);
    for (auto _ : state)
        benchmark::DoNotOptimize(BouwSepa(SepaSoort::Overboeking, Van, items, QDateTime(Vandaag, QTime(10, 0)), QStringLiteral("TV")));
    state.SetItemsProcessed(state.iterations() * std::int64_t(items.size()));
}

} // namespace

TV_BENCHMARK(LayerSepaExport)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawSepaExport)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(BouwSepaBestand)->Unit(benchmark::kMillisecond);
