// The statement readers of the five formats: the columns each field fills, the own-account
// test, the Rabobank date filter, and every kind of bad input refused with the line named and
// no line kept.
#include "banking/Afschriften.h"
#include "banking/Telebankbestand.h"
#include "common/KaleSessie.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv;
using namespace tv::banking;
using tv::test::Bestand;

namespace {

const QString Eigen = QStringLiteral("123456789"); // the journal's account, 9 digits
// The same account as Eigen with its leading zero, ten digits long. The tests give the file one
// form and the journal the other, so a reader must compare account numbers without regard to that
// zero.
const QString Eigen10 = QStringLiteral("0123456789");

// Gives each test a session of its own, since the column texts are made with one. The tests look
// at a line in two ways: at its fields (amount in cents, dates as yyyymmdd, tag) and at the column
// texts through kol() and Kolommen().
class StatementReaders : public ::testing::Test {
protected:
    // Also supplies the folder, k.dir, in which the tests of LeesTelebankbestand put their files,
    // pipe and link.
    test::KaleSessie k;
    const Session& s() { return k.s; }
    // The text of one column as the program shows it, for a test that needs no whole row. For an
    // amount this is "20,00", where the field bedrag is compared as a Currency.
    QString kol(const Afschriftregel& r, int kolom) { return AfschriftKolom(k.s, r, kolom); }
};

// All the column texts of a line in one list, so that a single comparison covers the thirteen
// columns and a failure prints the whole row. A column added or moved in AfschriftKolommen breaks
// every test that compares a full row.
QStringList Kolommen(const Session& s, const Afschriftregel& r)
{
    QStringList t;
    for (const QString& c : AfschriftKolommen(s, r))
        t << c;
    return t;
}

TEST_F(StatementReaders, RabobankCsvExampleLine)
{
    // The value date (4 January) and the booking date (5 January) differ on purpose: with equal
    // dates a reader that swapped the two would pass.
    const auto r = LeesRabobankCsv(Bestand({test::RaboCsv(Eigen10, "20100104", "D", "100.00", "0987654321", "NAAM",
                                                               "20100105")}),
                                   Eigen, std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    const Afschriftregel& t = r.regels[0];
    // Amount and dates are padded on the left to 15 characters here, as in the record and SKG
    // tests: nine spaces and "100,00". The Giro and MT940 tests expect the same columns without
    // padding, so the width belongs to the format.
    EXPECT_EQ(Kolommen(s(), t), (QStringList{"0001", "???", "???", "         100,00", "D", "     4 jan 2010",
                                        "     5 jan 2010", "0987654321", "???", "???", "OMSCHR1", "OMSCHR2", "NAAM"}));
    EXPECT_EQ(t.bedrag, Currency::fromUnits(100));
    EXPECT_EQ(t.valutadatum, "20100104");
    EXPECT_EQ(t.boekdatum, "20100105");
    EXPECT_EQ(t.tag, "1");
    // For this one line the begin date is its booking date and the end date its value date, so the
    // begin lies a day after the end. Code that uses the pair cannot count on begin <= end.
    EXPECT_EQ(r.begindatum, "20100105");
    EXPECT_EQ(r.einddatum, "20100104");
}

TEST_F(StatementReaders, RabobankCsvQuotedCommaAndAnUnquotedLastAmount)
{
    // Both quoted commas stand before or among fields that are still to be read, so a split on
    // each comma would shift the texts. The amount "7.5" has a single decimal and must become 750
    // cents, not 75.
    const QString metKomma = test::RaboCsv(Eigen10, "20100104", "c", "7.5", "", "Jansen, Ede", "20100104", "A,B");
    // Written out by hand to have two amounts without quotes: 2.25 in the fifth field and 12.00 as
    // the very last. The line must take the fifth, 225 cents, and the number that ends the line
    // must neither replace it nor cause a fault.
    const QString bedragLaatst = QStringLiteral("\"%1\",\"EUR\",20100106,\"D\",2.25,\"\",\"\",20100106,\"\",\"\",\"X\",\"Y\",12.00")
                                     .arg(Eigen10);
    const auto r = LeesRabobankCsv(Bestand({metKomma, bedragLaatst}), Eigen, std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(kol(r.regels[0], Kol::Omschrijving3), "Jansen, Ede");
    EXPECT_EQ(kol(r.regels[0], Kol::Omschrijving1), "A,B");
    EXPECT_EQ(r.regels[0].zijde, Zijde::Credit); // "c" is money received too
    EXPECT_EQ(r.regels[0].bedrag, Currency::fromCents(750));
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromCents(225));
    EXPECT_EQ(kol(r.regels[1], Kol::Tegenrekening), "");
}

TEST_F(StatementReaders, RabobankCsvTakesTheOwnAccountWithTheFileLineNumbersAsTags)
{
    // Seventy lines, of which those with i % 7 == 3 belong to another account: ten are left out
    // and sixty remain. The expected tags are gathered while the file is built, from the number of
    // lines in it so far.
    QStringList regels;
    QStringList verwacht;
    for (int i = 0; i < 70; ++i) {
        const bool ander = i % 7 == 3;
        regels << test::RaboCsv(ander ? QStringLiteral("0555555555") : Eigen10, "20100104", "C", "1.00");
        if (i == 20)
            regels << QStringLiteral("   "); // a blank line is skipped, and counted
        // The tag is the line's place in the file, counted from 1. At i == 20 the blank line has
        // already been added, so the size is 22 while the line itself is number 21; hence the 1
        // taken off. The next line, i == 21, gets 23, as the blank one holds number 22.
        if (!ander)
            verwacht << QString::number(regels.size() - (i == 20 ? 1 : 0));
    }
    const auto r = LeesRabobankCsv(Bestand(regels), Eigen, std::nullopt);
    ASSERT_TRUE(r.gelukt());
    ASSERT_EQ(r.regels.size(), 60u);
    QStringList nrs, tags;
    for (const auto& t : r.regels) {
        nrs << kol(t, Kol::Nr);
        tags << t.tag;
    }
    // The number column counts the lines kept, so it runs from 0001 to 0060 without gaps, while
    // the tags skip the numbers of the other account's lines and of the blank one.
    EXPECT_EQ(nrs.first(), "0001");
    EXPECT_EQ(nrs.last(), "0060");
    EXPECT_EQ(tags, verwacht);
    EXPECT_EQ(tags[3], "5"); // line 4 was another account's
}

TEST_F(StatementReaders, RabobankDateFilterKeepsBothBounds)
{
    QStringList regels;
    // One value date on each bound, one between them and one just outside on either side, so that
    // an exclusive bound or a bound off by a day shows. The booking date is the same on every line
    // and lies outside the filter: a filter on the booking date would keep nothing.
    for (const char* d : {"20100228", "20100301", "20100315", "20100331", "20100401"})
        regels << test::RaboCsv(Eigen10, QString::fromLatin1(d), "C", "1.00", "", "", QStringLiteral("20100402"));
    const Datumfilter maart{QStringLiteral("20100301"), QStringLiteral("20100331")};
    const auto r = LeesRabobankCsv(Bestand(regels), Eigen, maart);
    ASSERT_TRUE(r.gelukt());
    QStringList val;
    for (const auto& t : r.regels)
        val << t.valutadatum;
    EXPECT_EQ(val, (QStringList{"20100301", "20100315", "20100331"}));
    EXPECT_EQ(r.begindatum, "20100402"); // from the booking date, while the filter tests the value date
    EXPECT_EQ(r.einddatum, "");          // nothing past the filter's end
    // Without a filter the same file gives all five lines, so the two missing above were left out
    // by the filter alone.
    EXPECT_EQ(LeesRabobankCsv(Bestand(regels), Eigen, std::nullopt).regels.size(), 5u);
}

// The other Rabobank layout: records laid end to end instead of comma-separated lines. Both
// layouts come in under BankFormaat::Rabobank, so LeesTelebankgegevens has to tell them apart by
// the content.
TEST_F(StatementReaders, RabobankRecords)
{
    test::RaboVelden a;
    test::RaboVelden b;
    b.dc = QStringLiteral("D");
    // The spaces in front of the amount are filling and must not make it invalid: this is 1250
    // cents.
    b.bedrag = QStringLiteral("  12.50");
    b.boek = QStringLiteral("20100110");
    b.oms1 = QStringLiteral("EEN");
    test::RaboVelden ander;
    ander.eigen = QStringLiteral("0555555555");
    // The other account's record stands in the middle, so that number and tag drift apart. The
    // line end and the end-of-file byte 0x1A after the last record must not count as the start of
    // a further one; a real remainder, such as the 200 bytes in SlechteBestanden, is refused as
    // incomplete.
    const QByteArray bestand = test::RaboRecord(a) + test::RaboRecord(ander) + test::RaboRecord(b) + "\r\n\x1A";
    const auto r = LeesTelebankgegevens(BankFormaat::Rabobank, bestand, Eigen, std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    // The descriptions keep the filling of their fixed field: seven characters and 25 spaces make
    // 32. Text taken from a record has to be trimmed before it is compared with the same text from
    // a CSV file.
    EXPECT_EQ(Kolommen(s(), r.regels[0]),
              (QStringList{"0001", "???", "???", "         100,00", "C", "     4 jan 2010", "     5 jan 2010", "0987654321",
                           "???", "???", "OMSCHR1" + QString(25, u' '), "OMSCHR2" + QString(25, u' '),
                           "OMSCHR3" + QString(25, u' ')}));
    EXPECT_EQ(kol(r.regels[1], Kol::Nr), "0002");
    // Record 2 was another account's: the line is the second one kept but the third record of the
    // file, and the tag holds the latter.
    EXPECT_EQ(r.regels[1].tag, "3");
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromCents(1250));
    EXPECT_EQ(r.begindatum, "20100105");
    EXPECT_EQ(r.einddatum, "20100110"); // the latest booking date

    // Another text file read as records: no record is the own account's.
    const QByteArray tekst = QByteArray(560, 'x');
    EXPECT_TRUE(LeesTelebankgegevens(BankFormaat::Rabobank, tekst, Eigen, std::nullopt).regels.empty());
}

TEST_F(StatementReaders, SkgLines)
{
    // SKG dates come with slashes or as eight bare digits, day first, and amounts are whole cents
    // with the sign as the debit/credit mark: "-1234" is 12,34 debit and "1234" the same amount
    // credit.
    const QByteArray bestand = Bestand({
        test::SkgRegel("R1", Eigen, "04/01/2010", "-1234", "0123456789 Huur januari"),
        QStringLiteral("  "),
        test::SkgRegel("R2", Eigen, "05012010", "1234", "Gift"),
        test::SkgRegel("R3", Eigen10, "05012010", "1", "ander"), // the same account with its leading zero
        test::SkgRegel("R4", QStringLiteral("987654321"), "05012010", "1", "vreemd"), // another account: skipped
    });
    const auto r = LeesSkg(bestand, Eigen);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 3u);
    EXPECT_EQ(kol(r.regels[2], Kol::Omschrijving1), "ander");
    // A journal typed with the leading zero reads the file without it, and a Giro file alike.
    EXPECT_EQ(LeesSkg(bestand, Eigen10).regels.size(), 3u);
    // The same account in both spellings within one Giro file; the two lines must be kept for a
    // journal that has the ten-digit form.
    const QByteArray giro = Bestand({test::GiroRegel(Eigen, "20100104", "", "x", "1,00", "B"),
                                     test::GiroRegel(Eigen10, "20100104", "", "y", "2,00", "B")});
    EXPECT_EQ(LeesGiro(giro, Eigen10).regels.size(), 2u);
    // The number that opens the description is taken out as the counter account: "0123456789 Huur
    // januari" gives "0123456789" and "Huur januari". The second line, "Gift", has no such number,
    // so its counter account stays empty and its text whole. The single date of the line fills
    // both date columns.
    EXPECT_EQ(Kolommen(s(), r.regels[0]), (QStringList{"R1", "", "", "          12,34", "D", "     4 jan 2010", "     4 jan 2010",
                                                  "0123456789", "", "", "Huur januari", "", ""}));
    EXPECT_EQ(kol(r.regels[1], Kol::DC), "C");
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromCents(1234));
    EXPECT_EQ(kol(r.regels[1], Kol::Tegenrekening), "");
    EXPECT_EQ(kol(r.regels[1], Kol::Omschrijving1), "Gift");
    // SKG lines carry no line number as their tag, unlike those of Rabobank; the number column
    // shows the file's own reference, such as R1.
    EXPECT_EQ(r.regels[1].tag, "");
}

