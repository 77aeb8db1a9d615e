// The member administration's mutation file: a file of 32,767 records streamed from disk and
// checked, which SQLite has no part in (goal: well under a second, 30 us a record), and its posting
// in an administration of 10^5 mutations beside raw SQLite doing the same reads and writes in one
// transaction: the journal and the two accounts read, a mutation and a balance update per record,
// the total row and its balance (goal: within twice the raw side). It prints the times; it asserts
// nothing.
#include "BenchAdministratie.h"

#include "members/VerwerkenVVBmutaties.h"
#include "members/VvbMutatiebestand.h"
#include "platform/db/Transaction.h"

#include <QtCore/QFile>
#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::members;

namespace {

constexpr int Records = 32'767;
constexpr int Mutaties = 100'000;

// Every field is padded to a fixed width, so each record is 79 bytes: 2, 2, 8, 8, 8, 30, 12, 1 and
// 8. leftJustified pads but does not cut, so a longer value would shift all fields after it. For i
// = 10 the record starts with "11", its amount is "11,50" and its side is D, as for every tenth
// record.
QByteArray Record(int i)
{
    const QByteArray bedrag = QByteArray::number(1 + i % 500) + ",50";
    return QByteArray::number(1 + i % 12).leftJustified(2) + "02" + QByteArray::number(i % 1000).leftJustified(8)
           + "20120305" + "LID     " + ("Bijdrage lid " + QByteArray::number(i)).leftJustified(30)
           + bedrag.rightJustified(12) + (i % 10 ? "C" : "D") + QByteArray::number(i).leftJustified(8);
}

struct Vvbadministratie : BenchSessie {
    // Initialised after the base class and before the constructor body, so the folder exists and
    // the body can write to this path.
    QString pad = dir.filePath(QStringLiteral("ultimut.dat"));
    Vvbadministratie()
    {
        // Six positions, matching the zero-padding to six digits of the document numbers in the
        // mutations below and in RawPosting.
        s.PositiesBoeknr = 6;
        {
            QByteArray b;
            b.reserve(Records * VvbRecordLengte);
            for (int i = 0; i < Records; ++i)
                b += Record(i);
            // The end of this block destroys the QFile, which flushes and closes it before
            // gelezen() opens the same path.
            QFile f(pad);
            if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
                std::abort();
        }
        test::Administratie a(s);
        a.instellingen({.positiesBoeknr = 6});
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank")).rekening(QStringLiteral("8100"), QStringLiteral("Bijdragen"));
        for (int i = 0; i < 100; ++i)
            a.rekening(QStringLiteral("%1").arg(2000 + i), QStringLiteral("Rekening %1").arg(i));
        a.dagboek(2, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100")})
            .dagboek(8, QStringLiteral("Bijdragen"), {.reknr = QStringLiteral("8100")});
        // Four consecutive mutations share a document number, and the accounts 2000 to 2099 get
        // 1,000 mutations each. For i = 7: account 2007, credit, 8 units, period 8, document
        // 000001.
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(QStringLiteral("%1").arg(2000 + i % 100), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromUnits(1 + i % 50),
                      {.periode = 1 + i % 12, .dagboek = 2, .boekstukNr = QStringLiteral("%1").arg(i / 4, 6, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120105")});
        a.klaar();
    }
    // Reads the file from disk again at each call. A refused read or a wrong count aborts, so no
    // time is printed for part of the file and callers get exactly Records entries.
    std::vector<VVBMutatieRecord> gelezen()
    {
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        VvbMutatieLezing l = readVvbMutaties(s, f);
        if (!l.goed() || l.mutaties.size() != std::size_t(Records))
            std::abort();
        // A member of a local is not moved implicitly; without std::move the whole vector would be
        // copied within ReadFile's timing.
        return std::move(l.mutaties);
    }
};

void ReadFile(benchmark::State& state)
{
    auto& a = Eenmalig<Vvbadministratie>();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.gelezen().size());
    state.SetItemsProcessed(state.iterations() * Records);
}

void LayerPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Vvbadministratie>();
    // Read before the loop, so that only the posting is timed.
    const std::vector<VVBMutatieRecord> records = a.gelezen();
    for (auto _ : state) {
        const VvbBoeking b = BoekVvbMutaties(a.s, records, {QStringLiteral("8"), QStringLiteral("1100")});
        if (!b.geboekt())
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

// The same by raw SQLite, on the records as read.
void RawPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Vvbadministratie>();
    const std::vector<VVBMutatieRecord> records = a.gelezen();
    sqlite3* h = a.s.database().handle();
    for (auto _ : state) {
        // One transaction holds the whole pass. The statements are prepared once per pass, within
        // the timing, and reused for all records.
        db::Transaction tx(a.s.database());
        Stmt dag(h, "SELECT * FROM Dagboek WHERE DagboekKode = 8");
        Stmt rek(h, "SELECT * FROM RekeningSchema WHERE GrootboekReknr = ?");
        // Parameters 7 and 9 both take the amount: the VAT amount is 0, so the amount without VAT
        // is the same.
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, "
                    "BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, Relsoort, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum) "
                    "VALUES (?, -1, '2012', ?, 8, ?, ?, ?, ?, ?, 0, ?, '', '', -1, 0, ?, 0, ?, ?, ?)");
        Stmt debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ? WHERE GrootboekReknr = ?");
        Stmt credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ? WHERE GrootboekReknr = ?");
        dag.step();
        dag.reset();
        for (const char* r : {"8100", "1100", "8100"}) {
            rek.text(1, r).step();
            // SQLite refuses new bindings on a stepped statement until it is reset.
            rek.reset();
        }
        std::int64_t netto = 0;
        for (const VVBMutatieRecord& r : records) {
            const QByteArray datum = r.boekingsDatum.toUtf8();
            const std::int64_t b = r.bedrag.raw();
            const bool c = r.dcKode == u"C";
            mut.text(1, "1100").num(2, r.periode.trimmed().toInt()).text(3, r.boekstukNr.trimmed().rightJustified(6, u'0').toUtf8()).text(4, datum)
                .text(5, r.omschrijving.toUtf8()).text(6, c ? "C" : "D").num(7, b).text(8, r.relatieNr.trimmed().toUtf8())
                .num(9, b).text(10, "110000").text(11, " 8" + datum).text(12, "1100" + datum).run();
            (c ? credit : debet).num(1, b).text(2, "1100").run();
            // Net credit on 1100, summed in raw integers so that nothing is rounded.
            netto += c ? b : -b;
        }
        // back() needs a non-empty list, which gelezen() guarantees.
        const QByteArray datum = records.back().boekingsDatum.toUtf8();
        const std::int64_t t = netto < 0 ? -netto : netto;
        // The total goes to 8100 on the opposite side, so that both accounts balance. Credits of
        // 100 and debits of 30 on 1100 give netto 70 and a D row of 70 here.
        mut.text(1, "8100").num(2, 1).text(3, "999").text(4, datum).text(5, "Collectief vanuit Tiskel")
            .text(6, netto < 0 ? "C" : "D").num(7, t).text(8, "").num(9, t).text(10, "810000").text(11, " 8" + datum)
            .text(12, "8100" + datum).run();
        (netto < 0 ? credit : debet).num(1, t).text(2, "8100").run();
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

} // namespace

TV_BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(LayerPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
// The count is fixed because each pass commits another 32,768 rows, which stay in the table for
// the next pass.
TV_BENCHMARK(RawPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
