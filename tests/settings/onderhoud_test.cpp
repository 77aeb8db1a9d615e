// Maintenance of a year folder: compaction, backup, restore and the transfer of master data,
// each with the failures that must leave the books as they were.
#include "common/Achterblijvers.h"
#include "common/Scramble.h"
#include "common/Terugplaatsing.h"
#include "support/LeesBestand.h"
#include "settings/Onderhoud.h"

#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "support/Administratie.h"
#include "support/Bestandslimiet.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Kindprogramma.h"
#include "support/RuwArchief.h"
#include "support/Mapinhoud.h"
#include "support/OpgehoudenRun.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <algorithm>
#include <sys/stat.h>
#include <thread>
#include <zip.h>

using namespace tv::common;
using namespace tv::settings;

using namespace tv;
using namespace tv::test;

namespace {

// A missing file reads as a marker, never as an empty file.
QByteArray lees(const QString& pad) { return tv::test::leesBestand(pad, "<ontbreekt>"); }

// Stands for a step that goes wrong: the exception leaves the hook and so breaks off the operation
// that called it. The step's name is in the text, to tell it from a real error.
[[noreturn]] void gooi(const QString& stap) { throw std::runtime_error("test: " + stap.toStdString()); }

// Makes a hook that throws the keer-th time the step welke is reported and lets the other steps
// pass. With keer 2 the first report counts to 1 and passes, the second counts to 2 and throws, a
// third would pass again. A hook therefore serves one run; a new run needs a new one.
FoutHaak faalBij(const QString& welke, int keer = 1)
{
    // The count lives outside the lambda, so copies of the hook share it. A plain int captured by
    // value could not be raised here, as the lambda is not mutable.
    auto teller = std::make_shared<int>(0);
    return [=](const QString& stap, const QString&) {
        // The name is compared first, so that reports of other steps do not raise the count.
        if (stap == welke && ++*teller == keer)
            gooi(stap);
    };
}

// Replaces the settings and identity of a year by one known record each. The five widths run up
// from breedte, so that a value that lands in the wrong field shows: 5 gives 5, 6, 7, 8, 9 and 9
// gives 9, 10, 11, 12, 13.
void zetInstellingen(db::Database& d, const QString& nr, const QString& jaar, const QString& naam, int breedte)
{
    // Emptied first, so that exactly one record remains, also when the year already had one or the
    // function is called twice.
    d.execute(QStringLiteral("DELETE FROM UserGegevens"), {});
    d.execute(QStringLiteral("INSERT INTO UserGegevens (Administratienummer, Boekjaar, Naam, Adres, Huisnummer, Postkode, "
                             "Woonplaats, PositiesGrbnr, PositiesRelnr, PositiesArtnr, PositiesFaktnr, PositiesBoeknr, "
                             "PositiesSubTelling) VALUES (?, ?, ?, 'Kerkstraat', '1', '1234AB', 'Dorp', ?, ?, ?, ?, ?, ?)"),
              {nr, jaar, naam, breedte, breedte + 1, breedte + 2, breedte + 3, breedte + 4, 1});
    d.execute(QStringLiteral("DELETE FROM AdminGegevens"), {});
    d.execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar, Naam) VALUES (?, ?, ?)"),
              {nr, jaar, naam});
}

// Gives each test a year of its own, opened through a session. The reference s is bound to
// a.session, so a has to stay declared before it.
class Maintenance : public ::testing::Test {
protected:
    TestAdministratie a;
    Session& s = a.session;
    // It shares its name with the namespace db. Before :: the language looks only for namespaces
    // and types, so db::Database and the like still work inside the tests.
    QString db() const { return a.yearDir() + DatabaseBestandsnaam; }
};

} // namespace

// ---------------------------------------------------------------- compaction

TEST_F(Maintenance, CompactionMakesTheDatabaseSmallerUnderItsOwnName)
{
    Administratie(s).voorbeeldBoek({.rekeningen = 30, .documenten = 40}).kostenplaats(2, QStringLiteral("Kerk"));
    // Removed rows can leave gaps in the rowids. A copy that numbers its rows anew would then
    // differ from the dump taken below.
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE Periode = 3"));
    // Makes the file larger than its contents: 300 rows of 4000 random bytes, some 1.2 MB, are
    // written and dropped again. SQLite keeps the freed pages in the file, which is the room the
    // compaction has to win back.
    s.database().execute(QStringLiteral("CREATE TABLE Ballast(x); INSERT INTO Ballast SELECT randomblob(4000) FROM "
                                         "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                         "SELECT i FROM n); DROP TABLE Ballast;"));
    // Measured after the ballast is dropped, so the difference later on comes from the compaction
    // and not from the DROP.
    const qint64 voor = QFileInfo(db()).size();
    const QString rijen = dumpDatabase(s.database());
    const auto hier = std::this_thread::get_id();
    schrijfBestand(a.yearDir() + QStringLiteral("TRESVANADBCopy.mdb"), "achtergebleven"); // from an interrupted run

    // The list gives the name in capitals while the file on disk is TresvanaDB.mdb. The progress
    // below has to report the name on disk all the same.
    EXPECT_EQ(CompactDatabaseNamen(s), QStringList{"TRESVANADB.MDB"});
    a.ui.expectMessage(QStringLiteral("De geselecteerde database(s) zijn met succes van eventuele fouten hersteld en gecomprimeerd."));
    // The copy is made on a worker thread; the progress comes to this thread, rising to 100.
    std::vector<int> stand;
    bool elders = false;
    ASSERT_TRUE(CompactDatabaseX(s, CompactDatabaseNamen(s), {}, nullptr, [&](const QString& n, int, int totaal) {
        // Once true it stays true, so a single call on another thread or with another file name is
        // enough to fail the check after the run.
        elders = elders || std::this_thread::get_id() != hier || n != QStringLiteral("TresvanaDB.mdb");
        stand.push_back(totaal);
        return true;
    }));
    EXPECT_FALSE(elders);
    // The first value must be 0 and the last 100, which takes at least two reports; front() and
    // back() also need a list that is not empty. Equal values in a row still count as sorted.
    ASSERT_GE(stand.size(), 2u);
    EXPECT_TRUE(std::is_sorted(stand.begin(), stand.end()));
    EXPECT_EQ(stand.front(), 0);
    EXPECT_EQ(stand.back(), 100);

    EXPECT_LT(QFileInfo(db()).size(), voor);
    EXPECT_TRUE(QFile::exists(db())); // the name on disk, not the capitals of the list
    EXPECT_FALSE(QFile::exists(a.yearDir() + QStringLiteral("TRESVANADBCopy.mdb")));
    // The swap replaces the file under the session, so the session must have opened the new one
    // before its rows can be dumped.
    ASSERT_TRUE(s.DatabaseOpen());
    // Every row of every table, rowids included, as it was.
    EXPECT_EQ(dumpDatabase(s.database()), rijen);
    // The compacted book comes with the planner's statistics of every table that holds rows.
    for (const QString& t : s.database().tableNames()) {
        auto n = s.database().query(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t));
        // Tables without rows or without an index are left out of the demand. n.next() has to come
        // first, since it moves to the row that integer(0) reads.
        if (!n.next() || n.integer(0) == 0 || s.database().tableInfo(t).indexes.empty())
            continue;
        // SQLite's ANALYZE keeps its figures in sqlite_stat1. Without an ANALYZE that table does
        // not exist and the query itself would fail.
        auto q = s.database().query(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = ?"), {t});
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.integer(0), 0) << t.toStdString();
    }
}

