// A program killed (-9) with its year open leaves its presence in the year. On the same
// computer, with its process gone, the chooser's next opening takes the year over at once; a
// presence of another computer, whose program cannot be seen from here, is taken over only after
// the question that names who, which computer and since when, Nee the default.
#include "support/AanwezigKind.h"
#include "support/Fixture.h"
#include "support/FuseMap.h"
#include "support/Kindprogramma.h"
#include "support/Lijsten.h"
#include "support/MainwinSupport.h"

#include "platform/db/PresenceLock.h"
#include "shell/Administraties.h"
#include "shell/InitUserGegevens.h"
#include "shell/frmBoekjaar.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

TEST(PresenceChild, Program) { DraaiAanwezigKind(); }

// The chooser on a root with administration 01, year 2012; the first program reaches the year
// through a FUSE mount, where it holds the year alone.
struct Takeover : ::testing::Test {
    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2012"), false};
    QTemporaryDir punten;
    std::unique_ptr<FuseMap> een;

    void SetUp() override
    {
        TV_FUSE_NODIG();
        schrijfInstellingen(t.yearDir());
        SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
        t.session.DataPad = t.dataDir();
        een = std::make_unique<FuseMap>(t.root(), punten.filePath(QStringLiteral("een")));
        if (!een->gekoppeld())
            GTEST_SKIP() << "no FUSE mount can be made here: " << een->fout().toStdString();
    }
    // The first program opens the year through the mount and is killed with it open.
    void laatAchter(const QString& computer)
    {
        QByteArray antwoord;
        auto kind = StartAanwezigKind(een->pad() + QStringLiteral("012012/"), QStringLiteral("marie"), antwoord, computer);
        if (antwoord.startsWith("GEEN-COMPUTERNAAM"))
            GTEST_SKIP() << "this machine gives no name space of host names: " << antwoord.toStdString();
        ASSERT_EQ(antwoord, "OPEN");
        DoodKind(*kind);
        ASSERT_EQ(presenceBestanden(), 1); // left behind
    }
    int presenceBestanden() const
    {
        int n = 0;
        for (const QString& b : QDir(t.yearDir()).entryList(QDir::Files | QDir::Hidden))
            n += db::PresenceLock::isPresenceBestand(b) ? 1 : 0;
        return n;
    }
    void openen(frmBoekjaar& k) { QTest::mouseClick(k.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton); }
};

// While another program holds the year alone, the chooser does not read it (what it would read
// there need not be whole): the row names who has it; opening it is refused, naming that program.
TEST_F(Takeover, AYearHeldElsewhereIsListedWithWhoHoldsItUnreadAndRefusedNamingThem)
{
    QByteArray antwoord;
    auto kind = StartAanwezigKind(een->pad() + QStringLiteral("012012/"), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    frmBoekjaar k(t.session);
    k.show();
    EXPECT_EQ(kolomTeksten(k.lvwAdministratie(), 1), QStringList{OnbekendTekst});
    EXPECT_EQ(kolomTeksten(k.lvwAdministratie(), 2), QStringList{InGebruikBijKind(QStringLiteral("marie"))});
    EXPECT_EQ(kolomTeksten(k.lvwAdministratie(), 3), QStringList{QStringLiteral("-")});
    t.ui.expectMessage(QStringLiteral("Dit boekjaar is op dit moment elders in gebruik en kan hier niet worden geopend."));
    openen(k);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_TRUE(t.ui.lastShown().text.contains(QStringLiteral("In gebruik bij marie op de computer ")));
    EXPECT_FALSE(k.KeuzeGemaakt());
    EXPECT_FALSE(t.session.DatabaseOpen());
    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
}

// Through such a mount a new administration is made as anywhere: the program that builds the
// year holds its folder alone and fills it itself; nothing of its presence stays.
TEST_F(Takeover, ANewYearIsMadeThroughAMountWhereYearsAreHeldAlone)
{
    t.session.RootPad = een->pad();
    NieuweAdministratieVelden v{QStringLiteral("Kerk Noord"), QStringLiteral("Dorpsweg"), QStringLiteral("3"),
                                QStringLiteral("1234 AB"), QStringLiteral("Zeist"), QStringLiteral("2012")};
    QString fout;
    ASSERT_TRUE(MaakBoekjaar(t.session, QStringLiteral("07"), QStringLiteral("2012"), v, fout)) << fout.toStdString();
    EXPECT_EQ(aantalRecords(t.root() + QStringLiteral("072012/"), QStringLiteral("UserGegevens")), 1);
    for (const QString& b : QDir(t.root() + QStringLiteral("072012/")).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(db::PresenceLock::isPresenceBestand(b)) << b.toStdString();
}

TEST_F(Takeover, OnThisComputerAKilledProgramsYearIsTakenOverAtOnce)
{
    laatAchter({});
    frmBoekjaar k(t.session);
    k.show();
    openen(k);
    EXPECT_TRUE(t.ui.shown().empty()); // no question, no refusal
    EXPECT_TRUE(k.KeuzeGemaakt());
    ASSERT_TRUE(t.session.DatabaseOpen());
    // Only this program is there now.
    const std::vector<db::Aanwezige> wie = db::PresenceLock::aanwezigen(t.yearDir());
    ASSERT_EQ(wie.size(), 1u);
    EXPECT_EQ(wie[0].proces, QCoreApplication::applicationPid());
}

TEST_F(Takeover, AnotherComputersYearIsTakenOverOnlyAfterTheQuestionNoTheDefault)
{
    laatAchter(QStringLiteral("ANDERE-PC"));
    frmBoekjaar k(t.session);
    k.show();
    t.ui.expectMessage(QStringLiteral("Wilt u het boekjaar overnemen?"), ui::vbNo);
    openen(k);
    ASSERT_TRUE(t.ui.allShown());
    const ShownMessage vraag = t.ui.lastShown();
    EXPECT_TRUE(vraag.text.contains(InGebruikBijKind(QStringLiteral("marie"), QStringLiteral("ANDERE-PC"))))
        << vraag.text.toStdString();
    EXPECT_EQ(vraag.flags & ui::vbYesNo, ui::vbYesNo);
    EXPECT_EQ(vraag.flags & ui::vbDefaultButton2, ui::vbDefaultButton2);
    // Nee: nothing opened, nothing taken.
    EXPECT_FALSE(k.KeuzeGemaakt());
    EXPECT_FALSE(t.session.DatabaseOpen());
    const std::vector<db::Aanwezige> gebleven = db::PresenceLock::aanwezigen(t.yearDir());
    ASSERT_EQ(gebleven.size(), 1u);
    EXPECT_EQ(gebleven[0].computer, QStringLiteral("ANDERE-PC"));

    t.ui.expectMessage(QStringLiteral("Wilt u het boekjaar overnemen?"), ui::vbYes);
    openen(k);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.shown().size(), 2u);
    EXPECT_TRUE(k.KeuzeGemaakt());
    ASSERT_TRUE(t.session.DatabaseOpen());
    const std::vector<db::Aanwezige> wie = db::PresenceLock::aanwezigen(t.yearDir());
    ASSERT_EQ(wie.size(), 1u);
    EXPECT_EQ(wie[0].proces, QCoreApplication::applicationPid());
}

} // namespace
} // namespace tv::test
