// The SEPA export as a whole at 10^4, 10^5 and 10^6 items: creditors with two unexported open
// items each (and one exported already), beside debtors with items of their own. The layer: the
// payment advice's selection, the preparation that reads every item with its relation's IBAN,
// BIC, mandate and address in one query, the file built, written, synced and put in place, and
// the items marked in one transaction with the file's transactions kept beside them. The raw
// side, in the same iteration: the selection's join and the preparation's join read into
// values, the same bytes written, synced and renamed, the same marks and rows in one
// transaction. Each iteration times both; "verhouding" is the layer's
// time over the raw side's of the same iterations (goal: at most 1.5 at each size, and the
// layer's time an item, "per_post_us", the same at each size), "piek_mb" the process's peak memory
// during the layer's export. And the file built from the prepared items on its own, work no SQL
// does (goal: a few microseconds an item). The books are left as the program leaves them: no
// ANALYZE. It prints; it asserts nothing.
#include "BenchAdministratie.h"

#include "relations/Betaaladvies.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/SepaExport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::relations;

namespace {

const QDate Vandaag(2012, 3, 15);
const QString Datum = QStringLiteral("20120316");

QString relnr(int i) { return Nummer(i, 7); }
QString Iban(int i) { return test::NederlandseIban("ABNA", 100000000 + i); }

// `posten` items to export: posten / 2 creditors with two unexported items each and one
// exported, and posten / 10 debtors with two items each; a relation's items lie apart.
template <int Posten>
struct SepaBoek {
    static constexpr int Crediteuren = Posten / 2;
    static constexpr int Relaties = Crediteuren + Posten / 10;
    BenchSessie b;
    QTemporaryDir doel;
    SepaBoek()
    {
        b.s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, incassantnaam, Adres, Huisnummer, Postkode,"
                                              " Woonplaats) VALUES ('2012', 'Diaconie', 'Kerkplein', '1', '1234AB', 'Ede')"));
        test::Administratie a(b.s);
        for (int i = 0; i < Relaties; ++i) {
            const int nr = Geschud(i, Relaties);
            a.relatie(relnr(nr), QStringLiteral("Relatie %1").arg(nr),
                      {.soort = nr < Crediteuren ? 1 : 0, .adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12"),
                       .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Ede"),
                       .saldo = Currency::fromUnits(100), .betaalwijze = 1, .bankNr = Iban(nr), .betaalDagen = 30});
        }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < Relaties; ++i) {
                const bool crediteur = i < Crediteuren;
                if (!crediteur && j == 2)
                    continue;
                a.openstaandePost(relnr(i), {.soort = crediteur ? 1 : 0, .faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(j),
                                             .datum = QStringLiteral("20120201"), .bedrag = Currency::fromCents(10000 + j),
                                             .betalingskenmerk = QStringLiteral("Factuur %1 van februari").arg(i),
                                             .geexporteerd = crediteur && j == 2});
            }
        a.klaar();
    }
};

const SepaOpdrachtgever Van{QStringLiteral("Diaconie Testdorp"), QStringLiteral("NL91ABNA0417164300"),
                            QStringLiteral("ABNANL2A"), {}, {}};
const BetaaladviesCriteria Criteria{.betaalwijzen = {1}};

// The items' rows as the statements take them.
QByteArray Rijen(const std::vector<Selectiepost>& posten)
{
    QByteArray rijen = "[";
    for (const Selectiepost& p : posten)
        rijen += (rijen.size() > 1 ? "," : "") + QByteArray::number(p.rowid);
    return rijen + "]";
}

