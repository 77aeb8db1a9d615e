// The invoice history over 10^6 history lines, 10^5 relations, 10^5 open items and 2x10^5
// payments, each beside raw SQLite doing the same work: the overview's fill of a compressed and
// an extended selection (one ordered, filtered select, the relation joined), the invoicing
// report's walk grouped into invoices, the removal of half the history and the reorganisation
// of the settled items with their payments (each in one transaction, rolled back after every
// run so each run finds the same books). The layer should take at most twice the raw work.
// Also the drawing of a 50-row history page and a 30-line copy invoice on the recording
// canvas. It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "BenchAfdruk.h"

#include "common/RapportLijst.h"
#include "invoicing/FaktureringsVerslag.h"
#include "invoicing/FaktuurHistorieOverzicht.h"
#include "invoicing/FaktuurHistorieRapport.h"
#include "invoicing/FaktuurOpschoning.h"
#include "invoicing/FaktuurSpecificatieRapport.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "printing/PrintService.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace tv;
using namespace tv::bench;
using namespace tv::db;
using namespace tv::invoicing;

namespace {

// Five lines to an invoice, so 200,000 invoices numbered 20000000 to 20199999.
constexpr int Regels = 1'000'000;
constexpr int Posten = 100'000;
// Two payments for each open item.
constexpr int Betalingen = 200'000;

QString relnr(int i) { return Nummer(i, 6); }

// The books shared by the benchmarks on the database. The selections, the year limits and the
// expected counts below all follow from the patterns written here, so a changed pattern changes
// what they measure.
struct Boek {
    BenchSessie b;
    Database& db() { return b.s.database(); }
    Boek()
    {
        b.s.PositiesRelnr = 6;
        Administratie a(b.s.database());
        // Codes 1 to 5 are the ones the history lines use through 1 + i % 5; 4 and 5 repeat the
        // rates of 2 and 3.
        a.instellingen({.btwOptie = true})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("9,00"))
            .btwCode(3, QStringLiteral("21,00"))
            .btwCode(4, QStringLiteral("9,00"))
            .btwCode(5, QStringLiteral("21,00"));
        for (int i = 0; i < Relaties; ++i)
            a.relatie(relnr(i), QStringLiteral("Relatie %1").arg(i),
                      {.adres = QStringLiteral("Kerkstraat"), .huisnr = QString::number(i % 200),
                       .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("Ede")});
        // Invoices of 5 lines, numbered in the order of the run; every relation has some.
        for (int i = 0; i < Regels; ++i) {
            const int faktuur = i / 5;
            // The modulus is 100 larger than the number of relations, so some invoices carry a
            // relation number that has no relation row, and the join must keep their lines with
            // empty relation columns. Invoice 1 goes to relation 7919. The dates run over twelve
            // years: invoice 13 is of 20010301. Article numbers repeat after 500 lines, so one
            // article has 2,000 of the million lines.
            a.faktuurHistorie(relnr(int((std::int64_t(faktuur) * 7919) % (Relaties + 100))),
                              {.faktuurnr = 20000000 + faktuur,
                               .datum = QStringLiteral("%1%2").arg(2000 + faktuur % 12).arg(QStringLiteral("0301")),
                               .artikelNr = QString::number(i % 500), .omschrijving = QStringLiteral("Artikel"),
                               .prijs = Currency::fromCents(100 + i % 900), .aantal = double(1 + i % 3), .btwKode = 1 + i % 5,
                               .artGroep = i % 20, .vertKode = i % 7, .rayonKode = i % 9});
        }
        for (int i = 0; i < Posten; ++i) {
            // From 10,00 to 59,99 and so never zero: an item without a payment cannot count as
            // settled.
            const Currency bedrag = Currency::fromCents(1000 + i % 5000);
            // Every fourth item stays unpaid and the others are paid in full, which makes 75,000
            // of the 100,000 items settled.
            a.openstaandePost(relnr(i % Relaties), {.faktuurnr = QString::number(i),
                                                    .datum = QStringLiteral("%1%2").arg(2000 + i % 12).arg(QStringLiteral("0301")),
                                                    .bedrag = bedrag, .betaald = i % 4 == 0 ? Currency() : bedrag});
        }
        // Payments i = 14 and 15 both belong to item 7. The relation is derived as for the items,
        // because the reorganisation matches payments on relation and invoice number together.
        for (int i = 0; i < Betalingen; ++i)
            a.betaling(relnr((i / 2) % Relaties), {.faktuurnr = QString::number(i / 2), .bedrag = Currency::fromCents(500)});
        a.klaar();
        // An item is settled when amount, paid and written off leave zero, and the raw query asks
        // that none of the three is NULL. The zero makes sure that this column does not exclude an
        // item.
        db().execute(QStringLiteral("UPDATE OpenstaandePosten SET AfboekingsBedrag = 0"));
    }
};

