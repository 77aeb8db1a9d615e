// Posting invoices in an administration of 10^6 mutations, 10^5 Journaal lines and 10^5 open
// items, beside raw SQLite writing the same rows in one transaction: one invoice of 30 lines
// (the amount line and 29 counter lines with VAT), and 10^3 small invoices one after another
// (raw both in one transaction for all and in one transaction for each).
// It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "invoicing/FaktuurBoeking.h"
#include "invoicing/FaktuurDocument.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::invoicing;

namespace {

// Numbered from 4000 by rekening(), so 1,000 accounts run from 4000 to 4999 and keep the four
// positions set in PositiesGrbnr.
constexpr int Rekeningen = 1'000;
constexpr int Mutaties = 1'000'000;
// Stored as 20,000 documents of five lines, 800000 to 819999.
constexpr int JournaalRegels = 100'000;
constexpr int OpenPosten = 100'000;

QString rekening(int i) { return QString::number(4000 + i); }

using bench::Stmt;

// The books that the layer and the raw benchmarks post into. Posting changes them for good,
// because nothing here rolls back: a benchmark takes new invoices from factuur() for every
// iteration instead of posting the same one again.
struct Boek : bench::BenchSessie {
    // Counts up with every stored invoice and is not reset, so no two invoices of one Boek share a
    // document number. They start at 000001, well below the 800000 and 900000 ranges of the rows
    // the constructor writes.
    int volgend = 1;
    entry::GeenSubAdministratie zonder;