// Back to before the export: the marks off, the batches' transactions gone, the folder empty.
void terug(Database& d, const QByteArray& rijen, const QString& map)
{
    Stmt st(d, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0 WHERE rowid IN (SELECT value FROM json_each(?))");
    st.text(1, rijen).run();
    Stmt weg(d, "DELETE FROM Betaalbestandposten");
    weg.run();
    for (const QString& n : QDir(map).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(map).filePath(n));
}

double piekMb()
{
    std::ifstream f("/proc/self/status");
    std::string regel;
    while (std::getline(f, regel))
        if (regel.rfind("VmHWM:", 0) == 0)
            return double(std::stol(regel.substr(6))) / 1024.0;
    return 0;
}
// The peak counted again from now (Linux: clear_refs 5).
void piekOpnieuw()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

// The raw side's work, once.
struct RauweExport {
    Database& d;
    QByteArray bytes, rijen, tijdelijk, doel, map;
    std::vector<SepaBatchpost> batch; // the file's transactions, kept with the marks
    // The time of each part, summed over the runs: the selection, the preparation, the file and
    // the marks.
    mutable double delen[4] = {};
    void operator()() const
    {
        QElapsedTimer klok;
        klok.start();
        auto deel = [&](int i) {
            delen[i] += double(klok.nsecsElapsed());
            klok.restart();
        };
        // The selection's join, read into values.
        {
            Stmt st(d, "SELECT o.rowid, r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode,"
                       " r.Bedrijfswoonplaats, r.BankNr, r.PostbankNr, r.BetaalDagen, o.Faktuurnr, o.Faktuurdatum,"
                       " IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0), o.Betalingskenmerk"
                       " FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr"
                       " WHERE IFNULL(r.Relsoort, 0) = 1 AND r.BETAALWIJZE IN (1) AND IFNULL(r.SALDO, 0) <> 0"
                       " AND (TRIM(IFNULL(r.BankNr, '')) <> '' OR TRIM(IFNULL(r.PostbankNr, '')) <> '')"
                       " AND IFNULL(o.IncassoBetalingFlag, 0) = 0"
                       " AND IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0) > 0"
                       " ORDER BY r.\"bedrijfsnaam\", r.rowid, o.rowid");
            benchmark::DoNotOptimize(RauweRijen(st));
        }
        deel(0);
        // The preparation's join, read into values.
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
        deel(1);
        // The same bytes written, synced and renamed.
        const int fd = ::open(tijdelijk.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        for (qsizetype klaar = 0; klaar < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.constData() + klaar, size_t(bytes.size() - klaar));
            if (n <= 0)
                break;
            klaar += n;
        }
        ::fsync(fd);
        ::close(fd);
        deel(2);
        // The items marked in one transaction, by one statement over their rows.
        sqlite3_exec(d.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        {
            Stmt upd(d, "UPDATE OpenstaandePosten SET IncassoBetalingFlag = 1 WHERE rowid IN (SELECT value FROM json_each(?))"
                        " AND IFNULL(IncassoBetalingFlag, 0) = 0");
            upd.text(1, rijen).run();
            benchmark::DoNotOptimize(sqlite3_changes(d.handle()));
            Stmt ins(d, "INSERT INTO Betaalbestandposten (Batch, Zijde, EindeTotEinde, Bedrag, Tegenrekening, Naam,"
                        " Omschrijving) VALUES (?, ?, ?, ?, ?, ?, ?)");
            for (const SepaBatchpost& p : batch)
                ins.text(1, p.batch.toUtf8()).text(2, p.zijde.toUtf8()).text(3, p.eindeTotEinde.toUtf8())
                    .num(4, p.bedrag.raw()).text(5, p.iban.toUtf8()).text(6, p.naam.toUtf8())
                    .text(7, p.omschrijving.toUtf8()).run();
        }
        sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
        ::renameat2(AT_FDCWD, tijdelijk.constData(), AT_FDCWD, doel.constData(), RENAME_NOREPLACE);
        const int m = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(m);
        ::close(m);
        deel(3);
    }
};

template <int Posten>
void Export(benchmark::State& state)
{
    auto& f = Eenmalig<SepaBoek<Posten>>();
    Database& d = f.b.s.database();
    Selectie sel;
    SelecteerBetaaladvies(d, Criteria, Vandaag, sel);
    const QByteArray rijen = Rijen(sel.posten);
    RauweExport raw{d, {}, rijen, QFile::encodeName(QDir(f.doel.path()).filePath(QStringLiteral(".raw.tmp"))),
                    QFile::encodeName(QDir(f.doel.path()).filePath(QStringLiteral("raw.xml"))),
                    QFile::encodeName(f.doel.path())};
    {
        // The same bytes the layer writes.
        const SepaVoorbereiding v = BereidSepaVoor(d, SepaSoort::Overboeking, sel.posten, Datum, {});
        std::vector<const SepaPost*> items;
        for (const SepaExportPost& p : v.posten)
            items.push_back(&p.post);
        raw.bytes = *BouwSepaVan(SepaSoort::Overboeking, Van, items, QDateTime(Vandaag, QTime(10, 0)),
                                 QStringLiteral("TVRAW"), &raw.batch);
    }
    sel = {};
    double laag = 0, rauw = 0, piek = 0;
    double laagDelen[3] = {};
    bool gelukt = false;
    for (auto _ : state) {
        QElapsedTimer klok;
        klok.start();
        raw();
        rauw += double(klok.nsecsElapsed());
        terug(d, rijen, f.doel.path());

        piekOpnieuw();
        klok.restart();
        {
            QElapsedTimer deel;
            deel.start();
            Selectie s;
            SelecteerBetaaladvies(d, Criteria, Vandaag, s);
            laagDelen[0] += double(deel.nsecsElapsed());
            deel.restart();
            const SepaVoorbereiding v = BereidSepaVoor(d, SepaSoort::Overboeking, s.posten, Datum, {});
            laagDelen[1] += double(deel.nsecsElapsed());
            deel.restart();
            const ClieopUitslag u = ExporteerSepa(d, SepaSoort::Overboeking, Van, v.posten, f.doel.path(),
                                                  SepaBestandsnaam(SepaSoort::Overboeking, Vandaag),
                                                  QDateTime(Vandaag, QTime(10, 0)));
            laagDelen[2] += double(deel.nsecsElapsed());
            gelukt = u.gelukt;
        }
        const double tijd = double(klok.nsecsElapsed());
        laag += tijd;
        piek = std::max(piek, piekMb());
        state.SetIterationTime(tijd / 1e9);
        terug(d, rijen, f.doel.path());
    }
    state.counters["posten"] = double(Posten);
    state.counters["gelukt"] = gelukt;
    state.counters["rauw_ms"] = rauw / 1e6 / double(state.iterations());
    state.counters["verhouding"] = laag / rauw;
    state.counters["per_post_us"] = laag / 1e3 / double(state.iterations()) / double(Posten);
    state.counters["piek_mb"] = piek;
    // Where the time goes (ms a run): the selection, the preparation, and the file with the marks;
    // the raw side's selection, preparation, file, and marks.
    const double runs = double(state.iterations()) * 1e6;
    for (int i = 0; i < 3; ++i)
        state.counters[std::string("laag_") + "svb"[i]] = laagDelen[i] / runs;
    for (int i = 0; i < 4; ++i)
        state.counters[std::string("rauw_") + "svbm"[i]] = raw.delen[i] / runs;
    state.counters["bytes"] = double(raw.bytes.size());
}

// The file built from the prepared items alone (the work no SQL does), per item.
void BouwSepaBestand(benchmark::State& state)
{
    auto& f = Eenmalig<SepaBoek<10'000>>();
    Selectie sel;
    SelecteerBetaaladvies(f.b.s.database(), Criteria, Vandaag, sel);
    const SepaVoorbereiding v = BereidSepaVoor(f.b.s.database(), SepaSoort::Overboeking, sel.posten, Datum, {});
    std::vector<SepaPost> items;
    for (const SepaExportPost& p : v.posten)
        items.push_back(p.post);
    for (auto _ : state)
        benchmark::DoNotOptimize(BouwSepa(SepaSoort::Overboeking, Van, items, QDateTime(Vandaag, QTime(10, 0)), QStringLiteral("TV")));
    state.SetItemsProcessed(state.iterations() * std::int64_t(items.size()));
}

} // namespace

TV_BENCHMARK(Export<10'000>)->Name("sepa/Export/10000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
TV_BENCHMARK(Export<100'000>)->Name("sepa/Export/100000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
TV_BENCHMARK(Export<1'000'000>)->Name("sepa/Export/1000000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
TV_BENCHMARK(BouwSepaBestand)->Unit(benchmark::kMillisecond);
