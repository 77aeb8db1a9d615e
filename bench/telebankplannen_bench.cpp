// The statement matching on a book with the program's own statistics: 10^4 lines matched
// against 10^4 relations (each with its bank number and an open invoice) and 10^4 members of
// the own register (each with an IBAN, no giro number), on the book as the program leaves it
// when it was never analysed (range 0) and on the same book once a session matched a statement
// and closed, which writes SQLite's statistics of the tables it used (range 1). The lines pay
// from a member's IBAN, from a relation's bank number, from an unknown IBAN or from nothing.
// Goal: the matching after the program's own close within 1.5 times the matching before it
// (the statistics must not turn a look-up by an index into a read of the whole table). It
// prints the times and the number of statistics rows; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Afschriftsessie.h"
#include "banking/Telebankkoppeling.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Aantal = 10'000;

QString Relnr(int i) { return QString::number(10'000 + i); }
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString Regnr(int i) { return QString::number(500'000 + i); }

QString Iban(int i) { return test::NederlandseIban("INGB", i); }

std::vector<Afschriftregel> Regels()
{
    std::vector<Afschriftregel> v(static_cast<std::size_t>(Aantal));
    for (int j = 0; j < Aantal; ++j) {
        const int r = Geschud(j, Aantal);
        Afschriftregel& t = v[std::size_t(j)];
        t.nr = QString::number(j + 1);
        t.zijde = Zijde::Credit;
        t.bedrag = Currency::fromUnits(10 + r % 50);
        t.valutadatum = t.boekdatum = QStringLiteral("20120305");
        switch (j % 4) {
        case 0:
        case 1: t.tegenrekening = Iban(r); break; // a member's
        case 2: t.tegenrekening = BankNr(r); break; // a relation's
        default: t.tegenrekening = Iban(Aantal + r); break; // no one's
        }
        t.omschrijving[0] = j % 2 ? QStringLiteral("GIFT") : QStringLiteral("FACTUUR F%1").arg(r);
        t.tag = QStringLiteral("0");
    }
    return v;
}

template <bool Geanalyseerd>
struct Boek : BenchSessie {
    int statistieken = 0;
    Boek()
    {
        s.PositiesGrbnr = 4;
        {
            test::Administratie a(s);
            a.instellingen({.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"),
                            .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4});
            for (int i = 0; i < Aantal; ++i) {
                a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), {.bankNr = BankNr(i)});
                a.openstaandePost(Relnr(i), {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120201"),
                                             .bedrag = Currency::fromUnits(10 + i % 50)});
                a.lid(Regnr(i), QStringLiteral("Lid %1").arg(i), {.bankNr = Iban(i)});
            }
            a.klaar();
        }
        if (Geanalyseerd) {
            // A statement matched, and the session closed as the program closes it.
            Afschriftsessie sessie(s);
            sessie.zetRegels(Regels(), false);
            sessie.koppel(KoppelRekeningenVan(s), false);
            s.CloseAdministratieDatabase();
            if (!s.OpenAdministratieDatabase())
                std::abort();
        }
        if (s.database().hasTable(QStringLiteral("sqlite_stat1"))) {
            auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1"));
            statistieken = q.next() ? int(q.integer(0)) : 0;
        }
    }
};

template <bool Geanalyseerd>
void Matching(benchmark::State& state)
{
    auto& b = Eenmalig<Boek<Geanalyseerd>>();
    const auto regels = Regels();
    const KoppelRekeningen rekeningen = KoppelRekeningenVan(b.s);
    for (auto _ : state) {
        state.PauseTiming();
        Afschriftsessie sessie(b.s);
        sessie.zetRegels(regels, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sessie.koppel(rekeningen, false).betaald);
    }
    state.counters["regels"] = double(regels.size());
    state.counters["statistiekrijen"] = b.statistieken;
}
void NooitGeanalyseerd(benchmark::State& state) { Matching<false>(state); }
void NaEigenSluiten(benchmark::State& state) { Matching<true>(state); }

} // namespace

TV_BENCHMARK(NooitGeanalyseerd)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(NaEigenSluiten)->Unit(benchmark::kMillisecond);