    Boek()
    {
        s.PositiesBoeknr = 6;
        s.PositiesGrbnr = 4;
        s.PositiesRelnr = 4;
        s.BTWOptie = true;
        test::Administratie a(s);
        a.rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"));
        a.rekening(QStringLiteral("1520"), QStringLiteral("BTW af te dragen"));
        // Daybook 7 and its account 1300 come back as fixed values in factuur() and in the SQL of
        // rawBoeken(); a change here has to be made there too.
        a.dagboek(7, QStringLiteral("Verkoopboek"), {.reknr = QStringLiteral("1300"), .boekstukNr = QStringLiteral("000000")});
        a.btwCode(4, QStringLiteral("21,00"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1520")});
        a.relatie(QStringLiteral("1001"), QStringLiteral("Jansen BV"));
        for (int i = 0; i < Rekeningen; ++i)
            a.rekening(rekening(i), QStringLiteral("Omzet %1").arg(i));
        // Ten mutations share a document number: i = 1234 gives 900123, account 4234, period 11.
        // As the number of accounts is even, an account gets mutations on one side only, debit for
        // the even i and credit for the odd.
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(rekening(i % Rekeningen), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromRaw(10000 + i),
                      {.periode = 1 + i % 12, .dagboek = 7, .boekstukNr = QStringLiteral("9%1").arg(i / 10, 5, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120105")});
        // All open items hang on relation 1001, the one the new invoices are posted to, so the
        // posting meets a relation with 100,000 items. Their numbers begin with O and those of new
        // invoices with F, so they cannot coincide.
        for (int i = 0; i < OpenPosten; ++i)
            a.openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("O%1").arg(i),
                                                       .datum = QStringLiteral("20111201"), .bedrag = Currency::fromUnits(10)});
        a.klaar();
        // posted lines of earlier documents
        sqlite3* h = s.database().handle();
        // One transaction around the 100,000 inserts; without an open transaction SQLite would
        // commit each of them separately.
        db::Transaction tx(s.database());
        // MutatieGeboekt is 1 in these lines. They fill the table but are not picked up by a read
        // of lines still to be posted.
        Stmt ins(h, "INSERT INTO Journaal (RecordTeller, RecordKode, GrootboekReknr, BoekstukNr, DCKode, Bedrag, "
                    "BTWEXBedrag, BoekStukRecordTeller, MutatieGeboekt, DatumMutatieGeboekt) "
                    "VALUES (?, 1, '1300', ?, 'D', 10000, 10000, ?, 1, '20120104')");
        // For i = 7 the document is 800001, the line number 3 and BoekStukRecordTeller 800001003:
        // the document number followed by the line number in three digits.
        for (int i = 0; i < JournaalRegels; ++i) {
            const QByteArray nr = QByteArray::number(800000 + i / 5);
            ins.num(1, 1 + i % 5).text(2, nr).text(3, nr + QByteArray::number(1 + i % 5).rightJustified(3, '0')).run();
        }
        tx.commit();
    }

    // A stored invoice of `regels` lines: the amount line and counter lines of 100,00 plus 21,00 VAT.
    FaktuurBoekingVerzoek factuur(int regels)
    {
        // The increment comes first, so volgend is already one ahead when the accounts are chosen
        // below: for invoice 000001 it is 2 there.
        const QString nr = QString::number(volgend++).rightJustified(6, u'0');
        const int tegen = regels - 1;
        // The header carries the total including VAT, 121,00 for each counter line. An invoice of
        // 30 lines has 29 of them and comes to 3509,00; one of two lines comes to 121,00.
        FaktuurKop k{.dagboekKode = 7, .inkoop = false, .boekstukNr = nr, .boekingsDatum = QStringLiteral("20120105"),
                     .periode = 1, .boekjaar = QStringLiteral("2012"), .relnr = QStringLiteral("1001"),
                     .faktnr = QStringLiteral("F") + nr, .bedrag = Currency::fromCents(12100 * tegen)};
        FaktuurBoekingVerzoek v;
        // The amount line is stored first. The same v.doc then goes through every SaveTegenregel,
        // and rawBoeken() takes the document number from it.
        SaveFaktuurRegel(s, k, v.doc);
        for (int i = 0; i < tegen; ++i) {
            entry::RegelWaarden w;
            // The step of 37 has no factor in common with 1,000, so the 29 counter lines fall on
            // 29 different accounts. Invoice 000001 starts with 4002, 4039 and 4076, and the next
            // invoice moves up by one.
            w.grootboekReknr = rekening((i * 37 + volgend) % Rekeningen);
            w.omschrijving = QStringLiteral("Omzet");
            w.dcKode = QStringLiteral("C");
            // Without VAT; with the 21,00 below it makes the 121,00 that the header counts per
            // line, so debit and credit stay equal.
            w.bedrag = Currency::fromCents(10000);
            w.btwBedrag = Currency::fromCents(2100);
            w.btwKode = 4;
            w.richting = entry::BtwRichting::TeBetalen;
            SaveTegenregel(s, k, w, v.doc);
        }
        // The data of the open item. Its amount is the header's total, so it equals the debit on
        // the debtors account.
        v.kop = {.relnr = k.relnr, .faktuurnr = k.faktnr, .faktuurdatum = QStringLiteral("20120105"),
                 .faktuurbedrag = k.bedrag, .betalingskenmerk = k.faktnr, .acceptcode = QStringLiteral("-1")};
        return v;
    }

    // The rows the posting writes, by raw SQLite.
    void rawBoeken(const FaktuurBoekingVerzoek& v)
    {
        sqlite3* h = s.database().handle();
        // Nests when the caller already has a transaction open, and is otherwise a transaction of
        // its own. The two raw benchmarks of 1,000 invoices differ in exactly this.
        db::Transaction tx(s.database());
        // Finds the stored lines of one document that are not yet posted. The loop below reads the
        // columns by position, so their order here matters.
        Stmt lees(h, "SELECT rowid, GrootboekReknr, DCKode, BTWEXBedrag, BtwBedrag, BTWRekNr, Omschrijving "
                     "FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt = 0 ORDER BY RecordTeller");
        // The year, period, daybook, date and relation are written out in the SQL and must agree
        // with what factuur() stores. The last two keys are a number followed by the date: '
        // 720120105' for daybook 7, and 400220120105 for account 4002.
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, RelatieNr, Faktuurnr, BTWKODE, BtwBedrag, "
                    "BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum) "
                    "VALUES (?, -1, '2012', 1, 7, ?, '20120105', ?, ?, ?, '1001', ?, -1, 0, ?, ?, ' 720120105', ?)");
        Stmt debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120105' "
                      "WHERE GrootboekReknr = ?");
        Stmt credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120105' "
                       "WHERE GrootboekReknr = ?");
        Stmt dagboek(h, "UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = '20120105', Periodenummer = '1' WHERE DagboekKode = 7");
        // Takes the line out of the reach of the select above, so a document cannot be posted a
        // second time.
        Stmt merk(h, "UPDATE Journaal SET DatumMutatieGeboekt = '20120105', MutatieGeboekt = 1 WHERE rowid = ?");
        Stmt post(h, "INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, BtwBedrag, "
                     "Ordernr, bedragbetaald, Betaaldatum, Betalingskenmerk, IncassoBetalingFlag, AfboekingsBedrag, Aanmaning, "
                     "Rappel, RappelData, Faktuurnrindex, IncassoStatus, Acceptcode) "
                     "VALUES ('1001', 0, ?, '20120105', ?, 0, '', 0, '', ?, 0, 0, 0, 0, '', ?, -1, '-1')");
        Stmt relatie(h, "UPDATE RelatieGegevens SET SALDO = SALDO + ?, omzetlopendjaar = omzetlopendjaar + ?, "
                        "MutatieDatum = '20120105' WHERE relnr = '1001'");
        const QByteArray nr = v.doc.boekstukNr.toLatin1();
        const QByteArray faktnr = v.kop.faktuurnr.toLatin1();
        sqlite3_bind_text(lees.st, 1, nr.constData(), int(nr.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(lees.st) == SQLITE_ROW) {
            // The key by which the line is marked as posted at the end of the round.
            const std::int64_t rowid = sqlite3_column_int64(lees.st, 0);
            // Copied into a QByteArray because SQLite's pointer is no longer valid after the next
            // step.
            const QByteArray r(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 1)));
            const QByteArray dc(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 2)));
            const std::int64_t ex = sqlite3_column_int64(lees.st, 3);
            const std::int64_t btw = sqlite3_column_int64(lees.st, 4);
            // A NULL account gives a null pointer and so an empty array, which the test below
            // treats as a line without VAT.
            const QByteArray btwRek(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 5)));
            const QByteArray oms(reinterpret_cast<const char*>(sqlite3_column_text(lees.st, 6)));
            // The amount without VAT goes to the line's own account, with a VAT amount of 0; the
            // VAT follows as a mutation of its own.
            mut.text(1, r).text(2, nr).text(3, oms).text(4, dc).num(5, ex).text(6, faktnr).num(7, ex).text(8, r + "00")
                .text(9, r + "20120105").run();
            (dc == "D" ? debet : credit).num(1, ex).text(2, r).run();
            // Runs for every line and not once per invoice: 30 updates of the same daybook row for
            // 30 lines.
            dagboek.text(1, nr).run();
            // The VAT goes to its own account on the same side as the line, with an empty invoice
            // number. If all 29 counter lines have a VAT account and the amount line has none, 30
            // lines become 59 mutations.
            if (!btwRek.isEmpty()) {
                mut.text(1, btwRek).text(2, nr).text(3, oms).text(4, dc).num(5, btw).text(6, "").num(7, btw)
                    .text(8, btwRek + "00").text(9, btwRek + "20120105").run();
                (dc == "D" ? debet : credit).num(1, btw).text(2, btwRek).run();
            }
            merk.num(1, rowid).run();
        }
        sqlite3_reset(lees.st);
        // Once per invoice, after the lines: a single open item and a single update of the
        // relation, both for the total including VAT.
        post.text(1, faktnr).num(2, v.kop.faktuurbedrag.raw()).text(3, faktnr).text(4, faktnr + "0").run();
        relatie.num(1, v.kop.faktuurbedrag.raw()).num(2, v.kop.faktuurbedrag.raw()).run();
        tx.commit();
    }
};

