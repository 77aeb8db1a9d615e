// The archive layer: what it writes reads back byte for byte; what it refuses to unpack.
#include "platform/zip/ZipArchive.h"
#include "support/LeesBestand.h"
#include "support/RuwArchief.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace tv::zip;
using tv::test::bouwArchief;
using tv::test::RawEntry;

namespace {

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// A missing file reads as a marker, never as an empty file.
QByteArray lees(const QString& pad) { return tv::test::leesBestand(pad, "<ontbreekt>"); }

class ZipTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString p(const QString& naam) const { return dir.filePath(naam); }
};

} // namespace

TEST_F(ZipTest, WrittenArchiveUnpacksToTheSameBytes)
{
    QDir().mkpath(p("bron"));
    QDir().mkpath(p("uit"));
    QByteArray groot;
    for (int i = 0; i < 200000; ++i)
        groot.append(char(i * 7 % 251));
    schrijf(p("bron/TresvanaDB.mdb"), groot);
    schrijf(p("bron/kstpl.dat"), "regel 1\r\nregel 2\r\n");
    schrijf(p("bron/leeg.txt"), "");

    std::vector<Invoer> in{{"TresvanaDB.mdb", p("bron/TresvanaDB.mdb")},
                           {"kstpl.dat", p("bron/kstpl.dat")},
                           {"leeg.txt", p("bron/leeg.txt")}};
    int laatste = -1;
    const Resultaat w = ZipArchive::write(p("a.zip"), in, [&](const QString&, int, int totaal) {
        EXPECT_GE(totaal, laatste);
        laatste = totaal;
        return true;
    });
    ASSERT_TRUE(w.ok()) << w.tekst.toStdString();
    EXPECT_EQ(laatste, 100);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.zip"}); // no temporary left

    std::vector<Entry> entries;
    ASSERT_TRUE(ZipArchive::check(p("a.zip"), entries).ok());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].naam, "TresvanaDB.mdb");

    const Resultaat x = ZipArchive::extract(p("a.zip"), p("uit"));
    ASSERT_TRUE(x.ok()) << x.tekst.toStdString();
    for (const char* n : {"TresvanaDB.mdb", "kstpl.dat", "leeg.txt"})
        EXPECT_EQ(lees(p(QStringLiteral("uit/") + n)), lees(p(QStringLiteral("bron/") + n))) << n;
}

TEST_F(ZipTest, DeflatesAtTheNormalLevel)
{
    // The highest level costs several times the time for a few percent: an archive is written
    // at the normal level, which a deflate entry records in bits 1-2 of its flags (00).
    QByteArray tekst;
    for (int i = 0; i < 20000; ++i)
        tekst.append(QByteArray::number(i * 37 % 1009) + " regel van het grootboek\n");
    schrijf(p("boek.txt"), tekst);
    ASSERT_TRUE(ZipArchive::write(p("a.zip"), {{"boek.txt", p("boek.txt")}}).ok());

    const QByteArray zip = lees(p("a.zip"));
    ASSERT_GE(zip.size(), 30);
    ASSERT_TRUE(zip.startsWith("PK\x03\x04"));
    const int methode = uchar(zip[8]) | uchar(zip[9]) << 8;
    const int vlaggen = uchar(zip[6]) | uchar(zip[7]) << 8;
    EXPECT_EQ(methode, 8); // deflate
    EXPECT_EQ((vlaggen >> 1) & 3, 0) << vlaggen;
    EXPECT_LT(zip.size(), tekst.size() / 3);

    QDir().mkpath(p("uit"));
    ASSERT_TRUE(ZipArchive::extract(p("a.zip"), p("uit")).ok());
    EXPECT_EQ(lees(p("uit/boek.txt")), tekst);
}

