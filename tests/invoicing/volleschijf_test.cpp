// A full disk: the administration on a small memory file system that fills up. Posting invoices
// goes on until the disk is full and then refuses with the full-disk message; a backup onto the
// full disk and a year-end on it refuse with it too. Every invoice reported posted is there with
// its open item, and the book is whole after each refusal. The same through a FUSE mount of the
// folder, where the program holds the year alone and the year-end's hold on the old year is a
// presence file of its own, which the full disk does not take either.
//
// The disk is a tmpfs that a second program mounts in a name space of mounts of its own, so
// that it goes with that program however it ends; the second program runs the whole test.
#include "FaktuurFixture.h"

#include "entry/EindejaarsSessie.h"
#include "platform/db/PresenceLock.h"
#include "settings/Onderhoud.h"
#include "support/FuseMap.h"
#include "support/Invarianten.h"
#include "support/Kindprogramma.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tv::test {
namespace {

constexpr char VolPunt[] = "TV_VOLLE_SCHIJF";
constexpr char VolWeg[] = "TV_VOLLE_SCHIJF_WEG"; // "mount": through a FUSE mount of the folder

const QString Vol = QStringLiteral("De schijf of netwerkmap is vol: er is niets opgeslagen.");

// The invoice administration, made once the disk is in place.
struct OpVolleSchijf : FaktuurTest {
    using FaktuurTest::adm;
    using FaktuurTest::tel;
    void TestBody() override {}
};

struct Nul : entry::EindejaarsUi {
    void voortgang(int) override {}
    void statusTekst(const QString&) override {}
};

// Fills the file system of `map` up to its last `vrijLaten` bytes.
void VulTot(const QString& map, qint64 vrijLaten)
{
    static int nummer = 0;
    const QByteArray pad = QFile::encodeName(map + QStringLiteral("opvulling-%1").arg(++nummer));
    const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray blok(1 << 16, 'x');
    qint64 geschreven = 0;
    for (ssize_t n; (n = ::write(fd, blok.constData(), size_t(blok.size()))) > 0;)
        geschreven += n;
    ASSERT_EQ(errno, ENOSPC);
    ASSERT_EQ(::ftruncate(fd, std::max<qint64>(0, geschreven - vrijLaten)), 0);
    ::close(fd);
}

TEST(FullDiskChild, Program)
{
    const QByteArray punt = qgetenv(VolPunt);
    if (punt.isEmpty())
        GTEST_SKIP() << "only as the second program";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tvvol", punt.constData(), "tmpfs", 0, "size=6m") != 0) {
        MeldAanOuder("GEEN-SCHIJF " + QByteArray(std::strerror(errno)));
        return;
    }
    qputenv("TMPDIR", punt);
    OpVolleSchijf f;
    Session& s = f.adm.session;
    auto& ui = f.adm.ui;
    const RelatieStand voor = LeesRelatieStand(s.database());
    const bool viaMount = qgetenv(VolWeg) == "mount";
    QTemporaryDir punten;
    std::unique_ptr<FuseMap> mount;
    if (viaMount) {
        s.CloseAdministratieDatabase();
        mount = std::make_unique<FuseMap>(f.adm.root(), punten.filePath(QStringLiteral("een")));
        if (!mount->gekoppeld()) {
            MeldAanOuder("GEEN-MOUNT " + mount->fout().toUtf8());
            return;
        }
        s.RootPad = mount->pad();
        s.DataPad = mount->pad() + f.adm.adminNr + f.adm.boekjaar + u'/';
        ASSERT_TRUE(s.OpenAdministratieDatabase()) << s.DatabaseFout.toStdString();
        ASSERT_EQ(db::PresenceLock::deelwijzeVan(s.DataPad), db::Deelwijze::Alleen);
    }
    const QString jaarMap = s.DataPad;
    VulTot(f.adm.root(), 96 * 1024);

