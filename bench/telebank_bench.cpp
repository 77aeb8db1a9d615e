// The bank statements: matching a statement of 10^4 lines in an administration of 10^5
// relations and 10^6 open items, beside raw SQLite running the same indexed seeks (the ones
// the matching made, recorded once and replayed); goal: within twice the raw seeks. And the
// reading of a 10^4-line statement of each format into the statement list, which SQLite has
// no part in; goal: well under 100 ms. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Afschriften.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebankkoppeling.h"
#include "banking/Telebanklijst.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Relaties = 100'000;
constexpr int PostenPerRelatie = 10;
constexpr int Regels = 10'000;

QString Relnr(int i) { return QString::number(i + 1); }
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString GiroNr(int i) { return QString::number(1'000'000 + i); }

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        test::InstellingVelden v;
        v.debiteuren = QStringLiteral("1300");
        v.crediteuren = QStringLiteral("1600");
        v.uitzoeken = QStringLiteral("9999");
        a.instellingen(v);
        for (int i = 0; i < Relaties; ++i) {
            test::RelatieVelden r;
            r.soort = i % 3 == 0 ? 1 : 0;
            r.bankNr = BankNr(i);
            if (i % 2 == 0)
                r.postbankNr = GiroNr(i);
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), r);
        }
        // The items of each relation added in turns, so that a relation's items lie apart.
        for (int k = 0; k < PostenPerRelatie; ++k)
            for (int i = 0; i < Relaties; ++i)
                a.openstaandePost(Relnr(i), {.soort = i % 3 == 0 ? 1 : 0,
                                             .faktuurnr = QStringLiteral("F%1").arg(i * PostenPerRelatie + k),
                                             .datum = QStringLiteral("20120201"),
                                             .bedrag = Currency::fromUnits(10 + k),
                                             .betaald = Currency::fromUnits(k % 4 == 0 ? 10 + k : 0)});
    });
    return f;
}

// The statement: lines of known bank and giro numbers, unknown and empty counter accounts,
// descriptions that name an invoice, a relation or nothing.
std::vector<Telebankregel> Afschrift()
{
    std::vector<Telebankregel> v(Regels);
    for (int j = 0; j < Regels; ++j) {
        const int r = int((std::int64_t(j) * 7919) % Relaties);
        Telebankregel& t = v[std::size_t(j)];
        for (int k : {Kol::Koppeling, Kol::Grbrek, Kol::Relatienr, Kol::Factuurnr})
            t[k] = QStringLiteral("???");
        t[Kol::DC] = j % 2 ? QStringLiteral("C") : QStringLiteral("D");
        t.bedrag = Currency::fromUnits(10 + j % 12);
        switch (j % 4) {
        case 0: t[Kol::Tegenrekening] = u'0' + BankNr(r); break;
        case 1: t[Kol::Tegenrekening] = u'P' + GiroNr(r - r % 2); break;
        case 2: t[Kol::Tegenrekening] = QStringLiteral("0555555555"); break;
        default: break;
        }
        switch (j % 3) {
        case 0: t[Kol::Omschrijving1] = QStringLiteral("FACTUUR F%1").arg(r * PostenPerRelatie + j % 10); break;
        case 1: t[Kol::Omschrijving1] = QStringLiteral("relatie %1, termijn 3").arg(r + 1); break;
        default: t[Kol::Omschrijving1] = QStringLiteral("BETALING"); break;
        }
    }
    return v;
}

const KoppelRekeningen Rekeningen{QStringLiteral("00009999"), QStringLiteral("00001300"), QStringLiteral("00001600")};

// The seeks the matching made, in order: 'B' bank, 'G' giro, 'R' a relation's items, 'F' an
// invoice number; the keys as sought (trimmed).
struct Zoekactie {
    char soort;
    QByteArray sleutel;
};

class Opnemer : public KoppelZoeker {
public:
    explicit Opnemer(db::Database& d) : z_(d) {}
    std::optional<KoppelRelatie> relatieMetBankNr(const QString& n) override { return neem('B', n, z_.relatieMetBankNr(n)); }
    std::optional<KoppelRelatie> relatieMetPostbankNr(const QString& n) override
    {
        return neem('G', n, z_.relatieMetPostbankNr(n));
    }
    std::vector<KoppelPost> postenVanRelatie(const QString& n) override
    {
        // The layer keeps the last relation's items; so does the replay.
        if (!n.trimmed().isEmpty() && (acties.empty() || acties.back().soort != 'R' || acties.back().sleutel != n.trimmed().toUtf8()))
            acties.push_back({'R', n.trimmed().toUtf8()});
        return z_.postenVanRelatie(n);
    }
    std::optional<KoppelPost> postMetFaktuurnr(const QString& n) override { return neem('F', n, z_.postMetFaktuurnr(n)); }

    std::vector<Zoekactie> acties;

private:
    template <class T>
    T neem(char soort, const QString& n, T r)
    {
        if (!n.trimmed().isEmpty())
            acties.push_back({soort, n.trimmed().toUtf8()});
        return r;
    }
    DatabaseKoppelZoeker z_;
};

void LayerMatching(benchmark::State& state)
{
    auto& f = fixture();
    const auto afschrift = Afschrift();
    for (auto _ : state) {
        auto regels = afschrift;
        DatabaseKoppelZoeker z(*f.db);
        benchmark::DoNotOptimize(KoppelTelebankregels(regels, z, Rekeningen, false));
    }
}

