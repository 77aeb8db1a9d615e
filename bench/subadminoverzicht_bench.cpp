// The sub-administration overview: the fill of 10^5 member lines over 5 * 10^4 documents with
// 10^6 ledger mutations, named and ticked from a Zorbel member database of 10^4 members and
// 10^5 receipts, beside raw SQLite running the same queries (the lines in one ordered query,
// the first mutation once per document, each member and the funds once, one receipt question
// per line). It prints the times; it asserts nothing.
#include "BenchAdministratie.h"
#include "common/Ledenkoppeling.h"
#include "common/LedenDatabase.h"
#include "members/SubadminOverzicht.h"
#include "platform/db/Transaction.h"
#include "support/LedenDatabases.h"

#include <QtCore/QDir>
#include <QtCore/QHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;

namespace {

// Builds one pair of databases and times how the overview of member lines is filled from them, by
// the program and by plain SQL. The administration holds the lines and the ledger mutations, the
// member database the names, funds and receipts; the raw side joins the two in memory through
// padded member numbers. Overzicht makes both and leaves the member database open in the session,
// where both benchmarks pick it up. Each then checks that the last pass listed as many rows as
// there are lines.
constexpr int Regels = 100'000;
constexpr int Documenten = 50'000;
constexpr int Mutaties = 1'000'000;
constexpr int Leden = 10'000;
constexpr int Ontvangsten = 100'000;

// Document 0 becomes 00000001. The padding makes text order equal to number order, which ORDER BY
// BoekstukNr relies on.
QByteArray stuk(int d) { return QByteArray::number(d + 1).rightJustified(8, '0'); }
// Wraps around the members, so any index from zero up gives an existing one; 0 and 10000 both give
// 00001000.
QByteArray lid(int i) { return QByteArray::number(1000 + i % Leden).rightJustified(8, '0'); }

struct Overzicht : bench::BenchSessie {
    Overzicht()
    {
        s.PositiesBoeknr = 8;
        db::Database& d = s.database();
        {
            db::Transaction tx(d);
            bench::Stmt m(d, "INSERT INTO GrootboekMutaties (GrootboekReknr, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                             "Omschrijving, DCKode, Bedrag) VALUES ('8200', 1, 5, ?, ?, 'Bijdragen', 'C', 10000)");
            // Documents 0 to 44999 get about 22 mutations each; 45000 to 49999 get none and show
            // n/a on the raw side.
            for (int i = 0; i < Mutaties; ++i) {
                // a tenth of the documents are not posted
                const int doc = i % (Documenten - Documenten / 10);
                // The date follows from the document alone, so all its mutations agree: document 0
                // has 20120115, document 11 has 20121215.
                m.text(1, stuk(doc)).text(2, QByteArray("2012") + QByteArray::number(1 + doc % 12).rightJustified(2, '0') + "15");
                m.step();
                m.reset();
            }
            bench::Stmt r(d, "INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, Relsoort, "
                             "Bedrag, LokaalNr, Jaar, FondsNr, MaandBetaald, MutatieGeboekt) VALUES (?, ?, 1, -1, ?, ?, '2012', ?, ?, 0)");
            // Each document gets two lines, i and i + 50000, which lie far apart in the table, so
            // the ordered query has to bring them together.
            for (int i = 0; i < Regels; ++i) {
                const int doc = i % Documenten;
                r.text(1, stuk(doc) + "001").text(2, stuk(doc)).num(3, 10000 * (i % 50 + 1)).text(4, lid(i * 7)).num(5, 1 + i % 5)
                    .num(6, 1 + i % 12);
                r.step();
                r.reset();
            }
            tx.commit();
        }

        const QString map = dir.filePath(QStringLiteral("vvb"));
        QDir().mkpath(map);
        test::LedenDb l = test::LedenDb::zorbel(map, 1);
        db::Database& ld = l.db();
        {
            db::Transaction tx(ld);
            bench::Stmt p(ld, "INSERT INTO Leden (LokaalNr, Achternaam, VoorvoegselNaam, VoorNamen, Geslacht) VALUES (?, ?, 'van', "
                              "'Jan Albert', 'M')");
            for (int i = 0; i < Leden; ++i) {
                p.text(1, lid(i)).text(2, "Achternaam" + QByteArray::number(i));
                p.step();
                p.reset();
            }
            for (int f = 1; f <= 5; ++f)
                l.fonds(f, QStringLiteral("Fonds %1").arg(f));
            bench::Stmt o(ld, "INSERT INTO Ontvangsten (Recordnummer, LokaalNr, Jaar, JaarLokaalNrIndex, FondsNr, MaandBetaald, "
                              "bedragbetaald) VALUES (?, ?, '2012', ?, ?, ?, 10000)");
            for (int i = 0; i < Ontvangsten; ++i) {
                o.num(1, i + 1).text(2, lid(i)).text(3, "2012" + lid(i)).num(4, 1 + i % 5).num(5, 1 + i / Leden % 12);
                o.step();
                o.reset();
            }
            tx.commit();
        }
        // The builder's connection is closed before the session opens the same file; the flag and
        // the path must be set before that opening.
        l.sluit();
        s.koppeling.ZorbelKoppeling = true;
        s.VVBDataPad = map + u'/';
        if (!common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht()))
            std::abort();
    }
};

void FillTheOverview(benchmark::State& state)
{
    auto& o = bench::Eenmalig<Overzicht>();
    std::size_t n = 0;
    for (auto _ : state) {
        members::SubadminVulling v = members::VulSubadminOverzicht(o.s, o.s.koppeling.ZorbelDatabase.get(), 2, {});
        n = v.rijen.size();
        benchmark::DoNotOptimize(v.rijen.data());
    }
    if (n != Regels)
        state.SkipWithError("not every line listed");
    state.SetItemsProcessed(state.iterations() * Regels);
}

