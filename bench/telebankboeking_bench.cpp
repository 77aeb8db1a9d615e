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

#include <benchmark/benchmark.h>
#include <set>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Regels = 10'000;

QString Relnr(int i) { return Nummer(i + 1); }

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
            const int r = Geschud(j, Relaties);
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

void LayerPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Boekadministratie>();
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
        std::int64_t netto = 0;
        std::set<QByteArray> gezocht; // each account of the statement sought once
        for (const Telebankregel& t : in.regels) {
            const QByteArray rek = t[Kol::Grbrek].toUtf8();
            if (gezocht.insert(rek).second)
                r.zoekRekening(rek);
            if (t[Kol::Relatienr] != u"nee")
                r.zoekRelatie(t[Kol::Relatienr].toUtf8());
            const std::int64_t b = t.bedrag.raw();
            netto += t[Kol::DC] == u"C" ? b : -b;
        }
        r.boek("1100", nr, "mutatieboeking telebankieren", netto < 0, std::abs(netto));
        for (const Telebankregel& t : in.regels) {
            const bool relatie = t[Kol::Relatienr] != u"nee";
            r.boek(t[Kol::Grbrek].toUtf8(), nr, t[Kol::Omschrijving1].toUtf8(), t[Kol::DC] == u"C", t.bedrag.raw(),
                   relatie ? t[Kol::Relatienr].toUtf8() : QByteArray(), relatie ? t[Kol::Factuurnr].toUtf8() : QByteArray());
        }
        for (const Telebankregel& t : in.regels)
            if (t[Kol::Relatienr] != u"nee")
                r.vereffen(t[Kol::Relatienr].toUtf8(), t[Kol::Factuurnr].toUtf8(), t.bedrag.raw(), nr);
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

TV_BENCHMARK(LayerPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(StatementReportPage)->Unit(benchmark::kMicrosecond);
