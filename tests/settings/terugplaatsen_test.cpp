// The restore under faults: archives whose database is not of this program's layout, archives
// that would unpack too large, and restores killed at each of their steps and at random
// moments. Afterwards the year folder is always the old year or the new one, complete.
#include "common/Bestand.h"
#include "common/Logbestand.h"
#include "common/Terugplaatsing.h"
#include "settings/Onderhoud.h"
#include "shell/Administraties.h"
#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "support/Weigerbestanden.h"
#include "support/DatabaseDump.h"
#include "support/Doodpunt.h"
#include "support/Fixture.h"
#include "support/LeesBestand.h"
#include "support/RuwArchief.h"
#include "support/Mapinhoud.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tv::common;
using namespace tv::settings;
using namespace tv;
using namespace tv::test;

namespace {

const QString Voltooid = QStringLiteral("Het uitpakken en terugplaatsen van het veiligheidsbestand is voltooid.");
const QString NietTeOpenen = QStringLiteral("Het veiligheidsbestand bevat geen administratie die dit programma kan openen.");

// A large file's fingerprint, read in parts of a megabyte: their hashes in a row.
std::vector<std::size_t> vingerafdruk(const QString& pad)
{
    std::vector<std::size_t> uit;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return uit;
    for (QByteArray deel = f.read(1 << 20); !deel.isEmpty(); deel = f.read(1 << 20))
        uit.push_back(qHash(deel));
    return uit;
}

// Every entry of a year folder but the presence and log files.
std::map<QString, QByteArray> inhoud(const QString& map)
{
    return mapInhoud(map, {QLatin1String(db::PresenceLock::FileName), LogBestandsnaam});
}

class Restore : public ::testing::Test {
protected:
    TestAdministratie a;
    Session& s = a.session;
    QString archief;
    std::map<QString, QByteArray> oud, nieuw;

    void SetUp() override
    {
        // The backup: the initial database and a file; the year itself has moved on since.
        archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-01).ZIP");
        bouwArchief(archief, {{"TresvanaDB.mdb", leesBestand(a.dataDir() + DatabaseBestandsnaam)}, {"kstpl.dat", "oud"}});
        s.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode) VALUES ('99')"));
        schrijfBestand(a.yearDir() + QStringLiteral("kstpl.dat"), "huidig");
        schrijfBestand(a.yearDir() + QStringLiteral("later.dat"), "na de backup");
        s.CloseAdministratieDatabase();
        oud = inhoud(a.yearDir());
        nieuw = {{DatabaseBestandsnaam, leesBestand(a.dataDir() + DatabaseBestandsnaam)}, {QStringLiteral("kstpl.dat"), "oud"}};
        ASSERT_TRUE(s.OpenAdministratieDatabase());
    }
    QString werk() const { return TerugplaatsMap(a.yearDir()); }
    // The year folder as it was before the restore, opened.
    void zetOudTerug()
    {
        s.CloseAdministratieDatabase();
        QDir(a.yearDir()).removeRecursively();
        QDir().mkpath(a.yearDir());
        for (const auto& [naam, bytes] : oud)
            schrijfBestand(a.yearDir() + naam, bytes);
        ASSERT_TRUE(s.OpenAdministratieDatabase());
    }

    // An archive whose database is the initial one changed by `sql`.
    QString vijandig(const QString& naam, const QString& sql)
    {
        const QString pad = a.root() + naam + QStringLiteral(".mdb");
        QFile::remove(pad);
        QFile::copy(a.dataDir() + DatabaseBestandsnaam, pad);
        {
            auto d = db::Database::open(pad);
            d->execute(sql);
        }
        const QString zip = a.root() + QStringLiteral("tvData - admnr 01-2012 (") + naam + QStringLiteral(").ZIP");
        bouwArchief(zip, {{"TresvanaDB.mdb", leesBestand(pad)}, {"kstpl.dat", "vijandig"}});
        return zip;
    }

    // The year after a run: the old year or the new one, whole; the books sound.
    void isOudOfNieuw(const char* wat)
    {
        EXPECT_FALSE(QFileInfo::exists(werk())) << wat;
        const auto nu = inhoud(a.yearDir());
        const bool isOud = nu == oud, isNieuw = nu == nieuw;
        EXPECT_TRUE(isOud || isNieuw) << wat << ": " << nu.size() << " entries";
        ASSERT_TRUE(s.DatabaseOpen()) << wat;
        EXPECT_TRUE(s.database().integrityOk()) << wat;
    }
};

