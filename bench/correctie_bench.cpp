// Correcting a document of 50 lines in a book of 10^6 mutations and 10^4 accounts: loading
// it out of the ledger and reposting it, beside raw SQLite running the same statements in
// two transactions; and the balance rebuild at the close, beside the raw aggregate and the
// updates it needs. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "common/SessieKern.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/posting.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

using namespace tv::common;
using namespace tv::entry;

using namespace tv;
using namespace tv::bench;

namespace {

// This must stay even: the lines are made in pairs of a debit and a credit, so an odd count would
// leave the document out of balance.
constexpr int Regels = 50;
// Eight characters, like the numbers of the generated mutations. Those run from 02000000 up, so
// deleting this document from the ledger touches none of them.
const QString Nr = QStringLiteral("00000001");

struct Boek : BenchSessie {
    std::unique_ptr<CorrectieClaimant> claimant;

    Boek()
    {
        s.PositiesBoeknr = 8;
        s.PositiesGrbnr = 8;
        {
            test::Administratie a(s);
            a.dagboek(12, QStringLiteral("Memoriaal"), {.reknr = QStringLiteral("00000000")});
            // Accounts first, as the mutations below are booked on these same numbers.
            for (int i = 0; i < Rekeningen; ++i)
                a.rekening(QString::fromLatin1(Boekrekening(i)), QStringLiteral("Rekening %1").arg(i));
            // Two successive mutations share a document number: i = 0 and i = 1 are the debit and
            // the credit of 02000000. Their amounts, 10000 and 10001, differ by one raw unit.
            for (int i = 0; i < Mutaties; ++i)
                a.mutatie(QString::fromLatin1(Boekrekening(Geschud(i, Rekeningen))),
                          i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromRaw(10000 + i),
                          {.periode = 1 + i % 12, .dagboek = 12,
                           .boekstukNr = QString::number(2'000'000 + i / 2).rightJustified(8, u'0')});
            a.klaar();
        }
        // The document: pairs of a debit and a credit of one amount.
        sqlite3* h = s.database().handle();
        {
            db::Transaction tx(s.database());
            Stmt ins(h, "INSERT INTO Journaal (RecordTeller, RecordKode, GrootboekReknr, Kostenplaats, Boekingsjaar, "
                        "Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BtwBedrag, "
                        "BTWEXBedrag, BTWKODE, BTWRekNr, BoekStukRecordTeller, MutatieGeboekt, DatumMutatieGeboekt) "
                        "VALUES (?, 1, ?, -1, '2012', 3, 12, ?, '20120303', 'Regel', ?, ?, 0, ?, -1, '', ?, 0, '00000000')");
            const QByteArray nr = Nr.toLatin1();
            for (int k = 1; k <= Regels; ++k) {
                // Integer division gives both lines of a pair one amount: k = 1 and k = 2 give
                // 200, k = 3 and k = 4 give 300, up to 2600 for k = 49 and k = 50.
                const std::int64_t bedrag = 100 * (1 + (k + 1) / 2);
                // The factor 131 spreads the lines over 50 different accounts, 131 to 6550. The
                // line key is the document number and k in three digits, so that text order is
                // line order: 002 comes before 010.
                ins.num(1, k).text(2, Boekrekening(k * 131 % Rekeningen)).text(3, nr).text(4, k % 2 ? "D" : "C")
                    .num(5, bedrag).num(6, bedrag).text(7, nr + QByteArray::number(k).rightJustified(3, '0')).run();
            }
            tx.commit();
        }
        GeenSubAdministratie geen;
        PostRequest req;
        req.boekstukNr = Nr;
        // The benchmarks start from a posted document, since a load takes it out of the ledger. A
        // failed posting would leave nothing to correct, hence the abort.
        if (!postDocument(s, req, geen).ok())
            std::abort();
        claimant = CorrectieClaimant::neem(s.DataPad);
    }
};

void LoadAndRepost(benchmark::State& state)
{
    // The book is built outside the timed loop. Each iteration ends with the document posted
    // again, which is the state the next load needs.
    Boek& b = Eenmalig<Boek>();
    for (auto _ : state) {
        if (!LaadBoekstuk(b.s, *b.claimant, Nr).ok() || !HerboekBoekstuk(b.s, Nr).ok())
            state.SkipWithError("correction failed");
    }
}

// The statements of a load and a repost, prepared once, each action in one transaction.
void RawLoadAndRepost(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    sqlite3* h = b.s.database().handle();
    const QByteArray nr = Nr.toLatin1();
    Stmt merkOngeboekt(h, "UPDATE Journaal SET MutatieGeboekt = 0, DatumMutatieGeboekt = '00000000' WHERE BoekstukNr = ?");
    Stmt wis(h, "DELETE FROM GrootboekMutaties WHERE BoekstukNr = ? AND DagboekKode = 12");
    Stmt claim(h, "INSERT OR REPLACE INTO CorrectieInBehandeling (Soort, BoekstukNr, DagboekKode, Claimant) "
                  "VALUES ('C', ?, 12, 'x')");
    // This sets the H row, the one RawRebuild deletes. It runs in both transactions below, and OR
    // IGNORE lets it pass when the row would be a duplicate.
    Stmt mark(h, "INSERT OR IGNORE INTO CorrectieInBehandeling (Soort, BoekstukNr) VALUES ('H', '')");
    Stmt lees(h, "SELECT rowid, GrootboekReknr, DCKode, BTWEXBedrag FROM Journaal WHERE BoekstukNr = ? "
                 "ORDER BY BoekStukRecordTeller");
    // The index texts are put together from the row's own values: 1220120303 is daybook 12
    // followed by the date 20120303, and the last column is the account followed by that date.
    Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, BTWEXBedrag, grbkstplindex, "
                "DagboekBoekdatum, GrbrekBoekdatum) VALUES (?, -1, '2012', 3, 12, ?, '20120303', 'Regel', ?, ?, ?, ?, "
                "'1220120303', ?)");
    Stmt datum(h, "UPDATE RekeningSchema SET MutatieDatum = '20120315' WHERE GrootboekReknr = ?");
    Stmt geboekt(h, "UPDATE Journaal SET DatumMutatieGeboekt = '20120315', MutatieGeboekt = 1 WHERE rowid = ?");
    Stmt einde(h, "DELETE FROM CorrectieInBehandeling WHERE Soort = 'C' AND BoekstukNr = ?");
    for (auto _ : state) {
        {
            // The load's half. Its block commits and ends this transaction before the repost opens
            // its own on the same connection.
            db::Transaction tx(b.s.database());
            merkOngeboekt.text(1, nr).run();
            wis.text(1, nr).run();
            claim.text(1, nr).run();
            mark.run();
            tx.commit();
        }
        db::Transaction tx(b.s.database());
        sqlite3_bind_text(lees.st, 1, nr.constData(), int(nr.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(lees.st) == SQLITE_ROW) {
            // SQLite owns the column texts only until the next step or reset of lees, so they are
            // copied before use.
            const QByteArray reknr(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 1)));
            const QByteArray dc(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 2)));
            const std::int64_t bedrag = sqlite3_column_int64(lees.st, 3);
            mut.text(1, reknr).text(2, nr).text(3, dc).num(4, bedrag).num(5, bedrag).text(6, reknr + "00")
                .text(7, reknr + "20120303").run();
            datum.text(1, reknr).run();
            // This updates the table that lees is still reading. It changes neither the document
            // number nor the line key, so no row leaves the selection or moves in its order.
            geboekt.num(1, sqlite3_column_int64(lees.st, 0)).run();
        }
        // A statement that has been stepped refuses new bindings until it is reset, so the next
        // iteration depends on this.
        sqlite3_reset(lees.st);
        // The claim goes in the same transaction as the new mutations, so both take effect
        // together or not at all.
        einde.text(1, nr).run();
        mark.run();
        tx.commit();
    }
}

void Rebuild(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    for (auto _ : state)
        HerberekenSaldi(b.s, b.claimant.get());
}

// The best plain SQL for the rebuild (RauweHerberekening) and the mark cleared, in one
// transaction.
void RawRebuild(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    sqlite3* h = b.s.database().handle();
    Stmt mark(h, "DELETE FROM CorrectieInBehandeling WHERE Soort = 'H'");
    std::int64_t som = 0;
    for (auto _ : state) {
        db::Transaction tx(b.s.database());
        // The sums and the removal of the mark are committed together, so the mark cannot be gone
        // while the old balances still stand.
        som += RauweHerberekening(h);
        mark.run();
        tx.commit();
    }
    benchmark::DoNotOptimize(som);
}

} // namespace

TV_BENCHMARK(LoadAndRepost)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawLoadAndRepost)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawRebuild)->Unit(benchmark::kMillisecond);
