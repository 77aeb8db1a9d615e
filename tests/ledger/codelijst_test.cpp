// The code-list files of 52-byte records.
#include "ledger/codelijstBestand.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(Codelijst, NewFileIsFiftyUnusedRecords)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("aanmaankd.dat");
    ASSERT_TRUE(codelijst::maakAan(pad, 50));
    EXPECT_EQ(inhoud(pad), inhoud(QStringLiteral(TV_FIXTURES_DIR "/codelijst_nieuw50.dat")));
    EXPECT_EQ(inhoud(pad).size(), 2600);
}

TEST(Codelijst, ShortAndOddFilesReadTheirMissingRecordsAsUnused)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("kstpl.dat");
    QByteArray data;
    data += codelijst::codeer({-1, "Kas"});
    data += codelijst::codeer({5, "Bank"});   // any non-zero flag is in use
    data += codelijst::codeer({0, "Oud"});
    data += QByteArray("\xff\xff" "Hal", 5); // a partial record
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    std::vector<codelijst::Record> r;
    ASSERT_TRUE(codelijst::lees(pad, 50, r));
    ASSERT_EQ(r.size(), 50u);
    EXPECT_TRUE(r[0].inGebruik());
    EXPECT_EQ(r[0].schoneTekst(), "Kas");
    EXPECT_TRUE(r[1].inGebruik());
    EXPECT_FALSE(r[2].inGebruik());
    EXPECT_EQ(r[2].schoneTekst(), "Oud");
    EXPECT_TRUE(r[3].inGebruik());
    EXPECT_EQ(r[3].schoneTekst(), "Hal");
    EXPECT_FALSE(r[4].inGebruik());
    EXPECT_EQ(r[4].schoneTekst(), "");
    // A missing file reads as unused records and is not created.
    ASSERT_TRUE(codelijst::lees(dir.filePath("geen.dat"), 3, r));
    EXPECT_EQ(r.size(), 3u);
    EXPECT_FALSE(QFile::exists(dir.filePath("geen.dat")));
}

TEST(Codelijst, TextsInTheAnsiCodePage)
{
    const QByteArray b = codelijst::codeer({-1, QString::fromUtf8("Caf\u00e9 \u20ac 5 \u4e2d \U0001F600") + QString(60, u'x')});
    ASSERT_EQ(b.size(), 52);
    EXPECT_EQ(uchar(b[0]), 0xff);
    EXPECT_EQ(uchar(b[1]), 0xff);
    EXPECT_EQ(uchar(b[5]), 0xe9);  // é
    EXPECT_EQ(uchar(b[7]), 0x80);  // €
    EXPECT_EQ(b[11], '?');         // outside the code page
    EXPECT_EQ(b[13], '?');         // one "?" for a character beyond the basic plane
    EXPECT_EQ(b[51], 'x');         // cut at 50 bytes
    const auto r = codelijst::decodeer(b.constData(), int(b.size()));
    EXPECT_TRUE(r.schoneTekst().startsWith(QString::fromUtf8("Caf\u00e9 \u20ac 5 ? ?")));
}

TEST(Codelijst, AFailingWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath("jptxt.dat");
    ASSERT_TRUE(codelijst::maakAan(pad, 50));
    const QByteArray oud = inhoud(pad);
    std::vector<codelijst::Record> nieuw(50, codelijst::Record{-1, "Nieuw"});
    codelijst::setSchrijfHook([](qint64 geschreven) { return geschreven < 26 * 52; });
    QString fout;
    EXPECT_FALSE(codelijst::schrijf(pad, nieuw, &fout));
    codelijst::setSchrijfHook({});
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_EQ(inhoud(pad), oud);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"jptxt.dat"}); // no temporary left
    EXPECT_TRUE(codelijst::schrijf(pad, nieuw));
    EXPECT_EQ(inhoud(pad).left(52), codelijst::codeer({-1, "Nieuw"}));
}

} // namespace
} // namespace tv
