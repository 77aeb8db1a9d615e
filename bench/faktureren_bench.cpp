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

// This comes to ten open items and a hundred history rows per relation.
constexpr int Relaties = 10'000, Artikelen = 10'000, OpenPosten = 100'000, Historie = 1'000'000;
// Five lines, so that each of the five VAT codes occurs once on an invoice: line k carries code 1
// + k.
constexpr int Fakturen = 1'000, Regels = 5;

QString relnr(int i) { return Nummer(i, 5); }
// The offset keeps the numbers at six digits, 100000 to 109999, without leading zeros.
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
            // Five codes with three rates. LayerFaktureren passes the same percentages in the same
            // order, so a change here has to be made there too, and in the fixed VAT amounts of
            // the raw statements.
            a.btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("6,00")).btwCode(3, QStringLiteral("6,00"));
            a.btwCode(4, QStringLiteral("19,00")).btwCode(5, QStringLiteral("19,00"));
            for (int i = 0; i < Relaties; ++i)
                a.relatie(relnr(i), QStringLiteral("Relatie ") + QString::number(i));
            for (int i = 0; i < Artikelen; ++i)
                a.artikel(artnr(i), QStringLiteral("Artikel ") + QString::number(i),
                          {.prijs = test::euro(1 + i % 50), .inkoop = test::euro(1), .btwCode = 1 + i % 5,
                           .grootboek = QStringLiteral("8000")});
            // The relations take turns, so relation 0 gets the items 1, 10001, 20001 and so on.
            for (int i = 0; i < OpenPosten; ++i)
                a.openstaandePost(relnr(i % Relaties), {.faktuurnr = QString::number(i + 1), .datum = QStringLiteral("20110101"),
                                                        .bedrag = test::euro(10)});
            a.klaar();
        }
        // The history below uses the invoice numbers 1 to 200000 and the open items 1 to 100000.
        // With 200000 as the last number used, the first new invoice is 200001 and meets no
        // existing one.
        d.execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, FAKTNR) VALUES ('2012', '200000')"));
        // One transaction around the million inserts; otherwise SQLite would commit each row
        // separately.
        d.execute(QStringLiteral("BEGIN"));
        // Five successive rows share an invoice number but go to five relations: rows 0 to 4 are
        // all number 1, for relations 0 to 4.
        for (int i = 0; i < Historie; ++i)
            d.execute(QStringLiteral("INSERT INTO FaktuurHistorie (relnr, Faktuurnr, ArtikelNr, RelnrFaktnr) VALUES (?, ?, ?, ?)"),
                      {relnr(i % Relaties), 1 + i / 5, artnr(i % Artikelen), relnr(i % Relaties) + QString::number(1 + i / 5)});
        d.execute(QStringLiteral("COMMIT"));
    }
};

std::int64_t faktnr(Database& d)
{
    // The lowest rowid holds the counter. Without a row, or with a text that is no number, the
    // result is 0, and the caller's next number is then 1.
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
        // Steps of 131 give five different articles, wrapping round at the end of the range: start
        // 999 gives 999, 1130, 1261, 1392 and 1523.
        w.Artnr = artnr((start + k * 131) % Artikelen);
        w.Omschrijving1 = QStringLiteral("Artikel");
        w.PrijsPer = 1;
        // Price 3 times quantity 2 makes 6 per line. The raw statements hold the same values in
        // ten-thousandths: 30000 for the price and 60000 for the line.
        w.VerkoopPrijs = test::euro(3);
        w.Aantal = 2;
        w.BTWcode = 1 + k;
        // Only the first line has a discount, and that line has VAT code 1, the zero rate. This is
        // why the raw totals show a discount under KortingBedragNul alone.
        w.KortingPercentage = k == 0 ? QStringLiteral("10") : QString();
        VoegWerkRegelToe(d, w);
    }
}

