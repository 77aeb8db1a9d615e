// "&Koppelen" in the statement window, on screen: a statement of 10^4, 3·10^4 and 10^5 lines
// matched against a book of 10^5 relations, each with a bank number and an open invoice, and
// the rows of the list written anew from the matched lines. Goal: the time grows with the
// lines (the exponent between two sizes at most 1.1: per_regel is the time a line) and the window never
// goes more than half a second without an event turn (stilte_ms). Beside it the matching alone
// through the session, without the window, on the same lines. It prints; it asserts nothing.
#include "BenchAdministratie.h"
#include "support/Stiltemeter.h"

#include "banking/Afschriftsessie.h"
#include "banking/Telebankkoppeling.h"
#include "banking/frmTelebanking.h"
#include "common/RapportLijst.h"

#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Aantal = 100'000;

QString Relnr(int i) { return QString::number(10'000 + i); }
QString BankNr(int i) { return QString::number(100'000'000 + i); }

struct Boek : BenchSessie {
    Boek()
    {
        s.PositiesGrbnr = 4;
        test::Administratie a(s);
        a.instellingen({.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"),
                        .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4, .telebank = 4});
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank"));
        a.dagboek(5, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .bankrekening = QStringLiteral("123456789")});
        for (int i = 0; i < Aantal; ++i) {
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), {.soort = i % 3 == 0 ? 1 : 0, .bankNr = BankNr(i)});
            a.openstaandePost(Relnr(i), {.soort = i % 3 == 0 ? 1 : 0, .faktuurnr = QStringLiteral("F%1").arg(i),
                                         .datum = QStringLiteral("20120201"), .bedrag = Currency::fromUnits(10 + i % 50)});
        }
        a.klaar();
    }
};

// `n` lines: a known bank number, an unknown one or none; a description naming the invoice,
// the relation or nothing.
std::vector<Afschriftregel> Regels(int n)
{
    std::vector<Afschriftregel> v(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const int r = Geschud(j, Aantal);
        Afschriftregel& t = v[std::size_t(j)];
        t.nr = QString::number(j + 1);
        t.zijde = j % 2 ? Zijde::Credit : Zijde::Debet;
        t.bedrag = Currency::fromUnits(10 + r % 50);
        t.valutadatum = t.boekdatum = QStringLiteral("20120305");
        switch (j % 4) {
        case 0:
        case 1: t.tegenrekening = BankNr(r); break;
        case 2: t.tegenrekening = QStringLiteral("0555555555"); break;
        default: break;
        }
        switch (j % 3) {
        case 0: t.omschrijving[0] = QStringLiteral("FACTUUR F%1").arg(r); break;
        case 1: t.omschrijving[0] = QStringLiteral("relatie %1, termijn 3").arg(Relnr(r)); break;
        default: t.omschrijving[0] = QStringLiteral("BETALING"); break;
        }
        t.tag = QStringLiteral("0");
    }
    return v;
}

// The click on "&Koppelen" of the window showing the lines.
void Koppelen(benchmark::State& state)
{
    auto& b = Eenmalig<Boek>();
    const auto regels = Regels(int(state.range(0)));
    double stilte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmTelebanking f(b.s);
        f.show();
        f.sessie().zetRegels(regels, false);
        f.toonRegels();
        f.HerberekenTotalen();
        f.cmdKoppel->setEnabled(true);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        test::Stiltemeter meter;
        f.cmdKoppel->click();
        stilte = std::max(stilte, meter.langsteMs());
        state.PauseTiming();
        if (!f.gekoppeld())
            state.SkipWithError("the lines were not matched");
        state.ResumeTiming();
    }
    state.counters["regels"] = double(regels.size());
    state.counters["stilte_ms"] = stilte;
    state.counters["per_regel"] =
        benchmark::Counter(double(regels.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

// The matching alone, through the session: its look-ups, without the list.
void SessieKoppelen(benchmark::State& state)
{
    auto& b = Eenmalig<Boek>();
    const auto regels = Regels(int(state.range(0)));
    const KoppelRekeningen rekeningen = KoppelRekeningenVan(b.s);
    for (auto _ : state) {
        state.PauseTiming();
        Afschriftsessie sessie(b.s);
        sessie.zetRegels(regels, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sessie.koppel(rekeningen, false).betaald);
    }
    state.counters["regels"] = double(regels.size());
    state.counters["per_regel"] =
        benchmark::Counter(double(regels.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

TV_BENCHMARK(Koppelen)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(2);
TV_BENCHMARK(SessieKoppelen)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(2);