// Breaks the compaction off at three steps and once on a file that is not there. Each time the
// folder must be the same as before, the user must be told and the session must have its database
// open again.
TEST_F(Maintenance, FailedCompactionLeavesTheOriginal)
{
    struct Geval {
        const char* wat;
        FoutHaak haak;
        QStringList namen;
    };
    // The last case has no hook: LEDEN.MDB does not exist. The first name in its list does, yet
    // that database must not end up replaced either.
    const std::vector<Geval> gevallen = {
        {"copy", faalBij(QStringLiteral("kopie")), {"TRESVANADB.MDB"}},
        {"check", faalBij(QStringLiteral("controle")), {"TRESVANADB.MDB"}},
        {"swap", faalBij(QStringLiteral("wissel")), {"TRESVANADB.MDB"}},
        {"missing file", {}, {"TRESVANADB.MDB", "LEDEN.MDB"}},
    };
    for (const Geval& g : gevallen) {
        const auto voor = mapInhoud(a.yearDir());
        a.ui.expectMessage(QStringLiteral("Herstel NIET succesvol!"));
        EXPECT_FALSE(CompactDatabaseX(s, g.namen, g.haak)) << g.wat;
        EXPECT_EQ(mapInhoud(a.yearDir()), voor) << g.wat;
        EXPECT_TRUE(s.DatabaseOpen()) << g.wat;
        // Stops the loop here, because an expectation left open would be mixed up with the message
        // of the next case.
        ASSERT_TRUE(a.ui.allShown()) << g.wat;
    }
}

// The three operations each replace or copy the whole year and therefore need it to themselves.
// With a second presence in the folder they must each refuse with their own message and change
// nothing.
TEST_F(Maintenance, MaintenanceRefusesWhileAnotherInstanceHasTheYear)
{
    // A second presence under another user's name, taken within the same process. The variable
    // stays in scope until the end, as the check of those present still expects it.
    auto ander = db::PresenceLock::acquire(a.yearDir(), QStringLiteral("iemand"));
    ASSERT_NE(ander, nullptr);
    // Taken after the second presence was acquired, so that whatever this adds to the folder is
    // part of both sides of the comparison.
    const auto voor = mapInhoud(a.yearDir());
    const QString archief = a.root() + QStringLiteral("b.zip");

    a.ui.expectMessage(QStringLiteral("Op dit moment kunt u de database niet comprimeren."));
    EXPECT_FALSE(CompactDatabaseX(s, {"TRESVANADB.MDB"}));
    a.ui.expectMessage(QStringLiteral("Op dit moment kunt u geen backup maken."));
    EXPECT_FALSE(MaakBackup(s, archief));
    a.ui.expectMessage(QStringLiteral("Op dit moment kunt u geen backup terugplaatsen."));
    // The archive was never made, as the backup was refused. The message is nevertheless the one
    // about the year being in use, so that is looked at before the archive.
    EXPECT_FALSE(UnzipDatagegevens(s, archief));

    // Nothing touched; the other instance is still there.
    EXPECT_EQ(mapInhoud(a.yearDir()), voor);
    QStringList wie;
    for (const db::Aanwezige& x : db::PresenceLock::aanwezigen(a.yearDir()))
        wie << x.gebruiker;
    // Asks whether the name is among those present rather than for an exact list, as the session
    // under test has a presence in the folder too.
    EXPECT_TRUE(wie.contains(QStringLiteral("iemand")));
    EXPECT_FALSE(QFile::exists(archief));
    EXPECT_TRUE(s.DatabaseOpen());
}

// A compaction killed at each of its steps by another program: while that program runs, an
// open of the year leaves its copy alone; once it has gone, the next open removes the copy and
// its journal, and the books are as the compaction's own refusal leaves them.
const char* const CompactieMap = "TV_COMPACTIE_MAP";
// Holds the name of the step at which the second program must stop: kopie, controle or wissel. The
// environment carries it because the two programs share no memory.
const char* const CompactieStap = "TV_COMPACTIE_STAP";

// Run only as the second program: compacts the year of TV_COMPACTIE_MAP and stops at the step
// TV_COMPACTIE_STAP until it is killed.
TEST(CompactionChild, Program)
{
    const QString map = qEnvironmentVariable(CompactieMap);
    // In an ordinary run of the tests the variable is not set, and without a folder there is
    // nothing to compact.
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    // The folder name ends in a slash, so the settings land next to the year folder and not in it,
    // where they would upset the comparison of its contents.
    KindSessie k(map, map + QStringLiteral("../kind-settings"));
    Session& s = k.s;
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    const QString tot = qEnvironmentVariable(CompactieStap);
    CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}, [&](const QString& stap, const QString&) {
        if (stap != tot)
            return;
        // Has to come before the endless loop: it is the word the parent waits for, after which
        // the parent may count on the step having been reached.
        MeldAanOuder("STAP");
        // The hook does not return, so the compaction stands still at this step with its hold on
        // the year. The program ends only by being killed; the pause keeps it from using a full
        // processor meanwhile.
        for (;;)
            QThread::msleep(50);
    });
}

