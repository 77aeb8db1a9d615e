/*
 * Runs the file helpers against real files: existence tests by name and wildcard, the bounded read
 * of a chosen file with its refusal message, and the folder search. Each test makes its own
 * session and builds its paths from that session's folder, so no test depends on files another one
 * left. The expected values follow from the few files a test lays down first, so adding a file
 * there can change a count or a result list further on.
 */
#include "common/Bestand.h"
#include "KaleSessie.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv::common;

using namespace tv;

namespace {

// Creates an empty file, which is closed when f goes out of scope. A failed ASSERT_TRUE returns
// from this helper alone; the calling test carries on.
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
    // A folder is found with a slash, a backslash or nothing at its end, and a closing slash does
    // not make a missing folder exist.
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg/")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg")));
    EXPECT_TRUE(FileExists(d + QStringLiteral("leeg\\")));
    EXPECT_FALSE(FileExists(d + QStringLiteral("niets/")));
    EXPECT_TRUE(FolderExistsAPI(d + QStringLiteral("leeg/")));
    // The folder test answers false for a name that exists but is a file, where FileExists accepts
    // both.
    EXPECT_FALSE(FolderExistsAPI(d + QStringLiteral("TresvanaDB.mdb")));
    EXPECT_FALSE(FolderExists(d + QStringLiteral("niets")));
    EXPECT_EQ(CountFiles(d + QStringLiteral("*.*")), 1); // no folders, no hidden files
    // Outer spaces go first, then a single backslash: of the two at the end of this path one
    // remains.
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral("  C:\\Data\\\\ ")), u"C:\\Data\\");
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral(" /data ")), u"/data");
    // The folder part is returned as given and the file name as it is spelled on disk, so the
    // result can be opened on a case-sensitive file system.
    EXPECT_EQ(BestaandBestandPad(d, QStringLiteral("TRESVANADB.MDB")), d + QStringLiteral("TresvanaDB.mdb"));
    // The name as the folder spells it, whichever separator the folder was given with.
    QString metBackslash = d;
    metBackslash.replace(u'/', u'\\');
    EXPECT_EQ(BestaandBestandNaam(metBackslash, QStringLiteral("tresvanadb.MDB")), u"TresvanaDB.mdb");
    EXPECT_EQ(BestaandBestandNaam(d, QStringLiteral("ontbreekt.mdb")), QString());
    EXPECT_EQ(MetSlash(QStringLiteral("C:\\Kelva\\Tresvana")), u"C:/Kelva/Tresvana/");
    // An empty path stays empty; a slash added to it would name the root folder.
    EXPECT_EQ(MetSlash(QString()), QString());
}

