// What operations cut off by a crash or a kill leave in and beside a year folder goes at the
// next open of the year, unless a running program still holds it.
#include "common/Achterblijvers.h"
#include "common/SessieKern.h"
#include "platform/db/Claimant.h"
#include "platform/db/PresenceLock.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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
