// What operations cut off by a crash or a kill leave in and beside a year folder goes at the
// next open of the year, unless a running program still holds it.
#include "common/Achterblijvers.h"
#include "common/SessieKern.h"
#include "platform/db/Claimant.h"
#include "platform/db/PresenceLock.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/Kindprogramma.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::common;

namespace {

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pad.toStdString();
    f.write(inhoud);
}

// The names of a folder's entries, hidden ones too; not the presence of the session that has
// the year open (each opening makes its own).
QStringList namen(const QString& map)
{
    QStringList l = QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    l.removeIf([](const QString& n) { return db::PresenceLock::isPresenceBestand(n); });
    return l;
}

struct Achtergelaten {
    test::TestAdministratie t;
    Session& s = t.session;
    QString jaar = t.yearDir();
    QString bouw = BouwFolder(t.root(), QStringLiteral("012013"));

    // What a kill at each operation's step leaves: a claim file nobody holds, a compaction's
    // copy and journal, a year half built.
    void laat()
    {
        s.CloseAdministratieDatabase();
        schrijf(jaar + QStringLiteral("TresvanaCorrectie-1a2b3c4d5e6f708192a3b4c5d6e7f809.lck"), "");
        schrijf(jaar + QStringLiteral("TresvanaFacturering-ffffffffffffffffffffffffffffffff.lck"), "");
        schrijf(jaar + QStringLiteral("TRESVANADBCopy.mdb"), "halve kopie");
        schrijf(jaar + QStringLiteral("TRESVANADBCopy.mdb-journal"), "journaal");
        ASSERT_TRUE(QDir().mkpath(bouw));
        schrijf(bouw + DatabaseBestandsnaam, "half nieuw jaar");
    }
};

} // namespace

TEST(Leftovers, TheNextOpenRemovesWhatNoRunningProgramHolds)
{
    Achtergelaten a;
    const QString dump = test::dumpDatabase(a.s.database());
    const QStringList voor = namen(a.jaar);
    a.laat();
    ASSERT_TRUE(a.s.OpenAdministratieDatabase());
    EXPECT_EQ(namen(a.jaar), voor);
    EXPECT_FALSE(QFileInfo::exists(a.bouw));
    EXPECT_EQ(test::dumpDatabase(a.s.database()), dump);
    // Files that only look alike stay.
    a.s.CloseAdministratieDatabase();
    schrijf(a.jaar + QStringLiteral("Tresvana.lck"), "");
    schrijf(a.jaar + QStringLiteral("Kopie.mdb"), "eigen");
    ASSERT_TRUE(a.s.OpenAdministratieDatabase());
    EXPECT_TRUE(QFileInfo::exists(a.jaar + QStringLiteral("Tresvana.lck")));
    EXPECT_TRUE(QFileInfo::exists(a.jaar + QStringLiteral("Kopie.mdb")));
}

