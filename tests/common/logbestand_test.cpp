/*
 * Checks what WriteLogRegel leaves on disk, down to line ends and encoding. The tests steer it
 * through the session's clock and DataPad, then read the file back. They cover a new log, one
 * deleted between two writes, a change of folder, an existing name in other case and a folder that
 * is missing.
 */
#include "common/Logbestand.h"
#include "support/LeesBestand.h"
#include "KaleSessie.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;
using tv::test::leesBestand;

namespace {

const QByteArray Streep = QByteArray(64, '-') + "\r\n";

TEST(LogFile, FirstEntryWritesTheHeaderLaterEntriesAppend)
{
    test::KaleSessie k;
    k.klok.zet(QDateTime(QDate(2011, 3, 3), QTime(9, 5, 7)));
    const QString pad = k.s.DataPad + QStringLiteral("tresvana.log");
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("LET OP: Subadministratie wordt overgeslagen, bedrag: 12,50")));
    // A new log opens with title, rule, creation date and rule; each entry then adds its own line
    // and a rule. The creation date names the month in Dutch, the entry gives it in digits.
    const QByteArray verwacht = "Tresvana - Logfile\r\n" + Streep + "Aanmaak datum: 03 mrt 2011 - 09:05:07\r\n" +
                                Streep + "03 03 2011 09:05:07 : LET OP: Subadministratie wordt overgeslagen, bedrag: 12,50\r\n" +
                                Streep;
    EXPECT_EQ(leesBestand(pad), verwacht);

    k.klok.zet(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)));
    ASSERT_TRUE(WriteLogRegel(k.s, QString()));
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("Café")));
    // The null text still gets its stamped line. The é must be the single Latin-1 byte E9, not the
    // two bytes of UTF-8.
    EXPECT_EQ(leesBestand(pad), verwacht + "31 12 2011 23:59:59 : \r\n" + Streep + "31 12 2011 23:59:59 : Caf\xe9\r\n" + Streep);
}

TEST(LogFile, DeletedLogStartsAgainAndEachYearHasItsOwn)
{
    test::KaleSessie k;
    const QString pad = k.s.DataPad + QStringLiteral("tresvana.log");
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("een")));
    ASSERT_TRUE(QFile::remove(pad));
    k.klok.zet(QDateTime(QDate(2012, 10, 1), QTime(8, 0)));
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("twee")));
    EXPECT_TRUE(leesBestand(pad).startsWith("Tresvana - Logfile\r\n" + Streep + "Aanmaak datum: 01 okt 2012 - 08:00:00\r\n"));
    // Four header lines plus two for the one entry make six.
    EXPECT_EQ(leesBestand(pad).count("\r\n"), 6);

    // The clock stays in 2012, so DataPad alone leads to a new file here.
    const QString ander = k.dir.filePath(QStringLiteral("012013/"));
    ASSERT_TRUE(QDir().mkpath(ander));
    k.s.DataPad = ander;
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("drie")));
    EXPECT_EQ(leesBestand(ander + QStringLiteral("tresvana.log")).count("\r\n"), 6);
    EXPECT_EQ(leesBestand(pad).count("\r\n"), 6);
}

TEST(LogFile, ExistingLogInOtherCaseIsAppendedTo)
{
    test::KaleSessie k;
    QFile f(k.s.DataPad + QStringLiteral("Tresvana.LOG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oud\r\n");
    f.close();
    ASSERT_TRUE(WriteLogRegel(k.s, QStringLiteral("nieuw")));
    EXPECT_FALSE(QFile::exists(k.s.DataPad + QStringLiteral("tresvana.log")));
    EXPECT_TRUE(leesBestand(f.fileName()).startsWith("oud\r\n15 03 2012 10:00:00 : nieuw\r\n"));
}

TEST(LogFile, MissingFolderIsReportedNotThrown)
{
    test::KaleSessie k;
    k.s.DataPad = k.dir.filePath(QStringLiteral("bestaat-niet/"));
    QString fout;
    EXPECT_FALSE(WriteLogRegel(k.s, QStringLiteral("x"), &fout));
    EXPECT_FALSE(fout.isEmpty());
}

} // namespace