TEST_F(StatementReaders, GiroLines)
{
    // The amounts come with a decimal comma and with a point, and both must be read. The mark "b"
    // in small letters is deliberate: Giro takes only the capital as money received, whereas the
    // Rabobank reader takes "c" as well as "C".
    const QByteArray bestand = Bestand({
        test::GiroRegel(Eigen, "20100104", "P1234", "Contributie", "12,50", "B"),
        test::GiroRegel(Eigen, "20100105", "1234567", "Huur", "400.00", "b"),
        test::GiroRegel("999", "20100105", "", "ander", "1,00", "B"),
        // An empty counter account leaves every later field in its place.
        QStringLiteral("%1,20100106,,,,Zonder,,3.00,B,,Tweede").arg(Eigen),
    });
    const auto r = LeesGiro(bestand, Eigen);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 3u);
    // The counter account "P1234" is shown as empty, while the plain number "1234567" of the next
    // line is kept.
    EXPECT_EQ(Kolommen(s(), r.regels[0]), (QStringList{"1", "???", "???", "12,50", "C", "4 jan 2010", "4 jan 2010", "", "???",
                                                  "???", "Contributie", "OMS2", ""}));
    EXPECT_EQ(kol(r.regels[1], Kol::DC), "D"); // only "B" is money received
    EXPECT_EQ(kol(r.regels[1], Kol::Tegenrekening), "1234567");
    EXPECT_EQ(kol(r.regels[1], Kol::Nr), "2");
    // In the line written out by hand the texts are the sixth and the eleventh field and the
    // amount is the eighth. A split that dropped or merged empty fields would move all three.
    EXPECT_EQ(kol(r.regels[2], Kol::Omschrijving1), "Zonder");
    EXPECT_EQ(kol(r.regels[2], Kol::Omschrijving2), "Tweede");
    EXPECT_EQ(r.regels[2].bedrag, Currency::fromUnits(3));
}