QString tekst(sqlite3_stmt* st, int i)
{
    // Copies the text, since SQLite's pointer ends with the next step or reset. A NULL column
    // gives a null string of length 0.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The same queries by raw SQLite, each answer read into the texts a row shows.
void RawFillTheOverview(benchmark::State& state)
{
    auto& o = bench::Eenmalig<Overzicht>();
    sqlite3* h = o.s.database().handle();
    sqlite3* l = o.s.koppeling.ZorbelDatabase->handle();
    std::size_t n = 0;
    for (auto _ : state) {
        // Parameters 1 and 2 are left unbound, which SQLite reads as NULL, so both limits on the
        // document number let all lines through.
        bench::Stmt regels(h, "SELECT BoekstukNr, LokaalNr, Jaar, FondsNr, MaandBetaald, Bedrag FROM JournaalSubAdministratie "
                              "WHERE subadmsoort = 1 AND (?1 IS NULL OR CAST(BoekstukNr AS INTEGER) >= ?1) "
                              "AND (?2 IS NULL OR CAST(BoekstukNr AS INTEGER) <= ?2) ORDER BY BoekstukNr, rowid");
        bench::Stmt eerste(h, "SELECT BoekstukNr, BoekingsDatum FROM GrootboekMutaties WHERE BoekstukNr = ? "
                              "ORDER BY BoekstukNr, rowid LIMIT 1");
        bench::Stmt naam(l, "SELECT Geslacht, Achternaam, VoorNamen, VoorvoegselNaam FROM Leden WHERE LokaalNr = ? "
                            "ORDER BY LokaalNr, rowid LIMIT 1");
        bench::Stmt fondsen(l, "SELECT FondsNr, FondsNaam FROM Fondsen ORDER BY FondsNr, rowid");
        // The parameters carry explicit numbers, so the binds below must use 1, 3 and 4.
        bench::Stmt ontvangen(l, "SELECT EXISTS (SELECT 1 FROM Ontvangsten WHERE JaarLokaalNrIndex = ?1 AND FondsNr = ?3 "
                                 "AND MaandBetaald = ?4)");
        QHash<std::int64_t, QString> fonds;
        while (fondsen.step())
            fonds.insert(sqlite3_column_int64(fondsen.st, 0), tekst(fondsen.st, 1));
        // Made anew on each pass, so each pass pays for looking up each member once.
        QHash<QString, QString> namen;
        struct Rij {
            QString stuk, datum, lid, naam, fonds, jaar;
            std::int64_t bedrag, maand;
            bool vink;
        };
        std::vector<Rij> rijen;
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        struct Regel {
            QString stuk, lid, jaar;
            std::int64_t fonds, maand, bedrag;
        };
        // The lines are read to the end first, so the look-ups run with no query open on the
        // lines.
        std::vector<Regel> gelezen;
        while (regels.step())
            gelezen.push_back({tekst(regels.st, 0), tekst(regels.st, 1), tekst(regels.st, 2), sqlite3_column_int64(regels.st, 3),
                               sqlite3_column_int64(regels.st, 4), sqlite3_column_int64(regels.st, 5)});
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        QString vorig, mStuk, mDatum;
        bool gevonden = false;
        // The look-ups of the lines in one read transaction of each database.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(l, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; i < gelezen.size(); ++i) {
            const Regel& r = gelezen[i];
            // The lines come sorted by document, so comparing with the previous one is enough for
            // one look-up per document. The test on i is needed because an empty number would
            // equal the still empty vorig.
            if (i == 0 || r.stuk != vorig) {
                vorig = r.stuk;
                eerste.text(1, r.stuk.toUtf8());
                gevonden = eerste.step();
                if (gevonden) {
                    mStuk = tekst(eerste.st, 0);
                    mDatum = tekst(eerste.st, 1);
                }
                eerste.reset();
            }
            auto it = namen.constFind(r.lid);
            if (it == namen.constEnd()) {
                naam.text(1, r.lid.toUtf8());
                // A member that is not found is stored with an empty name, so it is not asked for
                // again.
                const QString nm = naam.step() ? tekst(naam.st, 1) + QStringLiteral(", Dhr. ") + tekst(naam.st, 2) : QString();
                naam.reset();
                it = namen.insert(r.lid, nm);
            }
            ontvangen.text(1, (r.jaar + r.lid).toUtf8()).num(3, r.fonds).num(4, r.maand);
            // EXISTS returns a row whether or not there is a receipt, so the value decides and not
            // the step.
            const bool vink = ontvangen.step() && sqlite3_column_int64(ontvangen.st, 0) != 0;
            ontvangen.reset();
            // The iterator into namen is used before the next insert, which could move the
            // entries.
            rijen.push_back({gevonden ? mStuk : QStringLiteral("n/a"), gevonden ? mDatum : QStringLiteral("n/a"), r.lid, *it,
                             fonds.value(r.fonds), r.jaar, r.bedrag, r.maand, vink});
        }
        sqlite3_exec(l, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        n = rijen.size();
        benchmark::DoNotOptimize(rijen.data());
    }
    // n holds the count of the last pass; a shorter list would make the time meaningless, so it is
    // reported as an error.
    if (n != Regels)
        state.SkipWithError("not every line listed");
    state.SetItemsProcessed(state.iterations() * Regels);
}

} // namespace

TV_BENCHMARK(FillTheOverview)->Unit(benchmark::kMillisecond);
TV_BENCHMARK(RawFillTheOverview)->Unit(benchmark::kMillisecond);

// The opening of the member database sets the busy pointer, which wants an application object.
