// Posting documents in an administration of 10^6 mutations and 10^4 accounts, beside raw
// SQLite writing the same rows in one transaction: one document of 999 lines (also as an opening balance), and 10^4
// small documents one after another. And the free document-number search over 10^5 used
// numbers, as the one range query, beside raw SQLite and beside one seek per candidate.
// It prints the times; it asserts nothing. Measured on a shared, loaded machine of 8 cores:
// the opening balance of 999 lines 700 ms beside 552 ms raw (1.3x); a document of 999
// lines 871 ms beside 471 ms raw. Opening a year and posting 10^4 small documents in it on the
// local disk (each commit written through): about 33 s, as before the presence files beside the
// year (the same within the machine's noise, 15.8 s of processor time beside 15.2 s); opening and
// closing the year alone 1.4 ms beside 1.25 ms before, and 0.9 ms for raw SQLite's open.
#include "BenchAdministratie.h"
#include "common/SessieKern.h"
#include "entry/Beginbalans.h"
#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "support/Administratie.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv::common;
using namespace tv::entry;

using namespace tv;
using namespace tv::bench;

namespace {

QByteArray nummer(int n) { return QByteArray::number(n).rightJustified(8, '0'); }


// An administration year with its session.
struct Administratie : BenchSessie {
    int volgendDocument = 1;

    // `grootboek`: the 10^4 accounts, with the 10^6 mutations of earlier documents unless
    // `zonderMutaties`.
    explicit Administratie(bool grootboek, bool zonderMutaties = false)
    {
        s.PositiesBoeknr = 8;
        s.PositiesGrbnr = 8;
        test::Administratie a(s);
        a.dagboek(12, QStringLiteral("Memoriaal"),
                  {.reknr = QStringLiteral("00000000"), .boekstukNr = QStringLiteral("00000001")});
        if (grootboek) {
            for (int i = 0; i < Rekeningen; ++i)
                a.rekening(QString::fromLatin1(Boekrekening(i)), QStringLiteral("Rekening %1").arg(i));
            for (int i = 0; i < (zonderMutaties ? 0 : Mutaties); ++i) {
                const QString datum = QStringLiteral("2012%1").arg(101 + (i % 12) * 100, 4, 10, QChar(u'0'));
                a.boekstuk({.dagboek = 12, .nr = QString::fromLatin1(nummer(1'000'000 + i / 2)), .datum = datum, .periode = 1 + i % 12},
                           {{QString::fromLatin1(Boekrekening(Geschud(i, Rekeningen))), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                             Currency::fromRaw(10000 + i), QStringLiteral("Oude mutatie")}});
            }
        }
        a.klaar();
    }

    // The unposted lines of a new document: pairs of a debit and a credit of one amount,
    // and a zero line to make an odd count.
    QString maakDocument(int regels, int periode = 3)
    {
        const QByteArray nr = nummer(volgendDocument++);
        sqlite3* h = s.database().handle();
        db::Transaction tx(s.database());
        Stmt ins(h, "INSERT INTO Journaal (RecordTeller, RecordKode, GrootboekReknr, Kostenplaats, Boekingsjaar, "
                    "Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BtwBedrag, "
                    "BTWEXBedrag, BTWKODE, BTWRekNr, BoekStukRecordTeller, MutatieGeboekt, DatumMutatieGeboekt) "
                    "VALUES (?, 1, ?, -1, '2012', ?, 12, ?, '20120303', 'Regel', ?, ?, 0, ?, -1, '', ?, 0, '00000000')");
        for (int k = 1; k <= regels; ++k) {
            const bool paar = k <= regels - regels % 2;
            const std::int64_t bedrag = paar ? 100 * (1 + (k + 1) / 2 % 97) : 0;
            ins.num(1, k).text(2, Boekrekening(int((std::int64_t(k) * 131 + volgendDocument) % Rekeningen))).num(3, periode)
                .text(4, nr).text(5, !paar || k % 2 ? "D" : "C").num(6, bedrag).num(7, bedrag)
                .text(8, nr + QByteArray::number(k).rightJustified(3, '0')).run();
        }
        tx.commit();
        return QString::fromLatin1(nr);
    }

