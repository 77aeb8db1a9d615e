// The link with a sister product's member database: which file and layout is opened, and the
// posting's member step, which books receipts on pledges in that database in the same
// transaction as the ledger.
#include "EntryFixture.h"
#include "common/Ledenkoppeling.h"

#include "entry/LedenKoppeling.h"
#include "entry/SubAdministratie.h"
#include "common/LedenOmzetting.h"
#include "platform/jet/JetBestand.h"
#include "platform/registry/Registry.h"
#include "support/Buitenbestanden.h"
#include "support/DatabaseDump.h"
#include "support/Doodpunt.h"
#include "support/LeesBestand.h"
#include "support/LedenDatabases.h"
#include "support/SubAdminRegels.h"

#include "common/LedenAdres.h"
#include "common/LedenDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

namespace tv::test {
namespace {

// Sets up an administration and a folder for member databases, and lets a test run the link
// between them from opening to result. A test builds a member database in the folder, switches one
// of the products on in s.koppeling and opens it through koppeling. Lines put in with regel() are
// posted by post(), which couples the two databases only for the length of the posting. The
// outcome is then read back with rijen() over a connection of its own. The conversion tests use
// the same folder or folders beside it, and compare the converted file with its source.
class MemberDatabaseTest : public EntryTest {
protected:
    // Ends in a slash, and must keep it: some tests make a path by plain concatenation, such as
    // map + "geen.mdb".
    QString map;
    LedenKoppeling koppeling;
    // Holds a pointer to koppeling from post() on, so both live in the fixture and last as long as
    // each other.
    SubAdministratieVerwerking verwerking;

    // The values set here come back in the expected rows further down: "15 mrt 2012" is booked as
    // 20120315, and the message title ends up in the remark of a pledge that the posting makes
    // itself.
    void SetUp() override
    {
        // Comes first, because the lines below use the test root and the session of the base
        // fixture.
        EntryTest::SetUp();
        map = t.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        s.VVBDataPad = map;
        s.HuidigBoekjaar = QStringLiteral("2012");
        s.MeldingTitel = QStringLiteral("Tresvana Kerkelijke Boekhouding");
        // Lets a posting write the bank numbers of a receipt to the member. Opening a database
        // whose congregation takes part in the national register turns it off again.
        s.VVBBankGiroUpdate = true;
        verwerking.dagboekTekst = QStringLiteral("5");
        verwerking.periodeTekst = QStringLiteral("3");
        koppeling.boekingsdatumTekst = QStringLiteral("15 mrt 2012");
        bankDocument();
    }
    // Messages are announced before the call that shows them; one that was announced but never
    // came makes the test fail here.
    void TearDown() override { EXPECT_TRUE(t.ui.allShown()); }

    // A receipt line in which only member, fund, month and amount vary. The fixed values matter to
    // the expected rows: year 2012, payment method 4 and both account numbers are looked up in the
    // member database after the posting. The fields have to stay in the order in which
    // SubAdminVelden declares them, as designated initializers require.
    static SubAdminVelden ontvangst(const char* lid, int fonds, int maand, double bedrag)
    {
        return {.soort = 1, .bedrag = euro(bedrag), .lokaalNr = QLatin1String(lid), .jaar = QStringLiteral("2012"),
                .fonds = fonds, .betaalwijze = 4, .maand = maand, .bankNr = QStringLiteral("987654321"),
                .postbankNr = QStringLiteral("1234567")};
    }
    // Puts every line on document 00001, the one post() asks for, so two calls give two lines of
    // one document.
    void regel(const SubAdminVelden& v) { subAdminRegel(s.database(), QStringLiteral("00001002"), QStringLiteral("00001"), v); }

    // Needs a successful OpenLedenDatabase() first when a booking is expected. The result is kept
    // until after the uncoupling, so that the member database is released after a refused posting
    // as well as after a successful one.
    PostResult post()
    {
        koppeling.koppel(s);
        verwerking.leden = &koppeling;
        PostRequest req;
        req.boekstukNr = QStringLiteral("00001");
        const PostResult r = postDocument(s, req, verwerking);
        koppeling.ontkoppel(s);
        return r;
    }
    // Rows of a table of the member database, fields joined by "|".
    QStringList rijen(const QString& pad, const QString& sql)
    {
        // A connection of its own sees what was really committed, not what the link's connection
        // still has pending. It closes when the function returns.
        auto d = db::Database::open(pad);
        QStringList uit;
        auto q = d->query(sql);
        while (q.next()) {
            QStringList r;
            // Amounts go through FormatBedrag and so read "40,00" with a decimal comma; other
            // values are taken as their plain text.
            for (int i = 0; i < q.columnCount(); ++i)
                r << (q.value(i).type() == db::Value::Type::Currency ? FormatBedrag(s, q.value(i).toCurrency())
                                                                     : q.value(i).toString());
            uit << r.join(u'|');
        }
        return uit;
    }
};

TEST_F(MemberDatabaseTest, WhichDatabaseAndWhichPostcodeTable)
{
    // A versie without a value leaves the version field out of the database altogether, which
    // differs from a field that is there but empty. A null registerwaarde means that no version is
    // put in the registry.
    struct Geval { const char* naam; std::optional<QString> versie; const char* registerwaarde; const char* tabel; };
    // The spelling of the table does not simply change once with a rising version: 200212a has
    // PostcodeTabel, 200300 has PostkodeTabel and 200409 has PostcodeTabel again. Without a
    // version from field or registry it is PostkodeTabel.
    const std::vector<Geval> gevallen = {
        {"200212a", QStringLiteral("200212a"), nullptr, "PostcodeTabel"},
        {"200300", QStringLiteral("200300"), nullptr, "PostkodeTabel"},
        {"200409", QStringLiteral("200409"), nullptr, "PostcodeTabel"},
        {"leeg", QString(), nullptr, "PostkodeTabel"},
        {"geen veld, register", std::nullopt, "200500", "PostcodeTabel"},
        {"geen veld, geen register", std::nullopt, nullptr, "PostkodeTabel"},
    };
    // Stays on after the loop, so that the Tiskel part below runs with both links set.
    s.koppeling.ZorbelKoppeling = true;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The database of the previous case has to go, because each case builds its own under the
        // same name. In the first round there is nothing to remove, which does no harm.
        QFile::remove(QDir(map).filePath(QStringLiteral("leden.mdb")));
        // Closed at once, so that the link opens a finished file that no other connection holds.
        LedenDb::zorbel(map, 1, g.versie).sluit();
        if (g.registerwaarde) {
            // The key is made before a value is set in it.
            s.registry.CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion"));
            s.registry.SetRegistryValue(registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion"),
                                        QStringLiteral("DatabaseVersion"), QLatin1String(g.registerwaarde));
        }
        // The same koppeling object is opened again in each round, so what info() says must come
        // from the latest opening and not from an earlier one.
        ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
        // Status 2 stands for a linked Zorbel database, status 1 for Tiskel, as the check after
        // the loop shows.
        EXPECT_EQ(koppeling.info().LedenDbStatus, 2);
        EXPECT_EQ(koppeling.info().postcodeTabel, QLatin1String(g.tabel));
        // Emptied for the next case, which expects the outcome without any registry version; the
        // value 200500 would otherwise still decide it.
        if (g.registerwaarde)
            s.registry.SetRegistryValue(registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion"),
                                        QStringLiteral("DatabaseVersion"), QString());
    }