// ---- the overview's fill: article "7" (2,000 lines), by invoice number

HistorieSelectie selectie(int soort)
{
    // Shared by the two kinds of overview, which then show the same 2,000 lines and differ in
    // whether the relation is added.
    return {.soort = soort, .volgorde = OpFactuurnummer, .artikel = QStringLiteral("7")};
}

void LayerFill(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    std::size_t n = 0;
    for (auto _ : state)
        n = HistorieRijen(b.b.s, selectie(int(state.range(0)))).size();
    // The raw side reports the same counter, so a difference in the rows found shows up beside the
    // times.
    state.counters["rijen"] = double(n);
}

// The best plain SQL for the fill: one ordered, filtered select of the history with the
// relation joined by its first row, every column read.
void RawFill(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    // The extended overview adds the relation's columns and with them the join; the compressed one
    // reads the history alone.
    const bool uitgebreid = state.range(0) == SoortUitgebreid;
    // The subselect picks the lowest rowid, so a relation number that occurs twice does not double
    // the history line. The left join keeps lines without a relation. TRIM around the column means
    // that a plain index on ArtikelNr cannot serve the filter.
    const char* sql =
        uitgebreid
            ? "SELECT h.relnr, h.Faktuurnr, h.Faktuurdatum, h.ArtikelNr, h.ArtOmschrijving1, h.VerkoopPrijs, "
              "h.KortingPercentage, h.Aantal, h.ArtGroep, h.VertKode, h.RayonKode, r.rowid, r.bedrijfsnaam, "
              "r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, r.Bedrijfswoonplaats FROM FaktuurHistorie h "
              "LEFT JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x WHERE x.relnr = "
              "h.relnr) WHERE TRIM(h.ArtikelNr) = ? COLLATE NOCASE ORDER BY h.Faktuurnr, h.rowid"
            : "SELECT h.relnr, h.Faktuurnr, h.Faktuurdatum, h.ArtikelNr, h.ArtOmschrijving1, h.VerkoopPrijs, "
              "h.KortingPercentage, h.Aantal, h.ArtGroep, h.VertKode, h.RayonKode FROM FaktuurHistorie h WHERE "
              "TRIM(h.ArtikelNr) = ? COLLATE NOCASE ORDER BY h.Faktuurnr, h.rowid";
    std::size_t n = 0;
    // Prepared once before the loop, so the time holds the running of the query and not its
    // preparation.
    Stmt st(b.db(), sql);
    for (auto _ : state) {
        std::vector<std::vector<QString>> rijen;
        st.text(1, "7");
        while (st.step()) {
            std::vector<QString> r;
            // All columns are fetched as text, numbers too, and a NULL becomes an empty string.
            // The length comes from SQLite, so the text is not measured again.
            for (int c = 0; c < sqlite3_column_count(st.st); ++c)
                r.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, c)),
                                              sqlite3_column_bytes(st.st, c)));
            rijen.push_back(std::move(r));
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, and the
        // next iteration binds again.
        st.reset();
        n = rijen.size();
    }
    state.counters["rijen"] = double(n);
}

// ---- the invoicing report's walk: invoice numbers 20000000 to 20019999 (10^5 lines)

VerslagSelectie verslag()
{
    // 20,000 invoices of five lines, a tenth of the history. The raw query binds the same two
    // bounds as numbers.
    return {.volgorde = VerslagOpFactuurnummer, .selectie = true, .van = "20000000", .tm = "20019999"};
}

void LayerVerslagWalk(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    std::int64_t n = 0;
    for (auto _ : state) {
        // Made anew for each iteration, because the walk below runs until volgende() has nothing
        // more to give.
        VerslagFakturen it(b.b.s, verslag());
        // Set back so that the counter shows the lines of one walk and not the sum over the
        // iterations.
        n = 0;
        while (auto f = it.volgende())
            n += std::int64_t(f->regels.size());
    }
    state.counters["regels"] = double(n);
}