TEST_F(StatementReaders, AUtf8FileIsReadAsUtf8WithoutItsByteOrderMarkAndAnyOtherAsWindows1252)
{
    // Holds one character that Latin-1 has (é) and one that it lacks but Windows-1252 has (the
    // euro sign), so a reader that took the file for Latin-1 would fail on the second.
    const QString regel = test::GiroRegel(Eigen, "20100104", "", QStringLiteral("Caf\u00e9 \u20ac"), "1,00", "B");
    const QByteArray utf8 = "\xEF\xBB\xBF" + regel.toUtf8() + "\r\n";
    const auto u = LeesGiro(utf8, Eigen);
    ASSERT_TRUE(u.gelukt()) << u.fout.toStdString();
    ASSERT_EQ(u.regels.size(), 1u);
    EXPECT_EQ(kol(u.regels[0], Kol::Omschrijving1), QStringLiteral("Caf\u00e9 \u20ac"));
    // toLatin1() writes a '?' for the euro sign, which the next step turns into the right byte;
    // the é is byte 0xE9 in both code pages. That byte with a space after it is not valid UTF-8,
    // so the content itself shows that this is no UTF-8 file.
    QByteArray ansi = regel.toLatin1() + "\r\n";
    ansi.replace('?', '\x80'); // the euro sign of Windows-1252
    const auto a = LeesGiro(ansi, Eigen);
    ASSERT_EQ(a.regels.size(), 1u);
    EXPECT_EQ(kol(a.regels[0], Kol::Omschrijving1), QStringLiteral("Caf\u00e9 \u20ac"));
    // A Rabobank CSV file stays one after its byte-order mark.
    const QByteArray rabo = "\xEF\xBB\xBF" + Bestand({test::RaboCsv(Eigen10, "20100104", "D", "100.00")});
    // The choice between CSV and records must be made with the byte-order mark out of the way: a
    // CSV file that was taken for records would not give this line.
    EXPECT_EQ(LeesTelebankgegevens(BankFormaat::Rabobank, rabo, Eigen, std::nullopt).regels.size(), 1u);
}