    // both links set: Tiskel, found whatever the case of its name; layout by the pledge table
    LedenDb::tiskel(map, 2, true).sluit();
    // On a file system that tells upper from lower case this is a different name, so the opening
    // has to search the folder without regard to case.
    QFile::rename(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")), QDir(map).filePath(QStringLiteral("tiskeldb.mdb")));
    s.koppeling.TiskelKoppeling = true;
    // The Zorbel file of the last case is still in the folder and its switch is still on; Tiskel
    // is taken all the same.
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    EXPECT_EQ(koppeling.info().LedenDbStatus, 1);
    EXPECT_EQ(koppeling.info().TiskelVersie, 2);
    EXPECT_FALSE(s.VVBBankGiroUpdate); // the congregation takes part in the national register

    // a Windows database is refused with its own message
    QFile f(QDir(map).filePath(QStringLiteral("tiskeldb.mdb")));
    // Truncating keeps the name but drops the SQLite content, so only the header written next
    // tells what kind of file this is.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is given because the text has zero bytes in it and would otherwise end at the
    // first one: 4 bytes, the 15 characters of "Standard Jet DB" and a closing zero make 20.
    f.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
    f.close();
    t.ui.expectMessage(common::JetOmzettenTekst);
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));

    // without a link switch nothing is opened and nothing is said
    s.koppeling.TiskelKoppeling = s.koppeling.ZorbelKoppeling = false;
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));
}

TEST_F(MemberDatabaseTest, AMissingTableIsReported)
{
    LedenDb::tiskel(map, 1).sluit();
    {
        // Opened in a block of its own, so that this connection is gone before the link opens the
        // file.
        auto d = db::Database::open(QDir(map).filePath(QStringLiteral("TiskelDB.MDB")));
        d->execute(QStringLiteral("DROP TABLE Betaling"));
    }
    s.koppeling.TiskelKoppeling = true;
    // The second sentence carries the message title from SetUp.
    t.ui.expectMessage(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden.\r\n"
                                      "Tresvana Kerkelijke Boekhouding kan hierdoor geen toegang krijgen tot deze database."));
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));
}

TEST_F(MemberDatabaseTest, TiskelReceiptOnAnExistingPledge)
{
    LedenDb db = LedenDb::tiskel(map, 1);
    // The pledge is 120 with 30 already paid. The receipt with record number 41 is there to show
    // that numbering goes on from the highest number present.
    db.lid(QStringLiteral("1234")).toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30)).ontvangst(41);
    db.sluit();
    s.koppeling.TiskelKoppeling = true;
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    regel(ontvangst("1234", 3, 3, 10));
    const PostResult r = post();
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // The receipt of 10 brings the paid amount from 30 to 40 and the balance to 120 - 40 = 80.
    // Month 3 puts a V in the third of the twelve places.
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT bedragbetaald, SALDO, MaandenBetaald FROM Bydragen")),
              QStringList{QStringLiteral("40,00|80,00|--V---------")});
    // The new receipt gets number 42, one above the 41 that was there. The date is the booking
    // date from SetUp, written as yyyymmdd.
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT Recordnummer, LokaalNr, PEKode, Jaar, BoekstukNr, Betaaldatum, Fonds, "
                                             "Bedrag, MaandBetaald FROM Betaling WHERE LokaalNr = '1234'")),
              QStringList{QStringLiteral("42|1234|7|2012|00001|20120315|3|10,00|3")});
    // The account numbers of the line have reached the member, since VVBBankGiroUpdate is on and
    // this opening leaves it so.
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT BankNr, PostbankNr FROM Leden")),
              QStringList{QStringLiteral("987654321|1234567")});
    // The administration's side of the same posting: the line itself is marked as booked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE MutatieGeboekt = 1")), 1);
}

