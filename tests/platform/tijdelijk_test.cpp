// The temporary files beside a file being written: which ones a later write removes.
#include "platform/files/Tijdelijk.h"
#include "support/Mapinhoud.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {
namespace {

// A process id that has gone: a child that ended and was waited for.
pid_t GeendProces()
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    return kind;
}

TEST(TemporaryFiles, OnlyTheFilesOfProcessesThatHaveGoneAreRemoved)
{
    QTemporaryDir dir;
    const QString weg = QString::number(GeendProces());
    const QString eigen = QString::number(::getpid());
    const QString ouder = QString::number(::getppid());
    struct Geval { QString naam; bool blijft; };
    const std::vector<Geval> gevallen{
        {QStringLiteral(".jaar-A.xlsx.~%1.Ab12Cd").arg(weg), false},
        {QStringLiteral(".jaar-A.xlsx.~%1.Ab12Cd.x9Y8z7").arg(weg), false}, // a library's copy of it
        {QStringLiteral(".overzicht.pdf.~%1.zzzzzz").arg(weg), false},
        {QStringLiteral(".jaar-A.xlsx.~%1.Ab12Cd").arg(eigen), true},
        {QStringLiteral(".jaar-A.xlsx.~%1.Ab12Cd").arg(ouder), true},
        {QStringLiteral("jaar-A.xlsx.~%1.Ab12Cd").arg(weg), true},  // not hidden: not ours
        {QStringLiteral(".jaar-A.xlsx.~%1.Ab12").arg(weg), true},   // not the form
        {QStringLiteral(".jaar-A.xlsx.%1.Ab12Cd").arg(weg), true},
        {QStringLiteral(".notities.txt"), true},
    };
    for (const Geval& g : gevallen)
        schrijfBestand(dir.filePath(g.naam), "x");
    // A folder of the form is never touched.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".map.~%1.Ab12Cd").arg(weg)));
    files::RuimAchtergeblevenOp(dir.path());
    for (const Geval& g : gevallen)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(g.naam)), g.blijft) << g.naam.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".map.~%1.Ab12Cd").arg(weg))).isDir());
}

TEST(TemporaryFiles, ATemporaryFileStandsBesideItsTargetUnderThisProcess)
{
    QTemporaryDir dir;
    const QString t = files::MaakTijdelijk(dir.filePath(QStringLiteral("a.pdf")));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(QFileInfo(t).fileName().startsWith(QStringLiteral(".a.pdf.~%1.").arg(::getpid())));
    EXPECT_EQ(QFileInfo(t).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    files::RuimAchtergeblevenOp(dir.path());
    EXPECT_TRUE(QFileInfo::exists(t));
}

} // namespace
} // namespace tv::test