void LayerFaktureren(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    Database& d = b.db();
    int ronde = 0;
    for (auto _ : state) {
        for (int i = 0; i < Fakturen; ++i) {
            const std::int64_t nr = faktnr(d) + 1;
            // Within a round the index runs from 0 to 6993 in steps of 7, so its thousand invoices
            // go to a thousand different relations. Each round starts 1000 further: round 1 with i
            // = 1 gives 1007.
            const int r = (ronde * Fakturen + i * 7) % Relaties;
            typ(d, nr, r, i);
            FaktuurAanvraag a;
            // The same number as the Ordernr of the work rows just typed, which ties the request
            // to them.
            a.faktuurnummer = nr;
            a.datum = QStringLiteral("15 mrt 2012");
            a.relnr = relnr(r);
            a.btwPercentages = {QStringLiteral("0,00"), QStringLiteral("6,00"), QStringLiteral("6,00"), QStringLiteral("19,00"),
                                QStringLiteral("19,00")};
            FaktuurOpbouw o = buildInvoice(b.b.s, a);
            // The first test guards the dereference in the second. bookInvoice gives a value that
            // tests true when the booking failed; stopping there keeps a failed run from being
            // timed.
            if (!o.faktuur || bookInvoice(b.b.s, *o.faktuur))
                std::abort();
        }
        ++ronde;
    }
    state.counters["fakturen"] = double(Fakturen);
}

using bench::Stmt;

