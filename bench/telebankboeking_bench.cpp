// The bank statement posting: a statement of 10^4 lines, half of them settling an open
// invoice, posted into an administration of 10^5 relations, 10^5 open items and 10^6
// mutations, beside raw SQLite running the same seeks and writes in one transaction; goal:
// within twice the raw side. And the statement report: one landscape page of 30 lines drawn
// on the recording printer; goal: well under 1 ms. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"
#include "BenchVensters.h"

#include "banking/Telebankboeking.h"
#include "banking/Telebankrapport.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>
#include <set>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Relaties = 100'000;
constexpr int Mutaties = 1'000'000;
constexpr int Regels = 10'000;

QString Relnr(int i) { return QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')); }

struct Boekadministratie : BenchSessie {
    int volgend = 1;
    Boekadministratie()
    {
        s.PositiesBoeknr = 6;
        test::Administratie a(s);
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank"))
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"))
            .dagboek(5, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("0")});
        for (int i = 0; i < Relaties; ++i) {
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i));
            a.openstaandePost(Relnr(i), {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120101"),
                                         .bedrag = Currency::fromUnits(1'000'000)});
        }
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(i % 2 ? QStringLiteral("1300") : QStringLiteral("1999"), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromUnits(1 + i % 50),
                      {.periode = 1 + i % 12, .dagboek = 5, .boekstukNr = QStringLiteral("%1").arg(i / 4, 6, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120105")});
        a.klaar();
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2012')"));
        s.database().execute(QStringLiteral("ANALYZE"));
    }

    // A statement: the even lines settle an invoice of a relation, the odd ones go to the
    // suspense account.
    Boekingsinvoer afschrift()
    {
        Boekingsinvoer in{QStringLiteral("1"), QStringLiteral("5 jan 2012"),
                          QStringLiteral("%1").arg(500'000 + volgend++, 6, 10, QChar(u'0')), 5, {}};
        in.regels.resize(Regels);
        for (int j = 0; j < Regels; ++j) {
            Telebankregel& t = in.regels[std::size_t(j)];
            const int r = int((std::int64_t(j) * 7919) % Relaties);
            t[Kol::DC] = j % 3 ? QStringLiteral("C") : QStringLiteral("D");
            t.bedrag = Currency::fromUnits(1 + j % 20);
            t.boekDatum = QStringLiteral("20120104");
            t[Kol::Omschrijving1] = QStringLiteral("BETALING %1").arg(j);
            if (j % 2 == 0) {
                t[Kol::Grbrek] = QStringLiteral("1300");
                t[Kol::Relatienr] = Relnr(r);
                t[Kol::Factuurnr] = QStringLiteral("F%1").arg(r);
                t[Kol::Tegenrekening] = QStringLiteral("0123456789");
            } else {
                t[Kol::Grbrek] = QStringLiteral("1999");
                t[Kol::Relatienr] = QStringLiteral("nee");
                t[Kol::Factuurnr] = QStringLiteral("nee");
            }
        }
        return in;
    }
};

Boekadministratie& administratie()
{
    static Boekadministratie a;
    return a;
}

void LayerPosting(benchmark::State& state)
{
    auto& a = administratie();
    for (auto _ : state) {
        state.PauseTiming();
        const Boekingsinvoer in = a.afschrift();
        state.ResumeTiming();
        if (BoekTelebankregels(a.s, in).status != Telebankboeking::Status::Geboekt)
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * Regels);
}

// The same seeks and writes by raw SQLite: each account once, per line with a relation number
// the relation's kind and its open item; the mutation, the account, and for a settled line the
// relation's balance and bank number, the open item and the payment; the bank row and the
// journal once.
void RawPosting(benchmark::State& state)
{
    auto& a = administratie();
    sqlite3* h = a.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        const Boekingsinvoer in = a.afschrift();
        state.ResumeTiming();
        db::Transaction tx(a.s.database());
        Stmt rek(h, "SELECT * FROM RekeningSchema WHERE GrootboekReknr = ?");
        Stmt rel(h, "SELECT Relsoort FROM RelatieGegevens WHERE rowid = (SELECT MIN(rowid) FROM RelatieGegevens WHERE relnr = ?)");
        Stmt post(h, "SELECT rowid, * FROM OpenstaandePosten WHERE relnr = ? AND trim(Faktuurnr) = ? COLLATE NOCASE "
                     "ORDER BY rowid LIMIT 1");
        Stmt mut(h, "INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                    "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, "
                    "BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, Relsoort, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum) "
                    "VALUES (?, -1, '2012', 1, 5, ?, '20120105', ?, ?, ?, ?, ?, ?, '', -1, 0, ?, ?, ?, ' 520120105', ?)");
        Stmt debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120105' "
                      "WHERE GrootboekReknr = ?");
        Stmt credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120105' "
                       "WHERE GrootboekReknr = ?");
        Stmt saldo(h, "UPDATE RelatieGegevens SET SALDO = SALDO - ?, BankNr = ? WHERE rowid = (SELECT MIN(rowid) "
                      "FROM RelatieGegevens WHERE relnr = ?)");
        Stmt betaald(h, "UPDATE OpenstaandePosten SET bedragbetaald = bedragbetaald + ?, Betaaldatum = ? WHERE rowid = ?");
        Stmt betaling(h, "INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, "
                         "Periodenr, Dagboekcode, Boekjaar, GrbNrRelNrBetDatum) VALUES (?, 0, ?, '20120104', ?, ?, '1', '5', "
                         "'2012', '')");
        Stmt dagboek(h, "UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = '20120105', Periodenummer = '1' "
                        "WHERE DagboekKode = 5");
        Stmt jaar(h, "SELECT Boekjaar FROM AdminGegevens ORDER BY rowid LIMIT 1");
        Stmt dag(h, "SELECT * FROM Dagboek WHERE DagboekKode = 5");
        const QByteArray nr = in.boekstukNr.toUtf8();
        dag.step();
        dag.reset();
        jaar.step();
        jaar.reset();
        rek.text(1, "1100").step();
        rek.reset();
        std::int64_t netto = 0;
        std::set<QByteArray> gezocht; // each account of the statement sought once
        for (const Telebankregel& t : in.regels) {
            const QByteArray r = t[Kol::Grbrek].toUtf8();
            if (gezocht.insert(r).second) {
                rek.text(1, r).step();
                rek.reset();
            }
            if (t[Kol::Relatienr] != u"nee") {
                rel.text(1, t[Kol::Relatienr].toUtf8()).step();
                rel.reset();
            }
            const std::int64_t b = t.bedrag.raw();
            netto += t[Kol::DC] == u"C" ? b : -b;
        }
        mut.text(1, "1100").text(2, nr).text(3, "mutatieboeking telebankieren").text(4, netto < 0 ? "C" : "D")
            .num(5, std::abs(netto)).num(6, 0).text(7, "").text(8, "").num(9, std::abs(netto)).num(10, 0)
            .text(11, "110000").text(12, "110020120105").run();
        (netto < 0 ? credit : debet).num(1, std::abs(netto)).text(2, "1100").run();
        for (const Telebankregel& t : in.regels) {
            const QByteArray r = t[Kol::Grbrek].toUtf8();
            const bool relatie = t[Kol::Relatienr] != u"nee";
            const QByteArray relnr = relatie ? t[Kol::Relatienr].toUtf8() : QByteArray();
            const QByteArray fakt = relatie ? t[Kol::Factuurnr].toUtf8() : QByteArray();
            const std::int64_t b = t.bedrag.raw();
            mut.text(1, r).text(2, nr).text(3, t[Kol::Omschrijving1].toUtf8()).text(4, t[Kol::DC].toUtf8()).num(5, b)
                .num(6, relatie ? -1 : 0).text(7, relnr).text(8, fakt).num(9, b).num(10, 0).text(11, r + "00")
                .text(12, r + "20120105").run();
            (t[Kol::DC] == u"C" ? credit : debet).num(1, b).text(2, r).run();
        }
        for (const Telebankregel& t : in.regels) {
            if (t[Kol::Relatienr] == u"nee")
                continue;
            const QByteArray relnr = t[Kol::Relatienr].toUtf8();
            const QByteArray fakt = t[Kol::Factuurnr].toUtf8();
            post.text(1, relnr).text(2, fakt);
            const std::int64_t rowid = post.step() ? sqlite3_column_int64(post.st, 0) : 0;
            post.reset();
            const std::int64_t b = t.bedrag.raw();
            saldo.num(1, b).text(2, "123456789").text(3, relnr).run();
            betaald.num(1, b).text(2, "20120104").num(3, rowid).run();
            betaling.text(1, relnr).text(2, fakt).num(3, b).text(4, nr).run();
        }
        dagboek.text(1, nr).run();
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Regels);
}