// The best plain SQL for the report's walk: one range of invoice numbers with the relation
// joined, in invoice order.
void RawVerslagWalk(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    // The loop reads by position: 4 is the invoice number and 10 the sales price. A column added
    // in between shifts the numbers used there.
    Stmt st(b.db(), "SELECT h.relnr, h.Orderdatum, h.Faktuurdatum, h.OrderReferentie, h.Faktuurnr, h.ArtikelNr, "
                    "h.ArtOmschrijving1, h.ArtOmschrijving2, h.VerpEenheid, h.PrijsPer, h.VerkoopPrijs, h.BTWKODE, "
                    "h.KortingPercentage, h.Aantal, r.rowid, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, "
                    "r.Bedrijfspostkode, r.Bedrijfswoonplaats FROM FaktuurHistorie h LEFT JOIN RelatieGegevens r ON "
                    "r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x WHERE x.relnr = h.relnr) WHERE h.Faktuurnr "
                    "BETWEEN ? AND ? ORDER BY h.Faktuurnr, h.rowid");
    std::int64_t n = 0;
    for (auto _ : state) {
        st.num(1, 20000000).num(2, 20019999);
        // No invoice has the number -1, so the first row always starts one.
        std::int64_t vorige = -1, fakturen = 0;
        n = 0;
        std::vector<QString> regel;
        while (st.step()) {
            const std::int64_t nr = sqlite3_column_int64(st.st, 4);
            // Rows of one invoice follow each other thanks to the ORDER BY, so a change of number
            // means a new invoice. Without that order an invoice would be counted again whenever
            // its number came back. The range gives 20,000 changes.
            if (nr != vorige) {
                ++fakturen;
                vorige = nr;
            }
            regel.clear();
            // The fourteen columns taken as text; the invoice number and the price are read as
            // integers. The vector is cleared and reused, so it keeps its memory from row to row.
            for (int c : {0, 1, 2, 3, 5, 6, 7, 8, 12, 15, 16, 17, 18, 19})
                regel.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, c)),
                                                  sqlite3_column_bytes(st.st, c)));
            // Counts the lines with a price. Prices here run from 1,00 to 9,99, so all lines count
            // and the result can be compared with the layer's number of lines.
            n += sqlite3_column_int64(st.st, 10) != 0;
        }
        st.reset();
        // Nothing else uses the number of invoices; this keeps the compiler from dropping the
        // grouping.
        benchmark::DoNotOptimize(fakturen);
    }
    state.counters["regels"] = double(n);
}

// ---- the removals, rolled back after each run

void LayerHistorieVerwijderen(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    std::int64_t n = 0;
    for (auto _ : state) {
        Transaction t(b.db()); // the removal's own transaction nests in it; rolled back at the end
        // The years run from 2000 to 2011, so with 2005 included the limit covers six of the
        // twelve.
        n = VerwijderFaktuurHistorie(b.db(), 2005);
    }
    state.counters["verwijderd"] = double(n);
}