// Without a pledge a 0-toezegging is made; a second line for the same member, year and fund
// in the same document finds it, in both products.
TEST_F(MemberDatabaseTest, APledgeIsMadeOnceForTwoLines)
{
    {
        // No member and no pledge are added, so the first line finds nothing to book on.
        LedenDb db = LedenDb::tiskel(map, 1);
        db.sluit();
    }
    s.koppeling.TiskelKoppeling = true;
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    regel(ontvangst("1234", 3, 3, 10));
    regel(ontvangst("1234", 3, 4, 15));
    ASSERT_TRUE(post().ok());
    const QString tiskel = QDir(map).filePath(QStringLiteral("TiskelDB.MDB"));
    // The first line makes a pledge of 0 with an X for month 3 in both month fields; the second
    // finds it and adds a V for month 4. Paid is 10 + 15 = 25, so the balance is 0 - 25 = -25.
    // Both index fields join the member number, filled up to eight digits, with the year: 00001234
    // and 2012, in either order. The remark is cut off at 30 characters, in the middle of the
    // title.
    EXPECT_EQ(rijen(tiskel, QStringLiteral("SELECT Recordnummer, LokaalNr, PEKode, Jaar, LokaalNrIndex, JaarIndex, Fonds, "
                                           "Bedrag, bedragbetaald, SALDO, BETAALWIJZE, Termijnen, MaandenToezegging, "
                                           "MaandenBetaald, Opmerking, Rappel FROM Bydragen")),
              QStringList{QStringLiteral("1|1234|0|2012|000012342012|201200001234|3|0,00|25,00|-25,00|4|1|--X---------|"
                                         "--XV--------|0-toezegging Tresvana Kerkelij|-1")});
    // Only one pledge is made, but each line has its own receipt, numbered from 1 because the
    // table was empty.
    EXPECT_EQ(rijen(tiskel, QStringLiteral("SELECT Recordnummer FROM Betaling")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // Takes the lines away and clears the booked mark in the journal, so that the same document
    // can be posted a second time, now for the other product.
    s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie"));
    s.database().execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 0"));
    // Has to go off: with both switches on the Tiskel database would be opened again.
    s.koppeling.TiskelKoppeling = false;
    s.koppeling.ZorbelKoppeling = true;
    // Expected back in LastEditor of the pledge and of both receipts.
    s.GebruikerNaam = QStringLiteral("penningmeester");
    LedenDb db = LedenDb::zorbel(map, 3);
    // The last argument is the member's district; it returns as Wijk 5 in the receipts.
    db.lid(QStringLiteral("00001234"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("5"));
    db.sluit();
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    EXPECT_EQ(koppeling.info().ZorbelVersie, 3);
    regel(ontvangst("00001234", 3, 3, 10));
    regel(ontvangst("00001234", 3, 4, 15));
    ASSERT_TRUE(post().ok());
    // Here too there is one pledge for two lines, with the index values built as in Tiskel. The
    // remark has " - " after "0-toezegging" and is again 30 characters long, so two characters
    // fewer of the title fit in.
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT Recordnummer, LokaalNrJaarIndex, JaarLokaalNrIndex, Toezegging, "
                                             "Termijnen, MaandenToezegging, Opmerking, Rappel, LastEditor, Stapel "
                                             "FROM Toezeggingen")),
              QStringList{QStringLiteral("1|000012342012|201200001234|0,00|3|--X---------|0-toezegging - Tresvana Kerkel||"
                                         "penningmeester|0")});
    // Both receipts carry the document number and the booking date, and differ only in record
    // number, amount and month.
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT Recordnummer, BoekstukNr, DatumBetaald, bedragbetaald, MaandBetaald, "
                                             "RunNr, Wijk, LastEditor, EbankIndex FROM Ontvangsten ORDER BY Recordnummer")),
              (QStringList{QStringLiteral("1|00001|20120315|10,00|3||5|penningmeester|"),
                           QStringLiteral("2|00001|20120315|15,00|4||5|penningmeester|")}));
}

// The link that is not there any more refuses the whole posting; a failure at any write of
// the member step leaves both databases as they were.
TEST_F(MemberDatabaseTest, BothDatabasesCommitTogetherOrNotAtAll)
{
    LedenDb db = LedenDb::tiskel(map, 2);
    db.lid(QStringLiteral("1234")).toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30));
    db.sluit();
    // Opens the file anew at each call and closes it again, so that the dump shows the committed
    // state only.
    const auto ledenDump = [&] {
        auto d = db::Database::open(db.pad());
        return dumpDatabase(*d);
    };
    // Falls on the existing pledge of fund 3: 30 + 10 = 40 paid and 120 - 40 = 80 left.
    regel(ontvangst("1234", 3, 13, 10));
    // Fund 4 has no pledge, so the posting must make one as well as change one. That gives 5 paid,
    // a balance of 0 - 5 = -5 and an X in the second place.
    regel(ontvangst("1234", 4, 2, 5));
    // Both dumps are taken after the lines are in and before any posting; every refused attempt
    // below is compared with them.
    const QString voor = dumpDatabase(s.database());
    const QString ledenVoor = ledenDump();

    // not linked (the database could not be opened)
    verwerking.leden = &koppeling;
    PostRequest req;
    req.boekstukNr = QStringLiteral("00001");
    // Called directly and not through post(), which would couple the database first and so take
    // away the case meant here.
    PostResult r = postDocument(s, req, verwerking);
    EXPECT_EQ(r.melding, LedenKoppelingMisluktTekst);
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    s.koppeling.TiskelKoppeling = true;
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    // Coupled once for the first attempt; the callback below uncouples and couples again between
    // attempts.
    koppeling.koppel(s);
    // Runs the posting again and again with a later write failing each time. The callback checks
    // both databases after each failure. The run that meets no failure any more completes the
    // posting, and its rows are checked at the end.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(), [&] { return postDocument(s, req, verwerking).ok(); },
        [&](int n) {
            EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n;
            // The member database is read over another connection, so it is uncoupled first; the
            // next attempt needs it coupled again.
            koppeling.ontkoppel(s);
            EXPECT_EQ(ledenDump(), ledenVoor) << "write " << n;
            koppeling.koppel(s);
        });
    koppeling.ontkoppel(s);
    // A lower bound, so that a run in which hardly any write was made to fail does not pass
    // unnoticed.
    EXPECT_GT(fouten, 6);
    // month 13 of a layout-2 pledge marks the first month
    EXPECT_EQ(rijen(db.pad(), QStringLiteral("SELECT Fonds, bedragbetaald, SALDO, MaandenBetaald FROM Bydragen ORDER BY Recordnummer")),
              (QStringList{QStringLiteral("3|40,00|80,00|V-----------"), QStringLiteral("4|5,00|-5,00|-X----------")}));
}