TEST_F(Restore, ADatabaseWithoutTheProgramsLayoutIsRefused)
{
    struct Geval {
        const char* wat;
        const char* sql;
        QString melding;
    };
    const std::vector<Geval> gevallen = {
        {"zonder Journaal", "DROP TABLE Journaal", NietTeOpenen},
        {"zonder GrootboekMutaties", "DROP TABLE GrootboekMutaties", NietTeOpenen},
        {"zonder RekeningSchema", "DROP TABLE RekeningSchema", NietTeOpenen},
        {"Journaal als view", "DROP TABLE Journaal; CREATE VIEW Journaal AS SELECT 1 AS BoekstukNr", NietTeOpenen},
        {"veld ontbreekt", "ALTER TABLE Dagboek DROP COLUMN Bankrekening", NietTeOpenen},
        {"veld erbij", "ALTER TABLE Journaal ADD COLUMN Extra TEXT", NietTeOpenen},
        {"ander type", "ALTER TABLE Dagboek RENAME COLUMN Omschrijving TO Oud; ALTER TABLE Dagboek ADD COLUMN Omschrijving BLOB",
         NietTeOpenen},
        {"tabel erbij", "CREATE TABLE Extra (x)", NietTeOpenen},
        {"index erbij", "CREATE INDEX Journaal__Extra ON Journaal (Omschrijving)", NietTeOpenen},
        {"index ontbreekt", "DROP INDEX \"GrootboekMutaties__GrootboekreknrDatum\"", NietTeOpenen},
        {"trigger",
         "CREATE TRIGGER leeg AFTER INSERT ON GrootboekMutaties BEGIN DELETE FROM RekeningSchema; END", NietTeOpenen},
        {"WAL", "PRAGMA journal_mode = WAL", NietTeOpenen},
        {"nieuwere versie", "PRAGMA user_version = 999",
         QStringLiteral("Het veiligheidsbestand is gemaakt met een nieuwere versie van het programma")},
    };
    const QString dump = dumpDatabase(s.database());
    for (const Geval& g : gevallen) {
        const QString zip = vijandig(QString::fromLatin1(g.wat), QString::fromLatin1(g.sql));
        const auto voor = inhoud(a.yearDir());
        a.ui.expectMessage(g.melding);
        bool uitgepakt = false;
        EXPECT_FALSE(UnzipDatagegevens(s, zip, [&](const QString&, int, int) { return uitgepakt = true; })) << g.wat;
        ASSERT_TRUE(a.ui.allShown()) << g.wat;
        EXPECT_EQ(inhoud(a.yearDir()), voor) << g.wat;
        EXPECT_EQ(dumpDatabase(s.database()), dump) << g.wat;
        EXPECT_FALSE(QFileInfo::exists(werk())) << g.wat;
        EXPECT_TRUE(uitgepakt) << g.wat; // refused after unpacking, on the database itself
    }
}

