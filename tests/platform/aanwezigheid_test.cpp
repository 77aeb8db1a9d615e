// The presence of programs in a year folder (db::PresenceLock): how the mount table tells a way
// to the folder that shares a year from one that holds it alone; programs that share a year
// side by side, one that holds it alone keeping every other out; the presence of a program that
// is gone taken over at once on this computer, that of another computer's program only as the
// person saw it; the earlier release's lock file; a presence that goes with its folder.
#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {
namespace {

using db::Aanwezige;
using db::Deelwijze;
using db::PresenceLock;

TEST(MountTable, TellsTheWaysThatShareAYearFromThoseThatHoldItAlone)
{
    // The lines as /proc/self/mountinfo writes them.
    const QByteArray tabel =
        "22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "26 22 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=100k\n"
        "40 22 0:41 / /mnt/fuse rw,nosuid,nodev - fuse /srv/boeken rw,user_id=0,group_id=0\n"
        "41 22 0:42 / /mnt/ssh rw - fuse.sshfs kantoor:/boeken rw,user_id=1000\n"
        "42 22 0:43 / /mnt/nfs rw,relatime - nfs4 srv:/boeken rw,vers=4.2,hard,local_lock=none,addr=10.0.0.2\n"
        "43 22 0:44 / /mnt/nfs3 rw,relatime - nfs srv:/boeken rw,vers=3,nolock,proto=tcp,local_lock=all\n"
        "44 22 0:45 / /mnt/nfsflock rw,relatime - nfs4 srv:/boeken rw,vers=4.1,local_lock=flock\n"
        "45 22 0:46 / /mnt/smb rw,relatime - cifs //srv/boeken rw,vers=3.1.1,cache=strict,uid=0\n"
        "46 22 0:47 / /mnt/smbnobrl rw,relatime - cifs //srv/boeken rw,vers=3.1.1,nobrl,uid=0\n"
        "47 22 0:48 / /mnt/9p rw - 9p boeken rw,trans=virtio\n"
        "48 22 0:49 / /mnt/met\\040spatie rw - fuse.bindfs /srv rw\n"
        "49 22 0:50 / /mnt/over rw - fuse /srv rw\n"
        "50 22 0:51 / /mnt/over rw - ext4 /dev/vdb rw\n"
        "51 22 0:52 / /mnt/fuse/lokaal rw - ext4 /dev/vdc rw\n"
        "52 22 0:53 / /mnt/smbloos rw - smb3 //srv/boeken rw,cache=loose\n";
    struct Geval {
        const char* pad;
        Deelwijze wijze;
    };
    const Geval gevallen[] = {
        {"/home/jan/Tresvana/012012", Deelwijze::Gedeeld},
        {"/dev/shm/tv/012012", Deelwijze::Gedeeld},
        {"/mnt/fuse/012012", Deelwijze::Alleen},
        {"/mnt/fuse", Deelwijze::Alleen},
        {"/mnt/fusewerk/012012", Deelwijze::Gedeeld}, // not below /mnt/fuse
        {"/mnt/fuse/lokaal/012012", Deelwijze::Gedeeld}, // a disk mounted below it
        {"/mnt/ssh/012012", Deelwijze::Alleen},
        {"/mnt/nfs/012012", Deelwijze::Gedeeld},
        {"/mnt/nfs3/012012", Deelwijze::Alleen},
        {"/mnt/nfsflock/012012", Deelwijze::Alleen},
        {"/mnt/smb/012012", Deelwijze::Gedeeld},
        {"/mnt/smbnobrl/012012", Deelwijze::Alleen},
        {"/mnt/smbloos/012012", Deelwijze::Alleen},
        {"/mnt/9p/012012", Deelwijze::Alleen}, // not known as local
        {"/mnt/met spatie/012012", Deelwijze::Alleen},
        {"/mnt/over/012012", Deelwijze::Gedeeld}, // the later mount lies over the earlier one
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pad);
        EXPECT_EQ(db::DeelwijzeUitMounttabel(tabel, QString::fromLatin1(g.pad)), g.wijze);
    }
}

