// What the member dialog reads for one member's figures (GetBetaald, GetSaldo and the method
// come from it): the member's pledges of the year and receipts in a Zorbel database of 10^4
// members, and the document's unposted member rows among 10^6 sub-administration rows of
// 10^5 documents, beside raw SQLite running the same statements. It prints the times; it
// asserts nothing.
#include "BenchAdministratie.h"
#include "members/JournaliseringSubAdminVVB.h"
#include "platform/db/JetLike.h"
#include "support/LedenDatabases.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;

namespace {

constexpr int Leden = 10'000;
constexpr int Boekstukken = 100'000;
constexpr int RegelsPerBoekstuk = 10; // 10^6 rows
const QString Lid = QStringLiteral("00000123");
const QString Boekstuk = QStringLiteral("00050000");
// Keys are zero-padded text. Regel is Boekstuk followed by the row number in three digits, so
// "00050000003" is row 3 of document 50000; the constructor builds the stored keys in the same
// form.
const QString Regel = QStringLiteral("00050000003");

QByteArray nr8(int i) { return QByteArray::number(i).rightJustified(8, '0'); }

// The member database holds 100'000 pledges and 200'000 receipts; the sub-administration rows go
// into the session's own database. Being a member, leden is destroyed before the dir and s of the
// base class.
struct Boek : bench::BenchSessie {
    std::optional<test::LedenDb> leden;
    // Takes the same "200409" as the database made in the constructor; change the two together.
    common::LedenSchema schema = common::LedenSchema::voor(2, QStringLiteral("200409"), 0);

