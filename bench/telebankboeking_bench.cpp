// The bank statement posting: a statement of 10^4 lines, half of them settling an open
// invoice, posted into an administration of 10^5 relations, 10^5 open items and 10^6
// mutations, beside raw SQLite running the same seeks and writes in one transaction; goal:
// within twice the raw side. And the statement report: one landscape page of 30 lines drawn
// on the recording printer; goal: well under 1 ms. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "banking/Telebankboeking.h"
#include "banking/Telebankrapport.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"

#include <QtCore/QDate>
#include <benchmark/benchmark.h>
#include <set>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Regels = 10'000;

QString Relnr(int i) { return Nummer(i + 1); }
// The n-th day of 2012 (from 1), as the statement's lines carry their date.
QString Dag(int n) { return QDate(2012, 1, 1).addDays(n - 1).toString(QStringLiteral("yyyyMMdd")); }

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
    }

    // A statement: the even lines settle an invoice of a relation, the odd ones go to the
    // suspense account. Each statement is a day of its own, so that its lines are new lines
    // (a line posted already is not posted again) and the look-up of the lines posted before
    // finds none of the earlier statements' in its range.
    Boekingsinvoer afschrift()
    {
        const int dag = volgend;
        Boekingsinvoer in{QStringLiteral("1"), QStringLiteral("5 jan 2012"),
                          QStringLiteral("%1").arg(500'000 + volgend++, 6, 10, QChar(u'0')), 5, {}};
        in.regels.resize(Regels);
        for (int j = 0; j < Regels; ++j) {
            Afschriftregel& t = in.regels[std::size_t(j)];
            const int r = Geschud(j, Relaties);
            t.zijde = j % 3 ? Zijde::Credit : Zijde::Debet;
            t.bedrag = Currency::fromUnits(1 + j % 20);
            t.boekdatum = t.valutadatum = Dag(dag);
            t.omschrijving[0] = QStringLiteral("BETALING %1").arg(j);
            if (j % 2 == 0) {
                t.koppeling = {.stand = Afschriftkoppeling::Stand::Factuur, .grootboek = QStringLiteral("1300"),
                               .relnr = Relnr(r), .faktuurnr = QStringLiteral("F%1").arg(r)};
                t.tegenrekening = QStringLiteral("0123456789");
            } else {
                t.koppeling = {.stand = Afschriftkoppeling::Stand::Geen, .grootboek = QStringLiteral("1999")};
            }
        }
        return in;
    }
};

void LayerPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Boekadministratie>();
    for (auto _ : state) {
        state.PauseTiming();
        const Boekingsinvoer in = a.afschrift();
        state.ResumeTiming();
        if (BoekTelebankregels(a.s, in).status != Telebankboeking::Status::Geboekt) {
            state.SkipWithError("posting refused");
            break; // the clock may not be paused once the benchmark is skipped
        }
    }
    state.SetItemsProcessed(state.iterations() * Regels);
}