// A presence file as a program writes it (the format other releases read).
QByteArray Inhoud(const QString& gebruiker, const QString& computer, qint64 proces, const QByteArray& processtart,
                  const char* wijze, const char* sinds = "2012-03-15T10:00:00")
{
    return "Tresvana aanwezigheid\ngebruiker: " + gebruiker.toUtf8() + "\ncomputer: " + computer.toUtf8()
           + "\nproces: " + QByteArray::number(proces) + "\nprocesstart: " + processtart
           + "\nopstart: \nsinds: " + sinds + "\nwijze: " + wijze + "\n";
}

class PresenceTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString map;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        map = tmp.path() + QStringLiteral("/012012/");
        ASSERT_TRUE(QDir().mkpath(map));
        if (PresenceLock::deelwijzeVan(map) != Deelwijze::Gedeeld)
            GTEST_SKIP() << "the temporary folder lies on a way that cannot share a year";
    }
    PresenceLock::Poging neem(const QString& wie, PresenceLock::Doel doel, const std::vector<Aanwezige>& overnemen = {})
    {
        return PresenceLock::neem(map, {wie, QDateTime(QDate(2012, 3, 15), QTime(10, 0))}, doel, overnemen);
    }
    void schrijf(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(map + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QStringList bestanden() const
    {
        QStringList l;
        for (const QString& n : QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            l << n;
        return l;
    }
    int aantalPresence() const
    {
        int n = 0;
        for (const QString& b : bestanden())
            n += PresenceLock::isPresenceBestand(b) ? 1 : 0;
        return n;
    }
};

TEST_F(PresenceTest, ProgramsThatShareAYearStandSideBySideAndOneThatHoldsItAloneKeepsThemOut)
{
    auto a = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen);
    auto b = neem(QStringLiteral("piet"), PresenceLock::Doel::Openen);
    ASSERT_TRUE(a.lock && b.lock);
    EXPECT_EQ(a.lock->wijze(), Deelwijze::Gedeeld);
    EXPECT_NE(a.lock->bestand(), b.lock->bestand());
    EXPECT_EQ(aantalPresence(), 2);

    // Maintenance waits for both, and names them.
    auto onderhoud = neem(QStringLiteral("kees"), PresenceLock::Doel::Alleen);
    EXPECT_FALSE(onderhoud.lock);
    ASSERT_EQ(onderhoud.bezet.size(), 2u);
    QStringList wie;
    for (const Aanwezige& x : onderhoud.bezet) {
        wie << x.gebruiker;
        EXPECT_EQ(x.computer, DezeComputer());
        EXPECT_EQ(x.proces, ::getpid());
        EXPECT_EQ(x.staat, Aanwezige::Staat::Actief);
        EXPECT_EQ(x.sinds, QDateTime(QDate(2012, 3, 15), QTime(10, 0)));
    }
    wie.sort();
    EXPECT_EQ(wie, (QStringList{QStringLiteral("jan"), QStringLiteral("piet")}));
    EXPECT_EQ(aantalPresence(), 2); // it left nothing of its own

    a.lock.reset();
    b.lock.reset();
    EXPECT_EQ(aantalPresence(), 0);
    onderhoud = neem(QStringLiteral("kees"), PresenceLock::Doel::Alleen);
    ASSERT_TRUE(onderhoud.lock);
    EXPECT_EQ(onderhoud.lock->bestand(), QString::fromLatin1(PresenceLock::FileName));

    // While it holds the year, no other program opens it: a second process is refused, naming it.
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        auto later = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen);
        _exit(later.lock ? 1
              : later.bezet.size() == 1 && later.bezet[0].gebruiker == u"kees" && later.bezet[0].wijze == Deelwijze::Alleen
                  ? 0
                  : 2);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(aantalPresence(), 1);
    EXPECT_TRUE(PresenceLock::inUse(map));
    EXPECT_FALSE(PresenceLock::inUse(map, onderhoud.lock.get()));
    // This program itself shares what it holds (a year it builds, opened to be filled).
    auto zelf = neem(QStringLiteral("kees"), PresenceLock::Doel::Openen);
    ASSERT_TRUE(zelf.lock);
    EXPECT_NE(zelf.lock->bestand(), onderhoud.lock->bestand());
}