// Each pass begins and ends with the year open in this session. In between the session lets go of
// it, the child compacts and is killed, and the next open has to clear up.
TEST_F(Maintenance, AKilledCompactionLeavesNoCopyAfterTheNextOpen)
{
    Administratie(s).voorbeeldBoek({.rekeningen = 10, .documenten = 10});
    const QString kopie = a.yearDir() + QStringLiteral("TRESVANADBCopy.mdb");
    for (const char* stap : {"kopie", "controle", "wissel"}) {
        SCOPED_TRACE(stap);
        const QString rijen = dumpDatabase(s.database());
        const auto voor = mapInhoud(a.yearDir());
        // The child needs the year alone: with this session still present its compaction would be
        // refused. The dump above needs an open database and so comes before it.
        s.CloseAdministratieDatabase();
        auto kind = StartKindprogramma(QStringLiteral("CompactionChild.Program"),
                                       {{QLatin1String(CompactieMap), a.yearDir()},
                                        {QLatin1String(CompactieStap), QLatin1String(stap)}},
                                       "STAP");
        // Past the copy, it is there while the compaction runs, which holds the year alone: an
        // open is refused and leaves it.
        const bool gekopieerd = std::string(stap) != "kopie";
        // The step kopie is reported before the copy is made, the other two after it. In the first
        // pass there must be no copy yet, in the next two there must be one.
        ASSERT_EQ(QFile::exists(kopie), gekopieerd);
        EXPECT_FALSE(s.OpenAdministratieDatabase());
        ASSERT_EQ(s.JaarBezet.size(), 1u);
        // The session remembers who kept it out: one holder, the child, which has the year for
        // itself alone and not shared.
        EXPECT_EQ(s.JaarBezet[0].wijze, db::Deelwijze::Alleen);
        // The refused open must not clear up: to the running compaction this copy is work in
        // progress.
        EXPECT_EQ(QFile::exists(kopie), gekopieerd);

        // The child gets no chance to tidy up, so its copy stays behind exactly as at the step
        // where it stood.
        DoodKind(*kind);
        // SQLite names a rollback journal after its database with -journal added. The test lays
        // one down itself, so that the clean-up has to remove both files in the passes with a
        // copy.
        if (gekopieerd)
            schrijfBestand(kopie + QStringLiteral("-journal"), "journaal van een afgebroken schrijfactie");
        // This open does the clearing up. It can have the year again because the child's hold on
        // it ended with the child.
        ASSERT_TRUE(s.OpenAdministratieDatabase());
        EXPECT_FALSE(QFile::exists(kopie));
        EXPECT_FALSE(QFile::exists(kopie + QStringLiteral("-journal")));
        EXPECT_EQ(dumpDatabase(s.database()), rijen);
        auto na = mapInhoud(a.yearDir());
        auto verwacht = voor;
        // The database is left out on both sides, since its rows have just been compared and its
        // bytes need not be equal after closing and opening. The other files must match exactly.
        verwacht.erase(DatabaseBestandsnaam);
        na.erase(DatabaseBestandsnaam);
        EXPECT_EQ(na, verwacht);
    }
}

// ---------------------------------------------------------------- backup

TEST_F(Maintenance, ProposedArchiveName)
{
    // The test's clock stands at 15 March 2012. The same day is written day first here and year
    // first after zetInstellingen has replaced the settings, so the form depends on the settings
    // and not on the date.
    EXPECT_EQ(VoorgesteldeBackupNaam(s), "tvData - admnr 01-2012 (15-03-2012).ZIP");
    zetInstellingen(s.database(), "01", "2012", "Kerk", 5);
    EXPECT_EQ(VoorgesteldeBackupNaam(s), "tvData - admnr 01-2012 (2012-03-15).ZIP");
}

TEST_F(Maintenance, FileKinds)
{
    // Per row the file name, its description in the backup and its description in the restore. The
    // log file is the one row where the two differ, which is why both functions are tested.
    const std::vector<std::array<const char*, 3>> tabel = {
        {"tresvanadb.mdb", "Administratie", "Administratie"}, {"kstpl.dat", "Data bestand", "Data bestand"},
        {"default.sel", "Selectiebestand", "Selectiebestand"}, {"leden.mdb", "Database", "Database"},
        {"tresvana.log", "tresvana.log", "Tresvana.Log"},
    };
    for (const auto& [naam, backup, terug] : tabel) {
        EXPECT_EQ(BestandOmschrijving(QString::fromLatin1(naam)), QString::fromLatin1(backup));
        EXPECT_EQ(BestandOmschrijvingTerug(QString::fromLatin1(naam)), QString::fromLatin1(terug));
    }
}

// The test of a destination must answer without a trace: an existing archive keeps its contents, a
// new name leaves no file behind, and a folder that does not exist gives false.
TEST_F(Maintenance, WritabilityTestNeverOpensTheChosenFile)
{
    const QString bestaand = a.root() + QStringLiteral("tvData - oud.ZIP");
    schrijfBestand(bestaand, "het vorige archief");
    EXPECT_TRUE(TestDoelbestemming(bestaand));
    EXPECT_EQ(lees(bestaand), "het vorige archief");
    EXPECT_TRUE(TestDoelbestemming(a.root() + QStringLiteral("nieuw.zip")));
    EXPECT_FALSE(QFile::exists(a.root() + QStringLiteral("nieuw.zip")));
    EXPECT_FALSE(TestDoelbestemming(a.root() + QStringLiteral("geen-map/x.zip")));
    // Hidden files are counted too, so a trial file left under a hidden name would show. The one
    // file is the old archive.
    EXPECT_EQ(QDir(a.root()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Makes a backup, changes the year in three ways and restores it. The result is compared byte for
// byte with the folder as it was at the backup, after a look at the archive and at the record of
// the last backup.
TEST_F(Maintenance, BackupAndRestoreGiveBackTheSameBytes)
{
    zetInstellingen(s.database(), "01", "2012", "Kerk", 5);
    s.GebruikerNaam = QStringLiteral("penningmeester");
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), QByteArray(520, 'k'));
    schrijfBestand(a.yearDir() + QStringLiteral("tresvana.log"), "logregel\r\n");
    QDir().mkpath(a.root() + QStringLiteral("backups"));
    // The archive lies outside the year folder, so it is neither packed into itself nor part of
    // the comparison of the folder.
    const QString archief = a.root() + QStringLiteral("backups/") + VoorgesteldeBackupNaam(s);

    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(s, archief));
    EXPECT_TRUE(s.DatabaseOpen());

    std::vector<tv::zip::Entry> entries;
    ASSERT_TRUE(tv::zip::ZipArchive::check(archief, entries).ok());
    QStringList namen;
    for (const auto& e : entries)
        namen << e.naam;
    EXPECT_EQ(namen, (QStringList{"TresvanaDB.mdb", "kstpl.dat", "tresvana.log"})); // no presence file, bare names

    const LaatsteBackupTekst t = ShowLaatsteBackup(s);
    EXPECT_EQ(t.datum, "15 mrt 2012 - 10:00:00");
    EXPECT_TRUE(t.door.startsWith(QStringLiteral("penningmeester / ")));
    EXPECT_EQ(t.locatie, archief);
    const QList<QByteArray> regels = lees(a.root() + QStringLiteral("log/lastbackup.012012")).split('\n');
    // Splitting at the newline gives five parts, so the file has four newlines; the fifth part is
    // what follows the last of them.
    ASSERT_EQ(regels.size(), 5);
    // The lines end in \r\n and the split takes only the \n, hence the \r that is added here. The
    // date is stored in the form ScrambleText gives it and not as readable digits.
    EXPECT_EQ(regels[0], ScrambleText(QStringLiteral("20120315")).toLatin1() + '\r');

    // Closed before the folder is read, so that the snapshot shows the database at rest. The same
    // is done after the restore, which makes the two comparable.
    s.CloseAdministratieDatabase();
    auto origineel = mapInhoud(a.yearDir());
    // The presence file belongs to the sessions and not to the books, and it is not in the
    // archive, so it is taken out of both snapshots.
    origineel.erase(QString::fromLatin1(db::PresenceLock::FileName));
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    // The three changes each ask something else of the restore: a new row in the database, other
    // contents in a file it has packed, and a file that was not there yet and must disappear.
    s.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode) VALUES ('99')"));
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "gewijzigd");
    schrijfBestand(a.yearDir() + QStringLiteral("later.dat"), "na de backup");

    a.ui.expectMessage(QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."));
    ASSERT_TRUE(UnzipDatagegevens(s, archief));
    ASSERT_TRUE(s.DatabaseOpen());
    s.CloseAdministratieDatabase();
    auto na = mapInhoud(a.yearDir());
    na.erase(QString::fromLatin1(db::PresenceLock::FileName));
    EXPECT_EQ(na, origineel); // the same bytes, no safety or staging folder left
}

