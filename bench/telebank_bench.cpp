// The bank statements: matching a statement of 10^4 lines in an administration of 10^5
// relations and 10^6 open items, beside raw SQLite running the same indexed seeks (the ones
// the matching made, recorded once and replayed in one read transaction); goal: within twice
// the raw seeks. And the reading of a 10^4-line statement of each format into the statement
// list, which SQLite has no part in; goal: well under 100 ms (per line, 10 us). Today's
// statements: a CAMT.053 statement of 10^5 transactions read from its file and matched by the
// statement session against 10^5 open items (the payer found by IBAN, the invoice by the
// structured reference, the end-to-end id or the description), on a book as the program
// leaves it (never analysed), beside a bare libxml2 parse of the same file followed by the same
// look-ups replayed in raw SQL in one read transaction; goal: within 1.5 times. The read alone,
// the matching alone, the bare parse alone and the raw look-ups alone show where the time goes;
// CamtReadAndMatchInTurns runs the session's side and the raw side in turns and gives their
// ratio itself, since the time of either moves with what the machine does beside them; it runs
// half a minute (some twenty-five iterations), as its ratio over ten seconds (six to twelve)
// still moved by a tenth from run to run. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Afschriften.h"
#include "banking/Afschriftsessie.h"
#include "banking/Bankkenmerken.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebankkoppeling.h"
#include "banking/Telebanklijst.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <chrono>
#include <optional>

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
std::vector<Afschriftregel> Afschrift()
{
    std::vector<Afschriftregel> v(Regels);
    for (int j = 0; j < Regels; ++j) {
        const int r = Geschud(j, Relaties);
        Afschriftregel& t = v[std::size_t(j)];
        t.zijde = j % 2 ? Zijde::Credit : Zijde::Debet;
        t.bedrag = Currency::fromUnits(10 + j % 12);
        switch (j % 4) {
        case 0: t.tegenrekening = u'0' + BankNr(r); break;
        case 1: t.tegenrekening = u'P' + GiroNr(r - r % 2); break;
        case 2: t.tegenrekening = QStringLiteral("0555555555"); break;
        default: break;
        }
        switch (j % 3) {
        case 0: t.omschrijving[0] = QStringLiteral("FACTUUR F%1").arg(r * PostenPerRelatie + j % 10); break;
        case 1: t.omschrijving[0] = QStringLiteral("relatie %1, termijn 3").arg(r + 1); break;
        default: t.omschrijving[0] = QStringLiteral("BETALING"); break;
        }
    }
    return v;
}

const KoppelRekeningen Rekeningen{QStringLiteral("00009999"), QStringLiteral("00001300"), QStringLiteral("00001600")};

// The seeks the matching made, in order: 'B' bank, 'G' giro, 'R' a relation's items, 'F' an
// invoice number, 'E' what was posted before of an own end-to-end id; the keys as sought (trimmed).
struct Zoekactie {
    char soort;
    QByteArray sleutel;
};

// The seeks the matching makes, as the database layer makes them, recorded: the layer's own
// rules (which of them an IBAN takes) call these.
class Opnemer : public DatabaseKoppelZoeker {
public:
    using DatabaseKoppelZoeker::DatabaseKoppelZoeker;
    std::optional<KoppelRelatie> relatieMetBankNr(const QString& n) override
    {
        return neem('B', n, DatabaseKoppelZoeker::relatieMetBankNr(n));
    }
    std::optional<KoppelRelatie> relatieMetPostbankNr(const QString& n) override
    {
        return neem('G', n, DatabaseKoppelZoeker::relatieMetPostbankNr(n));
    }
    const std::vector<KoppelPost>& postenVanRelatie(const QString& n) override
    {
        // The layer keeps the last relation's items; so does the replay.
        if (!n.trimmed().isEmpty() && (acties.empty() || acties.back().soort != 'R' || acties.back().sleutel != n.trimmed().toUtf8()))
            acties.push_back({'R', n.trimmed().toUtf8()});
        return DatabaseKoppelZoeker::postenVanRelatie(n);
    }
    std::optional<KoppelPost> postMetFaktuurnr(const QString& n) override
    {
        return neem('F', n, DatabaseKoppelZoeker::postMetFaktuurnr(n));
    }
    // The layer asks the book only for an item of a debtor or a creditor.
    EigenVerrekening eigenVerrekening(const QString& n, int soort) override
    {
        if (soort == 0 || soort == 1)
            acties.push_back({'E', n.trimmed().toUtf8()});
        return DatabaseKoppelZoeker::eigenVerrekening(n, soort);
    }
    // The members are not among the seeks replayed: none asked.
    QStringList ledenMetIban(const QString& iban) override { return KoppelZoeker::ledenMetIban(iban); }

