// The sub-administrations: the check of 10^5 relations with 10^6 open items beside raw SQLite
// running the same aggregate; posting a document with 100 relation payments, and one with 100
// receipts into a member database of 10^5 pledges and receipts, each beside raw SQLite writing
// the same rows. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "common/Ledenkoppeling.h"
#include "entry/LedenKoppeling.h"
#include "entry/SubAdministratie.h"
#include "entry/posting.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "relations/RelatiesControleSubadm.h"
#include "support/LedenDatabases.h"

#include <QtCore/QDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;

namespace {

// Times the program's sub-administration code and hand-written SQL on the same books. The check
// runs on a book of its own, while the posting benchmarks share a smaller one that is built on
// first use and grows as they run. Posting uses up a document, so maakDocument writes a fresh one
// for each pass while the clock is paused. LedenBoek borrows that smaller book, adds a member
// database beside it and swaps the relation payments of a new document for member receipts. Each
// raw benchmark fetches its data through the same functions as its counterpart, so both start from
// the same kind of rows.
constexpr int Relaties = 100'000;
constexpr int Posten = 1'000'000;

// Numbers start at 100000, so relation 0 is 100000; the payments and open items must go through
// this same function to meet their relation.
QString relnr(int i) { return QString::number(100000 + i); }

// A filled administration whose size is the caller's choice; the items are dealt out over the
// relations in turn, so relaties must be above zero once posten is.
struct Boek : bench::BenchSessie {
    explicit Boek(int relaties, int posten)
    {
        s.PositiesBoeknr = 8;
        test::Administratie a(s);
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank")).rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"));
        a.dagboek(5, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("00000001")});
        // The stored balance is 99 for each seventh relation, starting with the first, and 100 for
        // the others; the check compares it with the sum of the open items.
        for (int i = 0; i < relaties; ++i)
            a.relatie(relnr(i), QStringLiteral("Relatie %1").arg(i), {.saldo = Currency::fromUnits(i % 7 ? 100 : 99)});
        // Both books get ten items per relation. In the large one relation 0 gets items 0, 100000,
        // 200000 and so on, whose paid cents run 0, 1, 2, 0 up to a total of 9, so 99.91 stays
        // open against a balance of 99 and the raw check counts a difference. The kind follows i %
        // 5, and as both relation counts are multiples of five, all items of one relation share
        // one kind.
        for (int i = 0; i < posten; ++i)
            a.openstaandePost(relnr(i % relaties), {.soort = i % 5 == 0, .faktuurnr = QString::number(i),
                                                    .bedrag = Currency::fromUnits(10), .betaald = Currency::fromCents(i % 3)});
        a.klaar();
    }
};

Boek& controleBoek()
{
    // A function-local static is built at the first call and then kept, so the million items are
    // inserted once for both check benchmarks.
    static Boek b(Relaties, Posten);
    return b;
}

void CheckSubAdministration(benchmark::State& state)
{
    // Fetched before the loop, which keeps the building of the book out of the measured time.
    auto& b = controleBoek();
    for (auto _ : state)
        benchmark::DoNotOptimize(relations::ControleerSubadministratie(b.s, false).verschillen.size());
    // The rate is counted in open items, not relations, on both sides of the comparison.
    state.SetItemsProcessed(state.iterations() * Posten);
}

