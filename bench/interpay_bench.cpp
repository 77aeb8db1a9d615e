// The Interpay import: a payment-information file of 10^4 payments read into the list, which SQLite
// has no part in (goal: well under a second, 100 us a payment); matching those payments against
// 10^5 open items and posting them in an administration of 10^5 relations and 10^6 mutations, each
// beside raw SQLite running the same seeks and writes (goal: within twice the raw side). It prints
// the times; it asserts nothing.
#include "BenchAdministratie.h"

#include "banking/Gmubestand.h"
#include "banking/Interpayboeking.h"
#include "banking/Interpaylijst.h"
#include "common/RapportLijst.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::banking;

namespace {

constexpr int Mutaties = 1'000'000;
constexpr int Betalingen = 10'000;

QString Relnr(int i) { return Nummer(i + 1); }
// The reference key of relation i's open item: 1 to 99999 (five digits, as the file gives).
int Sleutel(int i) { return i % 99'999 + 1; }
// The key a payment names: spread over the relations, one in ten finding nothing (0).
int Kenmerk(int j) { return j % 10 == 0 ? 0 : Sleutel(Geschud(j, Relaties)); }

// The file: every payment a 100, 105, 500, 505, 510 and 515 record.
QByteArray Bestand()
{
    QByteArray b = "010 VERWIN 20120105\r\n";
    for (int j = 0; j < Betalingen; ++j) {
        b += "100" + QByteArray::number(100 + j % 5000).rightJustified(13, '0') + "0123456789\r\n";
        b += "105" + QByteArray(11, '0') + QByteArray::number(Kenmerk(j)).rightJustified(5, '0') + "\r\n";
        b += "500" + QByteArray(26, ' ') + "120104\r\n";
        b += "505BETALER " + QByteArray::number(j) + "\r\n510STRAAT 1\r\n515DORP\r\n";
    }
    return b + "999\r\n";
}

struct Interpayadministratie : BenchSessie {
    int volgend = 1;
    QByteArray bestand = Bestand();
    const Interpayrekeningen rekeningen{QStringLiteral("1300"), QStringLiteral("1600"), QStringLiteral("1999")};
    Interpayadministratie()
    {
        s.PositiesBoeknr = 6;
        test::Administratie a(s);
        a.instellingen({.debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"),
                        .uitzoeken = QStringLiteral("1999")});
        a.rekening(QStringLiteral("1150"), QStringLiteral("Interpay"))
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"))
            .dagboek(7, QStringLiteral("Interpay ontvangsten"), {.reknr = QStringLiteral("1150"), .boekstukNr = QStringLiteral("0")});
        for (int i = 0; i < Relaties; ++i) {
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i));
            a.openstaandePost(Relnr(i), {.faktuurnr = QStringLiteral("F%1").arg(i), .datum = QStringLiteral("20120101"),
                                         .bedrag = Currency::fromUnits(1'000'000),
                                         .betalingskenmerk = QString::number(Sleutel(i))});
        }
        for (int i = 0; i < Mutaties; ++i)
            a.mutatie(i % 2 ? QStringLiteral("1300") : QStringLiteral("1999"), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      Currency::fromUnits(1 + i % 50),
                      {.periode = 1 + i % 12, .dagboek = 7, .boekstukNr = QStringLiteral("%1").arg(i / 4, 6, 10, QChar(u'0')),
                       .datum = QStringLiteral("20120105")});
        a.klaar();
    }

