// The second program of the tests that name two processes (support/Kindprogramma): started
// while this run is one shard of Google Test's sharding, it still runs the test it is started
// for, and none of the run's own settings reach it.
#include "support/Kindprogramma.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace tv::test {
namespace {

constexpr char KindVlag[] = "TV_KINDPROGRAMMA_PROEF";

TEST(RestartedProgramChild, Program)
{
    if (qEnvironmentVariable(KindVlag).isEmpty())
        GTEST_SKIP() << "only as the second program";
    QStringList gtest;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& naam : env.keys())
        if (naam.startsWith(QLatin1String("GTEST_")))
            gtest << naam;
    std::printf("GTEST-VARIABELEN:%s\nKLAAR\n", qPrintable(gtest.join(u',')));
    std::fflush(stdout);
}

TEST(RestartedProgram, RunsItsTestWhateverShardAndOutputTheParentRunsWith)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString xml = QDir(map.path()).filePath(QStringLiteral("uitslag.xml"));
    const QString status = QDir(map.path()).filePath(QStringLiteral("shard-status"));
    // This run as the last of four shards (the child's one test falls in the first), writing
    // its results and its shard status where ctest or a CI runner would want them.
    const std::pair<const char*, QString> eigen[] = {{"GTEST_TOTAL_SHARDS", QStringLiteral("4")},
                                                     {"GTEST_SHARD_INDEX", QStringLiteral("3")},
                                                     {"GTEST_SHARD_STATUS_FILE", status},
                                                     {"GTEST_OUTPUT", QStringLiteral("xml:") + xml}};
    for (const auto& [naam, waarde] : eigen)
        qputenv(naam, waarde.toLocal8Bit());
    auto kind = StartKindprogramma(QStringLiteral("RestartedProgramChild.Program"), {{QLatin1String(KindVlag), QStringLiteral("1")}});
    for (const auto& [naam, waarde] : eigen)
        qunsetenv(naam);
    QByteArray uit;
    EXPECT_TRUE(WachtOpKind(*kind, "KLAAR", uit)) << uit.toStdString();
    EXPECT_TRUE(uit.contains("GTEST-VARIABELEN:\n")) << uit.toStdString();
    EXPECT_TRUE(kind->waitForFinished(10000));
    EXPECT_FALSE(QFile::exists(xml));
    EXPECT_FALSE(QFile::exists(status));
}

} // namespace
} // namespace tv::test
