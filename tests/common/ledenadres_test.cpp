/*
 * Tests looking up postcodes in a member database that is opened read-only. The record on which
 * LedenPostcodeTabel stands is shared state: PostcodeBestaat and SeekPostcodeAdres move it,
 * CountPostcodeAdressen leaves it alone, and the street and town functions read from it, so they
 * make sense only after a seek. PostcodeStraten finds the street by its own statements and must
 * agree with that walk. The remaining tests cover the spelling of the key field and the refusals
 * on opening.
 */
#include "common/LedenAdres.h"
#include "common/Ledenkoppeling.h"
#include "common/Tekst.h"
#include "KaleSessie.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QtCore/QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

// A member database of the linked product with, for 1234AB, three records in sequence
// order: even 2-20 of street A, odd 1-19 of street A, even 22-40 of street B.
class MemberAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pad = k.dir.filePath(QStringLiteral("leden.mdb"));
        {
            // This connection lives in a block of its own, so that it is closed before the same
            // file is opened read-only below.
            auto d = db::Database::create(pad);
            d->execute(QStringLiteral(
                "CREATE TABLE \"PostcodeTabel\" (\"Postcode\" TEXT(6) COLLATE NOCASE,"
                " \"PostcodeVolgnrIndex\" TEXT(8) COLLATE NOCASE, \"HuisnummerVanAf\" INTEGER,"
                " \"HuisnummerTotEnMet\" INTEGER, \"Straatnaam\" TEXT(40), \"Woonplaats\" TEXT(30));"
                "CREATE INDEX \"PostcodeTabel__Postcode\" ON \"PostcodeTabel\" (\"Postcode\");"
                "CREATE INDEX \"PostcodeTabel__PostcodeVolgnrIndex\" ON \"PostcodeTabel\" (\"PostcodeVolgnrIndex\");"
                "INSERT INTO \"PostcodeTabel\" VALUES ('1000AA', '1000AA01', 1, 99, 'Voorweg', 'Elders');"
                "INSERT INTO \"PostcodeTabel\" VALUES ('1234AB', '1234AB01', 2, 20, 'Kerkstraat', 'Ons Dorp ');"
                "INSERT INTO \"PostcodeTabel\" VALUES ('1234AB', '1234AB01', 1, 19, 'Kerkstraat', 'Ons Dorp ');"
                "INSERT INTO \"PostcodeTabel\" VALUES ('1234AB', '1234AB02', 22, 40, 'Dijk/van der', 'Ons Dorp ');"));
        }
        // The link settings go in before the table object is made, because the product number
        // helps to choose the name of the key field: 2 with version 200409 gives "Postcode", the
        // spelling used in the table above.
        k.s.koppeling.LedenDbStatus = 2;
        k.s.koppeling.ZorbelKoppeling = true;
        QString fout;
        ledenDb = OpenLedenDatabaseAlleenLezen(pad, fout);
        ASSERT_TRUE(ledenDb) << fout.toStdString();
        tabel = std::make_unique<LedenPostcodeTabel>(k.s, *ledenDb, QStringLiteral("200409"));
    }
    // The lowest house number of the current record shows where the table stands: within 1234AB, 2
    // is the first record, 1 the second and 22 the third.
    int van() { return int(tabel->tabel().field(QStringLiteral("HuisnummerVanAf")).toInt()); }

    test::KaleSessie k;
    QString pad;
    // Declared before the table object that works on it, and so destroyed after it.
    std::unique_ptr<db::Database> ledenDb;
    std::unique_ptr<LedenPostcodeTabel> tabel;
};