// A member database kept in WAL mode cannot commit together with the administration: it is
// refused with its message, for the posting and for a read alike, and nothing is made beside it.
TEST_F(MemberDatabaseTest, AMemberDatabaseInWalModeIsRefusedAndGetsNoFilesBesideIt)
{
    LedenDb db = LedenDb::tiskel(map, 2);
    db.lid(QStringLiteral("1234")).toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30));
    db.sluit();
    {
        // WAL mode is kept in the database file and so outlasts this connection. Closing the last
        // connection also clears away the files SQLite keeps beside it, which is why the listing
        // is made after this block.
        auto d = db::Database::open(db.pad());
        d->execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    const QStringList voor = QDir(map).entryList(QDir::Files | QDir::Hidden);
    // Makes sure the listing starts without a -wal file; otherwise the comparison at the end could
    // not show that one was added.
    ASSERT_TRUE(voor.filter(QStringLiteral("-wal")).isEmpty());
    s.koppeling.TiskelKoppeling = true;
    t.ui.expectMessage(common::WalBestandTekst);
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));
    // The announcement is repeated, as the opening for the annual report shows the message for
    // itself.
    t.ui.expectMessage(common::WalBestandTekst);
    EXPECT_FALSE(common::OpenLedenDatabase(s, common::LedenProfiel::Jaarrapport()));
    // A refused opening must not leave a half-open database behind in the session.
    EXPECT_FALSE(s.koppeling.TiskelDatabase);
    QString fout;
    // This way of opening gives its text back through fout and announces nothing to the user.
    EXPECT_FALSE(common::OpenLedenDatabaseAlleenLezen(db.pad(), fout));
    EXPECT_EQ(fout, common::WalBestandTekst);
    // SQLite makes -wal and -shm files when it uses a WAL database, even for reading. An unchanged
    // listing therefore shows that the refusal came before such use.
    EXPECT_EQ(QDir(map).entryList(QDir::Files | QDir::Hidden), voor);
    // The header is what tells; a database with a rollback journal is no WAL database.
    EXPECT_TRUE(common::IsWalDatabase(db.pad()));
    EXPECT_FALSE(common::IsWalDatabase(s.database().path()));
    // A file that does not exist counts as no WAL database, not as an error.
    EXPECT_FALSE(common::IsWalDatabase(map + QStringLiteral("geen.mdb")));
}

// The engine's file layer with a stop: the first write of the armed process to a database
// file whose name ends in `stopBij` tells the parent and waits to be killed there.
struct StopVfs {
    // A copy of the file layer that was the default before zet(); the real opening goes through
    // it. All of this is static because SQLite calls plain functions, which carry no object of
    // ours.
    static inline sqlite3_vfs basis{};
    static inline sqlite3_vfs vfs{};
    // As long as this is empty no write stops, whatever the flag of the file says.
    static inline QByteArray stopBij;
    static inline Doodpunt* punt = nullptr;

    // Lies in the memory that SQLite sets aside for one open file. SQLite knows it only as an
    // sqlite3_file, so kop has to stay the first member. The structure of the real file follows
    // directly behind it.
    struct Bestand {
        sqlite3_file kop;
        // Set at the opening, and for main database files only: journals are always written
        // without a stop.
        bool stop;
        // One Bestand further on begins the real file's part; zet() asks for the room it needs
        // through szOsFile.
        sqlite3_file* echt() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    // One table serves all files. It can, because each call looks up the methods of the real file
    // behind the wrapper it is given.
    static inline sqlite3_io_methods methoden{};
    static sqlite3_file* E(sqlite3_file* g) { return reinterpret_cast<Bestand*>(g)->echt(); }

    // The stop stands before the call that passes the data on, so the bytes of that write are not
    // in the file when the process is killed.
    static int schrijf(sqlite3_file* f, const void* data, int n, sqlite3_int64 plek)
    {
        auto* b = reinterpret_cast<Bestand*>(f);
        if (b->stop && !stopBij.isEmpty() && punt)
            (*punt)();
        return b->echt()->pMethods->xWrite(b->echt(), data, n, plek);
    }
    static int open(sqlite3_vfs*, sqlite3_filename naam, sqlite3_file* f, int flags, int* uit)
    {
        auto* b = reinterpret_cast<Bestand*>(f);
        // SQLite closes a file after a failed opening only if its methods are set. Left empty
        // here, a failure below ends without a call on a wrapper that is not ready.
        b->kop.pMethods = nullptr;
        // The base layer gets its own structure and the memory behind the wrapper, so it works as
        // if nothing stood in between.
        const int rc = basis.xOpen(&basis, naam, b->echt(), flags, uit);
        if (rc != SQLITE_OK)
            return rc;
        const sqlite3_io_methods* m = b->echt()->pMethods;
        // Version 0 means the table is not filled yet; the first file that opens well fills it,
        // and the 1 set at the end keeps later ones from doing it again.
        if (methoden.iVersion == 0) {
            // The copy alone would not do: the base functions would take our wrapper for their own
            // file structure. That is why each call is replaced by one that first steps to the
            // real file.
            methoden = *m;
            // Every call but the write goes on to the real file.
            methoden.xClose = [](sqlite3_file* g) { return E(g)->pMethods->xClose(E(g)); };
            methoden.xRead = [](sqlite3_file* g, void* d, int n, sqlite3_int64 o) { return E(g)->pMethods->xRead(E(g), d, n, o); };
            methoden.xWrite = schrijf;
            methoden.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) { return E(g)->pMethods->xTruncate(E(g), n); };
            methoden.xSync = [](sqlite3_file* g, int fl) { return E(g)->pMethods->xSync(E(g), fl); };
            methoden.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) { return E(g)->pMethods->xFileSize(E(g), n); };
            methoden.xLock = [](sqlite3_file* g, int l) { return E(g)->pMethods->xLock(E(g), l); };
            methoden.xUnlock = [](sqlite3_file* g, int l) { return E(g)->pMethods->xUnlock(E(g), l); };
            methoden.xCheckReservedLock = [](sqlite3_file* g, int* r) { return E(g)->pMethods->xCheckReservedLock(E(g), r); };
            methoden.xFileControl = [](sqlite3_file* g, int op, void* a) { return E(g)->pMethods->xFileControl(E(g), op, a); };
            methoden.xSectorSize = [](sqlite3_file* g) { return E(g)->pMethods->xSectorSize(E(g)); };
            methoden.xDeviceCharacteristics = [](sqlite3_file* g) { return E(g)->pMethods->xDeviceCharacteristics(E(g)); };
            // Only a rollback journal is used here: no shared memory, no memory mapping.
            methoden.iVersion = 1;
        }
        // Set only now that the real file is open, because from here on SQLite sends its calls
        // through the table.
        b->kop.pMethods = &methoden;
        b->stop = (flags & SQLITE_OPEN_MAIN_DB) && naam && QByteArray(naam).endsWith(stopBij);
        return SQLITE_OK;
    }
    // Made the default file layer of this process.
    static void zet()
    {
        // Must come before the registration: afterwards the default is our own layer, and the
        // opening would call itself without end.
        basis = *sqlite3_vfs_find(nullptr);
        vfs = basis;
        vfs.zName = "tvstop";
        // Room for the wrapper and the real file's structure together. With less, the base layer
        // would write past the memory it was given.
        vfs.szOsFile = int(sizeof(Bestand)) + basis.szOsFile;
        vfs.xOpen = open;
        // The 1 makes it the default, so databases opened from now on without naming a layer go
        // through it. Connections that were open already keep the old one.
        sqlite3_vfs_register(&vfs, 1);
    }
};