TEST_F(Restore, AnOlderLayoutIsUpdatedAndRestored)
{
    const QString zip = vijandig(QStringLiteral("ouder"), QStringLiteral("DROP TABLE CorrectieInBehandeling; "
                                                                     "ALTER TABLE Ordergegevens DROP COLUMN Eigenaar; "
                                                                     "DROP TABLE BetaalbestandInBehandeling; "
                                                                     "ALTER TABLE RelatieGegevens DROP COLUMN BIC; "
                                                                     "ALTER TABLE RelatieGegevens DROP COLUMN MandaatId; "
                                                                     "ALTER TABLE RelatieGegevens DROP COLUMN MandaatDatum; "
                                                                     "ALTER TABLE RelatieGegevens DROP COLUMN MandaatSoort; "
                                                                     "ALTER TABLE UserGegevens DROP COLUMN IncassantId; "
                                                                     "ALTER TABLE UserGegevens DROP COLUMN BIC; "
                                                                     "PRAGMA user_version = 2"));
    a.ui.expectMessage(Voltooid);
    ASSERT_TRUE(UnzipDatagegevens(s, zip));
    EXPECT_EQ(s.database().userVersion(), db::schemaVersion());
    EXPECT_TRUE(s.database().hasTable(QStringLiteral("CorrectieInBehandeling")));
    EXPECT_TRUE(s.database().hasTable(QStringLiteral("BetaalbestandInBehandeling")));
    EXPECT_EQ(db::SchemaAfwijking(s.database()), QString()); // the SEPA fields added too, empty
}

// An archive that unpacks far beyond what a book deflates from is refused: a file other than
// the database up front, from the archive's directory; the database while it unpacks, once it
// passes the bound. The year stays as it was, and no more than the bound was written.
TEST_F(Restore, AnArchiveThatUnpacksFarBeyondABookIsRefused)
{
    const QByteArray db = leesBestand(a.dataDir() + DatabaseBestandsnaam);
    // 1001 empty files.
    std::vector<RawEntry> veel{{"TresvanaDB.mdb", db}};
    for (int i = 0; i < 1000; ++i)
        veel.push_back({QByteArray("leeg") + QByteArray::number(i) + ".dat", {}});
    struct Geval {
        const char* naam;
        std::vector<RawEntry> entries;
        QString melding;
        bool uitgepakt; // refused while unpacking
    };
    const QString teGroot = QStringLiteral("Deze reservekopie wordt uitgepakt veel groter dan een administratie kan zijn (");
    const std::vector<Geval> gevallen = {
        {"veel.zip", veel, QStringLiteral("Deze reservekopie bevat meer bestanden dan een administratie heeft (1001; ten hoogste 1000)."),
         false},
        // One GiB of zeros, deflated to about a megabyte and a half.
        {"nullen.zip", {{"TresvanaDB.mdb", db}, {.naam = "nullen.dat", .nullen = std::uint64_t(1) << 30}},
         teGroot + QStringLiteral("nullen.dat wordt 1024 MB uit 2 MB; ten hoogste 100 keer zo groot)."), false},
        {"herhaling.zip", {{"TresvanaDB.mdb", db}, {.naam = "kstpl.dat", .inhoud = "Kostenplaats ", .herhaald = 96u << 20}},
         teGroot + QStringLiteral("kstpl.dat wordt 96 MB uit "), false},
        {"database.zip", {{.naam = "TresvanaDB.mdb", .inhoud = "SQLite format 3", .herhaald = 96u << 20}},
         teGroot + QStringLiteral("TresvanaDB.mdb wordt meer dan 64 MB uit "), true},
    };
    const QString dump = dumpDatabase(s.database());
    const auto voor = inhoud(a.yearDir());
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString zip = a.root() + QLatin1String(g.naam);
        bouwArchief(zip, g.entries);
        a.ui.expectMessage(g.melding);
        bool uitgepakt = false;
        EXPECT_FALSE(UnzipDatagegevens(s, zip, [&](const QString&, int, int) { return uitgepakt = true; }));
        ASSERT_TRUE(a.ui.allShown());
        EXPECT_EQ(uitgepakt, g.uitgepakt);
        EXPECT_EQ(inhoud(a.yearDir()), voor);
        EXPECT_EQ(dumpDatabase(s.database()), dump);
        EXPECT_FALSE(QFileInfo::exists(werk()));
    }
}

