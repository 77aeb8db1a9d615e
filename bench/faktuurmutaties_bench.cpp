// Building and posting the invoice queue: 10^5 queued rows (10^4 invoices of nine line rows
// on twenty revenue accounts and a closing row) in an administration of 10^4 accounts and 10^6
// ledger mutations, beside raw SQLite running the same aggregate and the same writes in one
// transaction. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "invoicing/DoorboekenFaktuurmutaties.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::invoicing;

namespace {

// The four sizes work together: 10,000 invoices of nine lines and one closing row fill the queue
// with 100,000 rows, and the item count of both cases is reckoned from the same constants.
constexpr int Rekeningen = 10'000;
constexpr int Mutaties = 1'000'000;
constexpr int Facturen = 10'000;
constexpr int RegelsPerFactuur = 9;

// Adding to 10000000 keeps each number eight digits long: rekening(1) is 10000001 and the last
// account made is 10009999.
QString rekening(int i) { return QString::number(10000000 + i); }

// One book serves both cases through Eenmalig, so the document counter and the posted ledger rows
// carry over from pass to pass and from one case to the other.
struct Boek : bench::BenchSessie {
    int volgendNummer = 1;

    Boek()
    {
        // These session values are set by hand and must stay equal to the ones written by
        // instellingen just below.
        s.PositiesBoeknr = 8;
        s.BTWOptie = true;
        test::Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2012"), .btwOptie = true, .positiesBoeknr = 8,
                        .debiteuren = rekening(1), .kortingHoog = rekening(2), .kortingLaag = rekening(3),
                        .kortingNul = rekening(4)});
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(rekening(i), QStringLiteral("Rekening %1").arg(i));
        a.dagboek(5, QStringLiteral("Verkoopboek"), {.reknr = rekening(1), .boekstukNr = QStringLiteral("00000000")});
        // Code 1 has 0% and the others 6%; codes 1 to 3 book their VAT on rekening(5), codes 4 and
        // 5 on rekening(6).
        for (int c = 1; c <= 5; ++c)
            a.btwCode(c, c == 1 ? QStringLiteral("0,00") : QStringLiteral("6,00"), {.verkoop = rekening(c <= 3 ? 5 : 6)});
        // Rows i and i + 1, for even i, form one document: rows 0 and 1 are the D and C sides of
        // 90000000.
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(rekening(bench::Geschud(i, Rekeningen)), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromRaw(10000 + i),
                      {.periode = 1 + i % 12, .dagboek = 5, .boekstukNr = QString::number(90000000 + i / 2),
                       .datum = QStringLiteral("20120301")});
        a.klaar();
    }

    // A fresh queue of 10^5 rows, outside the timing.
    void vulWachtrij()
    {
        // Nothing is cleared here, so the queue has its stated size only when the pass before has
        // emptied it.
        test::Administratie a(s);
        for (int f = 0; f < Facturen; ++f) {
            const QString nr = QString::number(1000 + f);
            for (int r = 0; r < RegelsPerFactuur; ++r)
                a.faktuurMutatie({.faktuurnr = nr, .faktuurbedrag = test::euro(10), .nettobedrag = test::euro(9),
                                  .kortingLaag = test::euro(1), .grootboekReknr = rekening(100 + (f + r) % 20),
                                  .artikelNr = QString::number(r + 1)});
            // The closing row repeats the totals of the nine lines (90 = 81 + 9) and alone sets
            // VAT: 6% of 81.00 is 4.86. Its account 0 sets it apart from the revenue lines.
            a.faktuurMutatie({.faktuurnr = nr, .faktuurbedrag = test::euro(90), .nettobedrag = test::euro(81),
                              .kortingLaag = test::euro(9), .btwLaag = Currency::fromCents(486),
                              .grootboekReknr = QStringLiteral("0"), .artikelNr = QStringLiteral("0")});
        }
    }

    // Each call uses up a number, so call it once per posting; a number used twice would be found
    // by the in-use lookups.
    DoorboekKop kop() { return {5, QString::number(volgendNummer++), QStringLiteral("20120315"), 3}; }
};

void BuildAndPostQueue(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        state.PauseTiming();
        b.vulWachtrij();
        const DoorboekKop k = b.kop();
        state.ResumeTiming();
        if (BouwJournaalpost(b.s, 5).status != JournaalpostOpbouw::Status::Opgebouwd)
            state.SkipWithError("build refused");
        if (!DoorboekFaktuurmutaties(b.s, k).ok())
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * Facturen * (RegelsPerFactuur + 1));
}

using bench::Stmt;