TEST_F(StatementReaders, Mt940Statements)
{
    // The statement tries the :86: rules one by one: a text before any booking, a line without a
    // tag, more texts than there are columns, and a booking with no text of its own.
    QStringList regels = test::Mt940Afschrift(Eigen10, "00001", {
        ":86:voor de eerste boeking",           // before the first :61:: nothing to fill
        ":61:100104C20,00N078NONREF",
        ":86:REGEL EEN",
        "vervolg zonder tag",
        ":86:REGEL TWEE",
        ":86:REGEL DRIE",
        ":86:REGEL VIER",
        ":61:1001040104C20,00N078NONREF",
        ":61:100105RC5,5NMSC",
        ":86:\"aanhalingstekens\" weg: en na de dubbele punt verder",
    });
    // Another account's statement between two of the journal's. Its :61: must give no line, and
    // its :86: must not end up in the free texts of the last line that was kept.
    regels << test::Mt940Afschrift(QStringLiteral("0555555555"), "00002", {":61:100106D99,00NTRF", ":86:ANDER"});
    regels << test::Mt940Afschrift(Eigen10, "00003", {":61:100107D1,00NTRF"});
    regels << QStringLiteral("-XXX");
    const auto r = LeesMt940(Bestand(regels), Eigen);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    // Three bookings from statement 00001 and one from 00003.
    ASSERT_EQ(r.regels.size(), 4u);
    // A line without a tag continues the :86: before it; further :86: tags fill the texts still
    // empty, a fourth is dropped.
    EXPECT_EQ(Kolommen(s(), r.regels[0]), (QStringList{"00001", "???", "???", "20,00", "C", "4 jan 2010", "4 jan 2010", "", "???",
                                                  "???", "REGEL EEN vervolg zonder tag", "REGEL TWEE", "REGEL DRIE"}));
    // This booking has a second date of four digits, "0104", between the value date and the mark.
    // The reader has to step over it to find the C and the amount.
    EXPECT_EQ(kol(r.regels[1], Kol::Bedrag), "20,00");
    EXPECT_EQ(kol(r.regels[1], Kol::DC), "C");
    EXPECT_EQ(kol(r.regels[2], Kol::DC), "D"); // RC: a reversed credit
    // "5,5" has one decimal and is 550 cents. The quotes are dropped from the text below, but a
    // colon within it is kept and does not start a new tag.
    EXPECT_EQ(r.regels[2].bedrag, Currency::fromCents(550));
    EXPECT_EQ(kol(r.regels[2], Kol::Omschrijving1), "aanhalingstekens weg: en na de dubbele punt verder");
    EXPECT_EQ(kol(r.regels[3], Kol::Nr), "00003"); // the other account's statement is skipped
    EXPECT_EQ(r.regels[3].bedrag, Currency::fromUnits(1));
}