    // The same rows as a posting writes, by raw SQLite in one transaction; as an opening
    // balance: period 0, the opening-balance fields, the journal's number and date only.
    void rawBoeken(const QString& nr, bool beginbalans = false) { rawBoeken(s.database().handle(), nr, beginbalans); }
    // The same on a connection of raw SQLite of its own.
    static void rawBoeken(sqlite3* h, const QString& nr, bool beginbalans = false)
    {
        sqlite3_exec(h, "SAVEPOINT raw", nullptr, nullptr, nullptr); // nested inside a transaction, or one of its own
        Stmt lees(h, "SELECT rowid, GrootboekReknr, DCKode, BTWEXBedrag, BoekstukNr, BoekingsDatum "
                     "FROM Journaal WHERE BoekstukNr = ? ORDER BY RecordTeller");
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BTWEXBedrag, grbkstplindex, "
                    "DagboekBoekdatum, GrbrekBoekdatum) VALUES (?, -1, '2012', ?, 12, ?, ?, 'Regel', ?, ?, ?, ?, ?, ?)");
        Stmt debet(h, beginbalans ? "UPDATE RekeningSchema SET BeginsaldoDebet = BeginsaldoDebet + ?, MutatieDatum = '20120315' "
                                    "WHERE GrootboekReknr = ?"
                                  : "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120315' "
                                    "WHERE GrootboekReknr = ?");
        Stmt credit(h, beginbalans ? "UPDATE RekeningSchema SET BeginsaldoCredit = BeginsaldoCredit + ?, MutatieDatum = '20120315' "
                                     "WHERE GrootboekReknr = ?"
                                   : "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120315' "
                                     "WHERE GrootboekReknr = ?");
        Stmt dagboek(h, beginbalans ? "UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ? WHERE DagboekKode = 12"
                                    : "UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ?, Periodenummer = '3' WHERE DagboekKode = 12");
        Stmt merk(h, "UPDATE Journaal SET DatumMutatieGeboekt = '20120315', MutatieGeboekt = 1 WHERE rowid = ?");
        const QByteArray n = nr.toLatin1();
        sqlite3_bind_text(lees.st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(lees.st) == SQLITE_ROW) {
            const std::int64_t rowid = sqlite3_column_int64(lees.st, 0);
            const QByteArray r(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 1)));
            const QByteArray dc(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 2)));
            const std::int64_t bedrag = sqlite3_column_int64(lees.st, 3);
            const QByteArray datum(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 5)));
            mut.text(1, r).num(2, beginbalans ? 0 : 3).text(3, n).text(4, datum).text(5, dc).num(6, bedrag).num(7, bedrag)
                .text(8, r + "00").text(9, "12" + datum).text(10, r + datum).run();
            (dc == "D" ? debet : credit).num(1, bedrag).text(2, r).run();
            dagboek.text(1, n).text(2, datum).run();
            merk.num(1, rowid).run();
        }
        sqlite3_reset(lees.st);
        sqlite3_exec(h, "RELEASE raw", nullptr, nullptr, nullptr);
    }
};

Administratie& grootboek()
{
    static Administratie a(true);
    return a;
}

// A document of 999 unposted lines in `periode`, made outside the timing, then posted by `boek`.
template <typename Boek>
void Boek999Regels(benchmark::State& state, int periode, Boek boek)
{
    auto& a = grootboek();
    for (auto _ : state) {
        state.PauseTiming();
        const QString nr = a.maakDocument(999, periode);
        state.ResumeTiming();
        if (!boek(a, nr))
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * 999);
}

void PostDocument999Lines(benchmark::State& state)
{
    Boek999Regels(state, 3, [](Administratie& a, const QString& nr) {
        GeenSubAdministratie zonder;
        PostRequest r;
        r.boekstukNr = nr;
        return postDocument(a.s, r, zonder).ok();
    });
}

// The raw side: no statement posts a document, so the same rows written with prepared
// statements (an insert per line, an update by key per account), the best plain SQL for each.
void RawPost999Lines(benchmark::State& state)
{
    Boek999Regels(state, 3, [](Administratie& a, const QString& nr) {
        a.rawBoeken(nr);
        return true;
    });
}

// The opening balance's posting of 999 lines in period 0: the same engine with its
// opening-balance options, beside the same raw inserts and updates.
void PostOpeningBalance999Lines(benchmark::State& state)
{
    Boek999Regels(state, 0, [](Administratie& a, const QString& nr) { return PostBeginbalans(a.s, nr, false).ok(); });
}