// A posting killed in its commit, after the administration's file was written and before the
// member database's, or before either: after the next open both are as they were.
TEST_F(MemberDatabaseTest, APostingKilledBetweenItsTwoFilesLeavesBothAsTheyWere)
{
    LedenDb db = LedenDb::tiskel(map, 2);
    db.lid(QStringLiteral("1234")).toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30));
    db.sluit();
    const auto ledenDump = [&] {
        auto d = db::Database::open(db.pad());
        return dumpDatabase(*d);
    };
    regel(ontvangst("1234", 3, 13, 10));
    regel(ontvangst("1234", 4, 2, 5));
    const QString voor = dumpDatabase(s.database());
    const QString ledenVoor = ledenDump();
    const QString beheer = QFileInfo(s.database().path()).fileName();
    for (const QString& stop : {beheer, QStringLiteral("TiskelDB.MDB")}) {
        SCOPED_TRACE(stop.toStdString());
        // Closed before the other process starts, since an SQLite connection must not be carried
        // over into a child process.
        s.CloseAdministratieDatabase();
        // A second program posts and is killed at its first write of that file.
        const int status = InKind(1, [&](Doodpunt& p) {
            // Before the two openings, or their files would not go through the stopping layer.
            StopVfs::zet();
            StopVfs::punt = &p;
            t.ui.expectMessage({});
            s.OpenAdministratieDatabase();
            s.koppeling.TiskelKoppeling = true;
            // The child leaves at once, without the clean-up or further tests of the parent's
            // program. Its status 2 then makes the check for a killed process fail.
            if (!koppeling.OpenLedenDatabase(s))
                ::_exit(2);
            // Set only after both databases are open, so that a write during the opening itself
            // does not stop the child.
            StopVfs::stopBij = ("/" + stop).toUtf8();
            post();
        });
        // Needed for the comparisons to mean something: a child that ended by itself before
        // posting would leave both databases unchanged too.
        ASSERT_TRUE(Gedood(status)) << "the posting never wrote " << stop.toStdString() << "; status " << status;
        // The first use after a kill is where SQLite puts back the old content from the journal
        // that was left, so the dumps are made only after this.
        ASSERT_TRUE(s.OpenAdministratieDatabase());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_EQ(ledenDump(), ledenVoor);
    }
    // Not stopped, the posting writes both.
    s.koppeling.TiskelKoppeling = true;
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    EXPECT_TRUE(post().ok());
    // Shows that these lines do change both databases, and that the equal dumps above were not
    // equal merely for want of anything to book.
    EXPECT_NE(dumpDatabase(s.database()), voor);
    EXPECT_NE(ledenDump(), ledenVoor);
}