void StatementReportPage(benchmark::State& state)
{
    static BenchSessie b;
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    TelebankRapport r;
    r.koppen = {"nr.", "koppeling", "grbrek.", "bedrag", "d/c", "val.datum", "boekdatum", "tegenrekening",
                "relatienr.", "factuurnr.", "omschrijving-1", "omschrijving-2", "omschrijving-3"};
    for (int i = 1; i <= 30; ++i) {
        Telebankregel t;
        t[Kol::Nr] = QString::number(i);
        t[Kol::Koppeling] = i % 3 ? QStringLiteral("ja") : QStringLiteral("nee");
        t[Kol::Grbrek] = QStringLiteral("1300");
        t[Kol::DC] = i % 2 ? QStringLiteral("C") : QStringLiteral("D");
        t.bedrag = Currency::fromUnits(i);
        t[Kol::ValDatum] = QStringLiteral("4 jan 2012");
        t[Kol::BoekDatum] = QStringLiteral("5 jan 2012");
        t[Kol::Tegenrekening] = QStringLiteral("0123456789");
        t[Kol::Relatienr] = QStringLiteral("00000123");
        t[Kol::Factuurnr] = QStringLiteral("F-7");
        t[Kol::Omschrijving1] = QStringLiteral("BETALING FACTUUR F-7");
        t[Kol::Omschrijving2] = QStringLiteral("TERMIJN 3");
        r.regels.push_back(t);
    }
    b.s.PrintOrientatie = 2;
    DrukPerIteratie(state, p, r);
}

} // namespace

BENCHMARK(LayerPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StatementReportPage)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) { return tv::bench::draaiMetVensters(argc, argv); }