TEST_F(MemberAddressTest, APostcodeExists)
{
    QString pc = QStringLiteral("1234AB");
    // 7 also lies between 2 and 20, but that range is for even numbers; the odd range 1 to 19 is
    // the one found.
    EXPECT_TRUE(PostcodeBestaat(*tabel, pc, QStringLiteral("7")));
    EXPECT_EQ(van(), 1);
    // 21 is past the odd range and below the range that starts at 22.
    EXPECT_FALSE(PostcodeBestaat(*tabel, pc, QStringLiteral("21")));
    // "0" asks for the postcode alone, so the search stops at its first record. "00" further down
    // does not have that meaning and is refused.
    EXPECT_TRUE(PostcodeBestaat(*tabel, pc, QStringLiteral("0")));
    EXPECT_EQ(van(), 2);
    EXPECT_TRUE(PostcodeBestaat(*tabel, pc));
    EXPECT_FALSE(PostcodeBestaat(*tabel, pc, QStringLiteral("00")));
    // The number has to be at the front: "a12" is refused, while "30b" counts as 30.
    EXPECT_FALSE(PostcodeBestaat(*tabel, pc, QStringLiteral("a12")));
    EXPECT_TRUE(PostcodeBestaat(*tabel, pc, QStringLiteral("30b")));
    EXPECT_EQ(van(), 22);
    // The postcode is trimmed in place through the reference, so the caller's own string changes.
    pc = QStringLiteral("  1234AB ");
    EXPECT_TRUE(PostcodeBestaat(*tabel, pc, QStringLiteral("7")));
    EXPECT_EQ(pc, u"1234AB");
    pc = QStringLiteral("9999ZZ");
    EXPECT_FALSE(PostcodeBestaat(*tabel, pc, QStringLiteral("7")));
    // A failed search does not put the table back where it was, so the current record must not be
    // read as an answer after false.
    EXPECT_EQ(tabel->tabel().field(QStringLiteral("Postcode")).toString(), u"1000AA"); // on the first record
}

TEST_F(MemberAddressTest, CountingDoesNotMoveTheTable)
{
    QString pc = QStringLiteral("1234AB");
    // Puts the table on the odd record, so that a count that moved it would show in the checks
    // below.
    ASSERT_TRUE(PostcodeBestaat(*tabel, pc, QStringLiteral("7")));
    struct Case { qint32 nr; int aantal; };
    // 0 counts all three records of the postcode. 22 and 4 each fit one even range, and 41 is
    // beyond them all.
    for (const Case c : {Case{0, 3}, Case{22, 1}, Case{41, 0}, Case{4, 1}}) {
        EXPECT_EQ(CountPostcodeAdressen(*tabel, pc, c.nr), c.aantal) << c.nr;
        EXPECT_EQ(van(), 1);
    }
    EXPECT_EQ(CountPostcodeAdressen(*tabel, QStringLiteral("9999ZZ"), 0), 0);
    EXPECT_EQ(van(), 1);
}

TEST_F(MemberAddressTest, SeekAndAddressLines)
{
    // The key is the postcode followed by a two-digit sequence number.
    SeekPostcodeAdres(*tabel, QStringLiteral("1234AB02"), 30);
    EXPECT_EQ(van(), 22);
    // The part after the slash goes in front: "Dijk/van der" becomes "van der Dijk". The town on
    // the next line is given as stored, with its trailing space.
    EXPECT_EQ(GetPostcodeStraat(*tabel), u"van der Dijk");
    EXPECT_EQ(GetPostcodeWoonplaats(*tabel), u"Ons Dorp ");
    // Two records share this key, and the odd house number picks the second.
    SeekPostcodeAdres(*tabel, QStringLiteral("1234AB01"), 7);
    EXPECT_EQ(van(), 1);
    SeekPostcodeAdres(*tabel, QStringLiteral("1234AB02"), 31); // no odd range: the first record of the key
    EXPECT_EQ(van(), 22);
    // An unknown key leaves the table on its very first record, not at its end.
    SeekPostcodeAdres(*tabel, QStringLiteral("9999ZZ01"), 1);
    EXPECT_EQ(tabel->tabel().field(QStringLiteral("Postcode")).toString(), u"1000AA");
    // The link is looked at when the street is asked for, so this change works on a table object
    // that already exists.
    k.s.koppeling.ZorbelKoppeling = false;
    EXPECT_EQ(GetPostcodeStraat(*tabel), u""); // neither product linked
}