// The program's own backup of a book larger than half a gigabyte is restored, byte for byte: a
// book of 130,000 large rows that were deleted since (their pages are free and zero), which
// deflates some thousand times.
TEST_F(Restore, TheProgramsOwnBackupOfABookBeyondHalfAGigabyteIsRestored)
{
    {
        db::Database& d = s.database();
        d.execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving) VALUES ('7', 'Bank')"));
        // Quickly: no journal while the test builds the book.
        d.execute(QStringLiteral("PRAGMA secure_delete = ON; PRAGMA journal_mode = OFF"));
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130000) "
                                 "INSERT INTO Journaal (Omschrijving) SELECT printf('%4000d', i) FROM n"));
        d.execute(QStringLiteral("DELETE FROM Journaal; PRAGMA journal_mode = DELETE"));
    }
    const QString dump = dumpDatabase(s.database());
    s.CloseAdministratieDatabase();
    const QString pad = a.yearDir() + DatabaseBestandsnaam;
    ASSERT_GT(QFileInfo(pad).size(), qint64(512) << 20); // beyond what once was the bound
    const std::vector<std::size_t> afdruk = vingerafdruk(pad);
    const auto rest = mapInhoud(a.yearDir(), {QLatin1String(db::PresenceLock::FileName), LogBestandsnaam, DatabaseBestandsnaam});
    ASSERT_TRUE(s.OpenAdministratieDatabase());

    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-02).ZIP");
    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(s, archief));
    ASSERT_LT(QFileInfo(archief).size() * 500, QFileInfo(pad).size()); // beyond any bound on the ratio alone

    s.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode) VALUES ('98')"));
    a.ui.expectMessage(Voltooid);
    ASSERT_TRUE(UnzipDatagegevens(s, archief));
    ASSERT_TRUE(a.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), dump);
    s.CloseAdministratieDatabase();
    EXPECT_TRUE(vingerafdruk(pad) == afdruk);
    EXPECT_TRUE(mapInhoud(a.yearDir(), {QLatin1String(db::PresenceLock::FileName), LogBestandsnaam, DatabaseBestandsnaam}) == rest);
    ASSERT_TRUE(s.OpenAdministratieDatabase());
}

// Runs a restore in a second process and kills it at the `n`-th step the hook sees, or
// (n == 0) after `wacht` microseconds; n == -1 lets it run to its end.
void DoodBij(Session& s, const QString& archief, int n, int wacht)
{
    s.CloseAdministratieDatabase();
    InKind(n, [&](Doodpunt& stap) { UnzipDatagegevens(s, archief, {}, [&](const QString&, const QString&) { stap(); }); },
           wacht);
}

// A chosen archive that is no plain file (a named pipe, a link to a device, a folder) is refused
// at once as such, naming it, with the year as it was.
TEST_F(Restore, AnArchiveThatIsNoPlainFileIsRefusedAtOnce)
{
    std::vector<Weigerbestand> gevallen = Weigerbestanden(a.root(), -1, QStringLiteral(".ZIP"));
    const QString nul = a.root() + QStringLiteral("tvData - nul.ZIP");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), nul));
    gevallen.push_back({nul, QStringLiteral("Het gekozen bestand is geen gewoon bestand.")});
    const QString dump = dumpDatabase(s.database());
    for (const Weigerbestand& b : gevallen) {
        SCOPED_TRACE(b.pad.toStdString());
        QElapsedTimer klok;
        klok.start();
        a.ui.expectMessage(WeigerTekst(b));
        EXPECT_FALSE(UnzipDatagegevens(s, b.pad));
        EXPECT_LT(klok.elapsed(), 1000);
        ASSERT_TRUE(a.ui.allShown());
        ExpectWeigering(a.ui, b, s.MeldingTitel);
        EXPECT_EQ(inhoud(a.yearDir()), oud);
        EXPECT_EQ(dumpDatabase(s.database()), dump);
    }
}