// What an interrupted compaction or restore left behind is no part of the books: a backup
// leaves it out, and the next run of the same kind clears it away.
TEST_F(Maintenance, LeftoversOfInterruptedRunsNeverEnterABackupAndGoAtTheNextRun)
{
    const QString jaar = a.yearDir();
    schrijfBestand(jaar + QStringLiteral("kstpl.dat"), "kostenplaatsen");
    schrijfBestand(jaar + QStringLiteral("TRESVANADBCopy.mdb"), "halve kopie");
    // A second real database next to its half copy. The copy is named in capitals while the
    // database is not, so the two belong together only when capitals are ignored.
    schrijfBestand(jaar + QStringLiteral("Extra.mdb"), "een andere database");
    schrijfBestand(jaar + QStringLiteral("EXTRACopy.mdb"), "halve kopie van de andere");
    // The claim files of programs that correct a document or make an invoice.
    schrijfBestand(jaar + QStringLiteral("TresvanaCorrectie-0a1b2c3d4e5f60718293a4b5c6d7e8f9.lck"), "");
    schrijfBestand(jaar + QStringLiteral("TresvanaFacturering-00000000000000000000000000000001.lck"), "");
    const QString staging = jaar + QStringLiteral(".Terugplaatsen20120301100000/");
    // A staging folder can also have a number behind its time. Both forms must be recognised as
    // leftovers.
    const QString staging2 = jaar + QStringLiteral(".Terugplaatsen20120301100000-2/");
    for (const QString& m : {staging, staging2}) {
        // With a folder inside it, the staging folder can only go when it is removed with
        // everything below it.
        ASSERT_TRUE(QDir().mkpath(m + QStringLiteral("sub")));
        schrijfBestand(m + DatabaseBestandsnaam, "uitgepakt");
        schrijfBestand(m + QStringLiteral("sub/diep.dat"), "x");
    }
    // A folder that only looks alike stays.
    ASSERT_TRUE(QDir().mkpath(jaar + QStringLiteral(".TerugplaatsenOud")));

    // Capitals sort before small letters, so kstpl.dat comes last. The copies, the claim files and
    // the staging folders are absent.
    const QStringList verwacht{"Extra.mdb", "TresvanaDB.mdb", "kstpl.dat"};
    EXPECT_EQ(BackupBestanden(jaar), verwacht);
    const QString archief = a.root() + QStringLiteral("tvData.ZIP");
    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(s, archief));
    std::vector<tv::zip::Entry> entries;
    ASSERT_TRUE(tv::zip::ZipArchive::check(archief, entries).ok());
    QStringList namen;
    for (const auto& e : entries)
        namen << e.naam;
    EXPECT_EQ(namen, verwacht);

    // The next compaction removes the copy of every database, also of one it was not asked to do.
    a.ui.expectMessage(QStringLiteral("De geselecteerde database(s) zijn met succes van eventuele fouten hersteld en gecomprimeerd."));
    ASSERT_TRUE(CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}));
    EXPECT_FALSE(QFile::exists(jaar + QStringLiteral("EXTRACopy.mdb")));
    // Only the copy of the second database goes. The database itself was not asked for and keeps
    // its contents.
    EXPECT_EQ(lees(jaar + QStringLiteral("Extra.mdb")), "een andere database");
    EXPECT_EQ(BackupBestanden(jaar), verwacht);

    // The next restore removes the staging folders of the one before.
    a.ui.expectMessage(QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."));
    ASSERT_TRUE(UnzipDatagegevens(s, archief));
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_FALSE(QFileInfo::exists(staging2));
    // The restore does away with files that are not in the archive, but this folder is kept,
    // though the archive does not have it either.
    EXPECT_TRUE(QFileInfo(jaar + QStringLiteral(".TerugplaatsenOud")).isDir());
}