TEST_F(MemberDatabaseTest, SmallRules)
{
    // "-1" means that no preference was given, and the standard 3 is used. Any other text wins,
    // and so does an empty one: it does not fall back on the standard.
    EXPECT_EQ(VoorkeurOfStandaard(QStringLiteral("3"), QStringLiteral("-1")), QStringLiteral("3"));
    EXPECT_EQ(VoorkeurOfStandaard(QStringLiteral("3"), QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_EQ(VoorkeurOfStandaard(QStringLiteral("3"), QString()), QString());
    // Twelve places, one for each month: month 12 marks the last place and 0 marks none.
    EXPECT_EQ(NieuweMaandvlaggen(0), QStringLiteral("------------"));
    EXPECT_EQ(NieuweMaandvlaggen(12), QStringLiteral("-----------X"));
    // Month 0 turns the X in the first place into a V and leaves the others as they are.
    EXPECT_EQ(BetaaldeMaand(QStringLiteral("XXX---------"), 0), QStringLiteral("VXX---------"));
}

// The names of the indexes of a member database, sorted.
QStringList indexen(db::Database& d)
{
    QStringList uit;
    // Indexes that SQLite makes by itself for a key or a unique column have no sql text and are
    // left out, so only those made by a statement are compared.
    auto q = d.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    while (q.next())
        uit << q.value(0).toString();
    return uit;
}

// A Windows member database of every layout, read as the Jet reader gives it, comes over
// with every table, field, row and index the link reads, value for value.
TEST_F(MemberDatabaseTest, TheConversionTakesEveryTableFieldAndRowOfEachLayout)
{
    struct Geval {
        const char* naam;
        common::LedenPakket pakket;
        int layout;
        QString versie;
    };
    // Tiskel has two layouts and no version text here; each of the three Zorbel layouts comes with
    // a version that belongs to it.
    for (const Geval& g : {Geval{"Tiskel 1", common::LedenPakket::Tiskel, 1, {}}, Geval{"Tiskel 2", common::LedenPakket::Tiskel, 2, {}},
                           Geval{"Zorbel 1", common::LedenPakket::Zorbel, 1, QStringLiteral("200212a")},
                           Geval{"Zorbel 2", common::LedenPakket::Zorbel, 2, QStringLiteral("200300")},
                           Geval{"Zorbel 3", common::LedenPakket::Zorbel, 3, QStringLiteral("200409")}}) {
        SCOPED_TRACE(g.naam);
        // Source and target get folders of their own for each case, with the space in the name
        // replaced: "Tiskel 1" gives windows-Tiskel-1 and omgezet-Tiskel-1.
        const QString windows = t.root() + QStringLiteral("windows-%1/").arg(QString::fromLatin1(g.naam).replace(u' ', u'-'));
        const QString doel = t.root() + QStringLiteral("omgezet-%1/").arg(QString::fromLatin1(g.naam).replace(u' ', u'-'));
        QDir().mkpath(windows);
        QDir().mkpath(doel);
        // Stays open for the whole round, because the converted file is compared with bron.db()
        // below.
        LedenDb bron = g.pakket == common::LedenPakket::Tiskel ? LedenDb::tiskel(windows, g.layout, true)
                                                               : LedenDb::zorbel(windows, g.layout, g.versie);
        bron.kerkvelden().kerklid(db::Value("1"), db::Value(2), db::Value(1), db::Value(3), 2);
        // Puts values into the tables of members, funds, postcodes, districts, pledges and
        // receipts, so that the comparison covers content and not just empty tables.
        bron.persoon({.LokaalNr = QStringLiteral("00001234"), .Achternaam = QStringLiteral("Jansen"), .Postcode = QStringLiteral("1234AB")})
            .fonds(1, QStringLiteral("Kerkbalans"))
            .postcode(QStringLiteral("1234AB"), 1, 2, 20, QStringLiteral("Kerkstraat"), QStringLiteral("Ons Dorp"))
            .wijk(QStringLiteral("3"), QStringLiteral("Centrum"))
            .toezegging(QStringLiteral("1234"), 2012, 1, euro(120), euro(30))
            .ontvangst(QStringLiteral("1234"), 2012, 1, 3, euro(10));
        const common::LedenOmzetting o = common::ZetLedenadministratieOm(*bron.alsJet(), g.pakket, doel);
        ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
        EXPECT_EQ(o.pad, common::OmgezettePad(g.pakket, doel));
        EXPECT_TRUE(o.ontbrekendeTabellen.isEmpty()) << o.ontbrekendeTabellen.join(u',').toStdString();
        EXPECT_TRUE(o.nietOvergenomen.isEmpty());
        for (const common::OmgezetteTabel& ot : o.tabellen)
            EXPECT_TRUE(ot.ontbrekendeVelden.isEmpty()) << ot.naam.toStdString() << ": " << ot.ontbrekendeVelden.join(u',').toStdString();
        // Stops the test here if nothing was reported, as front() may not be called on an empty
        // list.
        ASSERT_FALSE(o.tabellen.empty());
        EXPECT_EQ(o.tabellen.front().naam, u"Leden");
        EXPECT_EQ(o.tabellen.front().rijen, 3);
        auto omgezet = db::Database::open(o.pad, db::Database::Mode::ReadOnly);
        EXPECT_EQ(dumpDatabase(*omgezet), dumpDatabase(bron.db()));
        // Compared as one text, so that a difference shows both full lists of names.
        EXPECT_EQ(indexen(*omgezet).join(u' ').toStdString(), indexen(bron.db()).join(u' ').toStdString());
        // Kind and size of each field are compared one by one, going from the source's fields to
        // those of the converted table.
        for (const QString& tabel : bron.db().tableNames())
            for (const db::ColumnInfo& c : bron.db().tableInfo(tabel).columns) {
                const db::TableInfo& n = omgezet->tableInfo(tabel);
                // Must stop the test: a missing column gives a negative index, which the next line
                // would turn into a huge position.
                ASSERT_GE(n.columnIndex(c.name), 0) << c.name.toStdString();
                const db::ColumnInfo& nc = n.columns[std::size_t(n.columnIndex(c.name))];
                EXPECT_EQ(nc.kind, c.kind) << tabel.toStdString() << "." << c.name.toStdString();
                EXPECT_EQ(nc.size, c.size) << tabel.toStdString() << "." << c.name.toStdString();
            }
        // The working file beside the target has to be gone once the conversion has succeeded.
        EXPECT_FALSE(QFileInfo::exists(o.pad + QStringLiteral(".overnemen")));
    }
}

// What the Windows file lacks of the fields is named, and what the link does not read stays
// behind.
TEST_F(MemberDatabaseTest, TheReportNamesWhatWasTakenAndWhatWasMissing)
{
    const QString windows = t.root() + QStringLiteral("windows/");
    QDir().mkpath(windows);
    LedenDb bron = LedenDb::tiskel(windows, 2);
    bron.lid(QStringLiteral("1")).lid(QStringLiteral("2"));
    // A field the link reads is now missing. The conversion still succeeds and names it in the
    // report.
    bron.db().execute(QStringLiteral("ALTER TABLE Betaling DROP COLUMN Opmerking"));
    // A table the link does not read, so it is only named in the report. Its second column has a
    // name with SQL text in it, and the two rows of Leden must come over regardless.
    bron.db().execute(QStringLiteral("CREATE TABLE Fotos (Nr INTEGER, \"Naam; DROP TABLE Leden\" TEXT(10))"));
    // An unknown field in a table that is taken: the table comes over without it, and the report
    // names it with its table in front.
    bron.db().execute(QStringLiteral("ALTER TABLE Leden ADD COLUMN \"Vreemd veld\" TEXT(5)"));
    const common::LedenOmzetting o = common::ZetLedenadministratieOm(*bron.alsJet(), common::LedenPakket::Tiskel, map);
    ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
    EXPECT_TRUE(o.ontbrekendeTabellen.isEmpty());
    EXPECT_EQ(o.nietOvergenomen, QStringList{"Fotos"});
    EXPECT_EQ(o.overgeslagenVelden, QStringList{"Leden.Vreemd veld"});
    const QStringList v = o.verslag();
    // Two members give the plural "rijen", the single congregation row gives "rij".
    EXPECT_TRUE(v.contains(QStringLiteral("Tabel Leden: 2 rijen overgenomen."))) << v.join(u'\n').toStdString();
    EXPECT_TRUE(v.contains(QStringLiteral("Tabel Kerkgegevens: 1 rij overgenomen.")));
    EXPECT_TRUE(v.contains(QStringLiteral("  Ontbrekende velden: Opmerking.")));
    EXPECT_TRUE(v.contains(QStringLiteral("Niet overgenomen velden: Leden.Vreemd veld.")));
    EXPECT_TRUE(v.contains(QStringLiteral("Niet overgenomen tabellen (niet gebruikt door de koppeling): Fotos.")));
    // The report has a fixed frame: first the line on where the data went, last the notice
    // OmzettingEenmaligTekst.
    EXPECT_EQ(v.back(), common::OmzettingEenmaligTekst);
    EXPECT_TRUE(v.front().startsWith(u"De ledenadministratie is overgenomen in "));

    // a conversion that cannot finish leaves the earlier one whole
    const QByteArray voor = leesBestand(o.pad);
    // The target folder does not exist, so this conversion cannot write its file. The bytes of the
    // earlier result are compared before and after.
    const common::LedenOmzetting mis = common::ZetLedenadministratieOm(*bron.alsJet(), common::LedenPakket::Tiskel,
                                                                       map + QStringLiteral("bestaat-niet/"));
    EXPECT_FALSE(mis.gelukt);
    EXPECT_FALSE(mis.fout.isEmpty());
    EXPECT_EQ(leesBestand(o.pad), voor);
}

// A Windows file without a table the posting needs is not taken over: the missing tables are
// named and nothing is written. Read for a reader only (the overview, the member counts), it is
// taken as it is, and the opening says a table is missing.
TEST_F(MemberDatabaseTest, AWindowsFileWithoutTheMemberTablesIsNotConverted)
{
    // weg holds the tables that are dropped, genoemd the names expected in the message. The two
    // can differ in order.
    struct Geval {
        const char* naam;
        common::LedenPakket pakket;
        QStringList weg;
        QStringList genoemd;
    };
    const common::LedenPakket tiskel = common::LedenPakket::Tiskel, zorbel = common::LedenPakket::Zorbel;
    // The message follows an order of its own: dropping Bydragen and then Leden is reported as
    // Leden, Bydragen.
    for (const Geval& g : {Geval{"one table", tiskel, {"Termijnen"}, {"Termijnen"}},
                           Geval{"members and pledges", tiskel, {"Bydragen", "Leden"}, {"Leden", "Bydragen"}},
                           Geval{"the postcode table its version names", zorbel, {"PostcodeTabel"}, {"PostcodeTabel"}},
                           Geval{"receipts and the congregation", zorbel, {"Ontvangsten", "Kerkgegevens"},
                                 {"Kerkgegevens", "Ontvangsten"}}}) {
        SCOPED_TRACE(g.naam);
        const QString windows = t.root() + QStringLiteral("windows-%1/").arg(QString::fromLatin1(g.naam).replace(u' ', u'-'));
        const QString doel = t.root() + QStringLiteral("doel-%1/").arg(QString::fromLatin1(g.naam).replace(u' ', u'-'));
        QDir().mkpath(windows);
        QDir().mkpath(doel);
        LedenDb bron = g.pakket == tiskel ? LedenDb::tiskel(windows, 1) : LedenDb::zorbel(windows, 3, QStringLiteral("200409"));
        bron.lid(QStringLiteral("1"));
        for (const QString& tabel : g.weg)
            bron.db().execute(QStringLiteral("DROP TABLE \"%1\"").arg(tabel));
        // Made after the tables are dropped, and kept because it is used for the check and for
        // both conversions.
        const auto jet = bron.alsJet();
        EXPECT_EQ(common::OntbrekendeLedentabellen(*jet, g.pakket), g.genoemd);
        const common::LedenOmzetting o = common::ZetLedenadministratieOm(*jet, g.pakket, doel);
        EXPECT_FALSE(o.gelukt);
        EXPECT_EQ(o.fout, QStringLiteral("De ledenadministratie kon niet worden overgenomen; er is niets gewijzigd.\r\n")
                              + common::ZonderLedentabellenTekst(jet->naam(), g.genoemd));
        // Hidden files count as well, so a working file left behind would also be noticed.
        EXPECT_TRUE(QDir(doel).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

        // The false lets missing tables pass. It comes after the check on the empty folder, since
        // this call does write a file there.
        const common::LedenOmzetting lezing = common::ZetLedenadministratieOm(*jet, g.pakket, doel, false);
        ASSERT_TRUE(lezing.gelukt) << lezing.fout.toStdString();
        EXPECT_EQ(lezing.ontbrekendeTabellen.size(), g.weg.size());
    }
    // the opening of such a reading names no table, as the opening of any member database
    const QString windows = t.root() + QStringLiteral("windows-opening/");
    QDir().mkpath(windows);
    LedenDb bron = LedenDb::tiskel(windows, 1);
    bron.db().execute(QStringLiteral("DROP TABLE Termijnen"));
    ASSERT_TRUE(common::ZetLedenadministratieOm(*bron.alsJet(), tiskel, map, false).gelukt);
    s.koppeling.TiskelKoppeling = true;
    t.ui.expectMessage(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden."));
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));
}

// A column the conversion leaves out (a name that cannot be a field here, a second column of
// one name) moves none of the others: every value lands in its own column, row for row. A
// Windows date becomes the program's own "yyyymmdd", as the posting writes dates there.
TEST_F(MemberDatabaseTest, ALeftOutColumnMovesNoValueAndADateIsTheProgramsOwn)
{
    const QString windows = t.root() + QStringLiteral("windows/");
    QDir().mkpath(windows);
    LedenDb bron = LedenDb::tiskel(windows, 1);
    bron.persoon({.LokaalNr = QStringLiteral("1234"), .Achternaam = QStringLiteral("Jansen"), .Postcode = QStringLiteral("1234AB")})
        .persoon({.LokaalNr = QStringLiteral("77"), .Achternaam = QStringLiteral("Çelik"), .Postcode = QStringLiteral("9999ZZ")})
        .toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30))
        .ontvangst(QStringLiteral("1234"), 2012, 3, 2, euro(10));
    const auto gelezen = bron.alsJet();
    // The tables are taken out of the reader as values, so that columns can be added before they
    // are made into a Jet file again.
    std::vector<db::JetTabel> tabellen;
    for (const QString& naam : gelezen->tabellen())
        tabellen.push_back(gelezen->tabel(naam));
    // In Leden two columns that cannot come over, each with values of its own, before and
    // between the others; in Betaling the payment date as a Windows date.
    const auto voegIn = [](db::JetTabel& t, std::size_t op, const QString& naam, const QString& waarde) {
        // Column and values go in at the same position; otherwise the source itself would already
        // be shifted.
        t.kolommen.insert(t.kolommen.begin() + std::ptrdiff_t(op), db::JetKolom{naam, db::JetSoort::Tekst, 20});
        for (auto& rij : t.rijen)
            rij.insert(rij.begin() + std::ptrdiff_t(op), db::Value(waarde));
    };
    for (db::JetTabel& t : tabellen) {
        if (t.naam == u"Leden") {
            voegIn(t, 1, QStringLiteral("Naam partner"), QStringLiteral("weg-1"));
            // The position is looked up after the first insertion and so counts it. The name
            // differs from Achternaam only in case, which makes it a second column of the same
            // name.
            voegIn(t, std::size_t(t.kolom(QStringLiteral("Achternaam")) + 1), QStringLiteral("ACHTERNAAM"), QStringLiteral("weg-2"));
        }
        if (t.naam == u"Betaling") {
            const int k = t.kolom(QStringLiteral("Betaaldatum"));
            ASSERT_GE(k, 0);
            // The kind has to change along with the values: it is what makes the conversion treat
            // the text as a date.
            t.kolommen[std::size_t(k)].soort = db::JetSoort::Datum;
            for (auto& rij : t.rijen)
                rij[std::size_t(k)] = db::Value(QStringLiteral("2012-03-15 13:45:00"));
        }
    }
    const auto jet = db::JetBestand::uitTabellen(std::move(tabellen), QStringLiteral("TiskelDB.MDB"));
    const common::LedenOmzetting o = common::ZetLedenadministratieOm(*jet, common::LedenPakket::Tiskel, map);
    ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
    // Both columns are named, in the order in which they stand in the table.
    EXPECT_EQ(o.overgeslagenVelden, (QStringList{"Leden.Naam partner", "Leden.ACHTERNAAM"}));
    auto omgezet = db::Database::open(o.pad, db::Database::Mode::ReadOnly);
    // Writes each value with its column name in front, so that a value that landed in a
    // neighbouring column shows up as a difference. The order by rowid compares row for row.
    const auto tabel = [](db::Database& d, const QString& naam) {
        QStringList uit;
        auto q = d.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(naam));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << q.columnName(i) + u'=' + q.value(i).toString();
            uit << r.join(u'|');
        }
        return uit;
    };
    EXPECT_EQ(tabel(*omgezet, QStringLiteral("Leden")), tabel(bron.db(), QStringLiteral("Leden")));
    // 2012-03-15 13:45:00 becomes 20120315, without the time. typeof is asked too, because a
    // number 20120315 would look the same once read as text.
    EXPECT_EQ(rijen(o.pad, QStringLiteral("SELECT Betaaldatum, typeof(Betaaldatum) FROM Betaling WHERE LokaalNr = '1234'")),
              QStringList{QStringLiteral("20120315|text")});
    const db::TableInfo& betaling = omgezet->tableInfo(QStringLiteral("Betaling"));
    // Eight characters, just the length of yyyymmdd.
    EXPECT_EQ(betaling.columns[std::size_t(betaling.columnIndex(QStringLiteral("Betaaldatum")))].size, 8);
}