// The best plain SQL for the removal: one DELETE of the years before, in one transaction.
void RawHistorieVerwijderen(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    sqlite3* h = b.db().handle();
    for (auto _ : state) {
        // Takes the write lock at once, and gives the ROLLBACK below something to undo.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // A missing date becomes an empty string and then year 0, so such a line would go too.
        // With the dates written above the statement removes 100,002 invoices, 500,010 lines: the
        // first eight years have one invoice more than the last four.
        Stmt st(h, "DELETE FROM FaktuurHistorie WHERE CAST(substr(COALESCE(Faktuurdatum, ''), 1, 4) AS INTEGER) <= ?");
        st.num(1, 2005);
        st.run();
        benchmark::DoNotOptimize(sqlite3_changes(h));
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void LayerReorganisatie(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    ReorgTelling n;
    for (auto _ : state) {
        Transaction t(b.db());
        // The year lies far beyond the dates in the books, so the year excludes nothing and being
        // settled decides.
        n = VerwijderBetaaldeFakturen(b.db(), 2150);
    }
    state.counters["posten"] = double(n.fakturen);
    state.counters["betalingen"] = double(n.betalingen);
}

// The best plain SQL for the reorganisation: one DELETE of the settled items' payments and one
// of the items, in one transaction.
void RawReorganisatie(benchmark::State& state)
{
    Boek& b = Eenmalig<Boek>();
    sqlite3* h = b.db().handle();
    // Used in both deletes, so the payments and the items are chosen by the same rule. The ? stays
    // in the text and is bound once in each statement.
    const char* betaald = "Faktuurbedrag IS NOT NULL AND bedragbetaald IS NOT NULL AND AfboekingsBedrag IS NOT NULL AND "
                          "Faktuurbedrag - bedragbetaald - AfboekingsBedrag = 0 AND CAST(substr(COALESCE(Faktuurdatum, ''), "
                          "1, 4) AS INTEGER) <= ?";
    // The replacements put o. before the four columns, so that they are read from the open item
    // and not from the payment. For these books the delete takes 150,000 payments, two for each
    // settled item.
    const QByteArray betalingen =
        QByteArray("DELETE FROM Betalingen WHERE EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE o.relnr = "
                   "Betalingen.relnr AND o.Faktuurnr = Betalingen.Faktuurnr AND ") +
        QByteArray(betaald).replace("Faktuurbedrag", "o.Faktuurbedrag").replace("bedragbetaald", "o.bedragbetaald")
            .replace("AfboekingsBedrag", "o.AfboekingsBedrag").replace("Faktuurdatum", "o.Faktuurdatum") +
        ")";
    const QByteArray posten = QByteArray("DELETE FROM OpenstaandePosten WHERE ") + betaald;
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        {
            // The payments have to go first: they are found through their open item, and with the
            // items already deleted the EXISTS would match nothing and the payments would stay.
            Stmt a(h, betalingen.constData());
            a.num(1, 2150);
            a.run();
            Stmt p(h, posten.constData());
            p.num(1, 2150);
            p.run();
        }
        // Puts the items and payments back; otherwise a second iteration would find nothing left
        // to delete.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// ---- page drawing

void HistoriePagina(benchmark::State& state)
{
    // Needs no history in the database: the rows are made in memory, so the time is that of the
    // drawing.
    BenchSessie b;
    RecordingCatalog catalog;
    printing::PrintService& p = printing::printService(b.s);
    p.setCatalog(catalog);
    common::RapportLijstModel m(b.s, HistorieKolommen(SoortUitgebreid));
    std::vector<common::LijstRij> rijen;
    // The relation changes after five rows and the invoice number after two: row 12 has relation 2
    // and invoice 20000006. The rows come in relation order, as the printed order asks.
    for (int i = 0; i < 50; ++i) {
        common::LijstRij r;
        for (int k = 0; k < 14; ++k)
            r.cellen.push_back(common::LijstWaarde::tekst(k == 0   ? relnr(i / 5)
                                                          : k == 4 ? QString::number(20000000 + i / 2)
                                                                   : QStringLiteral("tekst %1").arg(k)));
        rijen.push_back(std::move(r));
    }
    m.zet(std::move(rijen));
    // A small report around the list, which it holds by reference; m is declared before it and so
    // outlives it.
    struct Blad : printing::Report {
        common::RapportLijstModel& m;
        explicit Blad(common::RapportLijstModel& l) : m(l) {}
        QString reportKey() const override { return QStringLiteral("overzichtfaktuurhistorie"); }
        QStringList layouts() const override { return {QStringLiteral("Factuurhistorie Uitgebreid overzicht")}; }
        void Afdrukken(printing::PrintService& p, int, int, bool) override
        {
            PrintHistorieLijst(p, m, SoortUitgebreid, OpRelatienummer, HistorieRapportTitel("Relatienummer", "Uitgebreid overzicht"));
        }
    } blad(m);
    DrukPerIteratie(state, p, blad);
}

void KopieFactuur30Regels(benchmark::State& state)
{
    BenchSessie b;
    // Thirty lines with the same relation and invoice number, so together they form one invoice.
    // The VAT codes go round, six lines for each of the five.
    std::vector<FaktuurHistorieRegel> regels;
    for (int i = 0; i < 30; ++i) {
        FaktuurHistorieRegel r;
        r.relnr = QStringLiteral("000100");
        r.Faktuurnr = 20010001;
        r.Faktuurdatum = QStringLiteral("20120301");
        r.ArtikelNr = QString::number(100 + i);
        r.ArtOmschrijving1 = QStringLiteral("Artikel %1").arg(i);
        r.VerkoopPrijs = Currency::fromCents(1999);
        r.Aantal = 2;
        r.PrijsPer = 1;
        r.BTWKODE = 1 + i % 5;
        r.KortingPercentage = QStringLiteral("10");
        regels.push_back(r);
    }
    // Two parallel lists: the code and the rate at the same place belong together, so code 3 is
    // 21,00. They repeat the codes that Boek sets up.
    const BtwTabel btw{{1, 2, 3, 4, 5}, {"0,00", "9,00", "21,00", "9,00", "21,00"}};
    for (auto _ : state) {
        // A new canvas for each iteration, so the recording does not grow from one run to the
        // next.
        printing::RecordingCanvas c;
        // The copy is put together from the lines inside the loop, so the time covers that work as
        // well as the drawing.
        PrintKopieFaktuurPaginas(c, MaakHistorieKopie(b.s, regels, btw, true));
        c.EndDoc();
        benchmark::DoNotOptimize(c);
    }
}

} // namespace

// The argument is the kind of overview, which both fills read through state.range(0), so the
// results pair up by kind.
TV_BENCHMARK(LayerFill)->Arg(SoortGecomprimeerd)->Arg(SoortUitgebreid)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawFill)->Arg(SoortGecomprimeerd)->Arg(SoortUitgebreid)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerVerslagWalk)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawVerslagWalk)->Unit(benchmark::kMillisecond);
// No fixed number of iterations is needed for the removals: the rollback leaves the books as they
// were, however often the library repeats them.
TV_BENCHMARK(LayerHistorieVerwijderen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawHistorieVerwijderen)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(LayerReorganisatie)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawReorganisatie)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(HistoriePagina)->Unit(benchmark::kMicrosecond);
TV_BENCHMARK(KopieFactuur30Regels)->Unit(benchmark::kMicrosecond);
