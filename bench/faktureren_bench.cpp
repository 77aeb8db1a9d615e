// The invoicing run: 1 000 invoices of five lines made one after another for different
// relations, in an administration of 10^4 relations, 10^4 articles, 10^5 open items and 10^6
// history rows; each invoice is typed (its work rows), built and booked in one transaction.
// Beside it raw SQLite reads and writes the same rows with prepared statements, one
// transaction per invoice. The layer should take at most twice the raw work. It prints both;
// it asserts nothing.
#include "BenchAdministratie.h"

#include "invoicing/Faktureren.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::invoicing;

namespace {

constexpr int Relaties = 10'000, Artikelen = 10'000, OpenPosten = 100'000, Historie = 1'000'000;
constexpr int Fakturen = 1'000, Regels = 5;

QString relnr(int i) { return QString::number(i).rightJustified(5, u'0'); }
QString artnr(int i) { return QString::number(100000 + i); }

struct Boek {
    BenchSessie b;
    Database& db() { return b.s.database(); }
    Boek()
    {
        b.s.BTWOptie = true;
        Database& d = db();
        {
            Administratie a(d);
            a.btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("6,00")).btwCode(3, QStringLiteral("6,00"));
            a.btwCode(4, QStringLiteral("19,00")).btwCode(5, QStringLiteral("19,00"));
            for (int i = 0; i < Relaties; ++i)
                a.relatie(relnr(i), QStringLiteral("Relatie ") + QString::number(i));
            for (int i = 0; i < Artikelen; ++i)
                a.artikel(artnr(i), QStringLiteral("Artikel ") + QString::number(i),
                          {.prijs = test::eur(1 + i % 50), .inkoop = test::eur(1), .btwCode = 1 + i % 5,
                           .grootboek = QStringLiteral("8000")});
            for (int i = 0; i < OpenPosten; ++i)
                a.openstaandePost(relnr(i % Relaties), {.faktuurnr = QString::number(i + 1), .datum = QStringLiteral("20110101"),
                                                        .bedrag = test::eur(10)});
            a.klaar();
        }
        d.execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, FAKTNR) VALUES ('2012', '200000')"));
        d.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < Historie; ++i)
            d.execute(QStringLiteral("INSERT INTO FaktuurHistorie (relnr, Faktuurnr, ArtikelNr, RelnrFaktnr) VALUES (?, ?, ?, ?)"),
                      {relnr(i % Relaties), 1 + i / 5, artnr(i % Artikelen), relnr(i % Relaties) + QString::number(1 + i / 5)});
        d.execute(QStringLiteral("COMMIT"));
        d.execute(QStringLiteral("ANALYZE"));
    }
};

Boek& boek()
{
    static Boek b;
    return b;
}

std::int64_t faktnr(Database& d)
{
    auto q = d.query(QStringLiteral("SELECT FAKTNR FROM UserGegevens ORDER BY rowid LIMIT 1"));
    return q.next() ? q.value(0).toString().toLongLong() : 0;
}

// The five work rows of invoice `nr` for relation `r`, as the screen stores them.
void typ(Database& d, std::int64_t nr, int r, int start)
{
    for (int k = 0; k < Regels; ++k) {
        WerkRegel w;
        w.Ordernr = QString::number(nr);
        w.relnr = relnr(r);
        w.Orderdatum = QStringLiteral("20120315");
        w.Artnr = artnr((start + k * 131) % Artikelen);
        w.Omschrijving1 = QStringLiteral("Artikel");
        w.PrijsPer = 1;
        w.VerkoopPrijs = test::eur(3);
        w.Aantal = 2;
        w.BTWcode = 1 + k;
        w.KortingPercentage = k == 0 ? QStringLiteral("10") : QString();
        VoegWerkRegelToe(d, w);
    }
}