// The archive is packed on a worker thread at the normal deflate level; its progress reaches
// this thread, and any zip reader (libzip's own here) gives back every file's bytes.
TEST_F(Maintenance, ABackupIsAPlainDeflatedArchiveThatAZipReaderGivesBack)
{
    // A book of some size, so that packing takes more work than in the other tests and the
    // progress has something to report.
    Administratie(s).voorbeeldBoek({.rekeningen = 200, .documenten = 2000});
    QByteArray tekst;
    // Lines that resemble each other and so pack well: together 508,890 bytes, of which 320,000
    // are the fixed parts and 188,890 the digits.
    for (int i = 0; i < 40000; ++i)
        tekst += "regel " + QByteArray::number(i) + "\r\n";
    schrijfBestand(a.yearDir() + QStringLiteral("tresvana.log"), tekst);
    const QString archief = a.root() + QStringLiteral("tvData.ZIP");
    // The bytes on disk are read as the standard for the comparison, so the database must be at
    // rest first. It is opened again afterwards, because the backup starts from an open session.
    s.CloseAdministratieDatabase();
    std::map<QString, QByteArray> bestanden;
    for (const QString& n : BackupBestanden(a.yearDir()))
        bestanden[n] = lees(a.yearDir() + n);
    ASSERT_TRUE(s.OpenAdministratieDatabase());

    const auto hier = std::this_thread::get_id();
    bool elders = false;
    std::vector<int> totaal;
    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(s, archief, [&](const QString&, int, int t) {
        elders = elders || std::this_thread::get_id() != hier;
        totaal.push_back(t);
        return true;
    }));
    EXPECT_FALSE(elders);
    ASSERT_FALSE(totaal.empty());
    EXPECT_TRUE(std::is_sorted(totaal.begin(), totaal.end()));
    EXPECT_EQ(totaal.back(), 100);

    int code = 0;
    // ZIP_CHECKCONS makes libzip apply stricter checks to the archive's structure on opening. The
    // file name goes through encodeName because libzip takes bytes and not a QString.
    zip_t* za = zip_open(QFile::encodeName(archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    ASSERT_NE(za, nullptr) << code;
    // The counts must be equal; with the check of each name below this shows that nothing was
    // added to the archive.
    ASSERT_EQ(zip_get_num_entries(za, 0), zip_int64_t(bestanden.size()));
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(za, zip_uint64_t(i), 0, &st), 0);
        const QString naam = QString::fromUtf8(st.name);
        // Must stop here for an unknown name: the [] further down would add an empty file to the
        // map under that name and compare with that.
        ASSERT_EQ(bestanden.count(naam), 1u) << naam.toStdString();
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << naam.toStdString();
        EXPECT_EQ(st.encryption_method, ZIP_EM_NONE);
        // The buffer has the unpacked size from the directory of the archive, so that a single
        // read can take the whole file.
        QByteArray gelezen(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, gelezen.data(), st.size), zip_int64_t(st.size));
        EXPECT_EQ(zip_fclose(f), 0); // the checksum holds
        // Compared within EXPECT_TRUE, so that a difference prints the file's name and not its
        // complete contents.
        EXPECT_TRUE(gelezen == bestanden[naam]) << naam.toStdString();
    }
    zip_stat_t log;
    ASSERT_EQ(zip_stat(za, "tresvana.log", 0, &log), 0);
    // For the 508,890 bytes of the log this means at most 127,222 packed, less than a quarter.
    EXPECT_LT(log.comp_size * 4, log.size); // text packs well at the normal level
    zip_close(za);
}

// Two ways in which a backup can fail: the user breaks it off, or the destination's folder is not
// there. The archive of last time must survive the first, and neither may leave a half file.
TEST_F(Maintenance, FailedBackupKeepsThePreviousArchive)
{
    const QString archief = a.root() + QStringLiteral("tvData.ZIP");
    schrijfBestand(archief, "het vorige archief");
    a.ui.expectMessage(QStringLiteral("Het aanmaken van het veiligheidsbestand is voortijdig afgebroken."));
    // A progress function that returns false breaks the run off, here at its first report.
    EXPECT_FALSE(MaakBackup(s, archief, [](const QString&, int, int) { return false; }));
    EXPECT_EQ(lees(archief), "het vorige archief");
    // The record of the last backup is not written for a run that was broken off, so the user is
    // not shown a backup that does not exist.
    EXPECT_FALSE(QFile::exists(a.root() + QStringLiteral("log/lastbackup.012012")));

    // The message asks what to do next, and the test answers Cancel. Without that answer the
    // backup would have no reason to give up.
    a.ui.expectMessage(QStringLiteral("Er is een fout opgetreden tijdens het benaderen van "), ui::vbCancel);
    EXPECT_FALSE(MaakBackup(s, a.root() + QStringLiteral("weg/tvData.ZIP")));
    EXPECT_EQ(QDir(a.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"tvData.ZIP"});
    EXPECT_TRUE(s.DatabaseOpen());
}

// ---------------------------------------------------------------- restore

TEST_F(Maintenance, RestoreRefusesUnsafeOrDamagedArchivesWithTheYearUnchanged)
{
    // Gives the year a file that several of the archives also hold, so that a restore that went
    // ahead after all would show in its contents.
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "huidig");
    const QByteArray database = lees(a.dataDir() + DatabaseBestandsnaam);
    // A text that is easy to find in the bytes of the archive, so that it can be damaged at a
    // known place.
    const QByteArray merk = "MERKTEKEN-VAN-DE-INHOUD-0123456789";
    struct Geval {
        const char* wat;
        std::vector<RawEntry> entries;
        const char* melding;
        bool beschadig = false;
    };
    // The first five archives hold a good database, so what is refused is their second entry. The
    // last two have no database or one that is not ours. In the case "link" the mode marks the
    // entry as a symbolic link, whose contents are the path it points to.
    const std::vector<Geval> gevallen = {
        {"parent folder", {{"TresvanaDB.mdb", database}, {"../buiten.dat", "x"}}, "ongeldige naam"},
        {"absolute name", {{"TresvanaDB.mdb", database}, {"/tmp/buiten.dat", "x"}}, "ongeldige naam"},
        {"link", {{"TresvanaDB.mdb", database}, {"kstpl.dat", "/etc/passwd", S_IFLNK | 0777}}, "ongeldige naam"},
        {"control byte", {{"TresvanaDB.mdb", database}, {"a\x01b.dat", "x"}}, "ongeldige naam"},
        {"damaged checksum", {{"TresvanaDB.mdb", database}, {"kstpl.dat", merk}}, "CRC en/of lees fouten", true},
        {"no database", {{"kstpl.dat", "x"}}, "geen administratiedatabase"},
        {"not our database", {{"TresvanaDB.mdb", "Standard Jet DB"}}, "geen administratie die dit programma kan openen"},
    };
    for (const Geval& g : gevallen) {
        // The number and year in the name are those of the open administration, so that no
        // question about another administration comes before the refusal.
        const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-01).ZIP");
        bouwArchief(archief, g.entries);
        if (g.beschadig) {
            QByteArray bytes = lees(archief);
            const int at = bytes.indexOf(merk);
            // The text can be found only if the archive holds it unpacked. This stops the test
            // when it does not, before a byte outside the array is written.
            ASSERT_GE(at, 0);
            // Turns the K of MERK into #. The length stays the same and the stored checksum no
            // longer fits, so the archive is still readable in its structure and fails on its
            // contents.
            bytes[at + 3] = '#';
            schrijfBestand(archief, bytes);
        }
        const auto voor = mapInhoud(a.yearDir());
        a.ui.expectMessage(QString::fromUtf8(g.melding));
        EXPECT_FALSE(UnzipDatagegevens(s, archief)) << g.wat;
        EXPECT_EQ(mapInhoud(a.yearDir()), voor) << g.wat;
        EXPECT_TRUE(s.DatabaseOpen()) << g.wat;
        ASSERT_TRUE(a.ui.allShown()) << g.wat;
    }
    // The names that point outside must not have been written there either; the comparison of the
    // year folder would not see that.
    EXPECT_FALSE(QFile::exists(a.root() + QStringLiteral("buiten.dat")));

    // No archive at all, against the damaged ones above: this fails on opening and has a message
    // of its own.
    schrijfBestand(a.root() + QStringLiteral("geen.zip"), "geen archief");
    a.ui.expectMessage(QStringLiteral("Er kan geen informatie van deze reservekopie worden gehaald."));
    EXPECT_FALSE(UnzipDatagegevens(s, a.root() + QStringLiteral("geen.zip")));
}

