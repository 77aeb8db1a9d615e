// Two programs on one administration as on two computers that share the folder but not their
// locks: two FUSE mounts of one folder that keep the locks taken through them to themselves
// (bindfs), and the folder itself. A program that reaches the year through such a mount holds
// it alone: the second is refused at opening, naming the first; once the first has closed, the
// second opens, finds every invoice the first posted and posts its own. Two programs on the
// folder itself (a local disk, whose locks reach both) share the year as they always did and
// post at once. Afterwards the book is whole: the integrity check, every invoice reported
// posted with its open item and mutations, the relation's balance following its open items.
#include "FaktuurFixture.h"

#include "platform/db/PresenceLock.h"
#include "support/AanwezigKind.h"
#include "support/FuseMap.h"
#include "support/Invarianten.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>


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

// Which way each program takes to the year: the folder itself or one of two mounts.
enum class Weg { Map, Een, Twee };
struct Wegen {
    Weg eerste, tweede;
    const char* naam;
};

class TwoPrograms : public FaktuurTest {
protected:
    RelatieStand relatiesVoor;

    void SetUp() override
    {
        relatiesVoor = LeesRelatieStand(s.database());
        s.CloseAdministratieDatabase();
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
    // The book, read on the folder itself, holds the `aantal` invoices from each of `bases`, whole,
    // and nothing else; nothing of the programs' presence stays but this session's own.
    void expectBoekHeel(std::initializer_list<int> bases, int aantal)
    {
        s.DataPad = adm.yearDir();
        ASSERT_TRUE(s.OpenAdministratieDatabase()) << s.DatabaseFout.toStdString();
        EXPECT_TRUE(s.database().integrityOk());
        for (const int basis : bases)
            for (int i = 0; i < aantal; ++i)
                expectFactuurHeel(basis + i);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), std::int64_t(bases.size()) * aantal);
        EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 0")), 0);
        ExpectGrootboekInvarianten(s.database());
        ExpectBoekstukkenInEvenwicht(s.database());
        ExpectRelatieSaldiVolgenOpenPosten(s.database(), relatiesVoor);
        EXPECT_EQ(db::PresenceLock::aanwezigen(adm.yearDir()).size(), 1u);
    }
};

// Two programs (two processes) on the folder itself: both have the year open at once, each with
// its presence beside the other's, and both post at once; a posting that finds the other's write
// in the way is refused with the busy text only, and goes when tried again.
TEST_F(TwoPrograms, OnTheFolderItselfBothShareTheYearAndPostAtOnceLosingNothing)
{
    constexpr int Facturen = 40;
    QByteArray antwoord;
    auto eerste = StartAanwezigKind(adm.yearDir(), QStringLiteral("marie"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    auto tweede = StartAanwezigKind(adm.yearDir(), QStringLiteral("jan"), antwoord);
    ASSERT_EQ(antwoord, "OPEN");
    const std::vector<db::Aanwezige> samen = db::PresenceLock::aanwezigen(adm.yearDir());
    ASSERT_EQ(samen.size(), 2u);
    for (const db::Aanwezige& a : samen)
        EXPECT_EQ(a.wijze, db::Deelwijze::Gedeeld) << a.gebruiker.toStdString();

    eerste->write("BOEK 100 " + QByteArray::number(Facturen) + '\n');
    tweede->write("BOEK 200 " + QByteArray::number(Facturen) + '\n');
    EXPECT_EQ(VraagKind(*eerste, {}), "GEBOEKT " + QByteArray::number(Facturen));
    EXPECT_EQ(VraagKind(*tweede, {}), "GEBOEKT " + QByteArray::number(Facturen));
    for (QProcess* p : {eerste.get(), tweede.get()}) {
        ASSERT_EQ(VraagKind(*p, "SLUIT"), "DICHT");
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    expectBoekHeel({100, 200}, Facturen);
}

class TwoComputers : public TwoPrograms, public ::testing::WithParamInterface<Wegen> {
protected:
    QTemporaryDir punten;
    std::unique_ptr<FuseMap> een, twee;

    void SetUp() override
    {
        TV_FUSE_NODIG();
        TwoPrograms::SetUp();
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
    EXPECT_EQ(tweede.JaarBezet[0].computer, DezeComputer());
    EXPECT_EQ(tweede.JaarBezet[0].staat, db::Aanwezige::Staat::Actief);
    EXPECT_TRUE(tweede.DatabaseFout.contains(InGebruikBijKind(QStringLiteral("marie"))))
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

    expectBoekHeel({100, 200}, Facturen);
}

INSTANTIATE_TEST_SUITE_P(Ways, TwoComputers,
                         ::testing::Values(Wegen{Weg::Een, Weg::Twee, "TwoMounts"},
                                           Wegen{Weg::Map, Weg::Een, "FolderThenMount"},
                                           Wegen{Weg::Een, Weg::Map, "MountThenFolder"}),
                         [](const ::testing::TestParamInfo<Wegen>& i) { return std::string(i.param.naam); });

} // namespace
} // namespace tv::test
