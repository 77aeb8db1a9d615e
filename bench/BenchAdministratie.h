// The one fixture header of the benchmarks: their names in the one program, the generated
// books (a fresh database from the schema in a temporary folder, filled through the
// administration builder of the tests, and left as the program leaves it: never analysed, so
// that a plan that needs SQLite's statistics shows as the layer's loss),
// the sessions on them, and the raw side's statements and readers.
#pragma once

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "support/Administratie.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A benchmark of the one program, named after its file: TV_BENCHMARK(RawWalk) in
// recordset_bench.cpp is "recordset/RawWalk", so that a filter picks one file's or one by name.
#define TV_BENCHMARK(...) BENCHMARK(__VA_ARGS__)->Name(::tv::bench::BenchNaam(__FILE__, #__VA_ARGS__))
#define TV_BENCHMARK_CAPTURE(func, naam, ...)                                                                   \
    BENCHMARK_CAPTURE(func, naam, __VA_ARGS__)->Name(::tv::bench::BenchNaam(__FILE__, #func "/" #naam))

namespace tv::bench {

// "<file without _bench.cpp>/<name>".
inline std::string BenchNaam(std::string_view bestand, std::string_view naam)
{
    bestand = bestand.substr(bestand.find_last_of('/') + 1);
    if (const auto eind = bestand.rfind("_bench."); eind != std::string_view::npos)
        bestand = bestand.substr(0, eind);
    return std::string(bestand) + '/' + std::string(naam);
}

using test::Administratie;

// The message and file seams of a benchmark: every message is answered with OK, every
// question for a file or a text with nothing.
class GeenUi : public ui::UiServices {
public:
    int message(QWidget*, const QString&, int, const QString&) override { return ui::vbOK; }
    bool inputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
};

// An administration year with a session on it, for the benchmarks of logic that takes the
// session: the database from the schema in a temporary folder, opened with its recordsets,
// the settings in that folder too.
struct BenchSessie {
    QTemporaryDir dir;
    GeenUi ui;
    common::Klok klok;
    registry::Registry registry;
    common::Session s;

    BenchSessie() : registry(dir.filePath(QStringLiteral("settings"))), s(registry, ui, klok)
    {
        s.DataPad = dir.path() + u'/';
        s.HuidigBoekjaar = QStringLiteral("2012");
        db::createDatabaseFile(s.DataPad + common::DatabaseBestandsnaam);
        if (!s.OpenAdministratieDatabase())
            std::abort();
    }
};

// The message seams of a run that asks: every question answered Yes, every message OK.
class JaUi : public GeenUi {
public:
    int message(QWidget*, const QString&, int flags, const QString&) override
    {
        return (flags & 7) == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
};

// A session on a year of administration 01 in a root folder of its own ("<root>/012012/"), as
// the maintenance and the year-end find a year: its database from the schema, opened.
struct JaarSessie {
    QTemporaryDir dir;
    JaUi ui;
    common::Klok klok;
    registry::Registry registry;
    common::Session s;

    QString root() const { return dir.path() + u'/'; }
    QString jaarMap(const QString& jaar) const { return root() + QStringLiteral("01") + jaar + u'/'; }

    explicit JaarSessie(const QString& jaar) : registry(dir.filePath(QStringLiteral("settings"))), s(registry, ui, klok)
    {
        QDir().mkpath(jaarMap(jaar));
        db::createDatabaseFile(jaarMap(jaar) + common::DatabaseBestandsnaam);
        s.RootPad = root();
        s.HuidigAdminNr = QStringLiteral("01");
        open(jaar);
    }
    // The year `jaar` open (again).
    void open(const QString& jaar)
    {
        s.CloseAdministratieDatabase();
        s.DataPad = jaarMap(jaar);
        s.HuidigBoekjaar = jaar;
        if (!s.OpenAdministratieDatabase())
            std::abort();
    }
};

// A prepared statement of raw SQLite, the side a benchmark compares with.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    Stmt(db::Database& d, const char* sql) : Stmt(d.handle(), sql) {}
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& text(int i, const QByteArray& v)
    {
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, std::int64_t v)
    {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    Stmt& real(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    // One step: true while it gives a row.
    bool step() { return sqlite3_step(st) == SQLITE_ROW; }
    // Ready for the next run, no value bound.
    void reset()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    // A statement without rows, run once and made ready again.
    void run()
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }
};

// A text column of raw SQLite as the program's string ("" for Null).
inline QString tekst(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

// Steps a query of raw SQLite to its end, reading the text columns as the program's strings
// and the amount columns after them as whole numbers; returns a sum of what it read.
inline std::int64_t RauweStappen(sqlite3* h, const char* sql, std::initializer_list<int> tekstKolommen, int bedragKolommen)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    std::int64_t som = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c : tekstKolommen)
            som += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c)).size();
        for (int c = int(tekstKolommen.size()); c < int(tekstKolommen.size()) + bedragKolommen; ++c)
            som += sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    return som;
}

// Every row of a raw statement read whole, as the program reads its rows: the text columns as
// the program's strings, the others as whole numbers; gives the number of rows.
inline std::size_t RauweRijen(Stmt& st)
{
    std::size_t n = 0;
    while (st.step()) {
        for (int c = 0; c < sqlite3_column_count(st.st); ++c)
            if (sqlite3_column_type(st.st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(tekst(st.st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_int64(st.st, c));
        ++n;
    }
    st.reset();
    return n;
}

inline std::size_t RauweRijen(db::Database& d, const char* sql)
{
    Stmt st(d, sql);
    return RauweRijen(st);
}

// The first two columns of a raw statement's rows as the program's strings, as a list reader
// gives its (number, name) pairs.
inline std::vector<std::pair<QString, QString>> RauweParen(Stmt& st)
{
    std::vector<std::pair<QString, QString>> uit;
    while (st.step())
        uit.emplace_back(tekst(st.st, 0), tekst(st.st, 1));
    st.reset();
    return uit;
}

inline std::vector<std::pair<QString, QString>> RauweParen(db::Database& d, const char* sql)
{
    Stmt st(d, sql);
    return RauweParen(st);
}

// The fixture of a benchmark, made on its first use (before the clock runs) and kept for the
// rest of the run, so that every benchmark of a file, and of files sharing a book, reads the
// same one.
template <class T>
T& Eenmalig()
{
    static T t;
    return t;
}

// i spread over 0 .. n - 1 (7919 is prime), so that the key order is not the order of adding.
inline int Geschud(std::int64_t i, int n) { return int(i * 7919 % n); }

// A number of `breedte` digits with leading zeros, as the relation and document numbers are.
inline QString Nummer(std::int64_t nr, int breedte = 8) { return QString::number(nr).rightJustified(breedte, u'0'); }

// The large ledger of the reports: 10^4 accounts numbered from 10000, 10^6 mutations spread
// over them.
constexpr int Rekeningen = 10'000;
constexpr int Mutaties = 1'000'000;
inline QString Rekening(int i) { return QString::number(10000 + i); }
inline QString MutatieRekening(int i) { return Rekening(Geschud(i, Rekeningen)); }
// Account i's opening, cumulative and running balances: a few units on either side.
inline test::RekeningVelden Saldi(int i)
{
    return {.beginD = Currency::fromUnits(i % 7), .beginC = Currency::fromUnits(i % 5), .cumD = Currency::fromUnits(i % 3),
            .lopendC = Currency::fromUnits(i % 11)};
}
// The large ledger's chart: every account with its balances.
inline void VulSchema(test::Administratie& a)
{
    for (int i = 0; i < Rekeningen; ++i)
        a.rekening(Rekening(i), QStringLiteral("Rekening"), Saldi(i));
}
// The same accounts numbered from 10000000, as the entry benchmarks' eight-digit charts have them.
inline QByteArray Boekrekening(int i) { return QByteArray::number(10000000 + i); }

// The rebuild of the chart's balances from the mutations, as plain SQL does it best: the sums
// per account in one GROUP BY over a covering index, merged with the chart read in account
// order, and an UPDATE by rowid of each account whose balances differ (the opening balance
// from period 0, the rest cumulative, nothing running). Gives the number of accounts rewritten.
inline int RauweHerberekening(sqlite3* h)
{
    struct Som {
        std::int64_t d = 0, c = 0, bd = 0, bc = 0;
    };
    std::unordered_map<std::string, Som> sommen;
    {
        Stmt st(h, "SELECT GrootboekReknr, COALESCE(SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag END), 0),"
                   " COALESCE(SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag END), 0),"
                   " COALESCE(SUM(CASE WHEN DCKode = 'D' COLLATE BINARY AND Periode = 0 THEN Bedrag END), 0),"
                   " COALESCE(SUM(CASE WHEN DCKode = 'C' COLLATE BINARY AND Periode = 0 THEN Bedrag END), 0)"
                   " FROM GrootboekMutaties GROUP BY GrootboekReknr");
        while (st.step())
            sommen[reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0))] = {
                sqlite3_column_int64(st.st, 1), sqlite3_column_int64(st.st, 2), sqlite3_column_int64(st.st, 3),
                sqlite3_column_int64(st.st, 4)};
    }
    Stmt rek(h, "SELECT rowid, GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
                " MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema ORDER BY GrootboekReknr");
    Stmt upd(h, "UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?, MutatieCumDebet = ?,"
                " MutatieCumCredit = ?, MutatieLopendDebet = 0, MutatieLopendCredit = 0 WHERE rowid = ?");
    int herschreven = 0;
    while (rek.step()) {
        const std::string nr = reinterpret_cast<const char*>(sqlite3_column_text(rek.st, 1));
        if (nr.find('*') != std::string::npos)
            continue;
        const auto it = sommen.find(nr);
        const Som m = it == sommen.end() ? Som{} : it->second;
        const std::int64_t opgeslagen = sqlite3_column_int64(rek.st, 2) + sqlite3_column_int64(rek.st, 4)
                                      + sqlite3_column_int64(rek.st, 6) - sqlite3_column_int64(rek.st, 3)
                                      - sqlite3_column_int64(rek.st, 5) - sqlite3_column_int64(rek.st, 7);
        if (opgeslagen == m.d - m.c && sqlite3_column_int64(rek.st, 2) == m.bd && sqlite3_column_int64(rek.st, 3) == m.bc)
            continue;
        upd.num(1, m.bd).num(2, m.bc).num(3, m.d - m.bd).num(4, m.c - m.bc).num(5, sqlite3_column_int64(rek.st, 0)).run();
        ++herschreven;
    }
    return herschreven;
}

// The raw side of a bank posting (a statement, a payment file) in journal `dagboek` on
// 5 January 2012, its payments carrying `betaalperiode` and `betaaldagboek`: the seeks and
// writes the posting makes, statement by statement, in the caller's transaction. No statement
// does the whole posting, so the raw side is these statements, each the best plain SQL for its
// row: a seek on the key's index, an insert, an update by key or rowid.
struct RauweBankboeking {
    Stmt rek, rel, post, mut, debet, credit, saldo, betaald, betaling, dagboekRij, boekstuk;

    RauweBankboeking(sqlite3* h, int dagboek, const char* betaalperiode, const char* betaaldagboek)
        : rek(h, "SELECT * FROM RekeningSchema WHERE GrootboekReknr = ?"),
          rel(h, "SELECT Relsoort FROM RelatieGegevens WHERE rowid = (SELECT MIN(rowid) FROM RelatieGegevens WHERE relnr = ?)"),
          post(h, "SELECT rowid, * FROM OpenstaandePosten WHERE relnr = ? AND trim(Faktuurnr) = ? COLLATE NOCASE "
                  "ORDER BY rowid LIMIT 1"),
          mut(h, QByteArray("INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, "
                            "BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, "
                            "BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, Relsoort, grbkstplindex, DagboekBoekdatum, "
                            "GrbrekBoekdatum) VALUES (?, -1, '2012', 1, ")
                     .append(QByteArray::number(dagboek))
                     .append(", ?, '20120105', ?, ?, ?, ?, ?, ?, '', -1, 0, ?, ?, ?, '")
                     .append(QByteArray::number(dagboek).rightJustified(2, ' '))
                     .append("20120105', ?)")
                     .constData()),
          debet(h, "UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + ?, MutatieDatum = '20120105' "
                   "WHERE GrootboekReknr = ?"),
          credit(h, "UPDATE RekeningSchema SET MutatieLopendCredit = MutatieLopendCredit + ?, MutatieDatum = '20120105' "
                    "WHERE GrootboekReknr = ?"),
          saldo(h, "UPDATE RelatieGegevens SET SALDO = SALDO - ?, BankNr = ? WHERE rowid = (SELECT MIN(rowid) "
                   "FROM RelatieGegevens WHERE relnr = ?)"),
          betaald(h, "UPDATE OpenstaandePosten SET bedragbetaald = bedragbetaald + ?, Betaaldatum = ? WHERE rowid = ?"),
          betaling(h, QByteArray("INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, "
                                 "Periodenr, Dagboekcode, Boekjaar, GrbNrRelNrBetDatum) VALUES (?, 0, ?, '20120104', ?, ?, '")
                          .append(betaalperiode)
                          .append("', '")
                          .append(betaaldagboek)
                          .append("', '2012', '')")
                          .constData()),
          dagboekRij(h, QByteArray("SELECT * FROM Dagboek WHERE DagboekKode = ").append(QByteArray::number(dagboek)).constData()),
          boekstuk(h, QByteArray("UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = '20120105', Periodenummer = '1' "
                                 "WHERE DagboekKode = ")
                          .append(QByteArray::number(dagboek))
                          .constData())
    {
    }

    static void eenmaal(Stmt& st)
    {
        st.step();
        st.reset();
    }
    void zoekRekening(const QByteArray& r)
    {
        rek.text(1, r).step();
        rek.reset();
    }
    void zoekRelatie(const QByteArray& relnr)
    {
        rel.text(1, relnr).step();
        rel.reset();
    }
    // A mutation of `bedrag` on account `r` and that account's running side.
    void boek(const QByteArray& r, const QByteArray& nr, const QByteArray& omschrijving, bool opCredit, std::int64_t bedrag,
              const QByteArray& relnr = {}, const QByteArray& faktuurnr = {})
    {
        mut.text(1, r).text(2, nr).text(3, omschrijving).text(4, opCredit ? "C" : "D").num(5, bedrag)
            .num(6, relnr.isEmpty() ? 0 : -1).text(7, relnr).text(8, faktuurnr).num(9, bedrag).num(10, 0)
            .text(11, r + "00").text(12, r + "20120105").run();
        (opCredit ? credit : debet).num(1, bedrag).text(2, r).run();
    }
    // A line that settles relation `relnr`'s item `faktuurnr`: the item sought, the relation's
    // balance and bank number, the paid amount and the payment.
    void vereffen(const QByteArray& relnr, const QByteArray& faktuurnr, std::int64_t bedrag, const QByteArray& nr)
    {
        post.text(1, relnr).text(2, faktuurnr);
        const std::int64_t rowid = post.step() ? sqlite3_column_int64(post.st, 0) : 0;
        post.reset();
        saldo.num(1, bedrag).text(2, "123456789").text(3, relnr).run();
        betaald.num(1, bedrag).text(2, "20120104").num(3, rowid).run();
        betaling.text(1, relnr).text(2, faktuurnr).num(3, bedrag).text(4, nr).run();
    }
};

class BenchAdministratie {
public:
    // `vul(builder)` fills the database.
    template <class Vul>
    explicit BenchAdministratie(Vul vul)
    {
        const QString path = dir_.filePath(QStringLiteral("TresvanaDB.mdb"));
        db::createDatabaseFile(path);
        db = db::Database::open(path);
        {
            Administratie a(*db);
            vul(a);
            a.klaar();
        }
    }

private:
    QTemporaryDir dir_;

public:
    std::unique_ptr<db::Database> db;
};

// A session on the large ledger: its accounts of five digits; with `vul`, the chart made
// (VulSchema), then `vul(builder)` adds the rest.
struct GrootboekSessie : BenchSessie {
    GrootboekSessie() { s.PositiesGrbnr = 5; }
    template <class Vul>
    explicit GrootboekSessie(Vul vul) : GrootboekSessie()
    {
        {
            test::Administratie a(s);
            VulSchema(a);
            vul(a);
            a.klaar();
        }
    }
};

// The large ledger of the cards and the account details with one large account: 10^4 accounts
// numbered from 10000000, 10^6 mutations of which 150,000 on the first account (the bank
// journal's), the rest spread over the others, two to a document, over the year.
struct GroteEersteRekening : BenchSessie {
    static QString rekening(int i) { return QString::number(10000000 + i); }
    GroteEersteRekening()
    {
        test::Administratie a(s);
        a.instellingen();
        a.dagboek(12, QStringLiteral("Bank"), {.reknr = rekening(0)});
        for (int i = 0; i < 10'000; ++i)
            a.rekening(rekening(i), QStringLiteral("Rekening"), {.soort = 1, .sub = -1, .lopendD = Currency::fromUnits(1)});
        for (int i = 0; i < 1'000'000; ++i) {
            const int r = i % 20 < 3 ? 0 : 1 + Geschud(i, 9'999);
            const QString datum = QStringLiteral("2012%1").arg(101 + (i % 12) * 100 + i % 28, 4, 10, QChar(u'0'));
            a.mutatie(rekening(r), i % 2 ? QStringLiteral("C") : QStringLiteral("D"), Currency::fromRaw(10000 + i),
                      {.periode = 1 + i % 12, .dagboek = 12, .boekstukNr = QString::number(i / 2).rightJustified(8, u'0'),
                       .datum = datum, .omschrijving = QStringLiteral("Mutatie"), .kostenplaats = -1});
        }
        a.klaar();
    }
};

// The debtors' book of the relation reports: 10^5 relations in shuffled order (every tenth a
// creditor, a balance on six in seven), each with 10 open items of 100 added in turns, so that
// a relation's items lie apart; every other item paid, the rest 30 of it.
constexpr int Relaties = 100'000;
constexpr int PostenPerRelatie = 10;

inline void VulDebiteuren(Administratie& a)
{
    for (int i = 0; i < Relaties; ++i) {
        const int nr = Geschud(i, Relaties);
        a.relatie(Nummer(nr), QStringLiteral("Relatie %1").arg(nr),
                  {.soort = nr % 10 == 0 ? 1 : 0, .postkode = QStringLiteral("1234AB"),
                   .woonplaats = QStringLiteral("Ede"), .saldo = Currency::fromUnits(nr % 7)});
    }
    for (int j = 0; j < PostenPerRelatie; ++j)
        for (int i = 0; i < Relaties; ++i)
            a.openstaandePost(Nummer(i), {.faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(j),
                                          .datum = QStringLiteral("20120105"), .bedrag = Currency::fromUnits(100),
                                          .betaald = Currency::fromUnits(j % 2 ? 100 : 30),
                                          .betaaldatum = QStringLiteral("20120301")});
}

inline BenchAdministratie& Debiteurenboek()
{
    static BenchAdministratie f(VulDebiteuren);
    return f;
}

} // namespace tv::bench
