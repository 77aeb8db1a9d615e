// The member dialog's search "*" over 10^5 members of a Zorbel database, with each member's
// address from the postcode table and the bank numbers of this entry line's rows, beside raw
// SQLite running the same statement and look-ups into a plain vector. It prints the times; it
// asserts nothing.
#include "BenchAdministratie.h"
#include "common/Ledenkoppeling.h"
#include "members/JournaliseringSubAdminVVB.h"
#include "platform/db/JetLike.h"
#include "platform/db/Query.h"
#include "support/LedenDatabases.h"
#include "support/SubAdminRegels.h"

#include <QtCore/QDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;

namespace {

constexpr int Leden = 100'000;
constexpr int Postcodes = 10'000;
// Document "00000001" followed by row 001. The constructor stores the entry rows under this key
// and both searches are given it.
const QString Regel = QStringLiteral("00000001001");

struct Boek : bench::BenchSessie {
    std::optional<test::LedenDb> leden;
    common::LedenSchema schema = common::LedenSchema::voor(2, QStringLiteral("200409"), 0);

    Boek()
    {
        s.koppeling.LedenDbStatus = 2;
        s.koppeling.ZorbelKoppeling = true;
        leden.emplace(test::LedenDb::zorbel(dir.path(), 1, QStringLiteral("200409")));
        auto& l = *leden;
        l.db().execute(QStringLiteral("BEGIN"));
        for (int p = 0; p < Postcodes; ++p)
            l.postcode(QStringLiteral("%1AB").arg(1000 + p), 1, 1, 199, QStringLiteral("Straat/van der %1").arg(p),
                       QStringLiteral("Plaats"));
        // Three members in a row share a PEKode and take PEVolgNr 1 to 3; every fourth has a
        // partner's name. Postcodes repeat after 10'100 members, and the last 100 of each round,
        // "11000AB" to "11099AB", are not in the postcode table, which leaves 900 members without
        // an address.
        for (int i = 0; i < Leden; ++i)
            l.persoon({.LokaalNr = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                       .PEKode = QStringLiteral("%1").arg(i / 3 + 1, 8, 10, QLatin1Char('0')),
                       .Achternaam = QStringLiteral("Berg/van den %1").arg(i % 977),
                       .Partner = i % 4 ? QString() : QStringLiteral("Jansen"),
                       .NaamGebruik = i % 4 ? 0 : 2,
                       .VoorNamen = QStringLiteral("Jan Willem"),
                       .Huisnr = QString::number(1 + i % 150),
                       .HuisLetter = i % 9 ? QString() : QStringLiteral("a"),
                       .Postcode = QStringLiteral("%1AB").arg(1000 + i % (Postcodes + 100)), // a few unknown
                       .BankNr = db::Value(QString::number(100000000 + i)),
                       .PostbankNr = i % 2 ? db::Value() : db::Value(QString::number(1000000 + i)),
                       .PEVolgNr = i % 3 + 1});
        l.db().execute(QStringLiteral("COMMIT"));
        db::RegistreerVouw(l.db());
        // Ten members, numbers 1, 998, 1995 and so on up to 8974, get a row on the entry line. Its
        // bank numbers differ from those in their member records, so the result shows which of the
        // two was used.
        for (int i = 0; i < 10; ++i)
            test::subAdminRegel(s.database(), Regel, QStringLiteral("00000001"),
                                {.soort = 1, .lokaalNr = QStringLiteral("%1").arg(i * 997 + 1, 8, 10, QLatin1Char('0')),
                                 .bankNr = QStringLiteral("987654321"), .postbankNr = QStringLiteral("7654321")});
    }
};

void SearchAllMembers(benchmark::State& state)
{
    auto& b = bench::Eenmalig<Boek>();
    const members::ZoekOpdracht o{.modus = 1, .soort = 0, .sleutel = QStringLiteral("*"), .regelSleutel = Regel, .bankGiroUpdate = true};
    std::size_t n = 0;
    for (auto _ : state) {
        std::vector<members::GevondenLid> uit;
        // The callback takes over the rows it is handed and appends them, so the result is whole
        // whether they come in one call or in several.
        members::searchMembers(b.s, b.leden->db(), b.s.database(), b.schema, o, [&](std::vector<members::GevondenLid>&& r) {
            for (auto& g : r)
                uit.push_back(std::move(g));
            return true;
        });
        n = uit.size();
        benchmark::DoNotOptimize(uit.data());
    }
    state.counters["rows"] = double(n);
    // Counts all members for each iteration, so the rate is in members per second; this holds only
    // while the search "*" goes through every member.
    state.SetItemsProcessed(state.iterations() * Leden);
}

// Filled by position from the search query, so the strings must keep the order of its columns.
// straat is the last of them and stays empty until an address is found; naamGebruik, column 7 in
// the middle of the strings, is set separately.
struct RuwLid {
    QString LokaalNr, PEKode, voornamen, voorvoegsel, achternaam, partner, voorvoegselPartner, huisnr, letter, toevoeging,
        bankNr, postbankNr, straat;
    int naamGebruik = 0;
};

using bench::tekst;

// The best plain SQL for the search: the line's rows by its counter, every member in order,
// each address from the postcode table by a seek, into a plain vector.
void RawSearchAllMembers(benchmark::State& state)
{
    auto& b = bench::Eenmalig<Boek>();
    sqlite3* h = b.leden->db().handle();
    sqlite3* adm = b.s.database().handle();
    std::size_t n = 0;
    for (auto _ : state) {
        std::vector<std::pair<QString, std::pair<QString, QString>>> eigen;
        {
            bench::Stmt r(adm, "SELECT LokaalNr, BankNr, PostbankNr FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ? "
                               "ORDER BY LokaalNr, rowid");
            r.text(1, Regel.toUtf8());
            while (sqlite3_step(r.st) == SQLITE_ROW)
                eigen.push_back({tekst(r.st, 0), {tekst(r.st, 1), tekst(r.st, 2)}});
        }
        // Prepared inside the loop, as are the two look-ups below, so preparation is part of the
        // time. WHERE 1 stands for the "*": no member is left out.
        bench::Stmt q(h, "SELECT l.\"LokaalNr\", l.\"PEKode\", l.\"VoorNamen\", l.\"VoorvoegselNaam\", l.\"Achternaam\", "
                         "l.\"AchterNaamPartner\", l.\"VoorvoegselPartner\", l.\"NaamGebruik\", l.\"Huisnr\", l.\"HuisLetter\", "
                         "l.\"HuisNrToevoeging\", l.\"BankNr\", l.\"PostbankNr\", l.\"Postcode\", l.\"PostcodeVolgNr\" FROM \"Leden\" l "
                         "WHERE 1 ORDER BY l.\"GezinshoofdPEIndex\", l.\"PEKode\", l.\"PEVolgNr\", l.rowid");
        bench::Stmt bestaat(h, "SELECT 1, HuisnummerVanAf, HuisnummerTotEnMet FROM \"PostcodeTabel\" WHERE \"Postcode\" = ? "
                               "ORDER BY rowid");
        bench::Stmt volg(h, "SELECT \"Straatnaam\", HuisnummerVanAf, HuisnummerTotEnMet FROM \"PostcodeTabel\" "
                            "WHERE \"PostcodeVolgnrIndex\" = ? ORDER BY rowid");
        std::vector<RuwLid> uit;
        while (sqlite3_step(q.st) == SQLITE_ROW) {
            RuwLid l{tekst(q.st, 0), tekst(q.st, 1), tekst(q.st, 2), tekst(q.st, 3), tekst(q.st, 4), tekst(q.st, 5),
                     tekst(q.st, 6), tekst(q.st, 8), tekst(q.st, 9), tekst(q.st, 10), tekst(q.st, 11), tekst(q.st, 12)};
            l.naamGebruik = sqlite3_column_int(q.st, 7);
            // The look-up compares the whole postcode, so a space around it would make the seek
            // miss.
            const QByteArray pc = tekst(q.st, 13).trimmed().toUtf8();
            const qint64 nr = l.huisnr.toLongLong();
            bool gedekt = false;
            sqlite3_reset(bestaat.st);
            sqlite3_bind_text(bestaat.st, 1, pc.constData(), int(pc.size()), SQLITE_TRANSIENT);
            while (!gedekt && sqlite3_step(bestaat.st) == SQLITE_ROW) {
                const qint64 van = sqlite3_column_int64(bestaat.st, 1), tot = sqlite3_column_int64(bestaat.st, 2);
                // The house number must have the same parity as the start of the range and lie
                // between its ends, both included. With a range of 1 to 199, number 7 is covered,
                // but 8 and 201 are not. Text that is not a number counts as 0.
                gedekt = nr % 2 == van % 2 && van <= nr && nr <= tot;
            }
            if (gedekt) {
                // The key is the postcode with a two-digit sequence number: "1000AB" and 1 give
                // "1000AB01". A NULL sequence number reads as 0 and gives "00".
                const QByteArray sleutel = pc + QByteArray::number(sqlite3_column_int(q.st, 14)).rightJustified(2, '0');
                sqlite3_reset(volg.st);
                sqlite3_bind_text(volg.st, 1, sleutel.constData(), int(sleutel.size()), SQLITE_TRANSIENT);
                // The first row by rowid gives the street; with no row it stays empty.
                if (sqlite3_step(volg.st) == SQLITE_ROW)
                    l.straat = tekst(volg.st, 0);
            }
            // Numbers on the entry line replace those of the member record, even when they are
            // empty. The member's first row counts, which is the one with the lowest rowid as the
            // query sorts them. Walking the list costs at most ten comparisons per member.
            for (const auto& [lid, nummers] : eigen)
                if (lid == l.LokaalNr) {
                    l.bankNr = nummers.first;
                    l.postbankNr = nummers.second;
                    break;
                }
            uit.push_back(std::move(l));
        }
        n = uit.size();
        benchmark::DoNotOptimize(uit.data());
    }
    state.counters["rows"] = double(n);
    state.SetItemsProcessed(state.iterations() * Leden);
}

TV_BENCHMARK(SearchAllMembers)->Unit(benchmark::kMillisecond)->MinTime(2);
TV_BENCHMARK(RawSearchAllMembers)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