void LayerFaktureren(benchmark::State& state)
{
    Boek& b = boek();
    Database& d = b.db();
    int ronde = 0;
    for (auto _ : state) {
        for (int i = 0; i < Fakturen; ++i) {
            const std::int64_t nr = faktnr(d) + 1;
            const int r = (ronde * Fakturen + i * 7) % Relaties;
            typ(d, nr, r, i);
            FaktuurAanvraag a;
            a.faktuurnummer = nr;
            a.datum = QStringLiteral("15 mrt 2012");
            a.relnr = relnr(r);
            a.btwPercentages = {QStringLiteral("0,00"), QStringLiteral("6,00"), QStringLiteral("6,00"), QStringLiteral("19,00"),
                                QStringLiteral("19,00")};
            FaktuurOpbouw o = buildInvoice(b.b.s, a);
            if (!o.faktuur || bookInvoice(b.b.s, *o.faktuur))
                std::abort();
        }
        ++ronde;
    }
    state.counters["fakturen"] = double(Fakturen);
}

struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(Database& d, const char* sql) { sqlite3_prepare_v2(d.handle(), sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt& tekst(int i, const QByteArray& t) { sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); return *this; }
    Stmt& getal(int i, std::int64_t n) { sqlite3_bind_int64(st, i, n); return *this; }
    Stmt& reeel(int i, double n) { sqlite3_bind_double(st, i, n); return *this; }
    bool stap() { return sqlite3_step(st) == SQLITE_ROW; }
    void klaar() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
};

