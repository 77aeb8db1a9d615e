// The letterhead file "Faktuurkop.dat": the byte layout of its one record, a file written by
// the earlier program read field by field, short and missing files, and the closing text.
#include "support/Fixture.h"

#include "invoicing/FaktuurKop.h"
#include "platform/db/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::invoicing;

// Pins the byte layout of the letterhead from both directions: a record built in memory is written
// and its raw bytes are inspected, and a stored file is read into fields and turned back into the
// same bytes. The helper reads the raw bytes without going through the reader under test. The
// tests that write use the path of their own administration, so they share no file. The last test
// leaves the file aside and reads the closing text from the database.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    // ASSERT_TRUE cannot stand in a function that returns a value. A failed open is recorded and
    // an empty array goes back.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(InvoiceHeader, AWrittenRecordIs424BytesWithThePointSizeAtTheOddOffset)
{
    TestAdministratie adm;
    FaktuurKopRecord r;
    r.KopNaam = QStringLiteral("Kerkvoogdij");
    // Two different bytes show the byte order: the low byte 0x02 comes first at 163, the high byte
    // 0x01 at 164.
    r.KopPuntgrootte = 0x0102;
    r.KopVet = true;
    const QString pad = FaktuurKopPad(adm.session);
    SchrijfFaktuurKop(pad, r);
    const QByteArray b = lees(pad);
    // Fatal, because the lines below index into the bytes up to 423.
    ASSERT_EQ(b.size(), 424);
    // The 11 letters of the name and 24 blanks fill the field of 35.
    EXPECT_EQ(b.left(35), QByteArray("Kerkvoogdij") + QByteArray(24, ' '));
    EXPECT_EQ(quint8(b[163]), 0x02);
    EXPECT_EQ(quint8(b[164]), 0x01);
    // True is stored as two bytes FF, not as 1. The picture path starts right after it: 165 + 2 =
    // 167, and 167 + 255 = 422 is where the position starts.
    EXPECT_EQ(b.mid(165, 2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(b.mid(167, 255), QByteArray(255, '\0')) << "no picture was ever set";
    EXPECT_EQ(b.mid(422, 2), QByteArray("\xFF\xFF", 2)) << "no picture: position -1";

    // A removed picture leaves blanks; both read as no picture.
    r.AfbeeldingNooitGezet = false;
    SchrijfFaktuurKop(pad, r);
    EXPECT_EQ(lees(pad).mid(167, 255), QByteArray(255, ' '));
    for (const QByteArray& afb : {QByteArray(255, ' '), QByteArray(255, '\0')}) {
        QByteArray c = lees(pad);
        c.replace(167, 255, afb);
        EXPECT_FALSE(FaktuurKopUitBytes(c).heeftAfbeelding());
    }
}

TEST(InvoiceHeader, AFileOfTheEarlierProgramReadsFieldByField)
{
    const auto r = LeesFaktuurKop(QStringLiteral(TV_FIXTURES_DIR "/invoicing/Faktuurkop.dat"));
    ASSERT_TRUE(r);
    // The reader keeps the padding: 22 characters and 13 blanks make 35.
    EXPECT_EQ(r->KopNaam, QStringLiteral("Hervormde Gemeente Ëde").leftJustified(35, u' '));
    EXPECT_EQ(r->KopAdres.trimmed(), QStringLiteral("Kerkstraat 1"));
    EXPECT_EQ(r->KopPostcode, QStringLiteral("6711 AB "));
    EXPECT_EQ(r->KopPlaats.trimmed(), QStringLiteral("EDE"));
    EXPECT_EQ(r->KopTelefoon.trimmed(), QStringLiteral("0318-123456"));
    EXPECT_EQ(r->KopFax.trimmed(), QStringLiteral("0318-654321"));
    EXPECT_EQ(r->KopBanknr, QStringLiteral("123456789 "));
    EXPECT_EQ(r->KopGironr.trimmed(), QStringLiteral("1234567"));
    EXPECT_EQ(r->KopPuntgrootte, 14);
    EXPECT_TRUE(r->KopVet);
    EXPECT_EQ(r->KopAfbeelding.trimmed(), QStringLiteral("C:\\Logo\\kerk.bmp"));
    EXPECT_TRUE(r->heeftAfbeelding());
    EXPECT_EQ(r->KopPositie, 1);
    // Written back, the bytes are the same.
    EXPECT_EQ(FaktuurKopBytes(*r), lees(QStringLiteral(TV_FIXTURES_DIR "/invoicing/Faktuurkop.dat")));
}

TEST(InvoiceHeader, AShortOrMissingFileNeverFails)
{
    TestAdministratie adm;
    const QString pad = FaktuurKopPad(adm.session);
    EXPECT_FALSE(LeesFaktuurKop(pad)) << "no file, no letterhead";
    {
        // The block closes the file, so its bytes are on disk before it is read.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kerk");
    }
    const auto r = LeesFaktuurKop(pad);
    ASSERT_TRUE(r);
    // The name ends where the file ends and is not padded to 35. The fields after it come out
    // empty, 0 or -1.
    EXPECT_EQ(r->KopNaam, QStringLiteral("Kerk"));
    EXPECT_TRUE(r->KopAdres.isEmpty());
    EXPECT_EQ(r->KopPuntgrootte, 0);
    EXPECT_FALSE(r->heeftAfbeelding());
    EXPECT_EQ(r->KopPositie, -1);
    // A folder of that name is no letterhead either.
    QFile::remove(pad);
    // The folder can only be made once the file of the same name is gone.
    ASSERT_TRUE(QDir().mkdir(pad));
    EXPECT_FALSE(LeesFaktuurKop(pad));
}

TEST(InvoiceHeader, TheClosingTextIsTheFirstRow)
{
    TestAdministratie adm;
    db::Database& d = adm.session.database();
    EXPECT_EQ(LeesSluitregel(d), QString());
    d.execute(QStringLiteral("INSERT INTO Sluitregel (sluitregelmemo) VALUES (?)"), {QStringLiteral("Betaling binnen\r\n30 dagen")});
    // The second row shows that later rows are left alone. The line break of the first comes back
    // as CR and LF, as it was stored.
    d.execute(QStringLiteral("INSERT INTO Sluitregel (sluitregelmemo) VALUES ('tweede')"));
    EXPECT_EQ(LeesSluitregel(d), QStringLiteral("Betaling binnen\r\n30 dagen"));
}

} // namespace
} // namespace tv::test