// Every account of a file with several: the journal's statements read, the others named; a file
// without a statement of the journal's account is refused, naming the accounts it holds.
TEST_F(StatementReaders, Mt940OfSeveralAccountsReadsTheJournalsAndNamesTheOthers)
{
    const QStringList ander = test::Mt940Afschrift(QStringLiteral("0555555555"), "1", {":61:100104C20,00NTRF"});
    const QStringList derde = test::Mt940Afschrift(QStringLiteral("TRIODOSBANK/0390123456"), "3", {":61:100104C7,00NTRF"});
    const QStringList eigen = test::Mt940Afschrift(Eigen10, "2", {":61:100104C20,00NTRF"});
    // The own statement stands between the two others, so the reader must go on past a foreign
    // account at the start and still name the one that follows.
    const auto r = LeesMt940(Bestand(ander + eigen + derde), Eigen);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(r.regels[0].nr, "2");
    // The others are named in the order of the file and with their leading zero, but without the
    // bank's name and the slash.
    EXPECT_EQ(r.andereRekeningen, (QStringList{"0555555555", "0390123456"}));
    // The bank's name in front of Triodos' account is no part of it.
    EXPECT_EQ(LeesMt940(Bestand(derde), QStringLiteral("390123456")).regels.size(), 1u);

    // A refusal is not a fault: rekeningGeweigerd is set, fout stays empty and there are no lines.
    // A caller that looks only at fout would take this for a file without bookings, so it must
    // test the flag as well.
    const auto geweigerd = LeesMt940(Bestand(ander + derde), Eigen);
    EXPECT_TRUE(geweigerd.rekeningGeweigerd);
    EXPECT_TRUE(geweigerd.regels.empty());
    EXPECT_TRUE(geweigerd.fout.isEmpty());
    EXPECT_EQ(geweigerd.rekeningen, (QStringList{"0555555555", "0390123456"}));
}

TEST_F(StatementReaders, AbnAmroAndEmptyFilesGiveNoLines)
{
    const QByteArray regel = Bestand({test::RaboCsv(Eigen10, "20100104", "D", "100.00")});
    // The line is a good Rabobank line for the right account, so it is the format alone that makes
    // the result empty.
    EXPECT_TRUE(LeesTelebankgegevens(BankFormaat::AbnAmro, regel, Eigen, std::nullopt).regels.empty());
    EXPECT_TRUE(LeesTelebankgegevens(BankFormaat::Geen, regel, Eigen, std::nullopt).regels.empty());
    // An empty file counts as read, with no lines and no fault. This holds for ING too, although
    // the file names no account at all.
    for (BankFormaat f : {BankFormaat::Rabobank, BankFormaat::Skg, BankFormaat::Giro, BankFormaat::Ing}) {
        const auto r = LeesTelebankgegevens(f, QByteArray(), Eigen, std::nullopt);
        EXPECT_TRUE(r.gelukt() && r.regels.empty()) << int(f);
    }
}

// One bad line among good ones: the read names the line and keeps nothing.
struct Slecht {
    // Names the case in a failure message; the test does not use it otherwise.
    const char* wat;
    BankFormaat formaat;
    QByteArray bestand;
    // The start of the expected message, not all of it: the test compares with startsWith, so a
    // case may stop after the part that matters, such as the line number and the value refused.
    const char* melding;
};