// The same work by hand: the aggregate once for the shown entry and once inside the
// transaction, the number's two in-use lookups, one mutation and one balance per account, the
// journal and the queue's deletion.
void RawAggregateAndWrites(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    sqlite3* h = b.s.database().handle();
    // The columns are read by position below. MAX(rowid) tells how far the aggregate has read,
    // which later bounds the deletion.
    const char* som = "SELECT GrootboekReknr, SUM(Faktuurbedrag), SUM(Nettobedrag), SUM(KortingBedragLaag), "
                      "SUM(BTWBedragLaag), SUM(BTWBedragHoog), MAX(rowid) FROM FaktuurMutaties GROUP BY GrootboekReknr";
    for (auto _ : state) {
        state.PauseTiming();
        b.vulWachtrij();
        const QByteArray nr = b.kop().boekstukNr.toLatin1();
        state.ResumeTiming();
        {
            Stmt q(h, som);
            while (sqlite3_step(q.st) == SQLITE_ROW) {
            }
        }
        db::Transaction tx(b.s.database());
        // The answers are dropped, as only the cost of the lookups counts here; the number is new
        // for each pass.
        for (const char* sql : {"SELECT 1 FROM GrootboekMutaties WHERE BoekstukNr = ? LIMIT 1",
                                "SELECT 1 FROM Journaal WHERE BoekstukNr = ? LIMIT 1"}) {
            Stmt q(h, sql);
            q.text(1, nr);
            sqlite3_step(q.st);
        }
        std::vector<std::pair<QByteArray, std::int64_t>> regels;
        std::int64_t debiteuren = 0, btw = 0, korting = 0, tot = 0;
        {
            Stmt q(h, som);
            while (sqlite3_step(q.st) == SQLITE_ROW) {
                const QByteArray r(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0)));
                // VAT and the highest rowid are taken before account 0 is skipped: the VAT stands
                // on the closing rows, and the last row queued is one of them, so it would
                // otherwise escape the deletion.
                btw += sqlite3_column_int64(q.st, 4) + sqlite3_column_int64(q.st, 5);
                tot = std::max<std::int64_t>(tot, sqlite3_column_int64(q.st, 6));
                if (r == "0")
                    continue;
                // A positive amount is debit and a negative one credit. Skipping account 0 keeps
                // the invoice totals from counting twice.
                regels.emplace_back(r, -sqlite3_column_int64(q.st, 1));
                debiteuren += sqlite3_column_int64(q.st, 2);
                korting += sqlite3_column_int64(q.st, 3);
            }
        }
        // These three entries balance the revenue: 858,600.00 debtors - 48,600.00 VAT + 90,000.00
        // discount - 900,000.00 revenue = 0. The accounts match those given in the constructor.
        regels.emplace_back(rekening(1).toLatin1(), debiteuren + btw);
        regels.emplace_back(rekening(5).toLatin1(), -btw);
        regels.emplace_back(rekening(3).toLatin1(), korting);
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, "
                    "BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum) "
                    "VALUES (?, -1, '2012', 3, 5, ?, '20120315', 'Automatische faktuurboeking', ?, ?, 0, '', '', '', 0, 0, "
                    "?, ?, ' 520120315', ?)");
        // Both updates take the amount first and the account second, so the loop can pick either
        // one and bind it the same way.
        Stmt debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120315' "
                      "WHERE GrootboekReknr = ?");
        Stmt credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120315' "
                       "WHERE GrootboekReknr = ?");
        for (const auto& [r, bedrag] : regels) {
            // Amounts are stored without a sign; the D or C and the chosen balance column carry
            // the side, and both tests use bedrag > 0 so that they agree.
            const std::int64_t a = bedrag < 0 ? -bedrag : bedrag;
            mut.text(1, r).text(2, nr).text(3, bedrag > 0 ? "D" : "C").num(4, a).num(5, a).text(6, r + "00")
                .text(7, r + "20120315").run();
            (bedrag > 0 ? debet : credit).num(1, a).text(2, r).run();
        }
        Stmt dagboek(h, "UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = '20120315', Periodenummer = '3' "
                        "WHERE DagboekKode = 5");
        dagboek.text(1, nr).run();
        // The bound removes just the rows that were summed; a row with a higher rowid would stay
        // queued.
        Stmt weg(h, "DELETE FROM FaktuurMutaties WHERE rowid <= ?");
        weg.num(1, tot).run();
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Facturen * (RegelsPerFactuur + 1));
}

} // namespace

// A fixed count keeps the library from repeating the case until its time is long enough, since
// every pass needs a costly untimed refill and makes the ledger grow.
TV_BENCHMARK(BuildAndPostQueue)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawAggregateAndWrites)->Unit(benchmark::kMillisecond)->Iterations(5);
