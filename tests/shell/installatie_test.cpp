// The installation of the build. `cmake --install` into a temporary DESTDIR lays out the
// program, its Jet reader, its template folder, its help and its desktop entry; the installed
// program, started with a fresh home folder, lays out the user's data folder at its first start,
// keeps the books there and opens its main window. The Debian package (what `./dev package`
// makes, here into a temporary folder) names the packages it depends on and holds the same
// files, and its unpacked contents start the same way; building it takes cpack some seconds, so
// it is a soak test. The first start is gone through by the driver plugin
// (tests/support/proefbesturing), which the program loads from the test's plugin folder.
#include "common/SessieKern.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

QStringList Bestanden(const QString& map)
{
    QStringList l;
    for (QDirIterator it(map, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        l << it.next().mid(map.size());
    l.sort();
    return l;
}

QString Bouwmap() { return QDir(QStringLiteral(TV_BIN_DIR "/..")).absolutePath(); }

QString Programma(const QString& naam)
{
    const QString pad = QStandardPaths::findExecutable(naam);
    EXPECT_FALSE(pad.isEmpty()) << naam.toStdString() << " not found";
    return pad;
}

// Runs a program to its end; its output on failure.
void Draai(const QString& programma, const QStringList& argumenten, QByteArray* uitvoer = nullptr,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argumenten);
    ASSERT_TRUE(p.waitForFinished(120000)) << programma.toStdString();
    const QByteArray tekst = p.readAll();
    ASSERT_EQ(p.exitCode(), 0) << programma.toStdString() << ": " << tekst.toStdString();
    if (uitvoer)
        *uitvoer = tekst;
}

// The installation under `destdir` + "/usr": its files where the program looks for them; then
// the installed program's first start with a fresh home folder, gone through by the driver
// plugin, and what it leaves.
void KeurInstallatieEnEersteStart(const QTemporaryDir& tmp, const QString& destdir)
{
    const QString usr = destdir + QStringLiteral("/usr/");
    const QString gedeeld = usr + QStringLiteral("share/tresvana/");
    for (const char* pad : {"bin/tresvana", "lib/tresvana/tv_jetlezer", "share/tresvana/Data/TresvanaDB.mdb",
                            "share/tresvana/Data/Kelva RekeningSchema gemeente.txt",
                            "share/tresvana/Data/PKN/PKN jaarrekening gemeente.xlsx", "share/tresvana/help/index.html",
                            "share/applications/tresvana.desktop", "share/icons/hicolor/scalable/apps/tresvana.svg"})
        EXPECT_TRUE(QFileInfo(usr + QLatin1String(pad)).isFile()) << pad;
    EXPECT_TRUE(QFileInfo(usr + QStringLiteral("bin/tresvana")).isExecutable());
    // What Debian asks beside the program: a machine-readable copyright file naming the
    // program's licence and what the package bundles, a changelog of this version and a
    // manual page, the last two compressed.
    QFile copyright(usr + QStringLiteral("share/doc/tresvana/copyright"));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString c = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(c.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))) << c.toStdString();
    for (const char* regel : {"\nUpstream-Name: Tresvana\n", "\nFiles: *\n", "\nCopyright: ", "\nLicense: "})
        EXPECT_TRUE(c.contains(QLatin1String(regel))) << regel;
    EXPECT_TRUE(c.contains(QStringLiteral("fonts-liberation2")) && c.contains(QStringLiteral("Kelva RekeningSchema")))
        << "the fonts and the data are named";
    QByteArray changelog, handleiding;
    ASSERT_NO_FATAL_FAILURE(Draai(Programma(QStringLiteral("gzip")), {QStringLiteral("-dc"), usr + QStringLiteral("share/doc/tresvana/changelog.gz")}, &changelog));
    EXPECT_TRUE(changelog.startsWith("tresvana (" + common::ProgrammaVersie.toUtf8() + ") ")) << changelog.toStdString();
    ASSERT_NO_FATAL_FAILURE(Draai(Programma(QStringLiteral("gzip")), {QStringLiteral("-dc"), usr + QStringLiteral("share/man/man1/tresvana.1.gz")}, &handleiding));
    EXPECT_TRUE(handleiding.startsWith(".TH TRESVANA 1 ")) << handleiding.left(200).toStdString();
    EXPECT_TRUE(handleiding.contains("\n.SH NAAM\ntresvana \\- ")) << handleiding.left(400).toStdString();
    // The Jet reader where the program looks for it beside its own folder.
    EXPECT_TRUE(QFileInfo(usr + QStringLiteral("bin/../lib/tresvana/tv_jetlezer")).isExecutable());
    const QStringList sjabloon = Bestanden(gedeeld);

    // A new user: an empty home folder, no settings, no data folder of the platform named.
    const QString home = tmp.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QString verslag = tmp.filePath(QStringLiteral("verslag.txt"));
    QProcessEnvironment start = QProcessEnvironment::systemEnvironment();
    for (const char* weg : {"TRESVANA_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "QT_QPA_GENERIC_PLUGINS"})
        start.remove(QLatin1String(weg));
    start.insert(QStringLiteral("HOME"), home);
    start.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.insert(QStringLiteral("QT_PLUGIN_PATH"), QDir::current().absoluteFilePath(QStringLiteral("plugins")));
    start.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("tvproefbesturing"));
    start.insert(QStringLiteral("TV_PROEFBESTURING_VERSLAG"), verslag);
    QProcess programma;
    programma.setProcessEnvironment(start);
    programma.setWorkingDirectory(home);
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(usr + QStringLiteral("bin/tresvana"), {});
    ASSERT_TRUE(programma.waitForStarted(10000));
    const bool klaar = programma.waitForFinished(90000);
    if (!klaar)
        programma.kill();
    QFile v(verslag);
    const QString gezien = v.open(QIODevice::ReadOnly) ? QString::fromUtf8(v.readAll()) : QString();
    SCOPED_TRACE(gezien.toStdString());
    SCOPED_TRACE(programma.readAll().toStdString());
    ASSERT_TRUE(klaar);
    EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programma.exitCode(), 0);
    const QStringList regels = gezien.split(u'\n', Qt::SkipEmptyParts);
    for (const char* regel : {"venster wizIntroductie", "venster frmBoekjaar", "venster frmUserDetail", "hoofdvenster", "einde"})
        EXPECT_TRUE(regels.contains(QLatin1String(regel))) << regel;

    // The books are in the user's data folder: the template laid out there, the logins of the
    // first start, and the new administration's year folder beside "Data".
    const QString boeken = home + QStringLiteral("/.local/share/Kelva/Tresvana/");
    for (const char* pad : {"Data/TresvanaDB.mdb", "Data/access.dat", "Data/Kelva RekeningSchema gemeente.txt",
                            "Data/PKN/PKN jaarrekening diaconie.xlsx", "012026/TresvanaDB.mdb"})
        EXPECT_TRUE(QFileInfo(boeken + QLatin1String(pad)).isFile()) << pad;
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/.config/Kelva/Tresvana.conf")).isFile());
    // The installation itself is as it was installed.
    EXPECT_EQ(Bestanden(gedeeld), sjabloon);
}