// While a compaction checks its copy and a restore the unpacked database (the longest steps of
// a large book), the window's thread keeps turning its events (it paints, its bar moves): both
// are worked on another thread. A run held up at its check shows it.
TEST_F(Maintenance, TheWindowKeepsTurningItsEventsWhileACompactionOrRestoreChecksItsDatabase)
{
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-01).ZIP");
    bouwArchief(archief, {{"TresvanaDB.mdb", lees(a.dataDir() + DatabaseBestandsnaam)}, {"kstpl.dat", "oud"}});
    // Both operations brought to one form: a name, the message at the end and a call that takes
    // just the hook, so that the loop below can treat them alike.
    struct Geval {
        const char* wat;
        QString voltooid;
        std::function<bool(const FoutHaak&)> run;
    };
    const Geval gevallen[] = {
        {"compaction", QStringLiteral("De geselecteerde database(s) zijn met succes van eventuele fouten hersteld en gecomprimeerd."),
         [&](const FoutHaak& h) { return CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}, h); }},
        {"restore", QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid."),
         [&](const FoutHaak& h) { return UnzipDatagegevens(s, archief, {}, h); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // A new one for each case, so that the turns counted for the compaction do not help the
        // restore to pass.
        test::OpgehoudenRun op;
        a.ui.expectMessage(g.voltooid);
        EXPECT_TRUE(g.run([&](const QString& stap, const QString&) {
            // Only the check is held up; the other steps pass at once. The hook is called by the
            // operation itself, so holding it up holds up the thread that does the work.
            if (stap == u"controle")
                op.houOp();
        }));
        ASSERT_TRUE(a.ui.allShown());
        EXPECT_TRUE(op.steedsElders());
        // How many turns there are depends on the machine, so the test asks for more than none and
        // for no exact number.
        EXPECT_GT(op.beurten(), 0);
        EXPECT_TRUE(s.DatabaseOpen());
    }
}

// Lets the restore fail at each of its steps in turn. Whatever the step, the year must have its
// old files back, the safety folder must be gone and the database must be open.
TEST_F(Maintenance, RestoreThatFailsHalfwayPutsTheSafetyCopyBack)
{
    schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "huidig");
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-01).ZIP");
    // The archive differs from the year in two ways, an older kstpl.dat and an extra.dat the year
    // does not have, so both a replaced and an added file would show after the failure.
    bouwArchief(archief, {{"TresvanaDB.mdb", lees(a.dataDir() + DatabaseBestandsnaam)}, {"kstpl.dat", "oud"}, {"extra.dat", "e"}});
    const auto voor = mapInhoud(a.yearDir());

    // The messages show how far the restore got. The first three steps fail before the current
    // files are touched, opzij fails while they are set aside, and at plaatsen they have been
    // moved already and must be put back.
    const std::pair<const char*, const char*> stappen[] = {
        {"uitpakken", "Er kon niet op de doelbestemming geschreven worden."},
        {"controle", "Er kon niet op de doelbestemming geschreven worden."},
        {"gereed", "Er kon niet op de doelbestemming geschreven worden."},
        {"opzij", "Er kon geen veiligheidskopie"},
        {"plaatsen", "DEZE BESTANDEN WORDEN NU TERUGGEZET !"},
    };
    for (const auto& [stap, melding] : stappen) {
        a.ui.expectMessage(QString::fromUtf8(melding));
        // Each pass gets a new hook, as its count is used up once it has thrown.
        EXPECT_FALSE(UnzipDatagegevens(s, archief, {}, faalBij(QString::fromLatin1(stap)))) << stap;
        EXPECT_FALSE(QFileInfo::exists(TerugplaatsMap(a.yearDir()))) << stap;
        EXPECT_EQ(mapInhoud(a.yearDir()), voor) << stap;
        EXPECT_TRUE(s.DatabaseOpen()) << stap;
        ASSERT_TRUE(a.ui.allShown());
    }
}

// A file operation the system refuses during a compaction or a restore (a rename, the unpacking's
// writes) is said with the system's reason in Dutch (the system's own text is English here),
// and nothing is replaced.
TEST_F(Maintenance, AFileOperationTheSystemRefusesInACompactionOrRestoreIsSaidWithItsReasonInDutch)
{
    // The compaction: its checked copy is gone when it is to take the database's place.
    const auto voor = mapInhoud(a.yearDir());
    const QString map = a.yearDir();
    a.ui.expectMessage(QStringLiteral("De gecomprimeerde kopie kon de plaats van TresvanaDB.mdb niet innemen (het bestand of de "
                                      "map bestaat niet (meer)); de database is niet vervangen."));
    EXPECT_FALSE(CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}, [&](const QString& stap, const QString&) {
        // The step wissel is reported after the copy was checked and before it is moved, so
        // removing the copy here makes the rename fail for lack of a source.
        if (stap == u"wissel")
            QFile::remove(map + CompactKopieNaam(QStringLiteral("TRESVANADB.MDB")));
    }));
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(mapInhoud(a.yearDir()), voor);
    EXPECT_TRUE(s.DatabaseOpen());

    // The restore: the year cannot be set aside, a folder of that name stands in the way.
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-01).ZIP");
    bouwArchief(archief, {{"TresvanaDB.mdb", lees(a.dataDir() + DatabaseBestandsnaam)}, {"kstpl.dat", "oud"}});
    a.ui.expectMessage(QStringLiteral("Er kon geen veiligheidskopie van de huidige bestanden worden gemaakt.\r\nDe map is niet leeg."));
    EXPECT_FALSE(UnzipDatagegevens(s, archief, {}, [&](const QString& stap, const QString&) {
        if (stap == u"opzij") {
            QDir().mkpath(TerugplaatsMap(a.yearDir()) + QStringLiteral("oud"));
            // The file makes the folder one that is not empty. A POSIX rename replaces an empty
            // folder without complaint, so the folder alone would not stand in the way.
            schrijfBestand(TerugplaatsMap(a.yearDir()) + QStringLiteral("oud/in-de-weg"), "x");
        }
    }));
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(mapInhoud(a.yearDir()), voor);
    // The folder that stood in the way is gone as well after the failure, so it cannot hinder a
    // next restore.
    EXPECT_FALSE(QFileInfo::exists(TerugplaatsMap(a.yearDir())));
    EXPECT_TRUE(s.DatabaseOpen());

    // The restore: the unpacking cannot write its files (no file may grow beyond 4 KB).
    a.ui.expectMessage(QStringLiteral("Er kon niet op de doelbestemming geschreven worden.\r\nReden: het bestand wordt te groot.\r\n"
                                      "\r\nEr is niets teruggeplaatst."));
    {
        // The limit ends with the block, so that the checks after it and the opening of other
        // files are not bound by the 4096 bytes. The database to be unpacked is larger, so writing
        // it fails.
        const Bestandslimiet limiet(4096);
        EXPECT_FALSE(UnzipDatagegevens(s, archief));
    }
    EXPECT_TRUE(a.ui.allShown());
    EXPECT_EQ(mapInhoud(a.yearDir()), voor);
    EXPECT_TRUE(s.DatabaseOpen());
}

