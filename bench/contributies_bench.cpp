// Contribution claims and their write-off: a claims run over a relation group of 10^4
// relations (in a register of 2 x 10^4), and the write-off selection over 10^5 open items,
// each beside raw SQLite doing the same reads and writes (the run in one transaction). It
// prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "members/Contributies.h"
#include "members/Schonen.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;
using namespace tv::members;

namespace {

constexpr int Groep = 10'000;          // relations in group 3; as many again in group 4
constexpr int PostenPerRelatie = 10;   // open items of each relation of group 3

// Every number has six digits, 100000 up to 119999, so sorting relnr as text gives the same order
// as sorting by value.
QString relnr(int i) { return QString::number(100000 + i); }

// The claims runs write into this database and nothing here undoes them, so each run leaves more
// items and higher balances behind. The invoice counter lives beside the database for that reason:
// the next run has to go on where the last one stopped.
struct Register : bench::BenchSessie {
    // The first number after the 1000 that the constructor stores as faktnr.
    std::int64_t volgendNummer = 1001;

    Register()
    {
        s.PositiesBoeknr = 8;
        test::Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2012"), .positiesBoeknr = 8, .faktnr = QStringLiteral("1000")})
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("8100"), QStringLiteral("Contributies"), {.soort = 1})
            .rekening(QStringLiteral("8900"), QStringLiteral("Afgeboekt"), {.soort = 1})
            .dagboek(5, QStringLiteral("Verkoop contributies"), {.reknr = QStringLiteral("1300")});
        // Even i go to group 3 and odd i to group 4, so the claimed half lies spread through the
        // register instead of in one block.
        for (int i = 0; i < 2 * Groep; ++i)
            a.relatie(relnr(i), QStringLiteral("Relatie %1").arg(i),
                      {.soort = i % 7 == 0 ? 1 : 0, .saldo = test::euro(25), .relatiegroep = i % 2 ? 4 : 3});
        // Steps by two to reach only the relations of group 3. The invoice numbers stay unique
        // because i * 10 + k never repeats: i = 2 gives 1000020 to 1000029, i = 4 starts at
        // 1000040. Amount, year and payment vary with k, so that the write-off selection has
        // something to reject on each of its conditions.
        for (int i = 0; i < 2 * Groep; i += 2)
            for (int k = 0; k < PostenPerRelatie; ++k)
                a.openstaandePost(relnr(i), {.faktuurnr = QString::number(1'000'000 + i * PostenPerRelatie + k),
                                             .datum = k % 2 ? QStringLiteral("20110201") : QStringLiteral("20100201"),
                                             .bedrag = k % 3 ? test::euro(25) : test::euro(30),
                                             .betaald = k % 5 == 0 ? test::euro(25) : Currency()});
        a.klaar();
    }

    // Each call reserves a block of Groep numbers, one for each relation of group 3: the first
    // order starts at 1001, the second at 11001. Both claims benchmarks take their start number
    // here, so their invoices do not overlap. A larger group 3 needs a larger step.
    ContributieOpdracht opdracht()
    {
        ContributieOpdracht o;
        o.kop = {.dagboekKode = 5, .periode = 3, .boekstukNr = QStringLiteral("00000042"),
                 .boekingsDatum = QStringLiteral("20120301"), .omschrijving = QStringLiteral("Contributie"),
                 .boekjaar = QStringLiteral("2012")};
        o.dagboekReknr = QStringLiteral("1300");
        o.opbrengstReknr = QStringLiteral("8100");
        o.startnummer = QString::number(volgendNummer);
        o.faktuurdatum = QStringLiteral("20120201");
        o.bedrag = test::euro(12.5);
        o.relatiegroep = 3;
        volgendNummer += Groep;
        return o;
    }
};