// The converted database is the link's: the posting books its receipts in it.
TEST_F(MemberDatabaseTest, AConvertedWindowsDatabaseIsPostedOn)
{
    const QString windows = t.root() + QStringLiteral("windows/");
    QDir().mkpath(windows);
    LedenDb bron = LedenDb::tiskel(windows, 1);
    // The same pledge and receipt as in the test on an existing pledge, but now they reach the
    // link through a conversion.
    bron.lid(QStringLiteral("1234")).toezegging(QStringLiteral("1234"), 2012, 3, euro(120), euro(30)).ontvangst(41);
    const common::LedenOmzetting o = common::ZetLedenadministratieOm(*bron.alsJet(), common::LedenPakket::Tiskel, map);
    ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
    s.koppeling.TiskelKoppeling = true;
    ASSERT_TRUE(koppeling.OpenLedenDatabase(s));
    regel(ontvangst("1234", 3, 3, 10));
    const PostResult r = post();
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // 30 + 10 = 40 paid and 80 left, as in a database that was never converted. The receipt below
    // gets 42, so the numbering goes on from the converted 41.
    EXPECT_EQ(rijen(o.pad, QStringLiteral("SELECT bedragbetaald, SALDO, MaandenBetaald FROM Bydragen")),
              QStringList{QStringLiteral("40,00|80,00|--V---------")});
    EXPECT_EQ(rijen(o.pad, QStringLiteral("SELECT Recordnummer, LokaalNr, Jaar, Fonds, Bedrag, MaandBetaald FROM Betaling "
                                          "WHERE LokaalNr = '1234'")),
              QStringList{QStringLiteral("42|1234|2012|3|10,00|3")});
}