TEST(Leftovers, WhatAnotherProgramHoldsStays)
{
    Achtergelaten a;
    a.laat();
    // Another program: the year open (so a compaction may be under way), a year being built, a
    // claim it holds.
    auto elders = db::PresenceLock::acquire(a.jaar, QStringLiteral("elders"));
    auto bouwt = db::PresenceLock::acquire(a.bouw, QStringLiteral("elders"));
    auto claim = db::Claimant::neem(a.jaar, QStringLiteral("Correctie"));
    ASSERT_TRUE(elders && bouwt && claim);
    const QString eigen = a.jaar + QStringLiteral("TresvanaCorrectie-") + claim->token() + QStringLiteral(".lck");
    ASSERT_TRUE(QFileInfo::exists(eigen));
    ASSERT_TRUE(a.s.OpenAdministratieDatabase());
    EXPECT_TRUE(QFileInfo::exists(a.jaar + QStringLiteral("TRESVANADBCopy.mdb")));
    EXPECT_TRUE(QFileInfo::exists(a.jaar + QStringLiteral("TRESVANADBCopy.mdb-journal")));
    EXPECT_TRUE(QFileInfo::exists(a.bouw + DatabaseBestandsnaam));
    EXPECT_TRUE(QFileInfo::exists(eigen));
    // A claim file is its own: the one nobody holds goes even while the year is in use.
    EXPECT_FALSE(QFileInfo::exists(a.jaar + QStringLiteral("TresvanaCorrectie-1a2b3c4d5e6f708192a3b4c5d6e7f809.lck")));

    // Once the other program has gone, the next open clears the rest.
    elders.reset();
    bouwt.reset();
    claim.reset();
    a.s.CloseAdministratieDatabase();
    ASSERT_TRUE(a.s.OpenAdministratieDatabase());
    EXPECT_FALSE(QFileInfo::exists(a.jaar + QStringLiteral("TRESVANADBCopy.mdb")));
    EXPECT_FALSE(QFileInfo::exists(a.bouw));
    EXPECT_FALSE(QFileInfo::exists(eigen));
}

namespace {

const char* const KindRoot = "TV_BOUW_ROOT";
constexpr int KindDuur = 1500; // ms the second program keeps clearing

} // namespace

// Run only as the second program: it clears the root's build folders over and over, as every
// program does that opens a year of the administration.
TEST(LeftoversChild, ClearsBuildFolders)
{
    const QString root = qEnvironmentVariable(KindRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "only as the second program";
    test::MeldAanOuder("BEGONNEN");
    QElapsedTimer klok;
    klok.start();
    // A few hundred openings a second, each at a moment of its own.
    for (unsigned n = 1; klok.elapsed() < KindDuur; ++n) {
        RuimBouwFoldersOp(root, QStringLiteral("kind"));
        QThread::usleep(200 + (n * 2654435761u) % 2000);
    }
    test::MeldAanOuder("KLAAR");
}

// Two programs: one builds a year in its build folder again and again while the other opens
// years and clears the build folders nobody is in. Once the builder's presence is taken, its
// folder and what it writes there stay until it lets them go.
TEST(Leftovers, ABuildFolderStaysWithItsProgramWhileAnotherClearsLeftovers)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bouw = BouwFolder(root.path(), QStringLiteral("012013"));
    auto kind = test::StartKindprogramma(QStringLiteral("LeftoversChild.ClearsBuildFolders"),
                                         {{QLatin1String(KindRoot), root.path()}}, "BEGONNEN");
    ASSERT_TRUE(kind);
    int rondes = 0, weg = 0, geenPlek = 0;
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < KindDuur - 300) {
        ++rondes;
        auto bezet = NeemBouwFolder(bouw, QStringLiteral("ouder"));
        if (!bezet) {
            ++geenPlek;
            continue;
        }
        QFile f(bouw + DatabaseBestandsnaam);
        if (!f.open(QIODevice::WriteOnly) || f.write("jaar in opbouw") != 14) {
            ++weg;
            continue;
        }
        f.close();
        if (!QFileInfo::exists(bouw + DatabaseBestandsnaam))
            ++weg;
        // Built and put in place, its presence along with it until it is let go.
        const QString plaats = root.filePath(QStringLiteral("012013-%1").arg(rondes));
        if (!QDir().rename(bouw, plaats) || !QFileInfo::exists(plaats + u'/' + DatabaseBestandsnaam))
            ++weg;
        bezet.reset();
    }
    QByteArray uit;
    EXPECT_TRUE(test::WachtOpKind(*kind, "KLAAR", uit)) << uit.toStdString();
    kind->waitForFinished();
    EXPECT_EQ(kind->exitCode(), 0) << uit.toStdString();
    EXPECT_GT(rondes, 20);
    EXPECT_EQ(weg, 0) << "of " << rondes;
    EXPECT_EQ(geenPlek, 0) << "of " << rondes;
}