// The same for the opening balance.
void RawPostOpeningBalance999Lines(benchmark::State& state)
{
    Boek999Regels(state, 0, [](Administratie& a, const QString& nr) {
        a.rawBoeken(nr, true);
        return true;
    });
}

constexpr int KleineDocumenten = 10'000;

// Small two-line documents, made in one transaction outside the timing.
template <typename Administratie>
std::vector<QString> kleineDocumenten(Administratie& a)
{
    std::vector<QString> nrs;
    db::Transaction tx(a.s.database());
    for (int i = 0; i < KleineDocumenten; ++i)
        nrs.push_back(a.maakDocument(2));
    tx.commit();
    return nrs;
}

void Post10000SmallDocuments(benchmark::State& state)
{
    auto& a = grootboek();
    GeenSubAdministratie zonder;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> nrs = kleineDocumenten(a);
        state.ResumeTiming();
        for (const QString& nr : nrs) {
            PostRequest r;
            r.boekstukNr = nr;
            if (!postDocument(a.s, r, zonder).ok())
                state.SkipWithError("posting refused");
        }
    }
    state.SetItemsProcessed(state.iterations() * KleineDocumenten);
}

// The same rows of every document in one transaction: the floor under any posting.
void RawPost10000SmallDocumentsInOneTransaction(benchmark::State& state)
{
    auto& a = grootboek();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> nrs = kleineDocumenten(a);
        state.ResumeTiming();
        db::Transaction tx(a.s.database());
        for (const QString& nr : nrs)
            a.rawBoeken(nr); // nested: savepoints inside the one transaction
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * KleineDocumenten);
}

// The same rows with one transaction per document, as each posting commits its own: the
// best plain SQL for the same result (every document durable on its own).
void RawPost10000SmallDocumentsOneTransactionEach(benchmark::State& state)
{
    auto& a = grootboek();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> nrs = kleineDocumenten(a);
        state.ResumeTiming();
        for (const QString& nr : nrs)
            a.rawBoeken(nr); // its own transaction
    }
    state.SetItemsProcessed(state.iterations() * KleineDocumenten);
}

// ---- opening a year and posting in it

// A year of the 10^4 accounts without earlier mutations, where a program opens the year and then
// posts; on the machine's temporary folder (a local disk), every commit written through to it.
Administratie& teOpenen()
{
    static Administratie a(true, true);
    return a;
}

// The year closed, with `aantal` new documents waiting in it, outside the timing.
std::vector<QString> gesloten(Administratie& a, int aantal)
{
    std::vector<QString> nrs;
    if (aantal > 0) {
        db::Transaction tx(a.s.database());
        for (int i = 0; i < aantal; ++i)
            nrs.push_back(a.maakDocument(2));
        tx.commit();
    }
    a.s.CloseAdministratieDatabase();
    return nrs;
}

// What a program does with a year from its opening: it opens it (its presence in the year among
// it), posts 10^4 small documents one after another, each in a transaction of its own, and
// closes it.
void OpenYearAndPost10000SmallDocuments(benchmark::State& state)
{
    auto& a = teOpenen();
    GeenSubAdministratie zonder;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> nrs = gesloten(a, KleineDocumenten);
        state.ResumeTiming();
        if (!a.s.OpenAdministratieDatabase())
            state.SkipWithError("the year does not open");
        for (const QString& nr : nrs) {
            PostRequest r;
            r.boekstukNr = nr;
            if (!postDocument(a.s, r, zonder).ok())
                state.SkipWithError("posting refused");
        }
        a.s.CloseAdministratieDatabase();
        state.PauseTiming();
        a.s.OpenAdministratieDatabase();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * KleineDocumenten);
}

// The same by raw SQLite: the file opened and its catalogue read, the same rows of every
// document in a transaction of its own, the file closed.
void RawOpenYearAndPost10000SmallDocuments(benchmark::State& state)
{
    auto& a = teOpenen();
    const QByteArray pad = QFile::encodeName(a.s.DataPad + common::DatabaseBestandsnaam);
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<QString> nrs = gesloten(a, KleineDocumenten);
        state.ResumeTiming();
        sqlite3* h = nullptr;
        sqlite3_open_v2(pad.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 10000);
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        for (const QString& nr : nrs)
            Administratie::rawBoeken(h, nr);
        sqlite3_close_v2(h);
        state.PauseTiming();
        a.s.OpenAdministratieDatabase();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * KleineDocumenten);
}