// The street of a list row, from its statements, is the street the walk of the table finds.
TEST_F(MemberAddressTest, TheListsStreetIsTheWalksStreet)
{
    PostcodeStraten straten(k.s, *ledenDb, QStringLiteral("200409"));
    struct Case { const char *pc, *nr, *volg; };
    // The cases also pair house numbers with sequence numbers that do not belong to them. For "22"
    // with "7" the number exists but the key 1234AB07 does not, so the walk ends on the first
    // record of the table and the list must give that same street.
    for (const Case c : {Case{"1234AB", "12", "1"}, Case{"1234AB", "7", "1"}, Case{"1234AB", "30", "2"},
                         Case{"1234AB", "31", "2"}, Case{"1234AB", "30", "1"}, Case{"1234AB", "22", "7"},
                         Case{" 1234AB", "0", "2"}, Case{"1234AB", "21", "1"}, Case{"1234AB", "00", "1"},
                         Case{"9999ZZ", "1", "1"}, Case{"", "1", "1"}, Case{"1000AA", "5b", "1"}}) {
        QString pc = QLatin1String(c.pc);
        // Stays empty when the postcode check refuses, which is a different answer from a street
        // that is an empty string.
        std::optional<QString> loop;
        if (PostcodeBestaat(*tabel, pc, QLatin1String(c.nr))) {
            const auto n = qint32(std::llround(NumeriekeWaarde(QLatin1String(c.nr))));
            // pc has been trimmed by the check above, so " 1234AB" with sequence 2 gives the key
            // "1234AB02".
            SeekPostcodeAdres(*tabel, pc + QStringLiteral("%1").arg(QString::fromLatin1(c.volg).toInt(), 2, 10, QLatin1Char('0')), n);
            loop = GetPostcodeStraat(*tabel);
        }
        EXPECT_EQ(straten.straat(QLatin1String(c.pc), QLatin1String(c.nr), QLatin1String(c.volg)), loop)
            << c.pc << " " << c.nr << " " << c.volg;
    }
}

TEST(MemberAddress, KeyNameByProductAndVersion)
{
    // For product 2 the version is no simple lower limit: 200300 is higher than 200212a and yet
    // takes the "Postkode" spelling, so one comparison cannot replace the rule.
    EXPECT_EQ(PostcodeSleutel(1, QStringLiteral("200409")), u"Postkode");
    EXPECT_EQ(PostcodeSleutel(2, QStringLiteral("200212a")), u"Postcode");
    EXPECT_EQ(PostcodeSleutel(2, QStringLiteral("200300")), u"Postkode");
    EXPECT_EQ(PostcodeSleutel(2, QStringLiteral("200112")), u"Postkode");
    EXPECT_EQ(PostcodeSleutel(2, QStringLiteral("200409")), u"Postcode");
}

TEST(MemberAddress, DatabasesThatCannotBeReadAreRefusedWithAReason)
{
    test::KaleSessie k;
    QString fout;
    EXPECT_FALSE(OpenLedenDatabaseAlleenLezen(k.dir.filePath(QStringLiteral("geen.mdb")), fout));
    EXPECT_TRUE(fout.contains(u"niet gevonden"));
    const QString oud = k.dir.filePath(QStringLiteral("TiskelDB.MDB"));
    QFile f(oud);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length of 20 is given because the header contains zero bytes, at which a plain C string
    // would end.
    f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0'));
    // Closed first, so that the bytes are on disk when the file is opened below.
    f.close();
    EXPECT_FALSE(OpenLedenDatabaseAlleenLezen(oud, fout));
    EXPECT_TRUE(fout.contains(u"oude indeling"));
}

TEST(MemberAddress, OpenedReadOnly)
{
    test::KaleSessie k;
    const QString pad = k.dir.filePath(QStringLiteral("leden.mdb"));
    // The database object is a temporary that is gone at the end of this statement, so no writing
    // connection is left when the file is opened again.
    db::Database::create(pad)->execute(QStringLiteral("CREATE TABLE \"PostkodeTabel\" (\"Postkode\" TEXT(6));"));
    QString fout;
    auto d = OpenLedenDatabaseAlleenLezen(pad, fout);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->readOnly());
    // The flag alone would not protect the data; this shows that a write really fails.
    EXPECT_THROW(d->execute(QStringLiteral("DELETE FROM \"PostkodeTabel\"")), db::DbError);
    // Product 1 uses the "k" spelling for the name of the table as well as for the key, and it has
    // to be set before the table object is made.
    k.s.koppeling.LedenDbStatus = 1;
    LedenPostcodeTabel t(k.s, *d, QString());
    EXPECT_EQ(t.tabel().tableName(), u"PostkodeTabel");
}

} // namespace