// The best plain SQL for the check: the one aggregate, the items summed per relation by a walk
// of the relation index (a scan of the table sorted into relations took half as long again)
// and joined to the relations in number order.
void RawCheckSubAdministration(benchmark::State& state)
{
    auto& b = controleBoek();
    sqlite3* h = b.s.database().handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Each open amount is rounded to a multiple of 100, halves away from zero, before it is
        // summed. Integer division cuts towards zero, so negatives are negated first: 149 gives
        // 100, 150 gives 200 and -150 gives -200. The left join with COALESCE keeps a relation
        // without open items in the result with sums of 0. Preparing the statement is part of the
        // measured time.
        sqlite3_prepare_v2(
            h,
            "SELECT r.rowid, r.relnr, COALESCE(r.SALDO, 0), COALESCE(g.som, 0), COALESCE(g.deb, 0), COALESCE(g.cred, 0) "
            "FROM RelatieGegevens r LEFT JOIN ("
            " SELECT relnr, SUM(CASE WHEN d >= 0 THEN (d + 50) / 100 * 100 ELSE -((50 - d) / 100 * 100) END) AS som,"
            " SUM(CASE WHEN Relsoort = 0 THEN d ELSE 0 END) AS deb, SUM(CASE WHEN Relsoort = 1 THEN d ELSE 0 END) AS cred"
            " FROM (SELECT relnr, Relsoort, COALESCE(Faktuurbedrag, 0) - COALESCE(bedragbetaald, 0) AS d FROM OpenstaandePosten"
            "  WHERE COALESCE(Faktuurbedrag, 0) - COALESCE(bedragbetaald, 0) - COALESCE(AfboekingsBedrag, 0) <> 0)"
            " GROUP BY relnr) g ON g.relnr = r.relnr ORDER BY r.relnr, r.rowid",
            -1, &st, nullptr);
        std::int64_t verschillen = 0, deb = 0;
        // A plain BEGIN takes no lock yet; the read starts at the first step and then holds one
        // snapshot until the COMMIT.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The number is fetched and dropped, so that the cost of reading the text is counted.
            sqlite3_column_text(st, 1);
            deb += sqlite3_column_int64(st, 4);
            // The comparison yields 0 or 1, so this counts the relations whose stored balance
            // differs from the sum of their items.
            verschillen += sqlite3_column_int64(st, 2) != sqlite3_column_int64(st, 3);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(verschillen + deb);
    }
    state.SetItemsProcessed(state.iterations() * Posten);
}

// Serves as the number of payments per document and, at one unit each, as the amount of both
// journal lines.
constexpr int Betalingen = 100;

Boek& postingBoek()
{
    // Invoice numbers 0 to 999 are the first items of relations 0 to 999, which is what the
    // payments in maakDocument rely on.
    static Boek b(1000, 10'000);
    return b;
}

// Shared by the posting benchmarks and never set back, so no two documents in one run get the same
// number.
int volgend = 1;

// A bank document with a counter line and one line on 1300 carrying 100 payments.
QString maakDocument(Boek& b)
{
    const QString nr = bench::Nummer(volgend++);
    db::Database& d = b.s.database();
    db::Transaction tx(d);
    for (int k = 1; k <= 2; ++k)
        d.execute(QStringLiteral("INSERT INTO Journaal (RecordTeller, RecordKode, GrootboekReknr, Kostenplaats, Boekingsjaar, "
                                 "Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BtwBedrag, "
                                 "BTWEXBedrag, BTWKODE, BTWRekNr, BoekStukRecordTeller, MutatieGeboekt) "
                                 "VALUES (?, 1, ?, -1, '2012', 3, 5, ?, '20120303', 'Regel', ?, ?, 0, ?, -1, '', ?, 0)"),
                  {db::Value(k), db::Value(k == 1 ? QStringLiteral("1100") : QStringLiteral("1300")), db::Value(nr),
                   db::Value(k == 1 ? QStringLiteral("D") : QStringLiteral("C")), db::Value(Currency::fromUnits(Betalingen)),
                   db::Value(Currency::fromUnits(Betalingen)), db::Value(nr + QStringLiteral("00%1").arg(k))});
    for (int i = 0; i < Betalingen; ++i)
        d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, "
                                 "FAKTNR, Relsoort, Bedrag, MutatieGeboekt) VALUES (?, ?, 0, ?, ?, 0, ?, 0)"),
                  {db::Value(nr + QStringLiteral("002")), db::Value(nr), db::Value(relnr(i * 7 % 1000)),
                   db::Value(QString::number(i * 7 % 1000)), db::Value(Currency::fromUnits(1))});
    tx.commit();
    return nr;
}