// A chosen file is read only when it is a plain file within its bound; a named pipe, a device
// and a folder are answered at once without a read.
TEST(Files, AChosenFileIsReadOnlyAsAPlainFileWithinItsBound)
{
    test::KaleSessie k;
    const QString d = k.dir.path() + u'/';
    {
        // The block closes f, so that all ten bytes are in the file before it is read.
        QFile f(d + QStringLiteral("tekst.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    ASSERT_TRUE(QFile::link(d + QStringLiteral("tekst.txt"), d + QStringLiteral("koppeling.txt")));
    // Opening a pipe for reading normally waits for a writer, and /dev/zero below never reaches an
    // end, so a helper that simply opened and read these would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(d + QStringLiteral("pijp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), d + QStringLiteral("nul")));
    QDir().mkpath(d + QStringLiteral("map"));
    maak(d + QStringLiteral("leeg"));
    using U = GelezenBestand::Uitkomst;
    // The bound is inclusive: ten bytes pass with a bound of 10 and are too large with 9, in which
    // case no part of the content is handed back.
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("tekst.txt"), 10).inhoud, "0123456789");
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("koppeling.txt"), 10).inhoud, "0123456789");
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("tekst.txt"), 9).uitkomst, U::TeGroot);
    EXPECT_TRUE(LeesGewoonBestand(d + QStringLiteral("tekst.txt"), 9).inhoud.isEmpty());
    // With the last argument true, a file over the bound is cut instead of refused: a bound of 4
    // gives the first four bytes.
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("tekst.txt"), 4, true).inhoud, "0123");
    // An empty file counts as read, so callers can't take empty content for a failure; the outcome
    // decides.
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("leeg"), 10).uitkomst, U::Gelezen);
    // The bound of 1 MiB is ample here, so it is the kind of file that decides the outcome.
    for (const char* naam : {"pijp", "nul", "map"}) {
        EXPECT_EQ(LeesGewoonBestand(d + QLatin1String(naam), 1 << 20).uitkomst, U::GeenBestand) << naam;
        EXPECT_FALSE(IsGewoonBestand(d + QLatin1String(naam))) << naam;
    }
    EXPECT_EQ(LeesGewoonBestand(d + QStringLiteral("weg"), 10).uitkomst, U::Ontbreekt);
    EXPECT_EQ(LeesGewoonBestand(QString(), 10).uitkomst, U::Ontbreekt);
    EXPECT_TRUE(IsGewoonBestand(d + QStringLiteral("koppeling.txt")));

    // The refusal, after the read or before a reader that opens the file itself, is one and the
    // same: the reason and the path, exclamation mark; a file within its bound, or one missing,
    // is no refusal (missing is a failure its reader reports).
    struct Geval { const char* naam; qint64 grens; const char* reden; };
    // A null reden means that no refusal is expected for that name and bound.
    const Geval gevallen[] = {
        {"tekst.txt", 10, nullptr},
        {"tekst.txt", 9, "Het bestand is te groot om in te lezen."},
        {"koppeling.txt", 9, "Het bestand is te groot om in te lezen."},
        {"pijp", 1 << 20, "Het gekozen bestand is geen gewoon bestand."},
        {"nul", 1 << 20, "Het gekozen bestand is geen gewoon bestand."},
        {"map", 1 << 20, "Het gekozen bestand is geen gewoon bestand."},
        {"weg", 10, nullptr},
    };
    for (const Geval& g : gevallen) {
        const QString pad = d + QLatin1String(g.naam);
        // na is drawn from a read already done, vooraf from the path and bound alone; both have to
        // reach the same verdict.
        const std::optional<Weigering> na = BestandWeigering(pad, LeesGewoonBestand(pad, g.grens));
        const std::optional<Weigering> vooraf = BestandWeigeringVooraf(pad, g.grens);
        // These two checks must stop the test, as the lines below dereference both optionals.
        ASSERT_EQ(na.has_value(), g.reden != nullptr) << g.naam << " " << g.grens;
        ASSERT_EQ(vooraf.has_value(), g.reden != nullptr) << g.naam << " " << g.grens;
        if (!na)
            continue;
        EXPECT_EQ(na->melding, QLatin1String(g.reden) + QStringLiteral("\r\n\r\n") + pad);
        EXPECT_EQ(vooraf->melding, na->melding);
        EXPECT_EQ(na->icoon, ui::vbExclamation);
        EXPECT_EQ(vooraf->icoon, ui::vbExclamation);
        EXPECT_TRUE(vooraf->titel.isEmpty());
    }
    EXPECT_FALSE(BestandWeigeringVooraf(d + QStringLiteral("tekst.txt")));
    EXPECT_FALSE(BestandWeigeringVooraf(QString(), 10));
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
    // The path is set without a closing slash; the search adds it, and the results rely on it.
    f.setFilePath(d);
    EXPECT_EQ(f.FilePath(), d + u'/');
    f.setFileName(QStringLiteral("*.txt"));
    f.setRecursive(true);
    QStringList mappen;
    int updates = 0;
    QObject::connect(&f, &clsFileFind::DirChanged, [&](QString& m) { mappen << m; });
    QObject::connect(&f, &clsFileFind::SearchUpdated, [&](QStringList&) { ++updates; });
    f.SearchStart();
    // The file in sub comes before the one in the starting folder. The hidden .git folder is not
    // entered, so c.txt is absent and just two folders are reported.
    EXPECT_EQ(f.Result(), (QStringList{d + QStringLiteral("/sub/b.txt"), d + QStringLiteral("/a.txt")}));
    EXPECT_EQ(mappen.size(), 2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(f.Searching());

    f.SearchStop(); // outside a search: no effect on the next one
    // The stop comes from within the search, at its first folder signal. The empty result also
    // shows that the two files of the previous run were cleared.
    QObject::connect(&f, &clsFileFind::DirChanged, [&](QString&) { f.SearchStop(); });
    f.SearchStart();
    EXPECT_TRUE(f.Result().isEmpty());
    f.setRecursive(false);
    f.setFileName(QStringLiteral("*.*"));
    // Removes both DirChanged handlers; the stopping one would otherwise cut this search short as
    // well.
    QObject::disconnect(&f, &clsFileFind::DirChanged, nullptr, nullptr);
    f.SearchStart();
    // Unlike CountFiles, a search for "*.*" also returns folders, the "." entry included.
    EXPECT_TRUE(f.Result().contains(d + QStringLiteral("/.")));
    EXPECT_TRUE(f.Result().contains(d + QStringLiteral("/sub")));
}

} // namespace
