// Maintenance while another program (another process) has the year open: compaction, backup,
// restore and the transfer of master data are refused with a message that names its user and
// computer, and touch nothing; once that program is killed (-9), the next maintenance on this
// computer takes the year over at once.
#include "settings/Onderhoud.h"

#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"
#include "support/Administratie.h"
#include "support/Fixture.h"
#include "support/FuseMap.h"
#include "support/Kindprogramma.h"
#include "support/Mapinhoud.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::settings;

namespace tv::test {
namespace {

TEST(PresenceChild, Program) { DraaiAanwezigKind(); }

TEST(MaintenanceElsewhere, IsRefusedNamingUserAndComputerAndAfterAKillTheYearIsTakenOverAtOnce)
{
    TestAdministratie a;
    Session& s = a.session;
    const QString archief = a.root() + QStringLiteral("tvData - admnr 01-2012 (2012-03-15).ZIP");
    a.ui.expectMessage(QStringLiteral("Het comprimeren en plaatsen van het veiligheidsbestand is voltooid"));
    ASSERT_TRUE(MaakBackup(s, archief));
    QFile::remove(a.root() + QStringLiteral("log/lastbackup.012012"));
    const QString doel = a.addYear(QStringLiteral("02"), QStringLiteral("2012"));

    QByteArray antwoord;
    auto kind = StartAanwezigKind(a.yearDir(), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    const auto voor = mapInhoud(a.yearDir());
    const QString wie = InGebruikBijKind(QStringLiteral("marie"));
    struct Stap {
        const char* naam;
        const char* slot;
        std::function<bool()> doe;
    };
    const Stap stappen[] = {
        {"compaction", "Op dit moment kunt u de database niet comprimeren.",
         [&] { return CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}); }},
        {"backup", "Op dit moment kunt u geen backup maken.",
         [&] { return MaakBackup(s, a.root() + QStringLiteral("ander.zip")); }},
        {"restore", "Op dit moment kunt u geen backup terugplaatsen.", [&] { return UnzipDatagegevens(s, archief); }},
        {"transfer", "Op dit moment kunt u de stamgegevens niet overzetten.",
         [&] { return OverzettenStambestanden(s, doel, {.alles = true}); }},
    };
    for (const Stap& st : stappen) {
        SCOPED_TRACE(st.naam);
        a.ui.expectMessage(QString::fromLatin1(st.slot));
        EXPECT_FALSE(st.doe());
        ASSERT_TRUE(a.ui.allShown());
        EXPECT_TRUE(a.ui.lastShown().text.contains(wie)) << a.ui.lastShown().text.toStdString();
        EXPECT_EQ(mapInhoud(a.yearDir()), voor);
        EXPECT_TRUE(s.DatabaseOpen());
    }
    EXPECT_FALSE(QFile::exists(a.root() + QStringLiteral("ander.zip")));

    // Killed with the year open: its presence stays, and the next maintenance takes the year
    // over, as the program is gone.
    DoodKind(*kind);
    a.ui.expectMessage(QStringLiteral("De geselecteerde database(s) zijn met succes van eventuele fouten hersteld en gecomprimeerd."));
    EXPECT_TRUE(CompactDatabaseX(s, {QStringLiteral("TRESVANADB.MDB")}));
    ASSERT_TRUE(a.ui.allShown());
    const std::vector<db::Aanwezige> nu = db::PresenceLock::aanwezigen(a.yearDir());
    ASSERT_EQ(nu.size(), 1u); // this session's own
    EXPECT_EQ(nu[0].proces, QCoreApplication::applicationPid());
}

// The transfer's list of target years while another program (another process) holds one alone
// through a FUSE mount where locks do not reach: that year is not read, its row names who has
// it; once that program has closed it, its row is read.
TEST(MaintenanceElsewhere, TheTransferListNamesWhoHoldsATargetYearAloneAndDoesNotReadIt)
{
    TV_FUSE_NODIG();
    TestAdministratie a;
    const QString doel = a.addYear(QStringLiteral("02"), QStringLiteral("2012"));
    {
        auto d = db::Database::open(doel + DatabaseBestandsnaam);
        Administratie(*d).instellingen();
        d->execute(QStringLiteral("UPDATE UserGegevens SET Naam = 'Doel'"));
    }
    QTemporaryDir punten;
    FuseMap een(a.root(), punten.filePath(QStringLiteral("een")));
    if (!een.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << een.fout().toStdString();
    QByteArray antwoord;
    auto kind = StartAanwezigKind(een.pad() + QStringLiteral("022012/"), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");

    const auto bezet = FillDoelAdministratieList(a.session);
    ASSERT_EQ(bezet.size(), 1u);
    EXPECT_EQ(bezet[0].jaar, QStringLiteral("(onbekend)"));
    EXPECT_EQ(bezet[0].naw, InGebruikBijKind(QStringLiteral("marie")));

    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
    kind->waitForFinished(30000);
    const auto vrij = FillDoelAdministratieList(a.session);
    ASSERT_EQ(vrij.size(), 1u);
    EXPECT_EQ(vrij[0].jaar, QStringLiteral("2012"));
    EXPECT_TRUE(vrij[0].naw.startsWith(QStringLiteral("Doel - "))) << vrij[0].naw.toStdString();
}

} // namespace
} // namespace tv::test
