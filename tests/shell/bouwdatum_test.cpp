// The build date of "Over Tresvana": cmake/bouwdatum.cmake writes it into one small source file
// at every build, from SOURCE_DATE_EPOCH when that is set (a reproducible build), else from
// the checkout's last commit, else from the configure step; a build on the same day leaves the
// file as it was, so nothing else is compiled again.
#include "common/SessieKern.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

QString Bron() { return QDir(QStringLiteral(TV_FIXTURES_DIR "/../..")).absolutePath(); }

// The date the script writes for the checkout `bron`, with `epoch` as SOURCE_DATE_EPOCH (none
// when empty) and `configureer` as the configure step's time.
QString Bouwdatum(const QString& uit, const QString& bron, const QString& epoch, qint64 configureer = 0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    if (!epoch.isNull())
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), epoch);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(QStringLiteral("cmake")),
            {QStringLiteral("-DTV_BRON=") + bron, QStringLiteral("-DTV_UIT=") + uit,
             QStringLiteral("-DTV_CONFIGUREER=%1").arg(configureer), QStringLiteral("-P"),
             Bron() + QStringLiteral("/cmake/bouwdatum.cmake")});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QByteArray uitvoer = p.readAll();
    EXPECT_EQ(p.exitCode(), 0) << uitvoer.toStdString();
    EXPECT_TRUE(uitvoer.isEmpty()) << uitvoer.toStdString(); // not a word of warning either
    QFile f(uit);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = QString::fromUtf8(f.readAll());
    const int begin = tekst.indexOf(QStringLiteral("QStringLiteral(\""));
    return begin < 0 ? QString() : tekst.mid(begin + 16, 8);
}

TEST(BuildDate, FromSourceDateEpochElseTheLastCommitElseTheConfigureStep)
{
    QTemporaryDir tmp;
    const QString uit = tmp.filePath(QStringLiteral("Bouwdatum.cpp"));
    // 1 March 2012, noon UTC; the last second of 2025 in UTC (in the Netherlands already 2026).
    EXPECT_EQ(Bouwdatum(uit, Bron(), QStringLiteral("1330603200")), QStringLiteral("20120301"));
    EXPECT_EQ(Bouwdatum(uit, Bron(), QStringLiteral("1767225599")), QStringLiteral("20251231"));
    // Without it, outside a checkout: the configure step's day.
    const QString geenCheckout = tmp.filePath(QStringLiteral("bron"));
    ASSERT_TRUE(QDir().mkpath(geenCheckout));
    EXPECT_EQ(Bouwdatum(uit, geenCheckout, {}, 1700000000), QStringLiteral("20231114"));
    // Not a number: as if it were not set.
    EXPECT_EQ(Bouwdatum(uit, geenCheckout, QStringLiteral("gisteren"), 1700000000), QStringLiteral("20231114"));

    // In the checkout: the day of its last commit.
    QProcess git;
    git.start(QStandardPaths::findExecutable(QStringLiteral("git")),
              {QStringLiteral("-C"), Bron(), QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    ASSERT_TRUE(git.waitForFinished(30000));
    const qint64 commit = git.readAll().trimmed().toLongLong();
    ASSERT_GT(commit, 0);
    EXPECT_EQ(Bouwdatum(uit, Bron(), {}), QDateTime::fromSecsSinceEpoch(commit, Qt::UTC).toString(QStringLiteral("yyyyMMdd")));

    // The same date again: the file is not written (its time stays), so nothing is compiled again.
    EXPECT_EQ(Bouwdatum(uit, Bron(), QStringLiteral("1330603200")), QStringLiteral("20120301"));
    const QDateTime eerder = QFileInfo(uit).lastModified();
    QThread::msleep(1100);
    EXPECT_EQ(Bouwdatum(uit, Bron(), QStringLiteral("1330603200")), QStringLiteral("20120301"));
    EXPECT_EQ(QFileInfo(uit).lastModified(), eerder);
}

// The program carries the date its build wrote.
TEST(BuildDate, TheProgramShowsTheDateOfItsBuild)
{
    QFile f(QStringLiteral(TV_BIN_DIR "/../generated/Bouwdatum.cpp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QStringLiteral("QStringLiteral(\"%1\")").arg(common::ProgrammaDatum).toUtf8()));
    EXPECT_NE(common::ProgrammaDatum, QStringLiteral("20120301"));
}

} // namespace
} // namespace tv::test
