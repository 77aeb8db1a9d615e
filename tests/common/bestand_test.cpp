#include "common/Bestand.h"
#include "KaleSessie.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

void maak(const QString& pad)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Files, ExistenceTestsIgnoreCaseAndTakeWildcards)
{
    test::KaleSessie k;
    const QString d = k.dir.path() + u'/';
    QDir().mkpath(d + QStringLiteral("leeg"));
    maak(d + QStringLiteral("TresvanaDB.mdb"));
    maak(d + QStringLiteral(".verborgen.dat"));
    EXPECT_TRUE(FileExists(d + QStringLiteral("tresvanadb.mdb")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("*.mdb")));
    EXPECT_FALSE(FileExists(d + QStringLiteral("*.zip")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg/")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg\\")));
    EXPECT_FALSE(FileExists(d + QStringLiteral("niets/")));
    EXPECT_TRUE(FolderExistsAPI(d + QStringLiteral("leeg/")));
    EXPECT_FALSE(FolderExistsAPI(d + QStringLiteral("TresvanaDB.mdb")));
    EXPECT_FALSE(FolderExists(d + QStringLiteral("niets")));
    EXPECT_EQ(CountFiles(d + QStringLiteral("*.*")), 1); // no folders, no hidden files
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral("  C:\\Data\\\\ ")), u"C:\\Data\\");
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral(" /data ")), u"/data");
    EXPECT_EQ(BestaandBestandPad(d, QStringLiteral("TRESVANADB.MDB")), d + QStringLiteral("TresvanaDB.mdb"));
    // The name as the folder spells it, whichever separator the folder was given with.
    QString metBackslash = d;
    metBackslash.replace(u'/', u'\\');
    EXPECT_EQ(BestaandBestandNaam(metBackslash, QStringLiteral("tresvanadb.MDB")), u"TresvanaDB.mdb");
    EXPECT_EQ(BestaandBestandNaam(d, QStringLiteral("ontbreekt.mdb")), QString());
    EXPECT_EQ(MetSlash(QStringLiteral("C:\\Kelva\\Tresvana")), u"C:/Kelva/Tresvana/");
    EXPECT_EQ(MetSlash(QString()), QString());
}

TEST(Files, FileSearchGoesIntoSubfoldersFirstAndCanBeStopped)
{
    test::KaleSessie k;
    const QString d = k.dir.path() + QStringLiteral("/zoek");
    QDir().mkpath(d + QStringLiteral("/sub"));
    QDir().mkpath(d + QStringLiteral("/.git"));
    maak(d + QStringLiteral("/a.txt"));
    maak(d + QStringLiteral("/sub/b.txt"));
    maak(d + QStringLiteral("/.git/c.txt"));
    clsFileFind f;
    f.setFilePath(d);
    EXPECT_EQ(f.FilePath(), d + u'/');
    f.setFileName(QStringLiteral("*.txt"));
    f.setRecursive(true);
    QStringList mappen;
    int updates = 0;
    QObject::connect(&f, &clsFileFind::DirChanged, [&](QString& m) { mappen << m; });
    QObject::connect(&f, &clsFileFind::SearchUpdated, [&](QStringList&) { ++updates; });
    f.SearchStart();
    EXPECT_EQ(f.Result(), (QStringList{d + QStringLiteral("/sub/b.txt"), d + QStringLiteral("/a.txt")}));
    EXPECT_EQ(mappen.size(), 2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(f.Searching());

    f.SearchStop(); // outside a search: no effect on the next one
    QObject::connect(&f, &clsFileFind::DirChanged, [&](QString&) { f.SearchStop(); });
    f.SearchStart();
    EXPECT_TRUE(f.Result().isEmpty());
    f.setRecursive(false);
    f.setFileName(QStringLiteral("*.*"));
    QObject::disconnect(&f, &clsFileFind::DirChanged, nullptr, nullptr);
    f.SearchStart();
    EXPECT_TRUE(f.Result().contains(d + QStringLiteral("/.")));
    EXPECT_TRUE(f.Result().contains(d + QStringLiteral("/sub")));
}

} // namespace