    std::vector<Zoekactie> acties;

private:
    template <class T>
    T neem(char soort, const QString& n, T r)
    {
        if (!n.trimmed().isEmpty())
            acties.push_back({soort, n.trimmed().toUtf8()});
        return r;
    }
};

// The raw side: the recorded seeks replayed as the best plain SQL for each, a seek on the
// index of the key (bank number, giro number, relation, invoice number, end-to-end id), every
// column read as the layer reads it (the keys as the program's strings, the amounts as
// numbers), all of them in one read transaction as the matching makes them.
struct RauweZoeker {
    db::Database& db_;
    Stmt bank, giro, posten, faktuur, eigen;
    explicit RauweZoeker(db::Database& d)
        : db_(d), bank(d, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE BankNr = ? ORDER BY BankNr, rowid LIMIT 1"),
          giro(d, "SELECT relnr, Relsoort FROM RelatieGegevens WHERE PostbankNr = ? ORDER BY PostbankNr, rowid LIMIT 1"),
          posten(d, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                    " WHERE relnr = ? ORDER BY relnr, rowid"),
          faktuur(d, "SELECT relnr, Faktuurnr, Relsoort, Faktuurbedrag, bedragbetaald FROM OpenstaandePosten"
                     " WHERE Faktuurnr = ? ORDER BY Faktuurnr, rowid LIMIT 1"),
          eigen(d, "SELECT Zijde, SUM(Verrekend), SUM(COALESCE(Uitzoekrest, 0)) FROM Telebankregels WHERE EindeTotEinde = ?"
                   " AND Verrekend IS NOT NULL AND COALESCE(Boekingsjaar, '') = COALESCE((SELECT Boekjaar FROM AdminGegevens"
                   " ORDER BY rowid LIMIT 1), '') GROUP BY Zijde")
    {
    }
    std::int64_t herhaal(const std::vector<Zoekactie>& acties)
    {
        db::ReadTransaction lezen(db_);
        std::int64_t som = 0;
        for (const Zoekactie& a : acties) {
            Stmt& st = a.soort == 'B' ? bank : a.soort == 'G' ? giro : a.soort == 'R' ? posten : a.soort == 'E' ? eigen : faktuur;
            const int teksten = a.soort == 'B' || a.soort == 'G' || a.soort == 'E' ? 1 : 2;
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

// The rows of the statement list for the lines, as the window makes them.
std::vector<common::LijstRij> Rijen(const common::Session& s, const std::vector<Afschriftregel>& regels)
{
    std::vector<common::LijstRij> rijen;
    rijen.reserve(regels.size());
    for (const Afschriftregel& r : regels)
        rijen.push_back(AfschriftRij(s, r));
    return rijen;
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
        auto r = LeesTelebankgegevens(formaat, bytes, Eigen, std::nullopt);
        n = r.regels.size();
        lijst.zet(Rijen(b.s, r.regels));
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
        auto r = LeesRabobankRecords(bytes, Eigen, std::nullopt);
        n = r.regels.size();
        lijst.zet(Rijen(b.s, r.regels));
        benchmark::DoNotOptimize(lijst.aantal());
    }
    state.counters["lines"] = double(n);
}

// The CAMT.053 statement and its book: 10^5 relations, each with an IBAN and one open item,
// and the statement's file beside it.
namespace camt {

constexpr int Aantal = 100'000;
const QString EigenIban = QStringLiteral("NL44RABO0123456789");

QString Relnr(int i) { return QString::number(10'000'000 + i); }
QString Faktuurnr(int i) { return QString::number(20'260'000 + i); }
// The relation's old bank number and the Dutch IBAN made from it.
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString Iban(int i) { return test::NederlandseIban("ABNA", BankNr(i).toLongLong()); }

// The statement: one entry per transaction but every tenth a batch of ten; each payer's IBAN,
// and the invoice in the structured reference, in the end-to-end id or only in the text.
QByteArray Afschrift()
{
    test::CamtAfschrift a;
    a.iban = EigenIban;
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

// The book as the program leaves it: made by the builder, never analysed.
struct Boek : BenchSessie {
    QString pad;
    QByteArray bytes;
    // The statement read into a session as the statement window reads it; false when it was not.
    bool leesIn(Afschriftsessie& sessie) const
    {
        return sessie.lees({.pad = pad, .formaat = BankFormaat::Rabobank, .eigenRekening = EigenIban}).status ==
               Leesuitkomst::Status::Gelezen;
    }
    Boek()
    {
        s.PositiesGrbnr = 4;
        test::Administratie a(s);
        a.instellingen(Koppelinstellingen());
        for (int i = 0; i < Aantal; ++i) {
            test::RelatieVelden r;
            r.bankNr = BankNr(i);
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), r);
            a.openstaandePost(Relnr(i), {.faktuurnr = Faktuurnr(i), .datum = QStringLiteral("20260201"),
                                         .bedrag = Currency::fromUnits(10 + i % 50)});
        }
        a.klaar();
        bytes = Afschrift();
        pad = dir.filePath(QStringLiteral("afschrift.xml"));
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
};

} // namespace camt

// The statement window's work: the file read into the session (its lines left out when a
// posting holds them: one range query) and every line matched.
void CamtReadAndMatch(benchmark::State& state)
{
    auto& b = Eenmalig<camt::Boek>();
    std::size_t n = 0;
    const KoppelRekeningen rekeningen = KoppelRekeningenVan(b.s);
    for (auto _ : state) {
        Afschriftsessie sessie(b.s);
        if (!b.leesIn(sessie))
            state.SkipWithError("the statement was not read");
        n = std::size_t(sessie.aantal());
        benchmark::DoNotOptimize(sessie.koppel(rekeningen, false).betaald);
    }
    state.counters["lines"] = double(n);
}

// The matching alone, the session's read and its end not timed: beside the raw look-ups alone
// (CamtRawSameLookups/0), what the matching spends besides SQLite.
void CamtMatch(benchmark::State& state)
{
    auto& b = Eenmalig<camt::Boek>();
    const KoppelRekeningen rekeningen = KoppelRekeningenVan(b.s);
    std::optional<Afschriftsessie> sessie;
    for (auto _ : state) {
        state.PauseTiming();
        sessie.emplace(b.s);
        if (!b.leesIn(*sessie))
            state.SkipWithError("the statement was not read");
        state.ResumeTiming();
        benchmark::DoNotOptimize(sessie->koppel(rekeningen, false).betaald);
        state.PauseTiming();
        sessie.reset();
        state.ResumeTiming();
    }
}

// The reading alone, for where the time goes.
void CamtRead(benchmark::State& state)
{
    auto& b = Eenmalig<camt::Boek>();
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesCamt053(LeesTelebankbestand(b.pad).inhoud, camt::EigenIban).regels.size());
    state.counters["bytes"] = double(b.bytes.size());
}

// A bare parse of the document by libxml2's SAX interface: every element, text and attribute
// read, nothing kept. The floor of any reading of the file.
std::int64_t KaleParse(const QByteArray& b)
{
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    std::int64_t n = 0;
    xmlParserCtxtPtr c = xmlCreateMemoryParserCtxt(b.constData(), int(b.size()));
    *c->sax = sax;
    xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlParseDocument(c);
    n = c->wellFormed ? b.size() : 0;
    xmlFreeParserCtxt(c);
    return n;
}

void CamtRawParse(benchmark::State& state)
{
    auto& b = Eenmalig<camt::Boek>();
    for (auto _ : state)
        benchmark::DoNotOptimize(KaleParse(LeesTelebankbestand(b.pad).inhoud));
    state.counters["bytes"] = double(b.bytes.size());
}

// The raw side: the look-ups of the read (the postings' range query) and of the matching,
// recorded once and replayed in raw SQL in one read transaction; alone (range 0), after a bare
// libxml2 parse of the file (range 1: what the session's read and match compares with), or
// after the program's own read of it (range 2).
struct CamtRauw {
    camt::Boek& b;
    Opnemer o{b.s.database()};
    RauweZoeker z{b.s.database()};
    Stmt geboekt{b.s.database(), "SELECT t.Boekdatum, t.Zijde, t.Bedrag, t.Bankreferentie, t.Tegenrekening, t.Tekst, "
                                 "t.DagboekKode, t.BoekstukNr, t.Boekingsjaar FROM Telebankregels t WHERE t.Rekening = ? "
                                 "AND t.Boekdatum BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM GrootboekMutaties m "
                                 "WHERE m.BoekstukNr = t.BoekstukNr AND m.DagboekKode = t.DagboekKode "
                                 "AND m.Boekingsjaar = t.Boekingsjaar)"};
    QByteArray rekening = Rekeningsleutel(camt::EigenIban).toUtf8();
    QByteArray van, tot;

    explicit CamtRauw(camt::Boek& boek) : b(boek)
    {
        auto regels = LeesCamt053(b.bytes, camt::EigenIban).regels;
        QString v = regels.front().boekdatum, t = v;
        for (const Afschriftregel& r : regels) {
            v = std::min(v, r.boekdatum);
            t = std::max(t, r.boekdatum);
        }
        van = v.toUtf8();
        tot = t.toUtf8();
        KoppelTelebankregels(regels, o, KoppelRekeningenVan(b.s), false);
    }
    std::int64_t loop(int lezen)
    {
        std::int64_t som = 0;
        if (lezen == 1)
            som += KaleParse(LeesTelebankbestand(b.pad).inhoud);
        else if (lezen == 2)
            som += std::int64_t(LeesCamt053(LeesTelebankbestand(b.pad).inhoud, camt::EigenIban).regels.size());
        {
            db::ReadTransaction lees(b.s.database());
            geboekt.text(1, rekening).text(2, van).text(3, tot);
            while (geboekt.step())
                ++som;
            geboekt.reset();
        }
        return som + z.herhaal(o.acties);
    }
};

void CamtRawSameLookups(benchmark::State& state)
{
    CamtRauw rauw(Eenmalig<camt::Boek>());
    state.counters["lookups"] = double(rauw.o.acties.size() + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(rauw.loop(int(state.range(0))));
}

// The session's read and match and its raw side (a bare parse and the same look-ups) taken in
// turns, one of each per iteration, so that what the machine does beside them weighs on both
// alike. The time is the session's read and match; "ratio" is their sum over the raw side's,
// "ratio_least" their least over the raw side's least, "ratio_end" the ratio with the session's
// end (its lines let go, as when the window closes) counted too; the parts in ms beside them.
void CamtReadAndMatchInTurns(benchmark::State& state)
{
    auto& b = Eenmalig<camt::Boek>();
    CamtRauw rauw(b);
    const KoppelRekeningen rekeningen = KoppelRekeningenVan(b.s);
    using Klok = std::chrono::steady_clock;
    auto s = [](Klok::time_point a, Klok::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    double lees = 0, koppel = 0, eind = 0, parse = 0, zoek = 0, minst = 1e300, minstRauw = 1e300;
    for (auto _ : state) {
        const auto t0 = Klok::now();
        std::optional<Afschriftsessie> sessie(std::in_place, b.s);
        if (!b.leesIn(*sessie))
            state.SkipWithError("the statement was not read");
        const auto t1 = Klok::now();
        benchmark::DoNotOptimize(sessie->koppel(rekeningen, false).betaald);
        const auto t2 = Klok::now();
        sessie.reset();
        const auto t3 = Klok::now();
        benchmark::DoNotOptimize(KaleParse(LeesTelebankbestand(b.pad).inhoud));
        const auto t4 = Klok::now();
        benchmark::DoNotOptimize(rauw.loop(0));
        const auto t5 = Klok::now();
        state.SetIterationTime(s(t0, t2));
        lees += s(t0, t1);
        koppel += s(t1, t2);
        eind += s(t2, t3);
        parse += s(t3, t4);
        zoek += s(t4, t5);
        minst = std::min(minst, s(t0, t2));
        minstRauw = std::min(minstRauw, s(t3, t5));
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = (lees + koppel) / (parse + zoek);
    state.counters["ratio_least"] = minst / minstRauw;
    state.counters["ratio_end"] = (lees + koppel + eind) / (parse + zoek);
    state.counters["read_ms"] = 1000 * lees / n;
    state.counters["match_ms"] = 1000 * koppel / n;
    state.counters["end_ms"] = 1000 * eind / n;
    state.counters["parse_ms"] = 1000 * parse / n;
    state.counters["lookups_ms"] = 1000 * zoek / n;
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
TV_BENCHMARK(CamtMatch)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtRead)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtRawParse)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtRawSameLookups)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(CamtReadAndMatchInTurns)->UseManualTime()->MinTime(30)->Unit(benchmark::kMillisecond);