std::vector<Slecht> SlechteBestanden()
{
    using namespace tv::test;
    const QString goedRabo = RaboCsv(Eigen10, "20100104", "D", "100.00");
    const QString goedSkg = SkgRegel("R1", Eigen, "04012010", "100", "x");
    const QString goedGiro = GiroRegel(Eigen, "20100104", "", "x", "1,00", "B");
    auto mt = [](const QString& r61) {
        return Bestand(Mt940Afschrift(Eigen10, "1", {":61:100104C1,00NTRF", r61}));
    };
    QStringList velden100;
    for (int i = 0; i < 100; ++i)
        velden100 << QStringLiteral("x");
    const QByteArray langeRegel = QByteArray(10 * 1024 * 1024, 'a');
    RaboVelden xRecord;
    xRecord.dc = QStringLiteral("X");
    RaboVelden bedragRecord;
    bedragRecord.bedrag = QStringLiteral("12.5O");
    QByteArray nulTeken = Bestand({goedSkg, SkgRegel("R2", Eigen, "04012010", "100", "x")});
    nulTeken[nulTeken.size() - 4] = '\0';
    QByteArray vrijTeken = Bestand({goedGiro, goedGiro});
    vrijTeken[vrijTeken.size() - 6] = char(0x81);
    QByteArray vrijTekenMt = mt(":86:tekst");
    vrijTekenMt[vrijTekenMt.size() - 30] = char(0x9D);
    return {
        {"Rabobank amount", BankFormaat::Rabobank, Bestand({goedRabo, RaboCsv(Eigen10, "20100104", "D", "12a")}), "regel 2: het bedrag \"12a\" is onjuist."},
        {"Rabobank d/c", BankFormaat::Rabobank, Bestand({goedRabo, RaboCsv(Eigen10, "20100104", "X", "1.00")}), "regel 2: de debet/credit-aanduiding \"X\""},
        {"Rabobank date", BankFormaat::Rabobank, Bestand({goedRabo, RaboCsv(Eigen10, "20100231", "D", "1.00")}), "regel 2: de datum \"20100231\" is geen geldige datum."},
        {"Rabobank 100 fields", BankFormaat::Rabobank, Bestand({goedRabo, u'"' + Eigen10 + u'"' + u',' + velden100.join(u',')}), "regel 2: de regel heeft meer dan 99 velden."},
        {"Rabobank long line", BankFormaat::Rabobank, Bestand({goedRabo}) + langeRegel, "regel 2: de regel is langer dan 65536 tekens."},
        {"Rabobank record d/c", BankFormaat::Rabobank, RaboRecord({}) + RaboRecord(xRecord), "record 2: de debet/credit-aanduiding \"X\""},
        {"Rabobank record amount", BankFormaat::Rabobank, RaboRecord(bedragRecord), "record 1: het bedrag \"12.5O\" is onjuist."},
        {"Rabobank half record", BankFormaat::Rabobank, RaboRecord({}) + QByteArray(200, 'x'), "record 2 is onvolledig."},
        {"SKG date 31022010", BankFormaat::Skg, Bestand({goedSkg, SkgRegel("R2", Eigen, "31022010", "1", "x")}), "regel 2: de datum \"31022010\""},
        {"SKG date 1/3/2010", BankFormaat::Skg, Bestand({goedSkg, SkgRegel("R2", Eigen, "1/3/2010", "1", "x")}), "regel 2: de datum \"1/3/2010\""},
        {"SKG amount", BankFormaat::Skg, Bestand({goedSkg, SkgRegel("R2", Eigen, "04012010", "12,34", "x")}), "regel 2: het bedrag \"12,34\" is onjuist."},
        {"SKG 100 fields", BankFormaat::Skg, Bestand({goedSkg, velden100.join(u';')}), "regel 2: de regel heeft meer dan 99 velden."},
        {"SKG byte 0x00", BankFormaat::Skg, nulTeken, "regel 2: de regel bevat een ongeldig teken (code 0)."},
        {"Giro amount", BankFormaat::Giro, Bestand({goedGiro, GiroRegel(Eigen, "20100104", "", "x", "1.000,00", "B")}), "regel 2: het bedrag \"1.000,00\" is onjuist."},
        {"Giro date", BankFormaat::Giro, Bestand({goedGiro, GiroRegel(Eigen, "2010014", "", "x", "1,00", "B")}), "regel 2: de datum \"2010014\""},
        {"Giro byte 0x81", BankFormaat::Giro, vrijTeken, "regel 2: de regel bevat een ongeldig teken (code 129)."},
        {"MT940 amount", BankFormaat::Ing, mt(":61:100104CNTRF"), "regel 6: het bedrag \"NTRF\" is onjuist."},
        {"MT940 d/c", BankFormaat::Ing, mt(":61:100104X1,00NTRF"), "regel 6: de debet/credit-aanduiding \"X\""},
        {"MT940 date", BankFormaat::Ing, mt(":61:100230C1,00NTRF"), "regel 6: de datum \"100230\""},
        // An amount by MT940's own rule: digits, the decimal comma and at most two decimals.
        {"MT940 amount 1.000,00", BankFormaat::Ing, mt(":61:100104C1.000,00NTRF"), "regel 6: het bedrag \"1.000,00NTRF\" is onjuist."},
        {"MT940 amount 1E3,00", BankFormaat::Ing, mt(":61:100104C1E3,00NTRF"), "regel 6: het bedrag \"1E3,00NTRF\" is onjuist."},
        {"MT940 amount 1,005", BankFormaat::Ing, mt(":61:100104C1,005NTRF"), "regel 6: het bedrag \"1,005\" heeft meer dan twee decimalen."},
        {"MT940 amount 12a", BankFormaat::Ing, mt(":61:100104C12a,00NTRF"), "regel 6: het bedrag \"12a,00NTRF\" is onjuist."},
        {"MT940 without :25:", BankFormaat::Ing, Bestand({":20:940S100104", ":28C:1", ":60F:C100103EUR1000,00", ":61:100104C1,00NTRF"}),
         "regel 4: het afschrift noemt geen rekeningnummer (:25:)."},
        {"MT940 byte 0x9D", BankFormaat::Ing, vrijTekenMt, "regel 6: de regel bevat een ongeldig teken (code 157)."},
        {"MT940 too large", BankFormaat::Ing, mt(":61:100104C99999999999999999,00NTRF"), "regel 6: het bedrag is te groot."},
        // Fifteen digits: beyond what an amount holds, never read as another amount.
        {"MT940 far too large", BankFormaat::Ing, mt(":61:100104C922337203685479,00NTRF"), "regel 6: het bedrag is te groot."},
        // Each amount within the range, their sum beyond it: refused before any line is kept.
        {"MT940 sum too large", BankFormaat::Ing, mt(":61:100104C9999999999999,99NTRF"), "regel 6: het totaal van de bedragen is te groot."},
    };
}

TEST_F(StatementReaders, BadInputNamesTheLineAndKeepsNothing)
{
    for (const Slecht& g : SlechteBestanden()) {
        const auto r = LeesTelebankgegevens(g.formaat, g.bestand, Eigen, std::nullopt);
        // An empty fout fails here as well, so a bad file that is read without complaint cannot
        // pass.
        EXPECT_TRUE(r.fout.startsWith(QString::fromUtf8(g.melding))) << g.wat << ": " << r.fout.toStdString();
        EXPECT_TRUE(r.regels.empty()) << g.wat;
    }
}

