// Today's bank statements: a CAMT.053 statement of 10^4 transactions read and matched
// against 10^4 open items (the payer found by IBAN, the invoice by the structured reference,
// the end-to-end id or the description), beside the same read followed by raw SQLite running
// the same indexed seeks (the ones the matching made, recorded once and replayed); goal:
// within 1.5 times. The read alone and the raw seeks alone show where the time goes. It
// prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Afschriften.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebankkoppeling.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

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

BenchAdministratie& fixture()
{
    static BenchAdministratie f([](Administratie& a) {
        test::InstellingVelden v;
        v.debiteuren = QStringLiteral("1300");
        v.crediteuren = QStringLiteral("1600");
        v.uitzoeken = QStringLiteral("9999");
        a.instellingen(v);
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
        const int r = int((std::int64_t(i) * 7919) % Aantal);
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

const KoppelRekeningen Rekeningen{QStringLiteral("00009999"), QStringLiteral("00001300"), QStringLiteral("00001600")};

struct Zoekactie {
    char soort; // 'B' bank, 'G' giro, 'R' a relation's items, 'F' an invoice number
    QByteArray sleutel;
};

// The seeks the matching makes, as the database layer makes them.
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
        if (!n.trimmed().isEmpty() && (acties.empty() || acties.back().soort != 'R' || acties.back().sleutel != n.trimmed().toUtf8()))
            acties.push_back({'R', n.trimmed().toUtf8()});
        return z_.postenVanRelatie(n);
    }
    std::optional<KoppelPost> postMetFaktuurnr(const QString& n) override { return neem('F', n, z_.postMetFaktuurnr(n)); }
    // As the layer: the IBAN as stored, then its old number.
    std::optional<KoppelRelatie> relatieMetIban(const QString& iban) override
    {
        if (auto r = relatieMetBankNr(iban))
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

void CamtReadAndMatch(benchmark::State& state)
{
    static BenchSessie b;
    auto& f = fixture();
    const QByteArray bytes = Afschrift();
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
    const QByteArray bytes = Afschrift();
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels.size());
    state.counters["bytes"] = double(bytes.size());
}

// The raw side: the same seeks replayed, with (range 1) or without (range 0) the same read of
// the file before them; the first is what the layer's read and match compares with.
void RawSameSeeks(benchmark::State& state)
{
    static BenchSessie b;
    auto& f = fixture();
    const bool lezen = state.range(0) != 0;
    const QByteArray bytes = Afschrift();
    auto regels = LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels;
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
        std::int64_t som = 0;
        if (lezen)
            som += std::int64_t(LeesCamt053(b.s, bytes, QStringLiteral("NL44RABO0123456789")).regels.size());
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

} // namespace

BENCHMARK(CamtReadAndMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(CamtRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSameSeeks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