// The raw side: no statement makes an invoice, so the same reads and writes as prepared
// statements, each the best plain SQL for its row (a seek by key, an insert, an update by key).
void RawFaktureren(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    Database& d = b.db();
    Stmt werk(d, "INSERT INTO Ordergegevens (recordcode, Ordernr, OrderRegelNr, relnr, Orderdatum, Artnr, Omschrijving1,"
                 " PrijsPer, BTWcode, VerkoopPrijs, Aantal, KortingPercentage) VALUES (1, ?, ?, ?, '20120315', ?, 'Artikel', 1, ?,"
                 " 30000, 2, ?)");
    // The rowid is read along, because the work rows are deleted by it at the end of the booking.
    Stmt leesWerk(d, "SELECT rowid, Artnr, VerkoopPrijs, Aantal, PrijsPer, Inkoopprijs, KortingPercentage, BTWcode FROM Ordergegevens"
                     " WHERE Ordernr = ? ORDER BY OrderRegelNr, rowid");
    Stmt leesRelatie(d, "SELECT * FROM RelatieGegevens WHERE relnr = ?");
    Stmt leesArtikel(d, "SELECT * FROM Artikelen WHERE Artikelnummer = ?");
    Stmt leesNr(d, "SELECT FAKTNR FROM UserGegevens ORDER BY rowid LIMIT 1");
    Stmt inGebruik(d, "SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE Faktuurnrindex = ?) OR EXISTS(SELECT 1 FROM"
                      " FaktuurHistorie WHERE Faktuurnr = ?)");
    // Two pieces sold at 30000 and bought at 10000: turnover 60000, margin 40000.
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
    // The invoice's totals: five lines of 60000 make 300000, less 10 percent of the first line,
    // 6000, leaves 294000. VAT is 19 percent of two lines, 22800, and 6 percent of two lines,
    // 7200.
    Stmt slot(d, "INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, Nettobedrag,"
                 " KortingBedragLaag, KortingBedragHoog, KortingBedragNul, BTWBedragHoog, BTWBedragLaag, GrootboekReknr, ArtikelNr)"
                 " VALUES (1, ?, 0, ?, '20120315', 300000, 294000, 0, 0, 6000, 22800, 7200, '0', '0')");
    // The open amount is the net 294000 with both VAT amounts added, 22800 and 7200: 324000. The
    // relation's SALDO below rises by the same sum.
    Stmt openPost(d, "INSERT INTO OpenstaandePosten (relnr, Rappel, RappelData, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                     " BtwBedrag, Ordernr, Betaaldatum, bedragbetaald, AfboekingsBedrag, Aanmaning, Faktuurnrindex) VALUES (?, 0, '',"
                     " 0, ?, '20120315', 324000, 22800, ?, '', 0, 0, 0, ?)");
    Stmt relatie(d, "UPDATE RelatieGegevens SET SALDO = SALDO + 324000, omzetlopendjaar = omzetlopendjaar + 290000,"
                    " winstlopendjaar = winstlopendjaar + 190000 WHERE relnr = ?");
    // MIN(rowid) picks the same row as the ORDER BY rowid LIMIT 1 that reads the number.
    Stmt nummer(d, "UPDATE UserGegevens SET FAKTNR = ? WHERE rowid = (SELECT MIN(rowid) FROM UserGegevens)");
    Stmt weg(d, "DELETE FROM Ordergegevens WHERE rowid = ? AND Ordernr = ?");
    int ronde = 0;
    for (auto _ : state) {
        for (int i = 0; i < Fakturen; ++i) {
            leesNr.step();
            // The text is copied and converted before the reset, which ends the life of SQLite's
            // pointer.
            const std::int64_t nr = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(leesNr.st, 0))).toLongLong() + 1;
            leesNr.reset();
            const int r = (ronde * Fakturen + i * 7) % Relaties;
            const QByteArray nrT = QByteArray::number(nr), rel = relnr(r).toUtf8();
            // No transaction is open yet, so each work row is committed by itself, as typed input
            // apart from the booking.
            for (int k = 0; k < Regels; ++k) {
                werk.text(1, nrT).num(2, k + 1).text(3, rel).text(4, artnr((i + k * 131) % Artikelen).toUtf8()).num(5, 1 + k)
                    .text(6, k == 0 ? "10" : "");
                werk.step();
                werk.reset();
            }
            // Rowids and article numbers are kept here so that leesWerk can be reset before the
            // booking writes, and so that the loops below can go over the rows again.
            std::vector<std::pair<std::int64_t, QByteArray>> rijen;
            leesWerk.text(1, nrT);
            while (leesWerk.step())
                rijen.emplace_back(sqlite3_column_int64(leesWerk.st, 0),
                                   QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(leesWerk.st, 1))));
            leesWerk.reset();
            leesRelatie.text(1, rel).step();
            leesRelatie.reset();
            for (const auto& [id, a] : rijen) {
                leesArtikel.text(1, a).step();
                leesArtikel.reset();
            }
            // IMMEDIATE takes the write lock at once, so the number read again next cannot be
            // changed by another connection before the commit.
            sqlite3_exec(d.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            leesNr.step();
            leesNr.reset();
            // The index form is the invoice number with a 0 behind it, 2000010 for invoice 200001,
            // just as openPost stores it. The history is searched by the plain number.
            inGebruik.text(1, nrT + "0").num(2, nr).step();
            inGebruik.reset();
            for (const auto& [id, a] : rijen) {
                artikel.text(1, a).step();
                artikel.reset();
                mutatie.text(1, rel).text(2, nrT).text(3, a).step();
                mutatie.reset();
                historie.text(1, rel).num(2, nr).num(3, nr).text(4, a).text(5, rel + nrT).step();
                historie.reset();
            }
            slot.text(1, rel).text(2, nrT).step();
            slot.reset();
            openPost.text(1, rel).text(2, nrT).text(3, nrT).text(4, nrT + "0").step();
            openPost.reset();
            relatie.text(1, rel).step();
            relatie.reset();
            // The next pass reads this number and adds one, so without this update it would use
            // the same number again.
            nummer.text(1, nrT).step();
            nummer.reset();
            // The work rows go in the same transaction as the booking, so the invoice is never
            // stored with its work rows still waiting.
            for (const auto& [id, a] : rijen) {
                weg.num(1, id).text(2, nrT).step();
                weg.reset();
            }
            sqlite3_exec(d.handle(), "COMMIT", nullptr, nullptr, nullptr);
        }
        ++ronde;
    }
    state.counters["fakturen"] = double(Fakturen);
}

} // namespace

// The fixed count gives both sides the same three rounds, and so the same series of relations and
// articles. Each side adds 3000 invoices to its tables.
TV_BENCHMARK(LayerFaktureren)->Unit(benchmark::kMillisecond)->Iterations(3);
TV_BENCHMARK(RawFaktureren)->Unit(benchmark::kMillisecond)->Iterations(3);