// The name of the archive says 02-2011 while 01-2012 is open. The restore must ask before it
// overwrites one administration with another; after the answer No nothing may have changed.
TEST_F(Maintenance, RestoreOfAnotherAdministrationAsksFirst)
{
    const QString archief = a.root() + QStringLiteral("tvData - admnr 02-2011 (2011-12-31).ZIP");
    bouwArchief(archief, {{"TresvanaDB.mdb", lees(a.dataDir() + DatabaseBestandsnaam)}});
    const auto voor = mapInhoud(a.yearDir());
    a.ui.expectMessage(QStringLiteral("administratie 02, boekjaar 2011"), ui::vbNo);
    EXPECT_FALSE(UnzipDatagegevens(s, archief));
    EXPECT_EQ(mapInhoud(a.yearDir()), voor);
}

// ---------------------------------------------------------------- transfer

namespace {

// Sets up a source year, 01-2012, that has a row in all the tables the tests look at, and a target
// year, 02-2013, with its own identity, widths and files. The session has the source open; the
// target is reached through its folder.
class Transfer : public Maintenance {
protected:
    QString doel;
    void SetUp() override
    {
        db::Database& d = s.database();
        zetInstellingen(d, "01", "2012", "Bron", 5);
        // One row per table, filled with defaults, is enough: in the target a count of 1 then
        // means taken over and 0 means emptied.
        for (const char* t : {"Artikelen", "RekeningSchema", "RelatieGegevens", "Betalingen", "Budget", "FaktuurHistorie",
                              "FaktuurMutaties", "GrootboekMutaties", "OpenstaandePosten", "Ordergegevens", "Journaal",
                              "JournaalSubAdministratie", "Sluitregel", "Hoofdverdichting", "Subverdichting", "Dagboek",
                              "BTWKodering", "BTWAangifteReknrs", "TempOrdergegevens", "LedenGegevens"})
            d.execute(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(QLatin1String(t)), {});
        // Figures that are not zero and a date that is not today, so that clearing them shows. The
        // sums return in the test below: 5 + 70000 = 70005, 1000000 + 30000 = 1030000 and 250000 +
        // 10000 = 260000.
        d.execute(QStringLiteral("UPDATE Artikelen SET VOORRAAD = 5, omzetvorigjaar = 70000, MutatieDatum = '20110101'"), {});
        d.execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = 1000000, MutatieCumCredit = 30000, "
                                 "MutatieDatum = '20110101'"), {});
        d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 250000, winstvorigjaar = 10000, MutatieDatum = '20110101'"), {});
        schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "codes van de bron");

        doel = a.addYear(QStringLiteral("02"), QStringLiteral("2013"));
        // Opened only to fill in the settings. The variable ends with SetUp, so the target is
        // closed again when a test begins its transfer.
        auto t = db::Database::open(doel + DatabaseBestandsnaam);
        zetInstellingen(*t, "02", "2013", "Doel", 9);
        // Same file as in the source but in capitals, to see that the transfer matches names
        // without regard to capitals.
        schrijfBestand(doel + QStringLiteral("KSTPL.DAT"), "codes van het doel");
        schrijfBestand(doel + QStringLiteral("eigen.sel"), "blijft");
    }
    // Gives -1 when the query has no row, so that this cannot be taken for an empty table.
    std::int64_t aantal(db::Database& d, const char* tabel)
    {
        auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(tabel)));
        return q.next() ? q.value(0).toInt() : -1;
    }
    db::Value waarde(db::Database& d, const QString& sql)
    {
        auto q = d.query(sql);
        return q.next() ? q.value(0) : db::Value();
    }
};

} // namespace

TEST_F(Transfer, ListsTheOtherYearsOnly)
{
    // This year gets no settings from zetInstellingen, and so it is listed with its number but
    // with an unknown year.
    a.addYear(QStringLiteral("01"), QStringLiteral("2013"));
    QDir().mkpath(a.root() + QStringLiteral("032012"));
    // Not a name of number and year, so it may neither be listed nor counted.
    QDir().mkpath(a.root() + QStringLiteral("Data2"));
    const auto rijen = FillDoelAdministratieList(s);
    // The rows are 012013, 022013 and 032012. The open year 012012 is left out, as it cannot be
    // its own target.
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_EQ(rijen[0].nummer, "01");
    EXPECT_EQ(rijen[0].jaar, "(onbekend)");
    EXPECT_EQ(rijen[1].jaar, "2013");
    EXPECT_EQ(rijen[1].naw, "Doel - Kerkstraat 1 - 1234 AB Dorp");
    EXPECT_EQ(rijen[1].pad, doel);
    EXPECT_EQ(rijen[2].jaar, "(geen database aanwezig)");
    // The count does include the open year: the three rows above and 012012 itself make four.
    EXPECT_EQ(s.AantalAdministraties, 4);
}