TEST(Installation, TheInstalledProgramLaysOutTheBooksAtItsFirstStartAndOpensItsMainWindow)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString destdir = tmp.filePath(QStringLiteral("installatie"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), destdir);
    ASSERT_NO_FATAL_FAILURE(Draai(Programma(QStringLiteral("cmake")),
                                  {QStringLiteral("--install"), Bouwmap(), QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                  nullptr, env));
    KeurInstallatieEnEersteStart(tmp, destdir);
}

TEST(PackageSoak, ItNamesItsDependenciesAndItsProgramLaysOutTheBooksAtTheFirstStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dpkgDeb = Programma(QStringLiteral("dpkg-deb"));

    // The package, as ./dev package makes it, into a folder of the test's own.
    const QString pakketten = tmp.filePath(QStringLiteral("pakket"));
    ASSERT_NO_FATAL_FAILURE(Draai(Programma(QStringLiteral("cpack")),
                                  {QStringLiteral("--config"), Bouwmap() + QStringLiteral("/CPackConfig.cmake"),
                                   QStringLiteral("-B"), pakketten}));
    const QStringList debs = QDir(pakketten).entryList({QStringLiteral("tresvana_*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1);
    const QString deb = QDir(pakketten).filePath(debs.first());
    QByteArray info, inhoud;
    ASSERT_NO_FATAL_FAILURE(Draai(dpkgDeb, {QStringLiteral("-I"), deb}, &info));
    ASSERT_NO_FATAL_FAILURE(Draai(dpkgDeb, {QStringLiteral("-c"), deb}, &inhoud));
    // The libraries the programs link, found by dpkg-shlibdeps, and the fonts they are laid out in.
    EXPECT_TRUE(info.contains("Depends: ")) << info.toStdString();
    for (const char* pakket : {"libqt6widgets6", "libqt6printsupport6", "libsqlite3-0", "libzip4", "libsodium23",
                               "libxlsxwriter4", "libmdb3", "fonts-liberation2", "fonts-ocr-b"})
        EXPECT_TRUE(info.contains(QByteArray(" ") + pakket)) << pakket << " not among the dependencies:\n" << info.toStdString();
    for (const char* pad : {"./usr/bin/tresvana", "./usr/lib/tresvana/tv_jetlezer", "./usr/share/tresvana/Data/TresvanaDB.mdb",
                            "./usr/share/tresvana/help/index.html", "./usr/share/applications/tresvana.desktop",
                            "./usr/share/doc/tresvana/copyright", "./usr/share/doc/tresvana/changelog.gz",
                            "./usr/share/man/man1/tresvana.1.gz"})
        EXPECT_TRUE(inhoud.contains(pad)) << pad << " not in the package";

    const QString destdir = tmp.filePath(QStringLiteral("installatie"));
    ASSERT_NO_FATAL_FAILURE(Draai(dpkgDeb, {QStringLiteral("-x"), deb, destdir}));
    KeurInstallatieEnEersteStart(tmp, destdir);
}

} // namespace
} // namespace tv::test