void ClaimsRun(benchmark::State& state)
{
    Register& r = bench::Eenmalig<Register>();
    for (auto _ : state) {
        // Building the order stays outside the measured time; only the run itself counts.
        state.PauseTiming();
        const ContributieOpdracht o = r.opdracht();
        state.ResumeTiming();
        // A refused run would otherwise show up as a very fast one; the error marks the result as
        // unusable.
        if (!MaakContributies(r.s, o).ok())
            state.SkipWithError("run refused");
    }
    state.SetItemsProcessed(state.iterations() * Groep);
}

using bench::Stmt;

// The same by hand: the last number, the group's relations in number order, one balance edit
// and one open item per relation, the two mutations with their balances, the journal and the
// last number, in one transaction.
void RawClaims(benchmark::State& state)
{
    Register& r = bench::Eenmalig<Register>();
    sqlite3* h = r.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        // Only the start number comes from the order. Accounts, dates, period, voucher and amounts
        // are literals in the SQL below, so a change in opdracht() has to be made there too.
        std::int64_t nummer = r.opdracht().startnummer.toLongLong();
        state.ResumeTiming();
        // Opened after the clock resumes and committed before the iteration ends, so the cost of
        // the commit is measured, as is preparing the statements.
        db::Transaction tx(r.s.database());
        {
            Stmt q(h, "SELECT FAKTNR FROM UserGegevens ORDER BY rowid LIMIT 1");
            q.step();
        }
        for (const char* sql : {"SELECT 1 FROM RekeningSchema WHERE GrootboekReknr = '1300'",
                                "SELECT 1 FROM RekeningSchema WHERE GrootboekReknr = '8100'",
                                "SELECT 1 FROM Dagboek WHERE DagboekKode = 5"}) {
            Stmt q(h, sql);
            q.step();
        }
        // Amounts are integers in ten-thousandths: 125000 is the 12.50 of the order.
        Stmt saldo(h, "UPDATE RelatieGegevens SET SALDO = SALDO + 125000, omzetlopendjaar = omzetlopendjaar + 120000, "
                      "MutatieDatum = '20120315' WHERE rowid = ?");
        Stmt post(h, "INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, BtwBedrag, "
                     "Ordernr, Betaaldatum, bedragbetaald, AfboekingsBedrag, Aanmaning, Faktuurnrindex) "
                     "VALUES (?, ?, ?, '20120201', 125000, 0, '', '', 0, 0, 0, ?)");
        std::int64_t totaal = 0;
        {
            // The updates in the loop touch this same table while it is being read. That works
            // because they change none of the columns the query filters or sorts on, so no
            // relation moves within the scan.
            Stmt q(h, "SELECT rowid, relnr, Relsoort, bedrijfsnaam FROM RelatieGegevens WHERE Relatiegroep = 3 "
                      "ORDER BY relnr, rowid");
            while (q.step()) {
                saldo.num(1, sqlite3_column_int64(q.st, 0)).run();
                const QByteArray nr = QByteArray::number(nummer++);
                const std::int64_t soort = sqlite3_column_int64(q.st, 2);
                // The index column is the invoice number followed by the relation type: 1001 with
                // type 1 becomes 10011.
                post.text(1, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 1)))).num(2, soort).text(3, nr)
                    .text(4, nr + QByteArray::number(soort)).run();
                totaal += 125000;
            }
        }
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, "
                    "BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum) "
                    "VALUES (?, -1, '2012', 3, 5, '00000042', '20120301', 'Contributie', ?, ?, -1, '', '', '', -1, 0, ?, "
                    "?, ' 520120301', ?)");
        // One total goes to the debit of 1300 and the credit of 8100, which keeps the entry
        // balanced: 10^4 relations at 125000 make 1250000000, or 125,000.00. The keys are composed
        // by hand: 130000 is the account plus 00 for cost centre -1, and 130020120301 is the
        // account plus the booking date.
        mut.text(1, "1300").text(2, "D").num(3, totaal).num(4, totaal).text(5, "130000").text(6, "130020120301").run();
        mut.text(1, "8100").text(2, "C").num(3, totaal).num(4, totaal).text(5, "810000").text(6, "810020120301").run();
        Stmt debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120315' "
                      "WHERE GrootboekReknr = '1300'");
        debet.num(1, totaal).run();
        Stmt credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120315' "
                       "WHERE GrootboekReknr = '8100'");
        credit.num(1, totaal).run();
        Stmt dagboek(h, "UPDATE Dagboek SET BoekstukNr = '00000042', BoekingsDatum = '20120301', Periodenummer = '3' "
                        "WHERE DagboekKode = 5");
        dagboek.run();
        Stmt laatste(h, "UPDATE UserGegevens SET FAKTNR = ? WHERE rowid = (SELECT MIN(rowid) FROM UserGegevens)");
        // The counter already points at the next free number, hence the minus one: a run from 1001
        // ends at 11001 and stores 11000.
        laatste.text(1, QByteArray::number(nummer - 1)).run();
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Groep);
}

