// The bank statements: matching a statement of 10^4 lines in an administration of 10^5
// relations and 10^6 open items, beside raw SQLite running the same indexed seeks (the ones
// the matching made, recorded once and replayed); goal: within twice the raw seeks. And the
// reading of a 10^4-line statement of each format into the statement list, which SQLite has
// no part in; goal: well under 100 ms (per line, 10 us). Today's statements: a CAMT.053
// statement of 10^4 transactions read and matched against 10^4 open items (the payer found
// by IBAN, the invoice by the structured reference, the end-to-end id or the description),
// beside the same read followed by the same seeks replayed; goal: within 1.5 times. The read
// alone and the raw seeks alone show where the time goes. It prints the times; it asserts
// nothing.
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


constexpr int Regels = 10'000;

QString Relnr(int i) { return QString::number(i + 1); }
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString GiroNr(int i) { return QString::number(1'000'000 + i); }

// The settings' debtors', creditors' and suspense accounts, as the matching's accounts below.
test::InstellingVelden Koppelinstellingen()
{
    return {.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"), .uitzoeken = QStringLiteral("9999")};
}

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        a.instellingen(Koppelinstellingen());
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
        const int r = Geschud(j, Relaties);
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

// The seeks the matching makes, as the database layer makes them, recorded.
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
    // As the layer: the IBAN as stored (bank field, then giro field), then its old number.
    std::optional<KoppelRelatie> relatieMetIban(const QString& iban) override
    {
        if (auto r = relatieMetBankNr(iban))
            return r;
        if (auto r = relatieMetPostbankNr(iban))
            return r;
        return KoppelZoeker::relatieMetIban(iban);
    }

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

// The raw side: the recorded seeks replayed as the best plain SQL for each, a seek on the
// index of the key (bank number, giro number, relation, invoice number), every column read as
// the layer reads it (the keys as the program's strings, the amounts as numbers).
struct RauweZoeker {
    Stmt bank, giro, posten, faktuur;
    explicit RauweZoeker(db::Database& d)
        : bank(d, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE BankNr = ? ORDER BY BankNr, rowid LIMIT 1"),
          giro(d, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE PostbankNr = ? ORDER BY PostbankNr, rowid LIMIT 1"),
          posten(d, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                    " WHERE relnr = ? ORDER BY relnr, rowid"),
          faktuur(d, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                     " WHERE Faktuurnr = ? ORDER BY Faktuurnr, rowid LIMIT 1")
    {
    }
    std::int64_t herhaal(const std::vector<Zoekactie>& acties)
    {
        std::int64_t som = 0;
        for (const Zoekactie& a : acties) {
            Stmt& st = a.soort == 'B' ? bank : a.soort == 'G' ? giro : a.soort == 'R' ? posten : faktuur;
            const int teksten = a.soort == 'B' || a.soort == 'G' ? 1 : 2;
            st.text(1, a.sleutel);
            while (st.step()) {
                for (int c = 0; c < teksten; ++c)
                    som += tekst(st.st, c).size();
                for (int c = teksten; c < sqlite3_column_count(st.st); ++c)
                    som += sqlite3_column_int64(st.st, c);
            }
            st.reset();
        }
        return som;
    }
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

// The raw side of the matching: the seeks it made, replayed (RauweZoeker).
void RawSameSeeks(benchmark::State& state)
{
    auto& f = fixture();
    auto regels = Afschrift();
    Opnemer o(*f.db);
    KoppelTelebankregels(regels, o, Rekeningen, false);
    state.counters["seeks"] = double(o.acties.size());
    RauweZoeker z(*f.db);
    for (auto _ : state) {
        auto kopie = regels; // the layer's run copies the statement too
        benchmark::DoNotOptimize(kopie.data());
        benchmark::DoNotOptimize(z.herhaal(o.acties));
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

// The CAMT.053 statement and its book: 10^4 relations, each with an IBAN and one open item.
namespace camt {

constexpr int Aantal = 10'000;

QString Relnr(int i) { return QString::number(10'000'000 + i); }
QString Faktuurnr(int i) { return QString::number(20'260'000 + i); }
// The relation's old bank number and the Dutch IBAN made from it.
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString Iban(int i)
{
    const QString bban = QStringLiteral("ABNA0") + BankNr(i);
    // ISO 7064 MOD 97-10 over the BBAN, "NL" and "00", letters as two digits.
    QString cijfers;
    for (QChar c : bban + QStringLiteral("NL00"))
        cijfers += c.isLetter() ? QString::number(c.toUpper().unicode() - u'A' + 10) : QString(c);
    int rest = 0;
    for (QChar c : cijfers)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return QStringLiteral("NL%1").arg(98 - rest, 2, 10, QChar(u'0')) + bban;
}

BenchAdministratie& boek()
{
    static BenchAdministratie f([](Administratie& a) {
        a.instellingen(Koppelinstellingen());
        for (int i = 0; i < Aantal; ++i) {
            test::RelatieVelden r;
            r.bankNr = BankNr(i);
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), r);
            a.openstaandePost(Relnr(i), {.faktuurnr = Faktuurnr(i), .datum = QStringLiteral("20260201"),
                                         .bedrag = Currency::fromUnits(10 + i % 50)});
        }
    });
    return f;
}

// The statement: one entry per transaction but every tenth a batch of ten; each payer's IBAN,
// and the invoice in the structured reference, in the end-to-end id or only in the text.
QByteArray Afschrift()
{
    test::CamtAfschrift a;
    a.iban = QStringLiteral("NL44RABO0123456789");
    for (int i = 0; i < Aantal; ++i) {
        const int r = Geschud(i, Aantal);
        test::CamtTransactie t;
        t.bedrag = QStringLiteral("%1.00").arg(10 + r % 50);
        t.naam = QStringLiteral("Relatie %1").arg(r);
        t.iban = Iban(r);
        switch (i % 3) {
        case 0: t.referentie = Faktuurnr(r); break;
        case 1: t.eindeTotEinde = Relnr(r) + u'/' + Faktuurnr(r); break;
        default: t.omschrijving = QStringLiteral("Factuur ") + Faktuurnr(r); break;
        }
        if (i % 100 < 10 && i % 10 != 0 && !a.posten.empty()) {
            test::CamtPost& p = a.posten.back();
            p.transacties.push_back(t);
            p.bedrag = QString::number(p.bedrag.toDouble() + t.bedrag.toDouble(), 'f', 2);
            continue;
        }
        test::CamtPost p;
        p.bedrag = t.bedrag;
        p.kenmerk = QStringLiteral("R-%1").arg(i);
        p.transacties = {t};
        a.posten.push_back(std::move(p));
    }
    return test::Camt053({a});
}


} // namespace camt

void CamtReadAndMatch(benchmark::State& state)
{
    static BenchSessie b;
    auto& f = camt::boek();
    const QByteArray bytes = camt::Afschrift();
    std::size_t n = 0;
    for (auto _ : state) {
        auto r = LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789"));
        n = r.regels.size();
        DatabaseKoppelZoeker z(*f.db);
        benchmark::DoNotOptimize(KoppelTelebankregels(r.regels, z, Rekeningen, false));
    }
    state.counters["lines"] = double(n);
}

// The reading alone, for where the time goes.
void CamtRead(benchmark::State& state)
{
    static BenchSessie b;
    const QByteArray bytes = camt::Afschrift();
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels.size());
    state.counters["bytes"] = double(bytes.size());
}

// The raw side: the same seeks replayed, with (range 1) or without (range 0) the same read of
// the file before them; the first is what the layer's read and match compares with.
void CamtRawSameSeeks(benchmark::State& state)
{
    static BenchSessie b;
    auto& f = camt::boek();
    const bool lezen = state.range(0) != 0;
    const QByteArray bytes = camt::Afschrift();
    auto regels = LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels;
    Opnemer o(*f.db);
    KoppelTelebankregels(regels, o, Rekeningen, false);
    state.counters["seeks"] = double(o.acties.size());
    RauweZoeker z(*f.db);
    for (auto _ : state) {
        std::int64_t som = z.herhaal(o.acties);
        if (lezen)
            som += std::int64_t(LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels.size());
        benchmark::DoNotOptimize(som);
    }
}

} // namespace

TV_BENCHMARK(LayerMatching)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawSameSeeks)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(Reading)
    ->Arg(int(BankFormaat::Rabobank))
    ->Arg(int(BankFormaat::Skg))
    ->Arg(int(BankFormaat::Giro))
    ->Arg(int(BankFormaat::Ing))
    ->Unit(benchmark::kMillisecond);
TV_BENCHMARK(ReadingRaboRecords)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtReadAndMatch)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtRead)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtRawSameSeeks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
