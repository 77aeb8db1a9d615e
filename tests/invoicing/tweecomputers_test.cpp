// Two programs on one administration as on two computers that share the folder but not their
// locks: two FUSE mounts of one folder that keep the locks taken through them to themselves
// (bindfs), and the folder itself. A program that reaches the year through such a mount holds
// it alone: the second is refused at opening, naming the first; once the first has closed, the
// second opens, finds every invoice the first posted and posts its own. Afterwards the book is
// whole: the integrity check, every invoice reported posted with its open item and mutations,
// the relation's balance following its open items.
#include "FaktuurFixture.h"

#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"
#include "support/FuseMap.h"
#include "support/Invarianten.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <unistd.h>

namespace tv::test {
namespace {

// The first program: "BOEK <basis> <aantal>" posts invoices numbered from <basis>.
TEST(PresenceChild, Program)
{
    DraaiAanwezigKind([](Session& s, const QByteArray& regel) -> QByteArray {
        const QList<QByteArray> w = regel.split(' ');
        if (w.size() != 3 || w[0] != "BOEK")
            return "ONBEKEND";
        QString weigering;
        const int n = BoekFacturen(s, w[1].toInt(), w[2].toInt(), &weigering);
        return "GEBOEKT " + QByteArray::number(n) + ' ' + weigering.toUtf8();
    });
}

QString Computer()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QString::fromLocal8Bit(host);
}

// Which way each program takes to the year: the folder itself or one of two mounts.
enum class Weg { Map, Een, Twee };
struct Wegen {
    Weg eerste, tweede;
    const char* naam;
};

class TwoComputers : public FaktuurTest, public ::testing::WithParamInterface<Wegen> {
protected:
    QTemporaryDir punten;
    std::unique_ptr<FuseMap> een, twee;
    RelatieStand relatiesVoor;

    void SetUp() override
    {
        TV_FUSE_NODIG();
        relatiesVoor = LeesRelatieStand(s.database());
        s.CloseAdministratieDatabase();
        een = std::make_unique<FuseMap>(adm.root(), punten.filePath(QStringLiteral("een")));
        twee = std::make_unique<FuseMap>(adm.root(), punten.filePath(QStringLiteral("twee")));
        if (!een->gekoppeld() || !twee->gekoppeld())
            GTEST_SKIP() << "no FUSE mount can be made here: " << (een->gekoppeld() ? twee : een)->fout().toStdString();
    }
    QString pad(Weg w) const
    {
        const QString jaar = adm.adminNr + adm.boekjaar + u'/';
        switch (w) {
        case Weg::Map: return adm.yearDir();
        case Weg::Een: return een->pad() + jaar;
        case Weg::Twee: return twee->pad() + jaar;
        }
        return {};
    }
    // The invoice `nr` is there whole: its open item of 12,10 for 1001 and its two mutations.
    void expectFactuurHeel(int nr)
    {
        const QString faktnr = QStringLiteral("F%1").arg(nr);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten WHERE Faktuurnr = ? AND relnr = '1001' "
                                     "AND Faktuurbedrag = ?"),
                      {db::Value(faktnr), db::Value(Currency::fromCents(1210))}),
                  1)
            << faktnr.toStdString();
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = ?"),
                      {db::Value(QString::number(nr).rightJustified(6, u'0'))}),
                  2)
            << faktnr.toStdString();
    }
};

TEST_P(TwoComputers, TheSecondIsRefusedNamingTheFirstAndOpensAndPostsOnceItHasClosed)
{
    constexpr int Facturen = 12;
    QByteArray antwoord;
    auto eerste = StartAanwezigKind(pad(GetParam().eerste), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    ASSERT_EQ(VraagKind(*eerste, "BOEK 100 " + QByteArray::number(Facturen)), "GEBOEKT " + QByteArray::number(Facturen));

    // The second program, on its own way to the year.
    Session tweede(adm.registry, adm.ui, adm.klok);
    tweede.DataPad = pad(GetParam().tweede);
    tweede.GebruikerNaam = QStringLiteral("jan");
    EXPECT_FALSE(tweede.OpenAdministratieDatabase());
    ASSERT_EQ(tweede.JaarBezet.size(), 1u);
    EXPECT_EQ(tweede.JaarBezet[0].gebruiker, QStringLiteral("marie"));
    EXPECT_EQ(tweede.JaarBezet[0].computer, Computer());
    EXPECT_EQ(tweede.JaarBezet[0].staat, db::Aanwezige::Staat::Actief);
    EXPECT_TRUE(tweede.DatabaseFout.contains(QStringLiteral("In gebruik bij marie op de computer ") + Computer()
                                             + QStringLiteral(" (sinds 15-03-2012 10:00).")))
        << tweede.DatabaseFout.toStdString();
    EXPECT_FALSE(tweede.DatabaseOpen());

    ASSERT_EQ(VraagKind(*eerste, "SLUIT"), "DICHT");
    ASSERT_TRUE(eerste->waitForFinished(30000));
    EXPECT_EQ(eerste->exitCode(), 0);

    ASSERT_TRUE(tweede.OpenAdministratieDatabase()) << tweede.DatabaseFout.toStdString();
    {
        auto q = tweede.database().query(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten WHERE Faktuurnr LIKE 'F1%'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer(0), Facturen);
    }
    QString weigering;
    EXPECT_EQ(BoekFacturen(tweede, 200, Facturen, &weigering), Facturen) << weigering.toStdString();
    tweede.CloseAdministratieDatabase();

    // The book, read on the folder itself.
    s.DataPad = adm.yearDir();
    ASSERT_TRUE(s.OpenAdministratieDatabase()) << s.DatabaseFout.toStdString();
    EXPECT_TRUE(s.database().integrityOk());
    for (int i = 0; i < Facturen; ++i) {
        expectFactuurHeel(100 + i);
        expectFactuurHeel(200 + i);
    }
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 2 * Facturen);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 0")), 0);
    ExpectGrootboekInvarianten(s.database());
    ExpectBoekstukkenInEvenwicht(s.database());
    ExpectRelatieSaldiVolgenOpenPosten(s.database(), relatiesVoor);
    // Nothing of either program's presence stays behind: only this session's own is there.
    EXPECT_EQ(db::PresenceLock::aanwezigen(adm.yearDir()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TwoComputers,
                         ::testing::Values(Wegen{Weg::Een, Weg::Twee, "TwoMounts"},
                                           Wegen{Weg::Map, Weg::Een, "FolderThenMount"},
                                           Wegen{Weg::Een, Weg::Map, "MountThenFolder"}),
                         [](const ::testing::TestParamInfo<Wegen>& i) { return std::string(i.param.naam); });

} // namespace
} // namespace tv::test