// A real Windows file as the link itself: the posting asks for the conversion; a reading
// (the member counts) reads it through the Jet reader, and finds no member table in it; a
// damaged one is refused with the reader's message.
TEST_F(MemberDatabaseTest, AWindowsFileAsTheLinkIsReadButNotPostedOn)
{
    TV_BUITEN_FIXTURES(jet, QStringLiteral("jet"));
    const QString pad = QDir(map).filePath(QStringLiteral("TiskelDB.MDB"));
    ASSERT_TRUE(QFile::copy(QDir(jet).filePath(QStringLiteral("jet4-test.mdb")), pad));
    // A copy takes over the permissions of its source. If that is read-only, the file could not be
    // opened for writing further down.
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    s.koppeling.TiskelKoppeling = true;
    t.ui.expectMessage(common::JetOmzettenTekst);
    EXPECT_FALSE(koppeling.OpenLedenDatabase(s));
    t.ui.expectMessage(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden."));
    EXPECT_FALSE(common::OpenLedenDatabase(s, common::LedenProfiel::Jaarrapport()));
    // A reading that fails for want of tables leaves the status at 0: no product is linked.
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);

    // Read in full before the file is opened again, as that opening empties it.
    const QByteArray heel = leesBestand(pad);
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Everything but the last 10 bytes goes back, so the header still says Jet but the end of the
    // file is missing.
    f.write(heel.left(heel.size() - 10));
    f.close();
    t.ui.expectMessage(db::JetBestand::BeschadigdTekst(QStringLiteral("TiskelDB.MDB")));
    EXPECT_FALSE(common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht()));
}

} // namespace
} // namespace tv::test