    // Posting: as many invoices as fit, then the full-disk message.
    QString weigering;
    const int geboekt = BoekFacturen(s, 100, 10000, &weigering);
    EXPECT_LT(geboekt, 10000);
    EXPECT_TRUE(weigering.startsWith(Vol)) << weigering.toStdString();
    EXPECT_TRUE(s.database().integrityOk());
    EXPECT_EQ(f.tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), geboekt);
    for (int i = 0; i < geboekt; ++i)
        EXPECT_EQ(f.tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = ?"),
                        {db::Value(QString::number(100 + i).rightJustified(6, u'0'))}),
                  2)
            << i;
    ExpectGrootboekInvarianten(s.database());
    ExpectBoekstukkenInEvenwicht(s.database());
    ExpectRelatieSaldiVolgenOpenPosten(s.database(), voor);
    const QString boek = QString::number(f.tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")));

    // A backup onto the full disk (what the refusal above left free, taken too). Through the
    // mount it is the same archive; the year opened again after it would want a presence file
    // there, which the full disk does not take.
    VulTot(f.adm.root(), 0);
    if (!viaMount) {
        const QString archief = f.adm.root() + QStringLiteral("tvData - admnr 01-2012 (2012-01-05).ZIP");
        ui.expectMessage(Vol);
        EXPECT_FALSE(settings::MaakBackup(s, archief));
        ASSERT_TRUE(ui.allShown());
        EXPECT_TRUE(ui.lastShown().text.endsWith(QStringLiteral("Het veiligheidsbestand is niet gemaakt.")))
            << ui.lastShown().text.toStdString();
        EXPECT_FALSE(QFile::exists(archief));
        ASSERT_TRUE(s.DatabaseOpen());
    }

    // A year-end on it.
    Nul nul;
    ui.expectMessage(Vol);
    entry::CreateBoekjaarLeeg(s, nul);
    ASSERT_TRUE(ui.allShown());
    EXPECT_TRUE(ui.lastShown().text.endsWith(QStringLiteral("Het nieuwe boekjaar is niet aangemaakt.")))
        << ui.lastShown().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.adm.root() + QStringLiteral("012013")));
    ASSERT_TRUE(s.DatabaseOpen());
    EXPECT_EQ(s.DataPad, jaarMap);
    EXPECT_TRUE(s.database().integrityOk());
    EXPECT_EQ(QString::number(f.tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties"))), boek);
    EXPECT_EQ(f.tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), geboekt);
    MeldAanOuder("GEBOEKT " + QByteArray::number(geboekt));
    s.CloseAdministratieDatabase(); // before the mount it was opened through goes
}

// Runs the child on a fresh small disk, the way `weg` to the books ("" the folder itself).
void DraaiOpVolleSchijf(const QString& weg)
{
    QTemporaryDir punt;
    ASSERT_TRUE(punt.isValid());
    auto kind = StartKindprogramma(QStringLiteral("FullDiskChild.Program"),
                                   {{QLatin1String(VolPunt), punt.path()}, {QLatin1String(VolWeg), weg}});
    ASSERT_TRUE(kind->waitForFinished(110000));
    const QByteArray uit = kind->readAllStandardOutput() + kind->readAllStandardError();
    if (uit.contains("GEEN-SCHIJF"))
        GTEST_SKIP() << "no file system can be mounted here: " << uit.mid(uit.indexOf("GEEN-SCHIJF")).toStdString();
    if (uit.contains("GEEN-MOUNT"))
        GTEST_SKIP() << "no FUSE mount can be made here: " << uit.mid(uit.indexOf("GEEN-MOUNT")).toStdString();
    EXPECT_EQ(kind->exitCode(), 0) << uit.toStdString();
    EXPECT_TRUE(uit.contains("[  PASSED  ] 1 test")) << uit.toStdString();
    EXPECT_TRUE(uit.contains("GEBOEKT ")) << uit.toStdString();
}

TEST(FullDisk, PostingBackupAndYearEndSayTheDiskIsFullAndTheBookStaysWhole) { DraaiOpVolleSchijf({}); }

TEST(FullDisk, ThroughAMountWhereTheYearIsHeldAlonePostingAndYearEndSayTheDiskIsFull)
{
    TV_FUSE_NODIG();
    DraaiOpVolleSchijf(QStringLiteral("mount"));
}

} // namespace
} // namespace tv::test