TEST_F(StatementReaders, BadLinesOfAnotherAccountAreSkippedAsTheyStand)
{
    // Date, mark and amount are all wrong in the first line, yet the file is read. The account
    // must therefore be tested before the other fields are judged; otherwise one odd line of
    // another account would block the journal's own.
    const QByteArray bestand = Bestand({test::RaboCsv("0555555555", "20101399", "X", "x"),
                                        test::RaboCsv(Eigen10, "20100104", "D", "1.00")});
    const auto r = LeesRabobankCsv(bestand, Eigen, std::nullopt);
    EXPECT_TRUE(r.gelukt());
    EXPECT_EQ(r.regels.size(), 1u);
}

TEST_F(StatementReaders, AnOwnAccountThatIsNoNumberIsAFault)
{
    const QByteArray bestand = Bestand({test::RaboCsv(Eigen10, "20100104", "D", "1.00")});
    // The fault lies with the journal and not with the file, so the message names no line.
    EXPECT_EQ(LeesRabobankCsv(bestand, QStringLiteral("n/a"), std::nullopt).fout,
              "Het rekeningnummer van het dagboek is geen getal.");
    // A 10-character own account is compared as it stands.
    EXPECT_EQ(LeesRabobankCsv(bestand, Eigen10, std::nullopt).regels.size(), 1u);
}

TEST_F(StatementReaders, AnIbanOnEitherSideIsTheOldNumberItWasMadeFrom)
{
    // The last ten digits of this IBAN are Eigen10, and without the leading zero they are Eigen,
    // so it stands for the same account as both old numbers.
    const QString iban = QStringLiteral("NL44RABO0123456789");
    // The journal's IBAN takes the file's old ten digits, and the file's IBAN the journal's
    // old number.
    const QByteArray rabo = Bestand({test::RaboCsv(Eigen10, "20100104", "D", "1.00"),
                                     test::RaboCsv(QStringLiteral("0555555555"), "20100104", "D", "2.00")});
    // Small letters and spaces as someone may type them; both must be evened out before the number
    // is taken from the IBAN.
    const auto r = LeesRabobankCsv(rabo, QStringLiteral("nl44 rabo 0123 4567 89"), std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(r.regels[0].bedrag, Currency::fromUnits(1));

    // The second statement has an IBAN of another account, to show that an IBAN in the file is
    // compared by its number and not simply accepted.
    const QStringList mt940 = test::Mt940Afschrift(iban, "1", {":61:100104C20,00NTRF"})
                              + test::Mt940Afschrift(QStringLiteral("NL91ABNA0417164300"), "2", {":61:100104C30,00NTRF"});
    const auto m = LeesMt940(Bestand(mt940), Eigen);
    ASSERT_TRUE(m.gelukt()) << m.fout.toStdString();
    ASSERT_EQ(m.regels.size(), 1u);
    EXPECT_EQ(m.regels[0].bedrag, Currency::fromUnits(20));

    const QByteArray skg = Bestand({test::SkgRegel("R1", iban, "04/01/2010", "-1234", "Huur"),
                                    test::SkgRegel("R2", QStringLiteral("NL91ABNA0417164300"), "04/01/2010", "-1", "ander")});
    const auto k = LeesSkg(skg, Eigen);
    ASSERT_TRUE(k.gelukt()) << k.fout.toStdString();
    ASSERT_EQ(k.regels.size(), 1u);
    EXPECT_EQ(kol(k.regels[0], Kol::Nr), "R1");
}

TEST_F(StatementReaders, TheFileIsReadWholeWithinItsLimit)
{
    const QString pad = k.dir.filePath(QStringLiteral("groot.txt"));
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(70LL * 1024 * 1024)); // sparse: no time spent writing
    }
    const Telebankbestand groot = LeesTelebankbestand(pad);
    // The path follows the message after a blank line, and weigering is set: the file is there but
    // is not taken. Its content stays empty instead of holding the part that would fit.
    EXPECT_EQ(groot.fout, QStringLiteral("Het bestand is te groot om in te lezen.\r\n\r\n") + pad);
    EXPECT_TRUE(groot.weigering);
    EXPECT_TRUE(groot.inhoud.isEmpty());

    const QString klein = k.dir.filePath(QStringLiteral("klein.txt"));
    {
        QFile f(klein);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    EXPECT_EQ(LeesTelebankbestand(klein).inhoud, "abc");
    EXPECT_TRUE(LeesTelebankbestand(klein).fout.isEmpty());
    // A missing file has a flag of its own besides the text in fout, so that a caller can tell it
    // from a file that was refused.
    const Telebankbestand weg = LeesTelebankbestand(k.dir.filePath(QStringLiteral("weg.txt")));
    EXPECT_TRUE(weg.bestaatNiet);
    EXPECT_FALSE(weg.fout.isEmpty());
}