    Boek()
    {
        leden.emplace(test::LedenDb::zorbel(dir.path(), 1, QStringLiteral("200409")));
        sqlite3* h = leden->db().handle();
        // One transaction around all inserts; without it SQLite would commit each of the 300'000
        // rows on its own, which is very slow.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        {
            bench::Stmt tz(h, "INSERT INTO Toezeggingen (Recordnummer, LokaalNr, Jaar, LokaalNrJaarIndex, JaarLokaalNrIndex, "
                              "FondsNr, Toezegging, MaandenToezegging, BETAALWIJZE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2)");
            bench::Stmt ov(h, "INSERT INTO Ontvangsten (Recordnummer, LokaalNr, Jaar, FondsNr, MaandBetaald, bedragbetaald) "
                              "VALUES (?, ?, ?, ?, ?, ?)");
            std::int64_t t = 0, o = 0;
            for (int i = 1; i <= Leden; ++i) {
                const QByteArray lid = nr8(i);
                for (int jaar = 2008; jaar <= 2012; ++jaar) {
                    const QByteArray j = QByteArray::number(jaar);
                    // Each member pledges on funds 1 and 2 every year. The index columns hold
                    // member and year joined: member 123 in 2012 gets "000001232012", the key the
                    // raw pledge query seeks.
                    for (int fonds = 1; fonds <= 2; ++fonds)
                        tz.num(1, ++t).text(2, lid).text(3, j).text(4, lid + j).text(5, j + lid).num(6, fonds)
                            .num(7, 1'200'000).text(8, "XXXXXXXXXXXX").run();
                    // Receipts fall in months 1, 4, 7 and 10. The fund is 1 + maand % 2, so months
                    // 4 and 10 go to fund 1: 2 x 100'000 a year.
                    for (int maand = 1; maand <= 12; maand += 3)
                        ov.num(1, ++o).text(2, lid).text(3, j).num(4, 1 + maand % 2).num(5, maand).num(6, 100'000).run();
                }
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        db::RegistreerVouw(leden->db());

        sqlite3* adm = s.database().handle();
        sqlite3_exec(adm, "BEGIN", nullptr, nullptr, nullptr);
        {
            bench::Stmt r(adm, "INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, FAKTNR, "
                               "Relsoort, Bedrag, LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, PostbankNr, "
                               "MutatieGeboekt, datumOntvangen) VALUES (?, ?, 1, '', '', -1, ?, ?, '2012', ?, 2, ?, '', '', ?, ?)");
            for (int b = 1; b <= Boekstukken; ++b) {
                const QByteArray boekstuk = nr8(b);
                // the documents after the one in the dialog are not posted yet
                const bool geboekt = b < 50'000;
                for (int l = 1; l <= RegelsPerBoekstuk; ++l) {
                    // The first four rows of document 50000 belong to member 123. Its rows 5 to 10
                    // fall on members 656 to 1311, so exactly four rows of that document are the
                    // dialog member's.
                    const int lid = b == 50'000 && l <= 4 ? 123 : 1 + (b * 7 + l * 131) % Leden;
                    r.text(1, boekstuk + QByteArray::number(l).rightJustified(3, '0')).text(2, boekstuk).num(3, 250'000)
                        .text(4, nr8(lid)).num(5, 1 + l % 2).num(6, l % 13).num(7, geboekt ? 1 : 0)
                        .text(8, geboekt ? "20120315" : "").run();
                }
            }
        }
        sqlite3_exec(adm, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Each iteration reads the member's figures afresh and then asks for one total, so the reading is
// timed; the book is filled before the loop and is not.
void GetBetaald(benchmark::State& state)
{
    auto& b = bench::Eenmalig<Boek>();
    Currency betaald;
    for (auto _ : state) {
        const members::LidBoekingen l =
            members::LeesLidBoekingen(b.leden->db(), b.s.database(), b.schema, Lid, 2012, Regel, Boekstuk);
        betaald = l.GetBetaald(1);
        benchmark::DoNotOptimize(betaald);
    }
    state.counters["betaald"] = betaald.toDouble();
}

using bench::tekst;

// The same statements on the same indexes, the rows kept as the program keeps them.
void RawGetBetaald(benchmark::State& state)
{
    auto& b = bench::Eenmalig<Boek>();
    sqlite3* h = b.leden->db().handle();
    sqlite3* adm = b.s.database().handle();
    // The four statements are prepared once, before the loop, so the raw time leaves their
    // preparation out.
    bench::Stmt leeg(h, "SELECT EXISTS (SELECT 1 FROM \"Toezeggingen\")");
    // The literal NULL keeps a place in the row, which makes BETAALWIJZE column 4.
    bench::Stmt tz(h, "SELECT \"FondsNr\", \"Toezegging\", MaandenToezegging, NULL, BETAALWIJZE FROM \"Toezeggingen\" "
                      "WHERE \"LokaalNrJaarIndex\" = ? ORDER BY \"LokaalNrJaarIndex\", rowid");
    // Fetches the receipts of every year, here 5 x 4 = 20 rows; the summing loop picks year and
    // fund. Jaar was filled as text, hence the cast before it is used in arithmetic.
    bench::Stmt ov(h, "SELECT CAST(Jaar AS INTEGER), \"FondsNr\", MaandBetaald, \"BedragBetaald\" FROM \"Ontvangsten\" "
                      "WHERE LokaalNr = ? ORDER BY LokaalNr, rowid");
    // A row qualifies by its document or by its own key. Regel lies within Boekstuk and the OR
    // yields it once, so ten unposted rows come back.
    bench::Stmt rg(adm, "SELECT BoekStukRecordTeller, BoekstukNr, LokaalNr, CAST(Jaar AS INTEGER), FondsNr, MaandBetaald, "
                        "BETAALWIJZE, Bedrag, BankNr, PostbankNr FROM JournaalSubAdministratie WHERE (BoekstukNr = ? OR "
                        "BoekStukRecordTeller = ?) AND subadmsoort = 1 AND MutatieGeboekt = 0 ORDER BY LokaalNr, rowid");
    const QByteArray lid = Lid.toUtf8(), sleutel = lid + "2012", boekstuk = Boekstuk.toUtf8(), regel = Regel.toUtf8();
    std::int64_t betaald = 0;
    for (auto _ : state) {
        struct Rij {
            QString a, b, c, d;
            std::int64_t x = 0, y = 0, z = 0;
        };
        // Built anew in each iteration, so allocating and copying count in the time. For receipts
        // and entry rows x is year * 100 + fund; for pledges it is the fund alone.
        std::vector<Rij> toezeggingen, ontvangsten, regels;
        leeg.reset();
        const bool heeft = leeg.step() && sqlite3_column_int(leeg.st, 0);
        if (heeft) {
            tz.reset();
            tz.text(1, sleutel);
            while (tz.step())
                toezeggingen.push_back({tekst(tz.st, 2), tekst(tz.st, 3), {}, {}, sqlite3_column_int64(tz.st, 0),
                                        sqlite3_column_int64(tz.st, 1), sqlite3_column_int64(tz.st, 4)});
        }
        ov.reset();
        ov.text(1, lid);
        while (ov.step())
            ontvangsten.push_back({{}, {}, {}, {}, sqlite3_column_int64(ov.st, 0) * 100 + sqlite3_column_int64(ov.st, 1),
                                   sqlite3_column_int64(ov.st, 2), sqlite3_column_int64(ov.st, 3)});
        rg.reset();
        rg.text(1, boekstuk).text(2, regel);
        while (rg.step()) {
            Rij r{tekst(rg.st, 0), tekst(rg.st, 1), tekst(rg.st, 8), tekst(rg.st, 9),
                  sqlite3_column_int64(rg.st, 3) * 100 + sqlite3_column_int64(rg.st, 4), sqlite3_column_int64(rg.st, 5),
                  sqlite3_column_int64(rg.st, 7)};
            // The member is filtered here and not in the query; four of the document's ten rows
            // remain.
            if (tekst(rg.st, 2) == Lid)
                regels.push_back(std::move(r));
        }
        // Fund 1 of 2012 has the key 201201. The receipts give 200'000, and rows 2 and 4 of the
        // document 2 x 250'000, together 700'000.
        betaald = 0;
        for (const Rij& o : ontvangsten)
            if (o.x == 2012 * 100 + 1)
                betaald += o.z;
        for (const Rij& r : regels)
            if (r.b == Boekstuk && r.x == 2012 * 100 + 1)
                betaald += r.z;
        benchmark::DoNotOptimize(betaald);
    }
    // The sum is in ten-thousandths, so 700'000 is reported as 70. Comparing it with the layer's
    // counter shows whether both computed the same figure.
    state.counters["betaald"] = double(betaald) / 10'000;
}

TV_BENCHMARK(GetBetaald)->Unit(benchmark::kMicrosecond)->MinTime(1);
TV_BENCHMARK(RawGetBetaald)->Unit(benchmark::kMicrosecond)->MinTime(1);

} // namespace