void PostDocumentWith100Payments(benchmark::State& state)
{
    auto& b = postingBoek();
    entry::SubAdministratieVerwerking verwerking;
    verwerking.dagboekTekst = QStringLiteral("5");
    verwerking.periodeTekst = QStringLiteral("3");
    for (auto _ : state) {
        // The document must be new on each pass, as its rows are marked once posted; the pause
        // keeps the writing of it out of the result.
        state.PauseTiming();
        entry::PostRequest r;
        r.boekstukNr = maakDocument(b);
        state.ResumeTiming();
        if (!entry::postDocument(b.s, r, verwerking).ok())
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

// The rows that posting writes, by raw SQLite: two mutations, two balances, the journal, the
// payments with their relations and open items, the marks.
void RawPostDocumentWith100Payments(benchmark::State& state)
{
    auto& b = postingBoek();
    sqlite3* h = b.s.database().handle();
    // The statements are prepared anew for each document, inside the measured time; the caller
    // must finalize each one.
    auto prep = [h](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        return st;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray nr = maakDocument(b).toLatin1();
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at the start, so the transaction does not have to turn a
        // read lock into a write lock halfway.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The fixed 1000000 is the document's 100 units at 10,000 to the unit.
        sqlite3_stmt* mut = prep("INSERT INTO GrootboekMutaties (GrootboekReknr, Boekingsjaar, Periode, DagboekKode, BoekstukNr, "
                                 "BoekingsDatum, DCKode, Bedrag) VALUES (?, '2012', 3, 5, ?, '20120303', ?, 1000000)");
        sqlite3_stmt* saldo = prep("UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + 1000000 WHERE GrootboekReknr = ?");
        for (const char* r : {"1100", "1300"}) {
            sqlite3_bind_text(mut, 1, r, -1, SQLITE_STATIC);
            sqlite3_bind_text(mut, 2, nr.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(mut, 3, "D", -1, SQLITE_STATIC);
            sqlite3_step(mut);
            // A statement must be reset before it can be bound again for the next account; the
            // reset keeps the old bindings until they are replaced.
            sqlite3_reset(mut);
            sqlite3_bind_text(saldo, 1, r, -1, SQLITE_STATIC);
            sqlite3_step(saldo);
            sqlite3_reset(saldo);
        }
        // Takes just the rows not yet marked, in the order they were added.
        sqlite3_stmt* lees = prep("SELECT relnr, FAKTNR, Bedrag FROM JournaalSubAdministratie WHERE BoekstukNr = ? "
                                  "AND MutatieGeboekt = 0 ORDER BY BoekstukNr, rowid");
        sqlite3_stmt* rel = prep("UPDATE RelatieGegevens SET SALDO = SALDO - ? WHERE relnr = ?");
        // The inner query picks one rowid, so if a relation has the same invoice number twice,
        // only the item added first is paid.
        sqlite3_stmt* post = prep("UPDATE OpenstaandePosten SET Betaaldatum = '20120303', bedragbetaald = bedragbetaald + ? "
                                  "WHERE rowid = (SELECT rowid FROM OpenstaandePosten WHERE relnr = ? AND Faktuurnr = ? "
                                  "ORDER BY relnr, rowid LIMIT 1)");
        sqlite3_stmt* bet = prep("INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, "
                                 "Periodenr, Dagboekcode, Boekjaar, GrbNrRelNrBetDatum) VALUES (?, 0, ?, '20120303', ?, ?, '3', "
                                 "'5', '2012', '')");
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because nr
        // lives until the end of the pass.
        sqlite3_bind_text(lees, 1, nr.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(lees) == SQLITE_ROW) {
            // The column pointers are valid only until lees steps again, so the texts are copied
            // first.
            const QByteArray r(reinterpret_cast<const char*>(sqlite3_column_text(lees, 0)));
            const QByteArray f(reinterpret_cast<const char*>(sqlite3_column_text(lees, 1)));
            const std::int64_t bedrag = sqlite3_column_int64(lees, 2);
            sqlite3_bind_int64(rel, 1, bedrag);
            sqlite3_bind_text(rel, 2, r.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(rel);
            sqlite3_reset(rel);
            sqlite3_bind_int64(post, 1, bedrag);
            sqlite3_bind_text(post, 2, r.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(post, 3, f.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(post);
            sqlite3_reset(post);
            sqlite3_bind_text(bet, 1, r.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(bet, 2, f.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(bet, 3, bedrag);
            sqlite3_bind_text(bet, 4, nr.constData(), -1, SQLITE_STATIC);
            sqlite3_step(bet);
            sqlite3_reset(bet);
        }
        // The statements are finalized before the COMMIT, lees among them, so that no read is left
        // open on the rows marked next.
        for (sqlite3_stmt* st : {mut, saldo, lees, rel, post, bet})
            sqlite3_finalize(st);
        // The marks are set after the walk, because lees selects on MutatieGeboekt = 0 and
        // changing that column under a running query could change what it returns.
        sqlite3_stmt* merk = prep("UPDATE JournaalSubAdministratie SET MutatieGeboekt = 1 WHERE BoekstukNr = ?");
        sqlite3_bind_text(merk, 1, nr.constData(), -1, SQLITE_STATIC);
        sqlite3_step(merk);
        sqlite3_finalize(merk);
        sqlite3_stmt* jm = prep("UPDATE Journaal SET MutatieGeboekt = 1, DatumMutatieGeboekt = '20120315' WHERE BoekstukNr = ?");
        sqlite3_bind_text(jm, 1, nr.constData(), -1, SQLITE_STATIC);
        sqlite3_step(jm);
        sqlite3_finalize(jm);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

constexpr int Leden = 10'000;
// Ten pledges per member, one for each of ten years.
constexpr int Toezeggingen = 100'000;

// A Tiskel member database of 10^5 pledges and as many receipts beside the administration.
struct LedenBoek {
    // The same book as in the relation payment benchmarks, not a copy; document numbers and
    // journal rows carry on from there.
    Boek& b = postingBoek();
    QString pad;
    LedenBoek()
    {
        const QString map = b.dir.filePath(QStringLiteral("vvb"));
        QDir().mkpath(map);
        test::LedenDb l = test::LedenDb::tiskel(map, 1);
        pad = l.pad();
        // The builder's connection is closed before the file is opened again by its path for the
        // bulk insert.
        l.sluit();
        auto d = db::Database::open(pad);
        // One transaction for all 200,000 inserts; without it each insert would be committed by
        // itself.
        db::Transaction tx(*d);
        // Each pair of member and year occurs once: i runs through 10,000 members for 2012, then
        // for 2011, and so on down to 2003. For i = 25000 the member is 6000 and the year 2010.
        for (int i = 0; i < Toezeggingen; ++i) {
            const QString lid = QString::number(1000 + i % Leden);
            // The index keys need the number in the same eight-digit form that the raw benchmark
            // builds when it seeks a pledge.
            const QString lid8 = bench::Nummer(1000 + i % Leden);
            const QString jaar = QString::number(2012 - i / Leden % 10);
            d->execute(QStringLiteral("INSERT INTO Bydragen (Recordnummer, LokaalNr, Jaar, LokaalNrIndex, JaarIndex, Fonds, "
                                      "Bedrag, bedragbetaald, SALDO, MaandenBetaald) VALUES (?, ?, ?, ?, ?, 1, 1200000, 0, "
                                      "1200000, '------------')"),
                       {db::Value(i + 1), db::Value(lid), db::Value(jaar), db::Value(lid8 + jaar), db::Value(jaar + lid8)});
            d->execute(QStringLiteral("INSERT INTO Betaling (Recordnummer, LokaalNr, Jaar, Fonds, Bedrag) VALUES (?, ?, ?, 1, 10000)"),
                       {db::Value(i + 1), db::Value(lid), db::Value(jaar)});
        }
        tx.commit();
        // The session is pointed at the new file here, so LedenBoek must exist before
        // OpenLedenDatabase is called with this session.
        b.s.koppeling.TiskelKoppeling = true;
        b.s.VVBDataPad = map + u'/';
    }
    // A document whose line carries 100 receipts of members of 2012, fund 1.
    QString document()
    {
        const QString nr = maakDocument(b);
        db::Database& d = b.s.database();
        db::Transaction tx(d);
        d.execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE BoekstukNr = ?"), {db::Value(nr)});
        // The step of 37 gives 100 different members from 1000 to 4663, each with a pledge for
        // 2012; i = 2 gives member 1074.
        for (int i = 0; i < Betalingen; ++i)
            d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, "
                                     "LokaalNr, Jaar, FondsNr, MaandBetaald, Bedrag, MutatieGeboekt) "
                                     "VALUES (?, ?, 1, ?, '2012', 1, 3, ?, 0)"),
                      {db::Value(nr + QStringLiteral("002")), db::Value(nr), db::Value(QString::number(1000 + i * 37 % Leden)),
                       db::Value(Currency::fromUnits(1))});
        tx.commit();
        return nr;
    }
};

void PostDocumentWith100MemberReceipts(benchmark::State& state)
{
    auto& l = bench::Eenmalig<LedenBoek>();
    entry::LedenKoppeling koppeling;
    // An error set before the loop makes the library skip the loop, so nothing is posted without a
    // member database.
    if (!koppeling.OpenLedenDatabase(l.b.s))
        state.SkipWithError("no member database");
    koppeling.boekingsdatumTekst = QStringLiteral("3 mrt 2012");
    entry::SubAdministratieVerwerking verwerking;
    // Holds a bare pointer, so koppeling must outlive the postings; it is declared first and
    // therefore destroyed last.
    verwerking.leden = &koppeling;
    for (auto _ : state) {
        state.PauseTiming();
        entry::PostRequest r;
        r.boekstukNr = l.document();
        state.ResumeTiming();
        // Linking and unlinking stay inside the measured time, as ATTACH and DETACH do on the raw
        // side, and are paired on each pass.
        koppeling.koppel(l.b.s);
        if (!entry::postDocument(l.b.s, r, verwerking).ok())
            state.SkipWithError("posting refused");
        koppeling.ontkoppel(l.b.s);
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

// The member rows of that posting by raw SQLite on the attached file: per receipt the pledge
// sought and updated and the receipt added, in one transaction with the marks.
void RawPostDocumentWith100MemberReceipts(benchmark::State& state)
{
    auto& l = bench::Eenmalig<LedenBoek>();
    sqlite3* h = l.b.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray nr = l.document().toLatin1();
        state.ResumeTiming();
        sqlite3_stmt* at = nullptr;
        sqlite3_prepare_v2(h, "ATTACH DATABASE ? AS leden", -1, &at, nullptr);
        const QByteArray pad = l.pad.toUtf8();
        sqlite3_bind_text(at, 1, pad.constData(), -1, SQLITE_STATIC);
        sqlite3_step(at);
        sqlite3_finalize(at);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *lees = nullptr, *zoek = nullptr, *upd = nullptr, *ins = nullptr, *max = nullptr;
        sqlite3_prepare_v2(h, "SELECT LokaalNr, Bedrag FROM JournaalSubAdministratie WHERE BoekstukNr = ? AND MutatieGeboekt = 0 "
                              "ORDER BY BoekstukNr, rowid", -1, &lees, nullptr);
        // The key starts with the member and ends with the year, so one index seek finds the
        // pledge; only the fund is left to test.
        sqlite3_prepare_v2(h, "SELECT rowid, MaandenBetaald FROM leden.Bydragen WHERE LokaalNrIndex = ? AND Fonds = 1 "
                              "ORDER BY LokaalNrIndex, rowid LIMIT 1", -1, &zoek, nullptr);
        // In an UPDATE the right-hand sides see the old values, so the receipt is added again for
        // SALDO and is bound twice. A pledge of 1200000 with nothing paid and a receipt of 10000
        // ends with 10000 paid and a SALDO of 1190000.
        sqlite3_prepare_v2(h, "UPDATE leden.Bydragen SET bedragbetaald = bedragbetaald + ?, SALDO = Bedrag - (bedragbetaald + ?), "
                              "MaandenBetaald = ? WHERE rowid = ?", -1, &upd, nullptr);
        // Asked again for each receipt, since the insert before it raised the maximum; an empty
        // table gives 1.
        sqlite3_prepare_v2(h, "SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM leden.Betaling", -1, &max, nullptr);
        sqlite3_prepare_v2(h, "INSERT INTO leden.Betaling (Recordnummer, LokaalNr, PEKode, Jaar, BoekstukNr, Betaaldatum, Fonds, "
                              "Bedrag, MaandBetaald, Opmerking, MutVerzendFlag) VALUES (?, ?, '0', '2012', ?, '20120303', 1, ?, 3, '', 0)",
                           -1, &ins, nullptr);
        sqlite3_bind_text(lees, 1, nr.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(lees) == SQLITE_ROW) {
            const QByteArray lid(reinterpret_cast<const char*>(sqlite3_column_text(lees, 0)));
            const std::int64_t bedrag = sqlite3_column_int64(lees, 1);
            // Member 1074 becomes 000010742012.
            const QByteArray sleutel = lid.rightJustified(8, '0') + "2012";
            sqlite3_bind_text(zoek, 1, sleutel.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(zoek) == SQLITE_ROW) {
                const std::int64_t rij = sqlite3_column_int64(zoek, 0);
                QByteArray m(reinterpret_cast<const char*>(sqlite3_column_text(zoek, 1)));
                // Counted from zero, so this is the third month, the same 3 that the receipt
                // stores in MaandBetaald.
                m[2] = 'V';
                // The reset ends the read of the pledge before the same row is updated. It also
                // ends the life of the column text, which is why m was copied first.
                sqlite3_reset(zoek);
                sqlite3_bind_int64(upd, 1, bedrag);
                sqlite3_bind_int64(upd, 2, bedrag);
                sqlite3_bind_text(upd, 3, m.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(upd, 4, rij);
                sqlite3_step(upd);
                sqlite3_reset(upd);
            } else {
                // Without a pledge only the update is left out; the receipt is still added below.
                sqlite3_reset(zoek);
            }
            sqlite3_step(max);
            const std::int64_t volgendNr = sqlite3_column_int64(max, 0);
            sqlite3_reset(max);
            sqlite3_bind_int64(ins, 1, volgendNr);
            sqlite3_bind_text(ins, 2, lid.constData(), -1, SQLITE_TRANSIENT);
            // right(5) returns a temporary that is gone after this statement, so SQLite must make
            // its own copy. Document 00000123 is stored as 00123.
            sqlite3_bind_text(ins, 3, nr.right(5).constData(), 5, SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 4, bedrag);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        // A statement still open on the attached file would make the DETACH below fail.
        for (sqlite3_stmt* st : {lees, zoek, upd, ins, max})
            sqlite3_finalize(st);
        sqlite3_exec(h, "UPDATE JournaalSubAdministratie SET MutatieGeboekt = 1 WHERE BoekstukNr = '00000000'", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        // DETACH fails inside a transaction, so it follows the COMMIT. The next pass attaches
        // under the same name, which must be free by then.
        sqlite3_exec(h, "DETACH DATABASE leden", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

} // namespace

TV_BENCHMARK(CheckSubAdministration)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawCheckSubAdministration)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(PostDocumentWith100Payments)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawPostDocumentWith100Payments)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(PostDocumentWith100MemberReceipts)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawPostDocumentWith100MemberReceipts)->Unit(benchmark::kMillisecond);
