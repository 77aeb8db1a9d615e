// The year-end's carry into the next year while another program (another process) holds that
// year alone, through a FUSE mount of the folder where locks do not reach: refused with a
// message that names its user and computer, the next year untouched; carried once that program
// has closed the year.
#include "EindejaarsFixture.h"

#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"
#include "support/DatabaseDump.h"
#include "support/FuseMap.h"
#include "support/Kindprogramma.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tv::test {
namespace {

TEST(PresenceChild, Program) { DraaiAanwezigKind(); }

TEST(YearEndElsewhere, TheCarryIsRefusedWhileTheNextYearIsHeldElsewhereNamingUserAndComputer)
{
    TV_FUSE_NODIG();
    TweeJaren j;
    QTemporaryDir punten;
    FuseMap een(j.t.root(), punten.filePath(QStringLiteral("een")));
    if (!een.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << een.fout().toStdString();
    const QString volgendVoor = dumpDatabase(*j.open());

    QByteArray antwoord;
    auto kind = StartAanwezigKind(een.pad() + QStringLiteral("012012/"), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    j.t.ui.expectMessage(QStringLiteral("Het boekjaar 2012 is op dit moment elders in gebruik; de beginbalans is niet overgezet."));
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_TRUE(j.t.ui.lastShown().text.contains(QStringLiteral("In gebruik bij marie op de computer ")
                                                 + QString::fromLocal8Bit(host)
                                                 + QStringLiteral(" (sinds 15-03-2012 10:00).")))
        << j.t.ui.lastShown().text.toStdString();
    EXPECT_EQ(dumpDatabase(*j.open()), volgendVoor);

    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
    kind->waitForFinished(30000);
    j.t.ui.expectMessage(Overgezet);
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_NE(dumpDatabase(*j.open()), volgendVoor);
    EXPECT_TRUE(db::PresenceLock::aanwezigen(j.nieuw()).empty());
}

} // namespace
} // namespace tv::test