// Carries out the transfer once for each choice and then goes through the target table by table
// and file by file: what stays the target's, what comes from the source, and what is emptied or
// set to zero.
TEST_F(Transfer, TargetContentsForEveryChoice)
{
    struct Geval {
        const char* wat;
        OverzetKeuze keuze;
    };
    // The fields stand in the order whole, articles, chart, relations. For the whole transfer the
    // other three are left at their defaults, as they do not matter then.
    const std::vector<Geval> gevallen = {
        {"whole", {true}},
        {"selective, nothing", {false, false, false, false}},
        {"selective, articles", {false, true, false, false}},
        {"selective, chart", {false, false, true, false}},
        {"selective, relations", {false, false, false, true}},
        {"selective, all three", {false, true, true, true}},
    };
    // Kept to put the target back before each case, as every transfer changes it and the next case
    // would otherwise start from the result of the last.
    const QByteArray doelDb = lees(doel + DatabaseBestandsnaam);
    const QByteArray doelCodes = lees(doel + QStringLiteral("KSTPL.DAT"));
    for (const Geval& g : gevallen) {
        schrijfBestand(doel + DatabaseBestandsnaam, doelDb);
        schrijfBestand(doel + QStringLiteral("KSTPL.DAT"), doelCodes);
        a.ui.expectMessage(QStringLiteral("De stamgegevens zijn overgezet."));
        ASSERT_TRUE(OverzettenStambestanden(s, doel, g.keuze)) << g.wat;
        ASSERT_TRUE(s.DatabaseOpen());
        EXPECT_EQ(s.UserGegevens().field(QStringLiteral("Naam")).toString(), "Bron"); // the source is open again

        auto d = db::Database::open(doel + DatabaseBestandsnaam, db::Database::Mode::ReadOnly);
        const bool alles = g.keuze.alles;
        // Identity and settings stay the target's.
        EXPECT_EQ(aantal(*d, "AdminGegevens"), 1) << g.wat;
        EXPECT_EQ(waarde(*d, "SELECT Administratienummer || Boekjaar || Naam FROM AdminGegevens").toString(), "022013Doel");
        EXPECT_EQ(waarde(*d, "SELECT Administratienummer || Boekjaar || Naam FROM UserGegevens").toString(), "022013Doel");
        // The widths: the source's for the whole transfer, per chosen table otherwise.
        auto breedte = [&](const char* veld) {
            return waarde(*d, QStringLiteral("SELECT %1 FROM UserGegevens").arg(QLatin1String(veld))).toInt();
        };
        // The || binds more tightly than the ?:, so this reads as (whole or chosen) ? 5 : 9. The
        // source has the widths 5 to 9 and the target 9 to 13, in the order of these five checks.
        EXPECT_EQ(breedte("PositiesGrbnr"), alles || g.keuze.rekeningschema ? 5 : 9) << g.wat;
        EXPECT_EQ(breedte("PositiesRelnr"), alles || g.keuze.relaties ? 6 : 10) << g.wat;
        EXPECT_EQ(breedte("PositiesArtnr"), alles || g.keuze.artikelen ? 7 : 11) << g.wat;
        // Invoice and entry numbers belong to no table that can be chosen separately, so their
        // widths change with the whole transfer only.
        EXPECT_EQ(breedte("PositiesFaktnr"), alles ? 8 : 12) << g.wat;
        EXPECT_EQ(breedte("PositiesBoeknr"), alles ? 9 : 13) << g.wat;
        // Master tables: kept (zeroed when selective) or emptied.
        struct Stam {
            const char* tabel;
            bool gekozen;
            const char* controle; // running figures of the kept record
            std::int64_t bron;
        };
        for (const Stam& st : {Stam{"Artikelen", g.keuze.artikelen, "VOORRAAD + omzetvorigjaar", 70005},
                               Stam{"RekeningSchema", g.keuze.rekeningschema, "BeginsaldoDebet + MutatieCumCredit", 1030000},
                               Stam{"RelatieGegevens", g.keuze.relaties, "SALDO + winstvorigjaar", 260000}}) {
            EXPECT_EQ(aantal(*d, st.tabel), alles || st.gekozen ? 1 : 0) << g.wat << " " << st.tabel;
            if (alles || st.gekozen) {
                const auto som = waarde(*d, QStringLiteral("SELECT %1 FROM \"%2\"").arg(QLatin1String(st.controle), QLatin1String(st.tabel)));
                // The whole transfer keeps the running figures, for instance 70005 for the
                // articles. A chosen table keeps its records but starts with figures of zero.
                EXPECT_EQ(som.toInt(), alles ? st.bron : 0) << g.wat << " " << st.tabel;
                const auto datum = waarde(*d, QStringLiteral("SELECT MutatieDatum FROM \"%1\"").arg(QLatin1String(st.tabel)));
                // A record that was set to zero has been changed and gets the day of the test's
                // clock; one that was taken over whole keeps its old date.
                EXPECT_EQ(datum.toString(), alles ? "20110101" : "20120315") << g.wat << " " << st.tabel;
            }
        }
        // The movements and what goes with them come along with the whole transfer. With a
        // selective one they are empty, also when the articles, chart and relations are all
        // chosen.
        for (const char* t : {"Betalingen", "Budget", "FaktuurHistorie", "FaktuurMutaties", "GrootboekMutaties",
                              "OpenstaandePosten", "Ordergegevens", "Journaal", "JournaalSubAdministratie", "Sluitregel"})
            EXPECT_EQ(aantal(*d, t), alles ? 1 : 0) << g.wat << " " << t;
        // These tables come along with each choice, even when nothing was selected.
        for (const char* t : {"Hoofdverdichting", "Subverdichting", "Dagboek", "BTWKodering", "BTWAangifteReknrs",
                              "TempOrdergegevens", "LedenGegevens"})
            EXPECT_EQ(aantal(*d, t), 1) << g.wat << " " << t;
        // Closes the target before its folder is listed, so that no file SQLite keeps beside an
        // open database can enter the exact list below.
        d.reset();
        // Files: the source's code lists over the target's (its own name kept), other files stay.
        EXPECT_EQ(lees(doel + QStringLiteral("KSTPL.DAT")), "codes van de bron") << g.wat;
        EXPECT_EQ(lees(doel + QStringLiteral("eigen.sel")), "blijft") << g.wat;
        QStringList namen = QDir(doel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        namen.sort();
        // The complete list, hidden files included, so that a working copy or a safety copy left
        // by the transfer would show.
        EXPECT_EQ(namen, (QStringList{"KSTPL.DAT", "TresvanaDB.mdb", "eigen.sel"}))
            << g.wat;
    }
}

// Fails the transfer at three steps and then tries a folder without a database. The target must be
// byte for byte as it was, and the source must be open again.
TEST_F(Transfer, AFailingStepLeavesTheTargetAsItWas)
{
    for (const char* stap : {"bewerken", "kopieren", "plaatsen"}) {
        const auto voor = mapInhoud(doel);
        a.ui.expectMessage(QStringLiteral("De stamgegevens zijn niet overgezet"));
        // At plaatsen the second report fails, so one file has already been put in place and has
        // to be undone. The comparison goes through std::string because two const char* would be
        // compared by address.
        EXPECT_FALSE(OverzettenStambestanden(s, doel, {false, true, false, false}, faalBij(QString::fromLatin1(stap), stap == std::string("plaatsen") ? 2 : 1)))
            << stap;
        EXPECT_EQ(mapInhoud(doel), voor) << stap;
        EXPECT_TRUE(s.DatabaseOpen()) << stap;
        ASSERT_TRUE(a.ui.allShown());
    }

    const QString leeg = a.root() + QStringLiteral("032012/");
    QDir().mkpath(leeg);
    a.ui.expectMessage(QStringLiteral("De vereiste database is niet aangetroffen....programma wordt beëindigd!"));
    EXPECT_FALSE(OverzettenStambestanden(s, leeg, {}));
    // SQLite creates a database that does not exist when it is opened for writing. The folder must
    // still be empty, so the refusal has to come before such an open.
    EXPECT_TRUE(QDir(leeg).isEmpty());
    EXPECT_TRUE(s.DatabaseOpen());
}
