// The semicolon file of the report exports: quoting, the line end, the code page, and a
// failed write that leaves the earlier file.
#include "common/CsvBestand.h"

#include "common/Ansi.h"
#include "support/Bestandslimiet.h"
#include "support/LeesBestand.h"

#include <QtCore/QFileInfo>
#include "support/Rfc4180.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {
namespace {

// A field brings its own closing semicolon, so a line is its fields joined with nothing between
// them. Even an empty field gets its quotes.
TEST(CsvFile, EveryFieldIsQuotedAndEndsInASemicolonAndInnerQuotesAreDoubled)
{
    EXPECT_EQ(CsvVeld(QString()), QStringLiteral("\"\";"));
    EXPECT_EQ(CsvVeld(QStringLiteral("Huur; \"oud\"")), QStringLiteral("\"Huur; \"\"oud\"\"\";"));
    // Texts are otherwise written as they stand, a leading "=" or "+" included.
    EXPECT_EQ(CsvRegel({QStringLiteral("=1+1"), QStringLiteral("+3"), QStringLiteral("-1.234,50")}),
              QStringLiteral("\"=1+1\";\"+3\";\"-1.234,50\";"));
}

TEST(CsvFile, LinesEndInCrLfInTheWindowsCodePageAndReadBackAsTyped)
{
    CsvBestand f;
    const QStringList eerste{QStringLiteral("Café"), QStringLiteral("€ 5;\"zes\""), QString()};
    const QStringList tweede{QStringLiteral("----->"), QStringLiteral("Sub: 1  Activa")};
    f.regel(eerste);
    f.regel(tweede);
    EXPECT_EQ(f.aantalRegels(), 2);
    const QByteArray b = f.inhoud();
    // The é and the euro sign each take one byte, E9 and 80, where UTF-8 would need two and three.
    EXPECT_TRUE(b.startsWith(QByteArray("\"Caf\xe9\";\"\x80 5;\"\"zes\"\"\";\"\";\r\n")));
    EXPECT_TRUE(b.endsWith("\";\r\n"));
    EXPECT_EQ(b.count("\r\n"), 2);
    // As many bare line feeds as CR LF pairs: no line feed stands without its carriage return.
    EXPECT_EQ(b.count('\n'), 2);

    // Reading back through a separate parser shows that the quoting can be undone, not just that
    // it matches the literal above.
    const std::vector<QStringList> terug = LeesRfc4180(VanAnsi(b));
    ASSERT_EQ(terug.size(), 2u);
    // The trailing ";" reads as one more empty field.
    EXPECT_EQ(terug[0], eerste + QStringList{QString()});
    EXPECT_EQ(terug[1], tweede + QStringList{QString()});
}

TEST(CsvFile, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath(QStringLiteral("proefbalans.csv"));
    CsvBestand oud;
    oud.regel({QStringLiteral("oud")});
    QString fout;
    ASSERT_TRUE(oud.schrijf(pad, &fout)) << fout.toStdString();
    EXPECT_EQ(leesBestand(pad), oud.inhoud());

    CsvBestand nieuw;
    // This line takes 213 bytes (8 for the first field, 203 for the second, 2 for the line end),
    // well over the limit of 64 used below.
    nieuw.regel({QStringLiteral("nieuw"), QString(200, u'x')});
    {
        SCOPED_TRACE("a read-only file");
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        fout.clear();
        EXPECT_FALSE(nieuw.schrijf(pad, &fout));
        EXPECT_TRUE(fout.contains(QStringLiteral("alleen-lezen"))) << fout.toStdString();
        EXPECT_EQ(leesBestand(pad), oud.inhoud());
        // Write permission has to be restored, or the next block would fail on the read-only file
        // and never reach the size limit.
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    {
        SCOPED_TRACE("a full disk");
        Bestandslimiet vol(64);
        fout.clear();
        EXPECT_FALSE(nieuw.schrijf(pad, &fout));
        EXPECT_FALSE(fout.isEmpty());
    }
    EXPECT_EQ(leesBestand(pad), oud.inhoud());
    // Failed writes leave no partial file listed beside the earlier one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("proefbalans.csv")});
    {
        SCOPED_TRACE("a folder that does not exist");
        EXPECT_FALSE(nieuw.schrijf(dir.filePath(QStringLiteral("weg/proefbalans.csv")), &fout));
    }
}

// Here lines are written as they come, between open and sluit, instead of being gathered for one
// schrijf. Until sluit succeeds, the earlier file stays in place under its name.
TEST(CsvFile, AFileWrittenDuringARunReplacesTheEarlierOneOnlyWhenItIsClosedWhole)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath(QStringLiteral("relaties.csv"));
    CsvBestand oud;
    oud.regel({QStringLiteral("oud")});
    ASSERT_TRUE(oud.schrijf(pad));

    CsvBestand f;
    QString fout;
    ASSERT_TRUE(f.open(pad, &fout)) << fout.toStdString();
    f.regel({QStringLiteral("Café \"De Kroon\"")});
    EXPECT_TRUE(f.goed());
    // The new line has been accepted, yet a reader of the path still gets the old content.
    EXPECT_EQ(leesBestand(pad), oud.inhoud());
    ASSERT_TRUE(f.sluit(&fout)) << fout.toStdString();
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(leesBestand(pad), QByteArray("\"Caf\xe9 \"\"De Kroon\"\"\";\r\n"));

    {
        SCOPED_TRACE("a full disk");
        CsvBestand vol;
        ASSERT_TRUE(vol.open(pad));
        {
            Bestandslimiet limiet(64);
            // Each line is 105 bytes, but buffering may delay the error, so the loop runs until
            // goed turns false or 100 lines are written.
            for (int i = 0; i < 100 && vol.goed(); ++i)
                vol.regel({QString(100, u'x')});
            // The failure may show while writing or only at closing. sluit is called just when
            // goed still holds, and either way the file must end up closed, with a reason in fout.
            EXPECT_FALSE(vol.goed() && vol.sluit(&fout));
        }
        EXPECT_FALSE(vol.isOpen());
        EXPECT_FALSE(vol.fout().isEmpty());
        EXPECT_EQ(leesBestand(pad), QByteArray("\"Caf\xe9 \"\"De Kroon\"\"\";\r\n"));
    }
    {
        SCOPED_TRACE("given up");
        CsvBestand weg;
        ASSERT_TRUE(weg.open(pad));
        weg.regel({QStringLiteral("half")});
        // Giving up closes the file and drops the half-written line; relaties.csv keeps its
        // content, and the listing below finds no leftover.
        weg.verwerp();
        EXPECT_FALSE(weg.isOpen());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("relaties.csv")});
    // A missing folder is reported by open itself, with a reason, before any line is written.
    EXPECT_FALSE(CsvBestand().open(dir.filePath(QStringLiteral("weg/relaties.csv")), &fout));
    EXPECT_FALSE(fout.isEmpty());
}

} // namespace
} // namespace tv::test