void RawSameSeeks(benchmark::State& state)
{
    auto& f = fixture();
    auto regels = Afschrift();
    Opnemer o(*f.db);
    KoppelTelebankregels(regels, o, Rekeningen, false);
    state.counters["seeks"] = double(o.acties.size());
    Stmt bank(*f.db, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE BankNr = ? ORDER BY BankNr, rowid LIMIT 1");
    Stmt giro(*f.db, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE PostbankNr = ? ORDER BY PostbankNr, rowid LIMIT 1");
    Stmt posten(*f.db, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                       " WHERE relnr = ? ORDER BY relnr, rowid");
    Stmt faktuur(*f.db, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                        " WHERE Faktuurnr = ? ORDER BY Faktuurnr, rowid LIMIT 1");
    for (auto _ : state) {
        auto kopie = regels; // the layer's run copies the statement too
        benchmark::DoNotOptimize(kopie.data());
        std::int64_t som = 0;
        for (const Zoekactie& a : o.acties) {
            Stmt& st = a.soort == 'B' ? bank : a.soort == 'G' ? giro : a.soort == 'R' ? posten : faktuur;
            const int teksten = a.soort == 'B' || a.soort == 'G' ? 1 : 2;
            st.text(1, a.sleutel);
            while (st.step()) {
                for (int c = 0; c < teksten; ++c)
                    som += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, c)),
                                             sqlite3_column_bytes(st.st, c))
                               .size();
                for (int c = teksten; c < sqlite3_column_count(st.st); ++c)
                    som += sqlite3_column_int64(st.st, c);
            }
            st.reset();
        }
        benchmark::DoNotOptimize(som);
    }
}

// A statement file of 10^4 lines of each format, read into lines.
const QString Eigen = QStringLiteral("123456789");

QByteArray Bestand(BankFormaat formaat)
{
    QStringList regels;
    for (int j = 0; j < Regels; ++j) {
        const QString bedrag = QStringLiteral("%1.%2").arg(10 + j % 90).arg(j % 100, 2, 10, QChar(u'0'));
        const QString dc = j % 2 ? QStringLiteral("C") : QStringLiteral("D");
        const QString datum = QStringLiteral("201201%1").arg(1 + j % 28, 2, 10, QChar(u'0'));
        switch (formaat) {
        case BankFormaat::Rabobank:
            regels << test::RaboCsv(u'0' + Eigen, datum, dc, bedrag, QStringLiteral("0987654321"), QStringLiteral("NAAM"),
                                    datum, QStringLiteral("FACTUUR %1").arg(j));
            break;
        case BankFormaat::Skg:
            regels << test::SkgRegel(QString::number(j), Eigen, datum, QString::number(1000 + j),
                                     QStringLiteral("BETALING %1").arg(j));
            break;
        case BankFormaat::Giro:
            regels << test::GiroRegel(Eigen, datum, QStringLiteral("1234567"), QStringLiteral("FACTUUR %1").arg(j),
                                      QStringLiteral("%1,%2").arg(10 + j % 90).arg(j % 100, 2, 10, QChar(u'0')),
                                      j % 2 ? QStringLiteral("B") : QStringLiteral("A"));
            break;
        case BankFormaat::Ing:
            regels << QStringLiteral(":61:%1%2%3,%4NTRF0987654321")
                          .arg(datum.mid(2), dc)
                          .arg(10 + j % 90)
                          .arg(j % 100, 2, 10, QChar(u'0'))
                   << QStringLiteral(":86:FACTUUR %1").arg(j);
            break;
        default: break;
        }
    }
    if (formaat == BankFormaat::Ing)
        regels = test::Mt940Afschrift(u'0' + Eigen, QStringLiteral("1"), regels) << QStringLiteral("-");
    return test::Bestand(regels);
}

// The file parsed and its lines put into the statement list, as the window does.
void Reading(benchmark::State& state)
{
    static BenchSessie b;
    const auto formaat = BankFormaat(state.range(0));
    const QByteArray bytes = Bestand(formaat);
    common::RapportLijstModel lijst(b.s, TelebankKolommen());
    std::size_t n = 0;
    for (auto _ : state) {
        auto r = LeesTelebankgegevens(b.s, formaat, bytes, Eigen, std::nullopt);
        n = r.regels.size();
        lijst.zet(AlsLijstRijen(std::move(r.regels)));
        benchmark::DoNotOptimize(lijst.aantal());
    }
    state.counters["lines"] = double(n);
    state.SetLabel(BankNaam(formaat).toStdString());
}

void ReadingRaboRecords(benchmark::State& state)
{
    static BenchSessie b;
    QByteArray bytes;
    for (int j = 0; j < Regels; ++j) {
        test::RaboVelden v;
        v.eigen = u'0' + Eigen;
        v.dc = j % 2 ? QStringLiteral("C") : QStringLiteral("D");
        v.bedrag = QStringLiteral("%1.%2").arg(10 + j % 90).arg(j % 100, 2, 10, QChar(u'0'));
        bytes += test::RaboRecord(v);
    }
    common::RapportLijstModel lijst(b.s, TelebankKolommen());
    std::size_t n = 0;
    for (auto _ : state) {
        auto r = LeesRabobankRecords(b.s, bytes, Eigen, std::nullopt);
        n = r.regels.size();
        lijst.zet(AlsLijstRijen(std::move(r.regels)));
        benchmark::DoNotOptimize(lijst.aantal());
    }
    state.counters["lines"] = double(n);
}

} // namespace

BENCHMARK(LayerMatching)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSameSeeks)->Unit(benchmark::kMillisecond);
BENCHMARK(Reading)
    ->Arg(int(BankFormaat::Rabobank))
    ->Arg(int(BankFormaat::Skg))
    ->Arg(int(BankFormaat::Giro))
    ->Arg(int(BankFormaat::Ing))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadingRaboRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