// A named pipe, a folder or a device is no statement: it is never read from (a pipe would wait
// for a writer) and is called what it is, not a missing file.
TEST_F(StatementReaders, OnlyARegularFileIsRead)
{
    const QString pijp = k.dir.filePath(QStringLiteral("pijp.txt"));
    // No one ever writes to this pipe, so a plain blocking open for reading would hang the test.
    // The kind of file has to be found out before it is opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pijp).constData(), 0600), 0);
    const QString link = k.dir.filePath(QStringLiteral("link.txt"));
    // The link leads to a device that never ends. The test must be made on what the link points
    // to: the link's own name looks like that of an ordinary text file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& pad : {pijp, k.dir.path(), QStringLiteral("/dev/null"), link}) {
        SCOPED_TRACE(pad.toStdString());
        const Telebankbestand b = LeesTelebankbestand(pad);
        EXPECT_EQ(b.fout, QStringLiteral("Het gekozen bestand is geen gewoon bestand.\r\n\r\n") + pad);
        EXPECT_TRUE(b.weigering);
        // Sets these apart from a missing file: the path does exist, so only weigering is set.
        EXPECT_FALSE(b.bestaatNiet);
        EXPECT_TRUE(b.inhoud.isEmpty());
    }
}

// `runs` mutated fixtures of every format, the same ones for the same seed: a reader never
// crashes, and gives lines or a fault, never both.
void gemuteerdeBestanden(const Session& s, quint32 zaad, int runs)
{
    test::RaboVelden rv;
    rv.eigen = Eigen10;
    const std::vector<std::pair<BankFormaat, QByteArray>> bronnen = {
        {BankFormaat::Rabobank, Bestand({test::RaboCsv(Eigen10, "20100104", "D", "100.00"),
                                         test::RaboCsv(Eigen10, "20100105", "C", "7.50", "P123", "X", "20100106")})},
        {BankFormaat::Rabobank, test::RaboRecord(rv) + test::RaboRecord(rv)},
        {BankFormaat::Skg, Bestand({test::SkgRegel("R1", Eigen, "04/01/2010", "-1234", "0123456789 Huur"),
                                    test::SkgRegel("R2", Eigen, "05012010", "99", "Gift")})},
        {BankFormaat::Giro, Bestand({test::GiroRegel(Eigen, "20100104", "P1234", "Contributie", "12,50", "B"),
                                     test::GiroRegel(Eigen, "20100105", "1234567", "Huur", "400.00", "b")})},
        {BankFormaat::Ing, Bestand(test::Mt940Afschrift(Eigen10, "1", {":61:1001040104C20,00N078NONREF", ":86:EEN",
                                                                       ":61:100105RD5,5NMSC", ":86:TWEE"}))},
    };
    // The characters that steer the formats (quotes, line ends, separators, digits, marks) with a
    // few awkward bytes, so that a change often hits the structure. QByteArrayLiteral takes the
    // length from the literal, so the zero byte and what follows it are kept; a plain const char*
    // would stop there.
    const QByteArray tekens = QByteArrayLiteral("\"\r\n,;:/.-0123456789CDRPxX \x1A\x00\x81\xFF");
    // One generator serves all the runs, so the changes of a run depend on those before it. To
    // repeat a failing run, start from the same seed and go through the earlier ones.
    QRandomGenerator rnd(zaad);
    for (int run = 0; run < runs; ++run) {
        // The five sources take turns, so 20000 runs give each of them 4000.
        const auto& [formaat, bron] = bronnen[std::size_t(run) % bronnen.size()];
        QByteArray b = bron;
        const int wijzigingen = 1 + int(rnd.bounded(6));
        // Up to six changes pile up on the same copy. A cut at position 0 or a removal can leave
        // it empty, and then there is no position left to draw, so the loop stops.
        for (int i = 0; i < wijzigingen && !b.isEmpty(); ++i) {
            const qsizetype p = qsizetype(rnd.bounded(quint32(b.size())));
            switch (rnd.bounded(4)) {
            case 0: b[p] = tekens[qsizetype(rnd.bounded(quint32(tekens.size())))]; break;
            // Takes out one to eight bytes; near the end remove() takes what is left.
            case 1: b.remove(p, 1 + qsizetype(rnd.bounded(8))); break;
            case 2: b.insert(p, tekens.mid(qsizetype(rnd.bounded(quint32(tekens.size()))), 1)); break;
            default: b.truncate(p); break;
            }
        }
        const auto r = LeesTelebankgegevens(formaat, b, Eigen, std::nullopt);
        // Having neither is allowed: a change to the account number or a cut at the start can
        // leave a file with nothing for the journal.
        EXPECT_FALSE(!r.fout.isEmpty() && !r.regels.empty()) << run;
        for (const auto& t : r.regels)
            EXPECT_TRUE(t.zijde == Zijde::Credit || t.zijde == Zijde::Debet) << run;
    }
}

TEST_F(StatementReaders, MutatedFilesNeverCrash) { gemuteerdeBestanden(s(), 20120305, 20000); }

// A suite name of its own, so that a test filter can run the long test or leave it out apart from
// the others.
class StatementReadersSoak : public StatementReaders {};

// Another seed than the short test has, so these runs do not begin by repeating its 20000.
TEST_F(StatementReadersSoak, AMillionMutatedFilesNeverCrash) { gemuteerdeBestanden(s(), 20120306, 1000000); }

} // namespace