// A program killed with its year open leaves its presence: on this computer, with its process
// gone, the next one takes the year at once, also one that holds it alone.
TEST_F(PresenceTest, TheLeftoverOfAProgramGoneOnThisComputerIsTakenOverAtOnce)
{
    for (const PresenceLock::Doel doel : {PresenceLock::Doel::Openen, PresenceLock::Doel::Alleen}) {
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            auto p = neem(QStringLiteral("weg"), doel);
            (void)p.lock.release(); // its file stays, as after a kill
            _exit(p.lock || aantalPresence() == 1 ? 0 : 1);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(aantalPresence(), 1);
        auto p = neem(QStringLiteral("jan"), PresenceLock::Doel::Alleen);
        ASSERT_TRUE(p.lock) << (p.bezet.empty() ? "" : p.bezet[0].gebruiker.toStdString());
        EXPECT_EQ(aantalPresence(), 1); // its own only
    }
    // A number the system gave out again is no proof: the process of that number started at
    // another moment than the one the file names.
    schrijf(QStringLiteral("TresvanaDB.0123456789abcdef0123456789abcdef.lck"),
            Inhoud(QStringLiteral("oud"), DezeComputer(), ::getppid(), "1", "gedeeld"));
    auto p = neem(QStringLiteral("jan"), PresenceLock::Doel::Alleen);
    EXPECT_TRUE(p.lock);
    EXPECT_EQ(aantalPresence(), 1);
}

// A presence of another computer, whose program cannot be seen from here: it keeps the year out
// until the person says to take it over, and only as the person saw it.
TEST_F(PresenceTest, AnotherComputersPresenceIsTakenOverOnlyAsThePersonSawIt)
{
    schrijf(QString::fromLatin1(PresenceLock::FileName),
            Inhoud(QStringLiteral("marie"), QStringLiteral("ANDERE-PC"), 4242, "77", "alleen"));
    auto p = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen);
    EXPECT_FALSE(p.lock);
    ASSERT_EQ(p.bezet.size(), 1u);
    const std::vector<Aanwezige> gezien = p.bezet;
    EXPECT_EQ(gezien[0].gebruiker, QStringLiteral("marie"));
    EXPECT_EQ(gezien[0].computer, QStringLiteral("ANDERE-PC"));
    EXPECT_EQ(gezien[0].staat, Aanwezige::Staat::Onzeker);
    EXPECT_EQ(gezien[0].wijze, Deelwijze::Alleen);
    EXPECT_EQ(gezien[0].sinds, QDateTime(QDate(2012, 3, 15), QTime(10, 0)));
    EXPECT_EQ(aantalPresence(), 1);

    // Meanwhile that computer opened the year again: what the person saw is gone.
    schrijf(QString::fromLatin1(PresenceLock::FileName),
            Inhoud(QStringLiteral("marie"), QStringLiteral("ANDERE-PC"), 4243, "78", "alleen", "2012-03-15T10:05:00"));
    p = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen, gezien);
    EXPECT_FALSE(p.lock);
    ASSERT_EQ(p.bezet.size(), 1u);
    EXPECT_EQ(p.bezet[0].proces, 4243);

    p = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen, p.bezet);
    ASSERT_TRUE(p.lock);
    EXPECT_EQ(aantalPresence(), 1);
    EXPECT_FALSE(QFile::exists(map + QString::fromLatin1(PresenceLock::FileName)));
}

