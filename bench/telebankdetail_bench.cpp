// The statement line detail: opening an unmatched ("nee") line, whose invoice list holds every
// open item of every relation (10^5), until the window shows its first rows (the list reads a
// page at a time); the same list read to its end, as a search or a sort reads it; and the
// relation list of 10^5 debtors with a search in it. Each beside raw SQLite reading all the
// rows the list holds (goal: within twice the raw side). It prints the times; it asserts
// nothing.
#include "BenchAdministratie.h"
#include "common/Overdracht.h"

#include "banking/Telebanklijst.h"
#include "banking/frmTelebankDetail.h"
#include "common/RapportLijst.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

QString Relnr(int i) { return Nummer(i + 1); }

struct Detailadministratie : BenchSessie {
    Afschriftregel regel;
    Detailadministratie()
    {
        s.PositiesGrbnr = 4;
        s.PositiesRelnr = 8;
        test::Administratie a(s);
        a.instellingen({.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"),
                        .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4});
        a.rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"), {.subAdmin = true})
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"));
        for (int i = 0; i < Relaties; ++i) {
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i),
                      {.adres = QStringLiteral("Straat"), .huisnr = QString::number(i % 200), .postkode = QStringLiteral("1234AB"),
                       .woonplaats = QStringLiteral("Dorp"), .bankNr = QStringLiteral("123456789")});
            a.openstaandePost(Relnr(i), {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120101"),
                                         .bedrag = Currency::fromUnits(100 + i % 50), .betalingskenmerk = QString::number(i)});
        }
        a.klaar();
        regel.nr = QStringLiteral("1");
        regel.koppeling = {.stand = Afschriftkoppeling::Stand::Geen, .grootboek = QStringLiteral("1300")};
        regel.bedrag = Currency::fromUnits(50);
        regel.zijde = Zijde::Credit;
        regel.omschrijving[0] = QStringLiteral("Onbekende betaling");
    }
};

// The screen made on the line and shown with its first rows.
void LayerOpenUnmatchedLine(benchmark::State& state)
{
    auto& a = Eenmalig<Detailadministratie>();
    const std::unique_ptr<Detailregel> regel = AfschriftDetailregel(a.s, a.regel, {});
    for (auto _ : state) {
        frmTelebankDetail d(a.s, *regel);
        d.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.zoeklijst().aantal());
        d.hide();
    }
    state.SetItemsProcessed(state.iterations() * Relaties);
}

// The invoice list of the opened line read to its last row.
void LayerReadAllOpenItems(benchmark::State& state)
{
    auto& a = Eenmalig<Detailadministratie>();
    const std::unique_ptr<Detailregel> regel = AfschriftDetailregel(a.s, a.regel, {});
    frmTelebankDetail d(a.s, *regel);
    for (auto _ : state) {
        d.cmdZoek[2]->click();
        d.zoeklijst().leesAlles();
        benchmark::DoNotOptimize(d.zoeklijst().aantal());
    }
    state.SetItemsProcessed(state.iterations() * Relaties);
}

// The best plain SQL for the invoice list: every open item in relation order, one walk of the
// relation index, made into the list's cells (the date as day-month-year, the open amount as
// text). The opening reads only its first page of this.
void RawReadAllOpenItems(benchmark::State& state)
{
    auto& a = Eenmalig<Detailadministratie>();
    Stmt st(a.s.database(), "SELECT relnr, Faktuurnr, Faktuurdatum, Betalingskenmerk, Faktuurbedrag, bedragbetaald"
                            " FROM OpenstaandePosten ORDER BY relnr, rowid");
    std::int64_t som = 0;
    for (auto _ : state) {
        while (st.step()) {
            const QString datum = tekst(st.st, 2);
            const QStringList cellen{
                tekst(st.st, 0), tekst(st.st, 1),
                datum.size() == 8 ? datum.mid(6, 2) + u'-' + datum.mid(4, 2) + u'-' + datum.left(4) : datum, tekst(st.st, 3),
                QString::number(double(sqlite3_column_int64(st.st, 4) - sqlite3_column_int64(st.st, 5)) / 10000.0, 'f', 2)};
            som += cellen.size() + cellen[2].size();
        }
        st.reset();
    }
    benchmark::DoNotOptimize(som);
    state.SetItemsProcessed(state.iterations() * Relaties);
}

// The relation list filled and a name typed into the search box.
void LayerRelationSearch(benchmark::State& state)
{
    auto& a = Eenmalig<Detailadministratie>();
    const std::unique_ptr<Detailregel> regel = AfschriftDetailregel(a.s, a.regel, {});
    frmTelebankDetail d(a.s, *regel);
    d.show();
    QApplication::processEvents();
    for (auto _ : state) {
        d.cmdZoek[1]->click();
        d.ZoekText->setText(QStringLiteral("Relatie 99999"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(d.zoeklijst().aantal());
        state.PauseTiming();
        d.ZoekText->clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Relaties);
}

// The best plain SQL for the relation list: the debtors in number order, the columns the list
// shows, the search done in memory as the list does it.
void RawRelationSearch(benchmark::State& state)
{
    auto& a = Eenmalig<Detailadministratie>();
    Stmt q(a.s.database(), "SELECT relnr, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, Bedrijfspostkode, Bedrijfswoonplaats, "
                           "PostbankNr, BankNr FROM RelatieGegevens WHERE Relsoort = ? ORDER BY relnr, rowid");
    const QString gezocht = QStringLiteral("Relatie 99999");
    for (auto _ : state) {
        q.num(1, 0);
        std::vector<std::pair<QString, QString>> rijen;
        while (q.step()) {
            std::array<QString, 8> v;
            for (int c = 0; c < 8; ++c)
                v[std::size_t(c)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.st, c)),
                                                      sqlite3_column_bytes(q.st, c));
            rijen.emplace_back(v[0], v[1]);
        }
        q.reset();
        int rij = -1;
        for (std::size_t i = 0; i < rijen.size() && rij < 0; ++i)
            if (rijen[i].second.startsWith(gezocht, Qt::CaseInsensitive))
                rij = int(i);
        benchmark::DoNotOptimize(rij);
    }
    state.SetItemsProcessed(state.iterations() * Relaties);
}

} // namespace

TV_BENCHMARK(LayerOpenUnmatchedLine)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(LayerReadAllOpenItems)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawReadAllOpenItems)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(LayerRelationSearch)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawRelationSearch)->Unit(benchmark::kMillisecond)->Iterations(5);