void RawFaktureren(benchmark::State& state)
{
    Boek& b = boek();
    Database& d = b.db();
    Stmt werk(d, "INSERT INTO Ordergegevens (recordcode, Ordernr, OrderRegelNr, relnr, Orderdatum, Artnr, Omschrijving1,"
                 " PrijsPer, BTWcode, VerkoopPrijs, Aantal, KortingPercentage) VALUES (1, ?, ?, ?, '20120315', ?, 'Artikel', 1, ?,"
                 " 30000, 2, ?)");
    Stmt leesWerk(d, "SELECT rowid, Artnr, VerkoopPrijs, Aantal, PrijsPer, Inkoopprijs, KortingPercentage, BTWcode FROM Ordergegevens"
                     " WHERE Ordernr = ? ORDER BY OrderRegelNr, rowid");
    Stmt leesRelatie(d, "SELECT * FROM RelatieGegevens WHERE relnr = ?");
    Stmt leesArtikel(d, "SELECT * FROM Artikelen WHERE Artikelnummer = ?");
    Stmt leesNr(d, "SELECT FAKTNR FROM UserGegevens ORDER BY rowid LIMIT 1");
    Stmt inGebruik(d, "SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE Faktuurnrindex = ?) OR EXISTS(SELECT 1 FROM"
                      " FaktuurHistorie WHERE Faktuurnr = ?)");
    Stmt artikel(d, "UPDATE Artikelen SET VOORRAAD = VOORRAAD - 2, aantallopendjaar = aantallopendjaar + 2, omzetlopendjaar ="
                    " omzetlopendjaar + 60000, margelopendjaar = margelopendjaar + 40000, MutatieDatum = '20120315'"
                    " WHERE Artikelnummer = ?");
    Stmt mutatie(d, "INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, Nettobedrag,"
                    " KortingBedragNul, BTWBedragHoog, BTWBedragLaag, GrootboekReknr, ArtikelNr) VALUES (1, ?, 0, ?, '20120315',"
                    " 60000, 60000, 0, 0, 0, '8000', ?)");
    Stmt historie(d, "INSERT INTO FaktuurHistorie (recordcode, relnr, Relsoort, Orderdatum, Ordernummer, OrderReferentie, MagazijnBonNr,"
                     " Faktuurnr, Faktuurdatum, ArtikelNr, ArtOmschrijving1, ArtOmschrijving2, ArtGroep, VerpEenheid, PrijsPer,"
                     " VerkoopPrijs, Inkoopprijs, VertKode, RayonKode, BTWKODE, KortingPercentage, Aantal, AdminKosten,"
                     " Kredietbeperking, RelnrFaktnr) VALUES (1, ?, 0, '20120315', ?, '', '', ?, '20120315', ?, 'Artikel', '', 0,"
                     " '', 1, 30000, 10000, 0, 0, 1, '', 2, 0, 0, ?)");
    Stmt slot(d, "INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, Nettobedrag,"
                 " KortingBedragLaag, KortingBedragHoog, KortingBedragNul, BTWBedragHoog, BTWBedragLaag, GrootboekReknr, ArtikelNr)"
                 " VALUES (1, ?, 0, ?, '20120315', 300000, 294000, 0, 0, 6000, 22800, 7200, '0', '0')");
    Stmt openPost(d, "INSERT INTO OpenstaandePosten (relnr, Rappel, RappelData, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                     " BtwBedrag, Ordernr, Betaaldatum, bedragbetaald, AfboekingsBedrag, Aanmaning, Faktuurnrindex) VALUES (?, 0, '',"
                     " 0, ?, '20120315', 324000, 22800, ?, '', 0, 0, 0, ?)");
    Stmt relatie(d, "UPDATE RelatieGegevens SET SALDO = SALDO + 324000, omzetlopendjaar = omzetlopendjaar + 290000,"
                    " winstlopendjaar = winstlopendjaar + 190000 WHERE relnr = ?");
    Stmt nummer(d, "UPDATE UserGegevens SET FAKTNR = ? WHERE rowid = (SELECT MIN(rowid) FROM UserGegevens)");
    Stmt weg(d, "DELETE FROM Ordergegevens WHERE rowid = ? AND Ordernr = ?");
    int ronde = 0;
    for (auto _ : state) {
        for (int i = 0; i < Fakturen; ++i) {
            leesNr.stap();
            const std::int64_t nr = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(leesNr.st, 0))).toLongLong() + 1;
            leesNr.klaar();
            const int r = (ronde * Fakturen + i * 7) % Relaties;
            const QByteArray nrT = QByteArray::number(nr), rel = relnr(r).toUtf8();
            for (int k = 0; k < Regels; ++k) {
                werk.tekst(1, nrT).getal(2, k + 1).tekst(3, rel).tekst(4, artnr((i + k * 131) % Artikelen).toUtf8()).getal(5, 1 + k)
                    .tekst(6, k == 0 ? "10" : "");
                werk.stap();
                werk.klaar();
            }
            std::vector<std::pair<std::int64_t, QByteArray>> rijen;
            leesWerk.tekst(1, nrT);
            while (leesWerk.stap())
                rijen.emplace_back(sqlite3_column_int64(leesWerk.st, 0),
                                   QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(leesWerk.st, 1))));
            leesWerk.klaar();
            leesRelatie.tekst(1, rel).stap();
            leesRelatie.klaar();
            for (const auto& [id, a] : rijen) {
                leesArtikel.tekst(1, a).stap();
                leesArtikel.klaar();
            }
            sqlite3_exec(d.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            leesNr.stap();
            leesNr.klaar();
            inGebruik.tekst(1, nrT + "0").getal(2, nr).stap();
            inGebruik.klaar();
            for (const auto& [id, a] : rijen) {
                artikel.tekst(1, a).stap();
                artikel.klaar();
                mutatie.tekst(1, rel).tekst(2, nrT).tekst(3, a).stap();
                mutatie.klaar();
                historie.tekst(1, rel).getal(2, nr).getal(3, nr).tekst(4, a).tekst(5, rel + nrT).stap();
                historie.klaar();
            }
            slot.tekst(1, rel).tekst(2, nrT).stap();
            slot.klaar();
            openPost.tekst(1, rel).tekst(2, nrT).tekst(3, nrT).tekst(4, nrT + "0").stap();
            openPost.klaar();
            relatie.tekst(1, rel).stap();
            relatie.klaar();
            nummer.tekst(1, nrT).stap();
            nummer.klaar();
            for (const auto& [id, a] : rijen) {
                weg.getal(1, id).tekst(2, nrT).stap();
                weg.klaar();
            }
            sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
        }
        ++ronde;
    }
    state.counters["fakturen"] = double(Fakturen);
}

} // namespace

BENCHMARK(LayerFaktureren)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawFaktureren)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
