/*
 * Runs the session against real database files in a temporary administration and checks opening,
 * closing and failure, the look-ups by key, the rewriting of the administration's own record, and
 * the padding of numbers. Rows go in through the session's recordsets with addRow and are read
 * back through the functions under test. Where a test needs an older or damaged layout it closes
 * the session, alters the file over a connection of its own and opens the session again, in that
 * order. Expected failures arrive either as a false result with a text in the session or as a
 * DbError with a kind.
 */
#include "common/Lookups.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;
using namespace tv::db;

namespace {

// Adds one row by the recordset's own steps: addNew starts it, setField fills the named fields,
// update writes it. Fields left out of the list are not touched, so they hold whatever a new row
// gives them.
void addRow(Recordset& rs, const std::vector<std::pair<const char*, Value>>& fields)
{
    rs.addNew();
    for (const auto& [n, v] : fields)
        rs.setField(QLatin1String(n), v);
    rs.update();
}

TEST(Session, OpensTheTwentyTwoRecordsetsAndSurvivesAMissingTable)
{
    // The fixture opens its session itself unless its third argument is false, so the table
    // look-ups below can start at once.
    test::TestAdministratie t;
    ASSERT_TRUE(t.session.DatabaseOpen());
    for (const char* naam : Session::TabelNamen())
        EXPECT_NE(t.session.tabel(QLatin1String(naam)), nullptr) << naam;

    // An older database without the member register.
    t.session.CloseAdministratieDatabase();
    // The table is dropped while the session is closed, so the session meets the smaller layout at
    // its next opening.
    Database::open(t.yearDir() + DatabaseBestandsnaam)->execute(QStringLiteral("DROP TABLE LedenGegevens"));
    ASSERT_TRUE(t.session.OpenAdministratieDatabase());
    // Two ways to ask for a table, two answers when it is missing: tabel by name gives a null
    // pointer to test for, the named accessor throws.
    EXPECT_EQ(t.session.tabel(QStringLiteral("LedenGegevens")), nullptr);
    EXPECT_THROW(t.session.LedenGegevens(), DbError);
    addRow(t.session.Dagboek(), {{"DagboekKode", 1}, {"Omschrijving", "Kas"}});
    EXPECT_EQ(GetDagboekOmschrijving(t.session, QStringLiteral("1")), QStringLiteral("Kas"));

    // Opening twice in a row leaves one working set on the current folder.
    ASSERT_TRUE(t.session.OpenAdministratieDatabase());
    // The Kas row was written before the second opening. One record shows that it reached the file
    // and that the new set reads it once.
    EXPECT_EQ(t.session.Dagboek().recordCount(), 1);
}

// Closing an administration, or opening another, leaves the planner's statistics of the
// tables the session read in its file, for the next session.
TEST(Session, ClosingTheAdministrationKeepsTheStatisticsOfWhatItRead)
{
    test::TestAdministratie t;
    // Reads the file over its own connection. Naming a table that does not exist is an SQL error,
    // so sqlite_master is asked first. The result is 0 both without sqlite_stat1 and when it holds
    // no row for GrootboekMutaties.
    auto statistieken = [&] {
        auto d = Database::open(t.yearDir() + DatabaseBestandsnaam);
        auto q = d->query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        if (!q.next() || q.integer(0) == 0)
            return std::int64_t(0);
        auto n = d->query(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'GrootboekMutaties'"));
        return n.next() ? n.integer(0) : 0;
    };
    addRow(t.session.GrootboekMutaties(), {{"GrootboekReknr", "1000"}, {"Periode", 3}, {"Bedrag", 100}});
    // The first round closes the administration, the second opens it again over the set still
    // open. Both ways must leave the statistics.
    for (const bool opnieuw : {false, true}) {
        t.session.CloseAdministratieDatabase();
        // Removes what an earlier close or the previous round stored, so that the count at the end
        // of the round can come from this round alone.
        Database::open(t.yearDir() + DatabaseBestandsnaam)->execute(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1"));
        ASSERT_TRUE(t.session.OpenAdministratieDatabase());
        {
            // A look-up on an index whose keys repeat: one where the statistics count.
            auto q = t.session.database().query(
                QStringLiteral("SELECT count(*) FROM GrootboekMutaties WHERE GrootboekReknr = ?"), {Value("1000")});
            // The query object ends with this block, so no statement is still reading when the
            // session closes or reopens below.
            ASSERT_TRUE(q.next());
        }
        if (opnieuw)
            ASSERT_TRUE(t.session.OpenAdministratieDatabase()); // the set opened anew
        else
            t.session.CloseAdministratieDatabase();
        EXPECT_GT(statistieken(), 0) << opnieuw;
    }
}

TEST(Session, AFileThatCannotBeOpenedIsReportedAndNotCreated)
{
    // With false the session starts closed, and the path set next names a folder without a
    // database file.
    test::TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    t.session.DataPad = t.root() + QStringLiteral("022012/");
    EXPECT_FALSE(t.session.OpenAdministratieDatabase());
    EXPECT_FALSE(t.session.DatabaseFout.isEmpty());
    EXPECT_FALSE(t.session.DatabaseOpen());
    // SQLite by itself can create a missing file on opening. Here a wrong path must leave no empty
    // administration behind.
    EXPECT_FALSE(QFile::exists(t.session.DataPad + DatabaseBestandsnaam));
    // Closing when nothing is open does no harm.
    EXPECT_TRUE(t.session.CloseAdministratieDatabase());
    // The second call finds the state the first one left, and closing must again report success.
    EXPECT_TRUE(t.session.CloseAdministratieDatabase());
}

TEST(Session, AskingForTheDatabaseWhenNoneIsOpenIsAFailureOfItsOwn)
{
    test::TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    ASSERT_FALSE(t.session.DatabaseOpen());
    try {
        t.session.database();
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // cannot swallow it.
        FAIL() << "a database without one open";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotOpen);
        EXPECT_EQ(e.message(), QStringLiteral("Er is geen database geopend."));
        EXPECT_FALSE(e.isBusy());
    }
    // A table the open database lacks stays a missing table.
    ASSERT_TRUE(t.session.OpenAdministratieDatabase());
    t.session.CloseAdministratieDatabase();
    Database::open(t.yearDir() + DatabaseBestandsnaam)->execute(QStringLiteral("DROP TABLE LedenGegevens"));
    // Now a database is open and the table is what lacks. The kind must be NoSuchTable and not
    // NotOpen, so that a caller can tell the two apart.
    ASSERT_TRUE(t.session.OpenAdministratieDatabase());
    try {
        t.session.LedenGegevens();
        FAIL() << "a recordset of a missing table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NoSuchTable);
    }
}

TEST(Lookups, DescriptionsByKey)
{
    test::TestAdministratie t;
    Session& s = t.session;
    EXPECT_EQ(GetDagboekOmschrijving(s, QStringLiteral("1")), QStringLiteral("(n/a)")); // empty table
    // The last argument replaces the default text for an account that is not found: "n/a" here,
    // "(n/a)" when it is left out.
    EXPECT_EQ(tabellen::RekeningOmschrijving(s.database(), QStringLiteral("1000"), QStringLiteral("n/a")), QStringLiteral("n/a"));
    // The blanks around the descriptions are deliberate: "Kas   " and "  Bank" must come back as
    // "Kas" and "Bank".
    addRow(s.RekeningSchema(), {{"GrootboekReknr", "00001000"}, {"Omschrijving", "Kas   "}});
    addRow(s.RekeningSchema(), {{"GrootboekReknr", "00001100"}, {"Omschrijving", "  Bank"}});
    addRow(s.Dagboek(), {{"DagboekKode", 2}, {"Omschrijving", "Bank "}});
    addRow(s.Dagboek(), {{"DagboekKode", 1}, {"Omschrijving", "Kas"}});
    EXPECT_EQ(tabellen::RekeningOmschrijving(s.database(), QStringLiteral("00001000")), QStringLiteral("Kas"));
    EXPECT_EQ(tabellen::RekeningOmschrijving(s.database(), QStringLiteral("00001100")), QStringLiteral("Bank"));
    EXPECT_EQ(tabellen::RekeningOmschrijving(s.database(), QStringLiteral("9999"), QStringLiteral("onbekende grootboekrekening!")),
              QStringLiteral("onbekende grootboekrekening!"));
    EXPECT_EQ(tabellen::RekeningOmschrijving(s.database(), QStringLiteral("9999")), QStringLiteral("(n/a)"));
    EXPECT_EQ(GetDagboekOmschrijving(s, QStringLiteral("2")), QStringLiteral("Bank"));
    EXPECT_EQ(GetDagboekOmschrijving(s, QStringLiteral("7")), QStringLiteral("(n/a)"));
}

TEST(Lookups, TheInvoiceJournalGivesTheNextDocumentNumber)
{
    test::TestAdministratie t;
    Session& s = t.session;
    // The width of the document number. The journal's last number 41 becomes 42 and is filled with
    // zeros to five places, "00042".
    s.PositiesBoeknr = 5;
    addRow(s.Dagboek(), {{"DagboekKode", 3}, {"Omschrijving", "Verkoopboek"}, {"BoekstukNr", "41"}, {"Periodenummer", "4"}});
    addRow(s.Dagboek(), {{"DagboekKode", 4}, {"Omschrijving", "Inkoopboek"}, {"BoekstukNr", "7"}, {"Periodenummer", "2"}});
    // Filled with "x" beforehand, so an output the call forgets to set shows up.
    QString nr = QStringLiteral("x"), periode = QStringLiteral("x"), soort = QStringLiteral("x");
    EXPECT_EQ(GetFaktuurDagboek(s, QStringLiteral("Verkoopboek"), nr, periode, soort), QStringLiteral("3"));
    EXPECT_EQ(nr, QStringLiteral("00042"));
    EXPECT_EQ(periode, QStringLiteral("4"));
    EXPECT_EQ(soort, QStringLiteral("--> Inboeken van debiteurfacturen."));
    // Written in lower case against the stored "Inkoopboek": the journal is found without regard
    // to case.
    EXPECT_EQ(GetFaktuurDagboek(s, QStringLiteral("inkoopboek"), nr, periode, soort), QStringLiteral("4"));
    EXPECT_EQ(soort, QStringLiteral("--> Inboeken van crediteurfacturen."));
    EXPECT_EQ(GetFaktuurDagboek(s, QStringLiteral("Memoriaal"), nr, periode, soort), QString());
    // The outputs still held the purchase journal's values. A journal that is not found must clear
    // them, or the caller would go on with another journal's number.
    EXPECT_TRUE(nr.isEmpty() && periode.isEmpty() && soort.isEmpty());
}

TEST(Lookups, SeekingAMemberKeepsTheCallersIndex)
{
    test::TestAdministratie t;
    Session& s = t.session;
    addRow(s.LedenGegevens(), {{"Regnr", 12}, {"Achternaam", "Jansen"}});
    Recordset& leden = s.LedenGegevens();
    ASSERT_TRUE(leden.index().isEmpty());
    ASSERT_TRUE(SeekLid(s, QStringLiteral("12")));
    EXPECT_EQ(leden.index(), QStringLiteral("PrimaryKey")); // no index before: PrimaryKey after a hit
    EXPECT_EQ(leden.field(QStringLiteral("Achternaam")).toString(), QStringLiteral("Jansen"));
    // From here the caller has an index of its own. SeekLid needs another one to seek by number,
    // and after the miss on 13 the caller's must be back.
    leden.setIndex(QStringLiteral("Achternaam"));
    EXPECT_FALSE(SeekLid(s, QStringLiteral("13")));
    EXPECT_EQ(leden.index(), QStringLiteral("Achternaam"));
}

TEST(Lookups, TheDistrictNameOnlyForACodeThatReadsAsANumber)
{
    // Declared before the database and the table, so it is destroyed after them and the folder
    // goes once they are closed.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("leden.mdb")));
    db->execute(QStringLiteral("CREATE TABLE WijkGegevens (Wijkkode TEXT(5) COLLATE NOCASE, Wijknaam TEXT(30));"
                               "CREATE UNIQUE INDEX \"WijkGegevens__PrimaryKey\" ON WijkGegevens (Wijkkode);"
                               "INSERT INTO WijkGegevens VALUES ('0', ' Centrum '), ('12', 'Noord')"));
    auto wijk = db->openTable(QStringLiteral("WijkGegevens"));
    EXPECT_EQ(GetWijknaam(wijk.get(), QStringLiteral("0")), QStringLiteral("Centrum"));
    EXPECT_EQ(GetWijknaam(wijk.get(), QStringLiteral("12")), QStringLiteral("Noord"));
    EXPECT_EQ(GetWijknaam(wijk.get(), QString()), QString());
    // "00" reads as the number 0, yet finds nothing: the code is sought as text and the stored key
    // is "0".
    EXPECT_EQ(GetWijknaam(wijk.get(), QStringLiteral("00")), QString());
    EXPECT_EQ(GetWijknaam(wijk.get(), QStringLiteral("abc")), QString());
    EXPECT_EQ(GetWijknaam(wijk.get(), QStringLiteral("13")), QString());
}

TEST(AdministrationData, RewrittenAsOneRecordFromTheSettings)
{
    test::TestAdministratie t(QStringLiteral("07"));
    Session& s = t.session;
    addRow(s.UserGegevens(), {{"Naam", "Hervormde Gemeente"}, {"Adres", "Kerkstraat"}, {"Huisnummer", "1"},
                              {"Postkode", "1234AB"}, {"Woonplaats", "Urk"}});
    // Three old records of the year 2011, so that the single record of 2012 afterwards must have
    // replaced them all.
    for (int i = 0; i < 3; ++i)
        addRow(s.AdminGegevens(), {{"Administratienummer", QStringLiteral("0%1").arg(i)}, {"Boekjaar", "2011"}});
    // Field names match in full and without regard to case: "versiedatum" finds VersieDatum, the
    // beginning "Versie" does not.
    EXPECT_TRUE(FindVeld(s.AdminGegevens(), QStringLiteral("versiedatum")));
    EXPECT_FALSE(FindVeld(s.AdminGegevens(), QStringLiteral("Versie")));
    WriteAdminGegevens(s);
    Recordset& a = s.AdminGegevens();
    EXPECT_EQ(a.recordCount(), 1);
    a.moveFirst();
    EXPECT_EQ(a.field(QStringLiteral("Administratienummer")).toString(), QStringLiteral("07"));
    EXPECT_EQ(a.field(QStringLiteral("Boekjaar")).toString(), QStringLiteral("2012"));
    EXPECT_EQ(a.field(QStringLiteral("Naam")).toString(), QStringLiteral("Hervormde Gemeente"));
    EXPECT_EQ(a.field(QStringLiteral("Woonplaats")).toString(), QStringLiteral("Urk"));
    EXPECT_EQ(a.field(QStringLiteral("VersieNr")).toString(), QStringLiteral("2008"));
    EXPECT_EQ(a.field(QStringLiteral("VersieDatum")).toString(), DataVersieDatum);

    // An older table without VersieDatum gets the record without it.
    t.session.CloseAdministratieDatabase();
    {
        // This connection lives in its own block and is gone before the session opens the file
        // again.
        auto db = Database::open(t.yearDir() + DatabaseBestandsnaam);
        db->execute(QStringLiteral("ALTER TABLE AdminGegevens DROP COLUMN VersieDatum"));
    }
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    WriteAdminGegevens(s);
    // The recordset is asked of the session anew, since the reference a was taken before the
    // session closed.
    EXPECT_EQ(s.AdminGegevens().recordCount(), 1);
    EXPECT_FALSE(FindVeld(s.AdminGegevens(), QStringLiteral("VersieDatum")));
}

TEST(AdministrationData, AFailingWriteKeepsTheOldRecordsAndIsReported)
{
    test::TestAdministratie t(QStringLiteral("07"));
    Session& s = t.session;
    addRow(s.UserGegevens(), {{"Naam", "Hervormde Gemeente"}, {"Woonplaats", "Urk"}});
    for (int i = 0; i < 2; ++i)
        addRow(s.AdminGegevens(), {{"Administratienummer", QStringLiteral("0%1").arg(i)}, {"Boekjaar", "2011"}});
    // A dump of the whole database before the first attempt, the measure for every failed attempt
    // below.
    const QString voor = test::dumpDatabase(s.database());
    const int mislukt = test::faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            // Answers true when the write got through and false on the injected fault. An error of
            // another kind fails the test.
            try {
                WriteAdminGegevens(s);
                return true;
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), DbError::Kind::InjectedFault);
                return false;
            }
        },
        [&](int n) { ASSERT_EQ(test::dumpDatabase(s.database()), voor) << "after a failure at write " << n; });
    // Two deletes and the new record.
    EXPECT_EQ(mislukt, 3);
    // The last attempt met no fault, so the rewrite now stands in full: one record with the
    // settings' name.
    Recordset& a = s.AdminGegevens();
    EXPECT_EQ(a.recordCount(), 1);
    a.moveFirst();
    EXPECT_EQ(a.field(QStringLiteral("Naam")).toString(), QStringLiteral("Hervormde Gemeente"));
}

TEST(Text, PadLeftZeros)
{
    struct Case { int n; int w; const char* out; };
    // A number too long for its width gives an empty text and is not cut off: 12345 in 3 places
    // gives "". The minus sign counts as a character and the zeros go before it, so -5 in 4 places
    // gives "00-5".
    for (const Case& c : {Case{7, 3, "007"}, Case{0, 2, "00"}, Case{123, 3, "123"}, Case{12345, 3, ""},
                          Case{-5, 4, "00-5"}})
        EXPECT_EQ(PadLeftZeros(c.n, c.w), QString::fromLatin1(c.out)) << c.n << " " << c.w;
}

} // namespace