// The same seeks and writes by raw SQLite: each account once, per line with a relation number
// the relation's kind and its open item; the lines posted before in the statement's range of
// dates (none), the mutation, the account, and for a settled line the relation's balance and
// bank number, the open item and the payment; each line's identity stored; the bank row and
// the journal once.
void RawPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Boekadministratie>();
    sqlite3* h = a.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        const Boekingsinvoer in = a.afschrift();
        state.ResumeTiming();
        db::Transaction tx(a.s.database());
        RauweBankboeking r(h, 5, "1", "5");
        Stmt jaar(h, "SELECT Boekjaar FROM AdminGegevens ORDER BY rowid LIMIT 1");
        const QByteArray nr = in.boekstukNr.toUtf8();
        r.eenmaal(r.dagboekRij);
        r.eenmaal(jaar);
        r.zoekRekening("1100");
        {
            // The lines posted before, of the own account in the statement's dates.
            const QByteArray dag = in.regels.front().boekdatum.toUtf8();
            Stmt eerder(h, "SELECT t.Boekdatum, t.Zijde, t.Bedrag, t.Bankreferentie, t.Tegenrekening, t.Tekst, t.DagboekKode,"
                           " t.BoekstukNr, t.Boekingsjaar FROM Telebankregels t WHERE t.Rekening = '' AND t.Boekdatum"
                           " BETWEEN ?1 AND ?1 AND (COALESCE(t.Boekingsjaar, '') <> '2012' OR EXISTS (SELECT 1 FROM"
                           " GrootboekMutaties m WHERE m.BoekstukNr = t.BoekstukNr AND m.DagboekKode = t.DagboekKode"
                           " AND m.Boekingsjaar = t.Boekingsjaar))");
            RauweRijen(eerder.text(1, dag));
        }
        std::int64_t netto = 0;
        std::set<QByteArray> gezocht; // each account of the statement sought once
        for (const Afschriftregel& t : in.regels) {
            const QByteArray rek = t.koppeling.grootboek.toUtf8();
            if (gezocht.insert(rek).second)
                r.zoekRekening(rek);
            if (!t.koppeling.relnr.isEmpty())
                r.zoekRelatie(t.koppeling.relnr.toUtf8());
            const std::int64_t b = t.bedrag.raw();
            netto += t.zijde == Zijde::Credit ? b : -b;
        }
        r.boek("1100", nr, "mutatieboeking telebankieren", netto < 0, std::abs(netto));
        for (const Afschriftregel& t : in.regels) {
            const bool relatie = !t.koppeling.relnr.isEmpty();
            r.boek(t.koppeling.grootboek.toUtf8(), nr, t.omschrijving[0].toUtf8(), t.zijde == Zijde::Credit, t.bedrag.raw(),
                   relatie ? t.koppeling.relnr.toUtf8() : QByteArray(), relatie ? t.koppeling.faktuurnr.toUtf8() : QByteArray());
        }
        for (const Afschriftregel& t : in.regels)
            if (!t.koppeling.relnr.isEmpty())
                r.vereffen(t.koppeling.relnr.toUtf8(), t.koppeling.faktuurnr.toUtf8(), t.bedrag.raw(), nr);
        {
            // Each line's identity: its date, side, amount, counter account without leading
            // zeros and the letters and digits of its text in capitals.
            Stmt id(h, "INSERT INTO Telebankregels (Rekening, Boekdatum, Zijde, Bedrag, Bankreferentie, Tegenrekening, Tekst,"
                       " DagboekKode, BoekstukNr, Boekingsjaar) VALUES ('', ?, ?, ?, '', ?, ?, 5, ?, '2012')");
            for (const Afschriftregel& t : in.regels) {
                QByteArray tekst;
                for (const QChar c : t.omschrijving[0])
                    if (c.isLetterOrNumber())
                        tekst += char(c.toUpper().unicode());
                QByteArray tegen = t.tegenrekening.toUtf8();
                while (tegen.startsWith('0'))
                    tegen.remove(0, 1);
                id.text(1, t.boekdatum.toUtf8()).text(2, t.zijde == Zijde::Credit ? "C" : "D").num(3, t.bedrag.raw())
                    .text(4, tegen).text(5, tekst).text(6, nr).run();
            }
        }
        r.boekstuk.text(1, nr).run();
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
        Afschriftregel t;
        t.nr = QString::number(i);
        t.koppeling = {.stand = i % 3 ? Afschriftkoppeling::Stand::Factuur : Afschriftkoppeling::Stand::Geen,
                       .grootboek = QStringLiteral("1300"), .relnr = QStringLiteral("00000123"),
                       .faktuurnr = QStringLiteral("F-7")};
        t.zijde = i % 2 ? Zijde::Credit : Zijde::Debet;
        t.bedrag = Currency::fromUnits(i);
        t.valutadatum = QStringLiteral("20120104");
        t.boekdatum = QStringLiteral("20120105");
        t.tegenrekening = QStringLiteral("0123456789");
        t.omschrijving = {QStringLiteral("BETALING FACTUUR F-7"), QStringLiteral("TERMIJN 3"), QString()};
        r.regels.push_back(t);
    }
    b.s.PrintOrientatie = 2;
    DrukPerIteratie(state, p, r);
}

} // namespace

TV_BENCHMARK(LayerPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(StatementReportPage)->Unit(benchmark::kMicrosecond);