// A program of another computer that shares the year holds a lock on its own file; here, where
// locks reach, that lock tells whether it still runs.
TEST_F(PresenceTest, AnotherComputersSharedPresenceIsToldByItsLock)
{
    const QString naam = QStringLiteral("TresvanaDB.fedcba9876543210fedcba9876543210.lck");
    schrijf(naam, Inhoud(QStringLiteral("marie"), QStringLiteral("ANDERE-PC"), 4242, "77", "gedeeld"));
    const int fd = ::open(QFile::encodeName(map + naam).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto p = neem(QStringLiteral("jan"), PresenceLock::Doel::Alleen);
    EXPECT_FALSE(p.lock);
    ASSERT_EQ(p.bezet.size(), 1u);
    EXPECT_EQ(p.bezet[0].staat, Aanwezige::Staat::Actief);
    // Shared, it stands beside it.
    EXPECT_TRUE(neem(QStringLiteral("jan"), PresenceLock::Doel::Openen).lock);
    ::close(fd); // that program ends without removing its file
    p = neem(QStringLiteral("jan"), PresenceLock::Doel::Alleen);
    EXPECT_TRUE(p.lock);
    EXPECT_FALSE(QFile::exists(map + naam));
}

// The lock file of the earlier release ("gebruiker@computer", held by a lock while open): a
// leftover without its lock goes; one held stands for a program that shares the year.
TEST_F(PresenceTest, TheEarlierReleasesLockFileCountsByItsLock)
{
    const QString naam = QString::fromLatin1(PresenceLock::FileName);
    schrijf(naam, "jan@kantoor\n");
    const int fd = ::open(QFile::encodeName(map + naam).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
    auto p = neem(QStringLiteral("piet"), PresenceLock::Doel::Openen);
    EXPECT_TRUE(p.lock);
    p.lock.reset();
    p = neem(QStringLiteral("piet"), PresenceLock::Doel::Alleen);
    EXPECT_FALSE(p.lock);
    ASSERT_EQ(p.bezet.size(), 1u);
    EXPECT_EQ(p.bezet[0].gebruiker, QStringLiteral("jan"));
    EXPECT_EQ(p.bezet[0].computer, QStringLiteral("kantoor"));
    ::close(fd);
    p = neem(QStringLiteral("piet"), PresenceLock::Doel::Alleen);
    ASSERT_TRUE(p.lock);
    EXPECT_EQ(aantalPresence(), 1);
}

// A file that says nothing (a program killed as it made it) cannot be told of: it keeps the
// year out as an unknown program's, for the person to take over.
TEST_F(PresenceTest, AnEmptyPresenceFileIsAnUnknownProgramsForThePersonToTakeOver)
{
    schrijf(QString::fromLatin1(PresenceLock::FileName), {});
    auto p = neem(QStringLiteral("jan"), PresenceLock::Doel::Openen);
    EXPECT_FALSE(p.lock);
    ASSERT_EQ(p.bezet.size(), 1u);
    EXPECT_TRUE(p.bezet[0].gebruiker.isEmpty());
    EXPECT_EQ(p.bezet[0].staat, Aanwezige::Staat::Onzeker);
    EXPECT_TRUE(neem(QStringLiteral("jan"), PresenceLock::Doel::Openen, p.bezet).lock);
}

// A year built beside the others is moved into place with the builder's presence in it: the
// presence goes when its holder does, in the folder's new place.
TEST_F(PresenceTest, APresenceGoesWithItsHolderWhereverItsFolderWasMoved)
{
    const QString bouw = tmp.path() + QStringLiteral("/.nieuw-012013/");
    const QString doel = tmp.path() + QStringLiteral("/012013/");
    ASSERT_TRUE(QDir().mkpath(bouw));
    auto p = PresenceLock::acquire(bouw, QStringLiteral("jan"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(QDir().rename(QDir(bouw).absolutePath(), QDir(doel).absolutePath()));
    EXPECT_TRUE(PresenceLock::inUse(doel));
    p.reset();
    EXPECT_FALSE(PresenceLock::inUse(doel));
    EXPECT_TRUE(QDir(doel).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace tv::test