    std::vector<Gmuregel> gelezen()
    {
        const Gmuleesresultaat r = LeesGmubestand(bestand);
        std::vector<Gmuregel> regels;
        regels.reserve(r.betalingen.size());
        for (std::size_t i = 0; i < r.betalingen.size(); ++i)
            regels.push_back(AlsGmuregel(s, r.betalingen[i], int(i) + 1));
        return regels;
    }
    Interpayinvoer invoer()
    {
        std::vector<Gmuregel> regels = gelezen();
        KoppelGmuregels(s.database(), regels, rekeningen);
        Currency totaal;
        for (const Gmuregel& r : regels)
            totaal += r.bedrag;
        return {QStringLiteral("1"), QStringLiteral("5 jan 2012"), QStringLiteral("%1").arg(500'000 + volgend++, 6, 10, QChar(u'0')),
                7, totaal, std::move(regels)};
    }
};

// The file's bytes to the rows of the list: reading, checking and the list's cells.
void ReadIntoList(benchmark::State& state)
{
    auto& a = Eenmalig<Interpayadministratie>();
    common::RapportLijstModel lijst(a.s, GmuKolommen());
    for (auto _ : state) {
        lijst.zet(AlsLijstRijen(a.gelezen()));
        benchmark::DoNotOptimize(lijst.aantal());
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

void LayerMatch(benchmark::State& state)
{
    auto& a = Eenmalig<Interpayadministratie>();
    const std::vector<Gmuregel> gelezen = a.gelezen();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Gmuregel> regels = gelezen;
        state.ResumeTiming();
        KoppelGmuregels(a.s.database(), regels, a.rekeningen);
        benchmark::DoNotOptimize(regels.data());
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

// The same seeks by raw SQLite: per payment the first open item of its key and, where none has
// it, the item of the invoice number the reference names (also without its leading zeros), every
// seek of the run in one read transaction; a row found read whole, as the program reads it.
void RawMatch(benchmark::State& state)
{
    const auto lees = [](Stmt& st) {
        for (int c = 0; c < sqlite3_column_count(st.st); ++c)
            if (sqlite3_column_type(st.st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(tekst(st.st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(st.st, c));
    };
    auto& a = Eenmalig<Interpayadministratie>();
    const std::vector<Gmuregel> gelezen = a.gelezen();
    Stmt post(a.s.database(), "SELECT rowid, * FROM OpenstaandePosten WHERE Betalingskenmerk = ? "
                              "ORDER BY Betalingskenmerk, rowid LIMIT 1");
    Stmt faktuur(a.s.database(), "SELECT rowid, * FROM OpenstaandePosten WHERE Faktuurnr = ? "
                                 "ORDER BY Faktuurnr, rowid LIMIT 1");
    for (auto _ : state) {
        int gevonden = 0;
        Stmt(a.s.database(), "BEGIN").run();
        for (const Gmuregel& r : gelezen) {
            post.text(1, GmuSleutel(r[GmuKol::Kenmerk]).toUtf8());
            const bool met = post.step();
            if (met) {
                lees(post);
                ++gevonden;
            }
            post.reset();
            const QString vermelding = r[GmuKol::Kenmerk].trimmed();
            if (!met && !vermelding.isEmpty()) {
                QString zonderNullen = vermelding;
                while (zonderNullen.startsWith(u'0'))
                    zonderNullen.remove(0, 1);
                for (const QString& nr : {vermelding, zonderNullen}) {
                    if (nr.isEmpty())
                        continue;
                    faktuur.text(1, nr.toUtf8());
                    const bool ja = faktuur.step();
                    if (ja)
                        lees(faktuur);
                    faktuur.reset();
                    if (ja)
                        break;
                }
            }
        }
        Stmt(a.s.database(), "COMMIT").run();
        benchmark::DoNotOptimize(gevonden);
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

void LayerPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Interpayadministratie>();
    for (auto _ : state) {
        state.PauseTiming();
        const Interpayinvoer in = a.invoer();
        state.ResumeTiming();
        if (BoekInterpay(a.s, in).status != Interpayboeking::Status::Geboekt)
            state.SkipWithError("posting refused");
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

// The same seeks and writes by raw SQLite: the journal, the settings and each account once;
// per line with a relation its kind; the bank row and its account; per line the mutation and
// its account; per settled line the open item, the relation's balance and bank number, the
// paid amount and the payment; the journal's counters.
void RawPosting(benchmark::State& state)
{
    auto& a = Eenmalig<Interpayadministratie>();
    sqlite3* h = a.s.database().handle();
    for (auto _ : state) {
        state.PauseTiming();
        const Interpayinvoer in = a.invoer();
        state.ResumeTiming();
        db::Transaction tx(a.s.database());
        RauweBankboeking r(h, 7, "-1", "-1");
        Stmt instellingen(h, "SELECT * FROM UserGegevens LIMIT 1");
        const QByteArray nr = in.boekstukNr.toUtf8();
        r.eenmaal(r.dagboekRij);
        r.eenmaal(instellingen);
        for (const char* rek : {"1150", "1300", "1999"})
            r.zoekRekening(rek);
        for (const Gmuregel& g : in.regels)
            if (g[GmuKol::Koppeling] == u"ja")
                r.zoekRelatie(g[GmuKol::Relatienr].toUtf8());
        r.boek("1150", nr, "mutatieboeking interpay", false, in.mutatie.raw());
        for (const Gmuregel& g : in.regels) {
            const bool relatie = g[GmuKol::Koppeling] == u"ja";
            r.boek(g[GmuKol::Grbrek].toUtf8(), nr, g[GmuKol::Naam].left(30).toUtf8(), true, g.bedrag.raw(),
                   relatie ? g[GmuKol::Relatienr].toUtf8() : QByteArray(), relatie ? g[GmuKol::Factuurnr].toUtf8() : QByteArray());
        }
        for (const Gmuregel& g : in.regels)
            if (g[GmuKol::Koppeling] == u"ja")
                r.vereffen(g[GmuKol::Relatienr].toUtf8(), g[GmuKol::Factuurnr].toUtf8(), g.bedrag.raw(), nr);
        r.boekstuk.text(1, nr).run();
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Betalingen);
}

} // namespace

TV_BENCHMARK(ReadIntoList)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(LayerMatch)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(RawMatch)->Unit(benchmark::kMillisecond)->Iterations(5);
TV_BENCHMARK(LayerPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawPosting)->Unit(benchmark::kMillisecond)->Iterations(3);