TEST_F(ZipTest, FailedWriteKeepsTheEarlierArchive)
{
    schrijf(p("oud.zip"), "het vorige archief");
    schrijf(p("a.dat"), "x");
    // A source that cannot be read, and a run stopped by the caller.
    Resultaat r = ZipArchive::write(p("oud.zip"), {{"a.dat", p("a.dat")}, {"b.dat", p("ontbreekt.dat")}});
    EXPECT_EQ(r.fout, Fout::BronOnleesbaar);
    EXPECT_EQ(r.naam, "b.dat");
    r = ZipArchive::write(p("oud.zip"), {{"a.dat", p("a.dat")}}, [](const QString&, int, int) { return false; });
    EXPECT_EQ(r.fout, Fout::Afgebroken);
    EXPECT_EQ(lees(p("oud.zip")), "het vorige archief");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(ZipTest, PlainNames)
{
    for (const char* goed : {"TresvanaDB.mdb", "kstpl.dat", "tresvana.log", "a b.txt", "lastbackup.012012"})
        EXPECT_TRUE(ZipArchive::isPlainName(QString::fromUtf8(goed))) << goed;
    for (const char* fout : {"", ".", "..", "../x", "a/b", "a\\b", "..\\x", "C:x", "C:\\x", "/etc/passwd",
                             "x..y", "a\tb", "a\x01b", "a\x7f", "a\xc2\x9b"})
        EXPECT_FALSE(ZipArchive::isPlainName(QString::fromUtf8(fout))) << fout;
}

// Every archive of this table is refused whole before a single file is written.
TEST_F(ZipTest, RefusedArchivesWriteNothing)
{
    struct Geval {
        const char* wat;
        std::vector<RawEntry> entries;
        Fout verwacht;
    };
    const std::vector<Geval> gevallen = {
        {"parent folder", {{"goed.dat", "a"}, {"../buiten.dat", "b"}}, Fout::OngeldigeNaam},
        {"absolute name", {{"goed.dat", "a"}, {"/tmp/buiten.dat", "b"}}, Fout::OngeldigeNaam},
        {"backslash", {{"goed.dat", "a"}, {"..\\buiten.dat", "b"}}, Fout::OngeldigeNaam},
        {"drive", {{"goed.dat", "a"}, {"C:buiten.dat", "b"}}, Fout::OngeldigeNaam},
        {"folder entry", {{"goed.dat", "a"}, {"SafeBackUp201201011200/", ""}}, Fout::OngeldigeNaam},
        {"link", {{"goed.dat", "a"}, {"link.dat", "/etc/passwd", S_IFLNK | 0777}}, Fout::OngeldigeNaam},
        {"same name in two cases", {{"kstpl.dat", "a"}, {"KSTPL.DAT", "b"}}, Fout::OngeldigeNaam},
        {"control byte", {{"goed.dat", "a"}, {"a\x01b.dat", "b"}}, Fout::OngeldigeNaam},
        {"escape byte", {{"goed.dat", "a"}, {"a\x1b[2Jb.dat", "b"}}, Fout::OngeldigeNaam},
        {"delete byte", {{"goed.dat", "a"}, {"a\x7f" "b.dat", "b"}}, Fout::OngeldigeNaam},
        {"control byte beside an old code page letter", {{"goed.dat", "a"}, {"\x82\x01.dat", "b"}}, Fout::OngeldigeNaam},
        {"UTF-8 control character", {{"goed.dat", "a"}, {"a\xc2\x85" "b.dat", "b"}}, Fout::OngeldigeNaam},
    };
    for (const Geval& g : gevallen) {
        const QString archief = p(QStringLiteral("x.zip"));
        bouwArchief(archief, g.entries);
        const QString uit = p(QStringLiteral("uit-") + QString::fromUtf8(g.wat));
        QDir().mkpath(uit);
        const Resultaat r = ZipArchive::extract(archief, uit);
        EXPECT_EQ(r.fout, g.verwacht) << g.wat;
        EXPECT_TRUE(QDir(uit).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) << g.wat;
    }
    EXPECT_FALSE(QFile::exists(p("buiten.dat")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/buiten.dat")));
}

TEST_F(ZipTest, DamagedChecksumAndNoArchive)
{
    const QByteArray inhoud = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-de-inhoud-van-het-bestand";
    bouwArchief(p("kapot.zip"), {{"a.dat", inhoud}});
    QByteArray bytes = lees(p("kapot.zip"));
    const int at = bytes.indexOf(inhoud);
    ASSERT_GE(at, 0);
    bytes[at + 5] = 'x';
    schrijf(p("kapot.zip"), bytes);

    std::vector<Entry> entries;
    EXPECT_TRUE(ZipArchive::check(p("kapot.zip"), entries).ok()); // the directory is sound
    EXPECT_EQ(ZipArchive::verify(p("kapot.zip")).fout, Fout::Controlesom);
    QDir().mkpath(p("uit"));
    EXPECT_EQ(ZipArchive::extract(p("kapot.zip"), p("uit")).fout, Fout::Controlesom);

    schrijf(p("geen.zip"), "dit is geen archief");
    EXPECT_EQ(ZipArchive::list(p("geen.zip"), entries).fout, Fout::ArchiefOnleesbaar);
    EXPECT_EQ(ZipArchive::list(p("bestaat-niet.zip"), entries).fout, Fout::ArchiefOnleesbaar);
}

// The zeros the restore tests deflate by hand unpack, checksum and all, to exactly their count:
// a huge entry of theirs is a real one.
TEST_F(ZipTest, AnEntryOfZerosUnpacksToItsZeros)
{
    for (const std::uint64_t n : {1u, 3u, 258u, 259u, 517u, 1000003u}) {
        const QString archief = p(QStringLiteral("nullen.zip"));
        bouwArchief(archief, {{.naam = "nullen.dat", .nullen = n}});
        EXPECT_TRUE(ZipArchive::verify(archief).ok()) << n;
        const QString uit = p(QStringLiteral("uit-%1").arg(n));
        QDir().mkpath(uit);
        ASSERT_TRUE(ZipArchive::extract(archief, uit).ok()) << n;
        EXPECT_EQ(lees(uit + QStringLiteral("/nullen.dat")), QByteArray(qsizetype(n), '\0')) << n;
    }
}

// An unpacked file holds every byte of its entry, and its blocks of zeros take no room on the
// disk: a year's database keeps its free pages as zeros, and a book of gigabytes that was
// emptied unpacks to what it holds.
TEST_F(ZipTest, BlocksOfZerosUnpackAsHoles)
{
    QByteArray inhoud;
    inhoud += QByteArray(100, 'a');                  // data in the first block
    inhoud += QByteArray(4096 * 300, '\0');          // zeros to the end of a block and 299 more
    inhoud += QByteArray(4096 - 100, '\0');
    inhoud += QByteArray(4096, 'b');                 // a whole block of data
    inhoud += QByteArray(4096 * 50, '\0');
    inhoud += QByteArray(7, 'c');                    // a short last block
    const QByteArray nullenAanHetEind = QByteArray(4096 * 64, '\0');
    const QString archief = p(QStringLiteral("gaten.zip"));
    bouwArchief(archief, {{"a.dat", inhoud}, {"nullen.dat", nullenAanHetEind}, {"leeg.dat", {}}});
    const QString uit = p(QStringLiteral("uit"));
    QDir().mkpath(uit);
    ASSERT_TRUE(ZipArchive::extract(archief, uit).ok());
    EXPECT_EQ(lees(uit + QStringLiteral("/a.dat")), inhoud);
    EXPECT_EQ(lees(uit + QStringLiteral("/nullen.dat")), nullenAanHetEind);
    EXPECT_EQ(lees(uit + QStringLiteral("/leeg.dat")), QByteArray());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(uit + QStringLiteral("/a.dat")).constData(), &st), 0);
    EXPECT_LE(std::int64_t(st.st_blocks) * 512, 4 * 4096) << "the zeros take room";
    ASSERT_EQ(::stat(QFile::encodeName(uit + QStringLiteral("/nullen.dat")).constData(), &st), 0);
    EXPECT_EQ(st.st_blocks, 0);
}

// An unpack stops once its data passes the bound against the archive's size, naming the entry,
// whatever the directory says the entries hold; zeros count for nothing.
TEST_F(ZipTest, AnUnpackStopsAtItsBound)
{
    const Uitpakgrens grens{.verhouding = 100, .vrijstelling = 1 << 20};
    struct Geval {
        const char* wat;
        std::vector<RawEntry> entries;
        Fout fout;
        QString naam;
    };
    const std::vector<Geval> gevallen = {
        {"herhaling", {{"klein.dat", "klein"}, {.naam = "groot.dat", .inhoud = "ABCDEFGH", .herhaald = 8u << 20}},
         Fout::TeGroot, QStringLiteral("groot.dat")},
        {"samen over de grens", {{.naam = "a.dat", .inhoud = "xy", .herhaald = 800u << 10}, {.naam = "b.dat", .inhoud = "yx", .herhaald = 800u << 10}},
         Fout::TeGroot, QStringLiteral("b.dat")},
        {"nullen", {{.naam = "nullen.dat", .nullen = std::uint64_t(256) << 20}}, Fout::Geen, {}},
        {"onder de vrijstelling", {{.naam = "a.dat", .inhoud = "xy", .herhaald = 900u << 10}}, Fout::Geen, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const QString archief = p(QStringLiteral("bom.zip"));
        bouwArchief(archief, g.entries);
        const QString uit = p(QLatin1String(g.wat));
        QDir().mkpath(uit);
        const Resultaat r = ZipArchive::extract(archief, uit, {}, grens);
        EXPECT_EQ(r.fout, g.fout);
        EXPECT_EQ(r.naam, g.naam);
        // Nothing much beyond the bound was written.
        std::int64_t ruimte = 0;
        for (const QFileInfo& f : QDir(uit).entryInfoList(QDir::Files)) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(f.filePath()).constData(), &st), 0);
            ruimte += std::int64_t(st.st_blocks) * 512;
        }
        EXPECT_LE(ruimte, std::int64_t(grens.voor(std::uint64_t(QFileInfo(archief).size()))) + (128 << 10));
        QDir(uit).removeRecursively();
    }
}