void WriteOffSelection(benchmark::State& state)
{
    Register& r = bench::Eenmalig<Register>();
    std::size_t n = 0;
    for (auto _ : state)
        n = LeesTeSchonen(r.s, 3, 2011, test::euro(25)).regels.size();
    state.counters["rows"] = double(n);
    // The rate counts the 10^5 items the fixture laid down, not the rows found.
    state.SetItemsProcessed(state.iterations() * Groep * PostenPerRelatie);
}

// The same join by hand, with the running sum per relation.
void RawSelection(benchmark::State& state)
{
    Register& r = bench::Eenmalig<Register>();
    sqlite3* h = r.s.database().handle();
    std::size_t n = 0;
    for (auto _ : state) {
        // Of each relation's ten items the conditions leave two. The year 2011 keeps odd k, the
        // amount of 25 drops 3 and 9, and k = 5 is fully paid, so 1 and 7 remain. A missing
        // payment counts as zero. The order keeps the items of one relation together, which the
        // running sum below relies on.
        Stmt q(h, "SELECT o.rowid, o.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, "
                  "r.Bedrijfswoonplaats, o.Faktuurnr, o.Faktuurbedrag - COALESCE(o.bedragbetaald, 0), r.rowid "
                  "FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr "
                  "WHERE COALESCE(r.RecordKode, 0) <> 9 AND r.Relatiegroep = ? AND COALESCE(r.SALDO, 0) <> 0 "
                  "AND o.Faktuurbedrag = ? AND substr(o.Faktuurdatum, 1, 4) GLOB '[0-9][0-9][0-9][0-9]' "
                  "AND CAST(substr(o.Faktuurdatum, 1, 4) AS INTEGER) = ? "
                  "AND o.Faktuurbedrag <> COALESCE(o.bedragbetaald, 0) ORDER BY r.relnr, r.rowid, o.rowid");
        q.num(1, 3).num(2, 250000).num(3, 2011);
        std::int64_t vorige = -1, lopend = 0;
        n = 0;
        while (q.step()) {
            const std::int64_t rij = sqlite3_column_int64(q.st, 9);
            // A new relation restarts the sum; its two items of 250000 bring it to 250000 and then
            // 500000.
            if (rij != vorige) {
                vorige = rij;
                lopend = 0;
            }
            lopend += sqlite3_column_int64(q.st, 8);
            // Decoding the name makes the raw side pay for a Qt string per row as well, and
            // DoNotOptimize keeps the compiler from dropping it.
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.st, 2))));
            ++n;
        }
    }
    state.counters["rows"] = double(n);
    state.SetItemsProcessed(state.iterations() * Groep * PostenPerRelatie);
}

} // namespace

// A fixed count limits how far the claims runs grow the tables, since each adds 10^4 items.
TV_BENCHMARK(ClaimsRun)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawClaims)->Unit(benchmark::kMillisecond)->Iterations(5);
// Claims made earlier do not change this selection: they are items of 12.50 dated 2012, while it
// asks for 25 in 2011.
TV_BENCHMARK(WriteOffSelection)->Unit(benchmark::kMillisecond)->Iterations(10);
TV_BENCHMARK(RawSelection)->Unit(benchmark::kMillisecond)->Iterations(10);