// The opening of a year and its close by themselves, as the chooser's opening and a change of
// administration do them.
void OpenAndCloseYear(benchmark::State& state)
{
    auto& a = teOpenen();
    gesloten(a, 0);
    for (auto _ : state) {
        if (!a.s.OpenAdministratieDatabase())
            state.SkipWithError("the year does not open");
        a.s.CloseAdministratieDatabase();
    }
    a.s.OpenAdministratieDatabase();
}

void RawOpenAndCloseYear(benchmark::State& state)
{
    auto& a = teOpenen();
    gesloten(a, 0);
    const QByteArray pad = QFile::encodeName(a.s.DataPad + common::DatabaseBestandsnaam);
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(pad.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h);
    }
    a.s.OpenAdministratieDatabase();
}

// ---- the free-number search

constexpr int GebruikteNummers = 100'000;

Administratie& nummers()
{
    static Administratie a(false);
    static bool gevuld = false;
    if (!gevuld) {
        gevuld = true;
        sqlite3* h = a.s.database().handle();
        db::Transaction tx(a.s.database());
        Stmt ins(h, "INSERT INTO Journaal (RecordTeller, BoekstukNr, BoekStukRecordTeller) VALUES (1, ?, ?)");
        for (int n = 1; n <= GebruikteNummers; ++n)
            ins.text(1, nummer(n)).text(2, nummer(n) + "001").run();
        tx.commit();
    }
    return a;
}

void NextFreeBoekstukNrRangeQuery(benchmark::State& state)
{
    auto& a = nummers();
    QString nr;
    for (auto _ : state)
        nr = NextFreeBoekstukNr(a.s, QStringLiteral("12"), QStringLiteral("1"));
    if (nr != QString::number(GebruikteNummers + 1))
        state.SkipWithError("wrong number");
}

// The best plain SQL for the free number: one range of the covering document number index.
void RawFreeNumberRangeQuery(benchmark::State& state)
{
    auto& a = nummers();
    Stmt q(a.s.database().handle(), "SELECT DISTINCT BoekstukNr FROM Journaal WHERE BoekstukNr BETWEEN ? AND ? "
                                    "ORDER BY BoekstukNr");
    std::int64_t vrij = 0;
    for (auto _ : state) {
        q.text(1, nummer(1)).text(2, nummer(9'999'999));
        vrij = 1;
        while (sqlite3_step(q.st) == SQLITE_ROW) {
            const std::int64_t n = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0))).toLongLong();
            if (n > vrij)
                break;
            if (n == vrij)
                ++vrij;
        }
        sqlite3_reset(q.st);
    }
    benchmark::DoNotOptimize(vrij);
}

// One index seek per candidate number, as a walk over the candidates would do it.
void RawFreeNumberSeekPerCandidate(benchmark::State& state)
{
    auto& a = nummers();
    Stmt q(a.s.database().handle(), "SELECT 1 FROM Journaal WHERE BoekstukNr = ? LIMIT 1");
    std::int64_t vrij = 0;
    for (auto _ : state) {
        for (vrij = 1;; ++vrij) {
            q.text(1, nummer(int(vrij)));
            const bool gebruikt = sqlite3_step(q.st) == SQLITE_ROW;
            sqlite3_reset(q.st);
            if (!gebruikt)
                break;
        }
    }
    benchmark::DoNotOptimize(vrij);
}

} // namespace

TV_BENCHMARK(PostDocument999Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
TV_BENCHMARK(PostOpeningBalance999Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
TV_BENCHMARK(RawPostOpeningBalance999Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
TV_BENCHMARK(RawPost999Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
TV_BENCHMARK(Post10000SmallDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawPost10000SmallDocumentsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawPost10000SmallDocumentsOneTransactionEach)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(OpenYearAndPost10000SmallDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawOpenYearAndPost10000SmallDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(OpenAndCloseYear)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(RawOpenAndCloseYear)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(NextFreeBoekstukNrRangeQuery)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawFreeNumberRangeQuery)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawFreeNumberSeekPerCandidate)->Unit(benchmark::kMillisecond);
