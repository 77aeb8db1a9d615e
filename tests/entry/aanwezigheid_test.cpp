// The year-end's carry into the next year while another program (another process) holds that
// year alone, through a FUSE mount of the folder where locks do not reach: refused with a
// message that names its user and computer, the next year untouched; carried once that program
// has closed the year. The folder of the year to be made, held alone by another program (a
// backup put back there): nothing made, that program named. And the old year itself, taken over
// by a program on another computer while this one has it open: the year-end's hold on it (a lock
// that does not reach that program) is not taken, the run is refused naming who has it.
#include "EindejaarsFixture.h"

#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"
#include "support/DatabaseDump.h"
#include "support/FuseMap.h"
#include "support/Kindprogramma.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

// The child: "HOUD <folder>" holds that folder alone, as a restore there does, until it closes.
TEST(PresenceChild, Program)
{
    DraaiAanwezigKind([](Session& s, const QByteArray& regel) -> QByteArray {
        if (!regel.startsWith("HOUD "))
            return "ONBEKEND";
        return s.HoudJaarAlleen(QString::fromUtf8(regel.mid(5))).empty() ? "VAST" : "BEZET";
    });
}

// While another program (another process) holds the folder of the year to be made alone (a
// backup put back there), the year-end makes nothing and names that program; once it has closed,
// the year is made.
TEST(YearEndElsewhere, TheNewYearsFolderHeldElsewhereRefusesTheRunNamingWhoHasIt)
{
    Jaar j;
    ASSERT_TRUE(QDir().mkpath(j.nieuw()));
    QByteArray antwoord;
    auto kind = StartAanwezigKind(j.t.yearDir(), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    ASSERT_EQ(VraagKind(*kind, "HOUD " + j.nieuw().toUtf8()), "VAST");

    j.t.ui.expectMessage(QStringLiteral("De folder van het boekjaar 2012 is in gebruik op een andere computer. Het "
                                        "nieuwe boekjaar is niet aangemaakt.")
                         + CrLf + InGebruikBijKind(QStringLiteral("marie")));
    EXPECT_EQ(CreateBoekjaarLeeg(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(QFileInfo::exists(j.nieuw() + QStringLiteral("TresvanaDB.mdb")));
    EXPECT_TRUE(j.s().DatabaseOpen());

    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
    kind->waitForFinished(30000);
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    CreateBoekjaarLeeg(j.s(), j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_TRUE(QFileInfo::exists(j.nieuw() + QStringLiteral("TresvanaDB.mdb")));
    // Nothing of the other program's hold stays: the new year, opened, holds this session's only.
    ASSERT_EQ(QDir(j.s().DataPad), QDir(j.nieuw()));
    const std::vector<db::Aanwezige> daar = db::PresenceLock::aanwezigen(j.nieuw());
    ASSERT_EQ(daar.size(), 1u);
    EXPECT_EQ(daar[0].proces, QCoreApplication::applicationPid());
}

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
    j.t.ui.expectMessage(QStringLiteral("Het boekjaar 2012 is op dit moment elders in gebruik; de beginbalans is niet overgezet."));
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_TRUE(j.t.ui.lastShown().text.contains(InGebruikBijKind(QStringLiteral("marie"))))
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

// This program reaches the old year through one mount, holding it alone; a program on another
// computer, through another mount, takes it over (the person there said Ja to the question).
// The year-end and the carry are refused naming that program, nothing made or carried; once it
// has closed the year, the run goes.
TEST(YearEndElsewhere, TheOldYearTakenOverElsewhereRefusesTheRunNamingWhoHasIt)
{
    TV_FUSE_NODIG();
    for (const bool overzetten : {false, true}) {
        SCOPED_TRACE(overzetten ? "carry" : "new year");
        std::unique_ptr<Jaar> j = overzetten ? std::make_unique<TweeJaren>() : std::make_unique<Jaar>();
        QTemporaryDir punten;
        FuseMap een(j->t.root(), punten.filePath(QStringLiteral("een")));
        FuseMap twee(j->t.root(), punten.filePath(QStringLiteral("twee")));
        if (!een.gekoppeld() || !twee.gekoppeld())
            GTEST_SKIP() << "no FUSE mount can be made here: " << (een.gekoppeld() ? twee : een).fout().toStdString();
        Session& s = j->s();
        s.CloseAdministratieDatabase();
        s.RootPad = twee.pad();
        s.DataPad = twee.pad() + QStringLiteral("012011/");
        ASSERT_TRUE(s.OpenAdministratieDatabase()) << s.DatabaseFout.toStdString();
        const QString volgendVoor = overzetten ? dumpDatabase(*j->open()) : QString();

        QByteArray antwoord;
        auto kind = StartAanwezigKind(een.pad() + QStringLiteral("012011/"), QStringLiteral("marie"), antwoord,
                                      QStringLiteral("ANDERE-PC"), true);
        if (antwoord.startsWith("GEEN-COMPUTERNAAM"))
            GTEST_SKIP() << "this machine gives no name space of host names: " << antwoord.toStdString();
        ASSERT_EQ(antwoord, "OPEN");

        const QString gevolg = overzetten ? QStringLiteral("de beginbalans is niet overgezet.")
                                          : QStringLiteral("het nieuwe boekjaar is niet aangemaakt.");
        j->t.ui.expectMessage(QStringLiteral("Het boekjaar 2011 is op dit moment elders in gebruik; ") + gevolg + CrLf
                              + InGebruikBijKind(QStringLiteral("marie"), QStringLiteral("ANDERE-PC")));
        const EindejaarsUitkomst u = overzetten ? TransferBeginbalans(s, j->ui) : CreateBoekjaarMetBalans(s, j->ui);
        EXPECT_EQ(u, EindejaarsUitkomst::OpenLaten);
        ASSERT_TRUE(j->t.ui.allShown());
        if (overzetten)
            EXPECT_EQ(dumpDatabase(*j->open()), volgendVoor);
        else
            EXPECT_FALSE(QFileInfo::exists(j->nieuw()));

        ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
        kind->waitForFinished(30000);
        j->t.ui.expectMessage(overzetten ? Overgezet : NieuwJaarGeopendTekst);
        if (overzetten)
            TransferBeginbalans(s, j->ui);
        else
            CreateBoekjaarMetBalans(s, j->ui);
        ASSERT_TRUE(j->t.ui.allShown());
        EXPECT_TRUE(QFileInfo::exists(j->nieuw() + QStringLiteral("TresvanaDB.mdb")));
        s.CloseAdministratieDatabase();
    }
}

// A posting in the old year while the next year, into which its balance was carried, is held
// alone through another mount: whether the carry still agrees cannot be read there, and the
// posting says so, naming who has that year, instead of reading it; once that year is closed the
// question to carry again is asked.
TEST(YearEndElsewhere, APostingWhileTheNextYearIsHeldElsewhereSaysTheCarryCannotBeChecked)
{
    TV_FUSE_NODIG();
    Jaar j;
    Session& s = j.s();
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    CreateBoekjaarMetBalans(s, j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    j.t.ui.clear();
    s.CloseAdministratieDatabase();
    QTemporaryDir punten;
    FuseMap een(j.t.root(), punten.filePath(QStringLiteral("een")));
    FuseMap twee(j.t.root(), punten.filePath(QStringLiteral("twee")));
    if (!een.gekoppeld() || !twee.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << (een.gekoppeld() ? twee : een).fout().toStdString();
    s.RootPad = twee.pad();
    s.DataPad = twee.pad() + QStringLiteral("012011/");
    s.HuidigBoekjaar = QStringLiteral("2011");
    ASSERT_TRUE(s.OpenAdministratieDatabase()) << s.DatabaseFout.toStdString();

    QByteArray antwoord;
    auto kind = StartAanwezigKind(een.pad() + QStringLiteral("012012/"), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    j.t.ui.expectMessage(QStringLiteral("Het boekjaar 2012 is op dit moment elders in gebruik; of het saldo van dit "
                                        "boekjaar daarheen al is overgebracht, kan nu niet worden nagegaan.")
                         + CrLf + InGebruikBijKind(QStringLiteral("marie")));
    EXPECT_TRUE(BoekOntvangst(s, "0008").ok());
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(j.t.ui.shown().size(), 1u); // and no question

    ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
    kind->waitForFinished(30000);
    j.t.ui.expectMessage(SaldoOvergebrachtVraag(QStringLiteral("2012")), ui::vbNo);
    EXPECT_TRUE(BoekOntvangst(s, "0009").ok());
    ASSERT_TRUE(j.t.ui.allShown());
    s.CloseAdministratieDatabase();
}

} // namespace
} // namespace tv::test
