// The code-list maintenance's reading and writing of a list.
#include "ledger/codelijstBestand.h"

#include "common/CodeLijst.h"
#include "support/Bestandslimiet.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::ledger;

namespace tv {
namespace {

// Checks how a code list is loaded from and saved to a file of fixed records. A list is 50 records
// of 52 bytes: two bytes for the flag, then the text in the ANSI code page. The tests go through
// LaadOmschrijvingTabel and SaveOmschrijvingTabel and hold the result against the raw bytes, which
// this helper reads, so that an error made alike in reading and writing still shows.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(CodeList, NewFileIsFiftyUnusedRecords)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("aanmaankd.dat");
    std::vector<codelijst::Regel> r;
    ASSERT_TRUE(codelijst::LaadOmschrijvingTabel(pad, r));
    // Loading a file that is not there also creates it, so the bytes on disk can be compared at
    // once.
    EXPECT_EQ(inhoud(pad), inhoud(QStringLiteral(TV_FIXTURES_DIR "/codelijst_nieuw50.dat")));
    ASSERT_EQ(r.size(), 50u);
    EXPECT_EQ(r[49].tekst, "(niet ingesteld)");
    EXPECT_FALSE(r[49].aangevinkt);
}

TEST(CodeList, ShortAndOddFilesShowTheirMissingRecordsAsUnused)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("kstpl.dat");
    // Four whole records and 5 loose bytes, 213 in all. Flag 5 counts as ticked like -1, a blank
    // text counts as not set whatever its flag, and the partial record is ignored.
    QByteArray data = CodeLijstBytes({-1, "Kas"}) + CodeLijstBytes({5, "Bank"}) + CodeLijstBytes({0, "Oud"})
                      + CodeLijstBytes({-1, "  "}) + QByteArray("\xff\xff" "Hal", 5); // a partial record
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    std::vector<codelijst::Regel> r;
    ASSERT_TRUE(codelijst::LaadOmschrijvingTabel(pad, r));
    ASSERT_EQ(r.size(), 50u);
    const std::pair<const char*, bool> verwacht[] = {
        {"Kas", true}, {"Bank", true}, {"Oud", false}, {"(niet ingesteld)", false}, {"(niet ingesteld)", false},
        {"(niet ingesteld)", false},
    };
    for (std::size_t i = 0; i < std::size(verwacht); ++i) {
        EXPECT_EQ(r[i].tekst, verwacht[i].first) << i;
        EXPECT_EQ(r[i].aangevinkt, verwacht[i].second) << i;
    }
    ASSERT_TRUE(codelijst::SaveOmschrijvingTabel(pad, r));
    // The short file has grown to its full 2600 bytes.
    EXPECT_EQ(inhoud(pad).size(), 50 * 52);
}

TEST(CodeList, TextsInTheAnsiCodePage)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("landkd.dat");
    std::vector<codelijst::Regel> r(50, {"(niet ingesteld)", false});
    r[0] = {QString::fromUtf8("Caf\u00e9 \u20ac5 \u4e2d"), true};
    ASSERT_TRUE(codelijst::SaveOmschrijvingTabel(pad, r));
    const QByteArray b = inhoud(pad);
    // Flag -1 fills bytes 0 and 1, so the text starts at byte 2 and its fourth character is byte
    // 5.
    EXPECT_EQ(uchar(b[0]), 0xff);
    EXPECT_EQ(uchar(b[1]), 0xff);
    EXPECT_EQ(uchar(b[5]), 0xe9); // é
    EXPECT_EQ(uchar(b[7]), 0x80); // €
    EXPECT_EQ(b[10], '?');         // outside the code page
    std::vector<codelijst::Regel> terug;
    codelijst::LaadOmschrijvingTabel(pad, terug);
    EXPECT_EQ(terug[0].tekst, QString::fromUtf8("Caf\u00e9 \u20ac5 ?"));
}

TEST(CodeList, AFailingWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("jptxt.dat");
    std::vector<codelijst::Regel> r;
    ASSERT_TRUE(codelijst::LaadOmschrijvingTabel(pad, r));
    const QByteArray oud = inhoud(pad);
    std::vector<codelijst::Regel> nieuw(50, {"Nieuw", true});
    QString fout;
    {
        // The limit falls inside the 2600 bytes to be written. It ends with this block, before the
        // files are read back.
        test::Bestandslimiet limiet(1000); // the disk is full after 1000 bytes
        EXPECT_FALSE(codelijst::SaveOmschrijvingTabel(pad, nieuw, &fout));
    }
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_EQ(inhoud(pad), oud);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"jptxt.dat"}); // no temporary left
    // The same save succeeds without the limit, so the failure came from the full disk and left
    // nothing in its way.
    EXPECT_TRUE(codelijst::SaveOmschrijvingTabel(pad, nieuw));
    EXPECT_EQ(inhoud(pad).left(52), CodeLijstBytes({-1, "Nieuw"}));
}

TEST(CodeList, SearchByDisplayName)
{
    // Case and leading blanks do not count. The result is a table index, and a blank search finds
    // nothing instead of the first table.
    EXPECT_EQ(codelijst::ZoekTabel(" kost"), 2);
    EXPECT_EQ(codelijst::ZoekTabel("LEDEN"), 16);
    EXPECT_EQ(codelijst::ZoekTabel("zz"), -1);
    EXPECT_EQ(codelijst::ZoekTabel("  "), -1);
}

} // namespace
} // namespace tv