TEST_F(Restore, AKilledRestoreIsCompletedOrUndoneOnOpening)
{
    ASSERT_EQ(MetSlash(s.RootPad), a.root());
    // Each step in turn: unpacking, the check, the mark, the old year aside, the new one in, the
    // clearing.
    const std::vector<std::pair<int, bool>> stappen = {{1, false}, {2, false}, {3, false}, {4, false}, {5, true}, {6, true}};
    {
        // A whole restore passes every one of them, and no other.
        QStringList gezien;
        a.ui.expectMessage(Voltooid);
        ASSERT_TRUE(UnzipDatagegevens(s, archief, {}, [&](const QString& stap, const QString&) { gezien << stap; }));
        ASSERT_EQ(gezien.size(), qsizetype(stappen.size())) << gezien.join(u',').toStdString();
        zetOudTerug();
    }
    for (const auto& [n, voltooid] : stappen) {
        SCOPED_TRACE(n);
        a.ui.clear();
        a.ui.expectMessage({}); // the child's messages
        DoodBij(s, archief, n, 0);
        a.ui.clear();
        ASSERT_TRUE(s.OpenAdministratieDatabase());
        isOudOfNieuw("na de kill");
        EXPECT_EQ(inhoud(a.yearDir()) == nieuw, voltooid);
        if (n >= 4) {
            const QByteArray log = leesBestand(a.yearDir() + LogBestandsnaam);
            EXPECT_TRUE(log.contains(voltooid ? "terugplaatsing van een veiligheidsbestand is voltooid"
                                              : "terugplaatsing van een veiligheidsbestand is ongedaan"));
        }
        zetOudTerug(); // for the next step
    }
    // Then a restore that runs to its end.
    a.ui.expectMessage(Voltooid);
    ASSERT_TRUE(UnzipDatagegevens(s, archief));
    EXPECT_EQ(inhoud(a.yearDir()), nieuw);
    EXPECT_FALSE(QFileInfo::exists(werk()));
}

// Kills at random moments of the restore instead of at its steps: the longer the run, the more
// moments between the steps are met.
class RestoreSoak : public Restore {};

TEST_F(RestoreSoak, AfterRandomKillsTheYearIsOldOrNew)
{
    // The kills fall within the time a whole restore takes here (and a little after it).
    QElapsedTimer klok;
    klok.start();
    a.ui.expectMessage({});
    DoodBij(s, archief, -1, 0);
    a.ui.clear();
    const int duur = int(std::max<qint64>(klok.nsecsElapsed() / 1000, 1000));
    zetOudTerug();
    std::mt19937 toeval(20120315);
    int nieuwGezien = 0, oudGezien = 0;
    for (int poging = 0; poging < 200; ++poging) {
        SCOPED_TRACE(poging);
        a.ui.expectMessage({});
        DoodBij(s, archief, 0, int(toeval() % unsigned(duur + duur / 4)));
        a.ui.clear();
        ASSERT_TRUE(s.OpenAdministratieDatabase());
        isOudOfNieuw("na een willekeurige kill");
        if (inhoud(a.yearDir()) == nieuw) {
            ++nieuwGezien;
            zetOudTerug();
        } else {
            ++oudGezien;
        }
    }
    // Both outcomes occur, or the kills did not fall inside the restore.
    EXPECT_GT(nieuwGezien, 0);
    EXPECT_GT(oudGezien, 0);
}

TEST_F(Restore, TheYearAKilledRestoreSetAsideStandsInTheList)
{
    s.CloseAdministratieDatabase();
    ASSERT_TRUE(QDir().mkpath(werk()));
    const QString jaar = QDir::cleanPath(a.yearDir());
    ASSERT_TRUE(QDir().rename(jaar, werk() + QStringLiteral("oud")));
    EXPECT_EQ(shell::JaarFolders(a.root(), false), QStringList{"012012"});
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    EXPECT_EQ(inhoud(a.yearDir()), oud);
    EXPECT_FALSE(QFileInfo::exists(werk()));
}

} // namespace