void PostInvoice30Lines(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        // Storing the invoice is preparation and stays outside the time. It has to happen in every
        // iteration, because an invoice can be posted once.
        state.PauseTiming();
        const FaktuurBoekingVerzoek v = b.factuur(30);
        state.ResumeTiming();
        // A refused posting would do less work and look fast, so it turns the result into an
        // error.
        if (!postInvoice(b.s, v, b.zonder).ok())
            state.SkipWithError("posting refused");
    }
}

// The raw side: no statement posts an invoice, so the same rows written with prepared
// statements (an insert per row, an update by key per account), the best plain SQL for each.
void RawPostInvoice30Lines(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        state.PauseTiming();
        const FaktuurBoekingVerzoek v = b.factuur(30);
        state.ResumeTiming();
        b.rawBoeken(v);
    }
}

constexpr int Facturen = 1'000;

// Stores 1,000 invoices of two lines, an amount line and one counter line, and returns them ready
// for posting. The callers do this with the clock stopped.
std::vector<FaktuurBoekingVerzoek> facturen(Boek& b)
{
    std::vector<FaktuurBoekingVerzoek> v;
    for (int i = 0; i < Facturen; ++i)
        v.push_back(b.factuur(2));
    return v;
}

void Post1000Invoices(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        state.PauseTiming();
        const auto v = facturen(b);
        state.ResumeTiming();
        for (const auto& f : v)
            if (!postInvoice(b.s, f, b.zonder).ok())
                state.SkipWithError("posting refused");
    }
}

// The same rows of every invoice in one transaction: the floor under any posting.
void RawPost1000InvoicesInOneTransaction(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        state.PauseTiming();
        const auto v = facturen(b);
        state.ResumeTiming();
        // The transactions inside rawBoeken() nest in this one, so the thousand invoices reach the
        // database with the single commit below.
        db::Transaction tx(b.s.database());
        for (const auto& f : v)
            b.rawBoeken(f);
        tx.commit();
    }
}

// The same rows with one transaction per invoice, as each posting has its own.
void RawPost1000InvoicesOneTransactionEach(benchmark::State& state)
{
    Boek& b = bench::Eenmalig<Boek>();
    for (auto _ : state) {
        state.PauseTiming();
        const auto v = facturen(b);
        state.ResumeTiming();
        // No transaction is open around this loop, so every call commits for itself: 1,000 commits
        // in an iteration.
        for (const auto& f : v)
            b.rawBoeken(f);
    }
}

} // namespace

// The iterations are fixed because each one leaves its rows behind. The table sizes then stay
// close to those of the constructor, and the layer and the raw side add equally many invoices.
TV_BENCHMARK(PostInvoice30Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
TV_BENCHMARK(RawPostInvoice30Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
TV_BENCHMARK(Post1000Invoices)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawPost1000InvoicesInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
TV_BENCHMARK(RawPost1000InvoicesOneTransactionEach)->Unit(benchmark::kMillisecond)->Iterations(1);
