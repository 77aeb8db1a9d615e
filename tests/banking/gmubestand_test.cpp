// The clearing house's payment-information file: what the reader takes from each record,
// the first-line test, the line ends, the matching key, and every malformed file refused
// with the line that is wrong and no payment at all.
#include "banking/Gmubestand.h"

#include <gtest/gtest.h>

namespace tv::test {

using namespace tv::banking;

namespace {

// A 100 record: the amount in cents (13 digits) and the payer's account (10 characters).
QByteArray R100(const char* centen, const char* tegen = "0123456789") { return QByteArray("100") + centen + tegen; }
QByteArray R105(const char* kenmerk) { return QByteArray("105") + kenmerk; }
// A 500 record with the date yymmdd at characters 30 to 35.
QByteArray R500(const char* jjmmdd) { return QByteArray("500") + QByteArray(26, ' ') + jjmmdd + "   "; }

// The line end follows each line, the last one included, so line numbers in the expected messages
// are simply the place in the list, counted from 1.
QByteArray Bestand(std::initializer_list<QByteArray> regels, const QByteArray& einde = "\r\n")
{
    QByteArray b;
    for (const QByteArray& r : regels)
        b += r + einde;
    return b;
}

// The file of three payments the screen tests read too.
QByteArray DriePayments(const QByteArray& einde = "\r\n")
{
    // The first payment has one of each record. The second has no 105 and an empty 510, the third
    // has no 505 or 510 and a bare 515. An empty line and a record of unknown type 999 stand
    // between two payments and must be passed over without a problem.
    return Bestand({"010 VERWIN 20120105", "050 kop",
                    R100("0000000012345"), R105("0000000000012345"), R500("850131"), "505  Jansen  ", "510Kerkstraat 1",
                    "515Dorp",
                    R100("0000000010000", "P1234567  "), R500("790131"), "505Pietersen", "510", "515 Stad ",
                    "", "999 tussendoor",
                    R100("0000000000155"), R105("  00000000042   "), R500("000131"), "515"},
                   einde);
}

TEST(GmuFile, ThreePaymentsReadAsTheRecordTableSays)
{
    const Gmuleesresultaat r = LeesGmubestand(DriePayments());
    ASSERT_TRUE(r.goed()) << r.problemen.join(u'\n').toStdString();
    EXPECT_EQ(r.aantal100, 3);
    // An ASSERT, because the lines below index the payments; going on with fewer than three would
    // read past the end of the vector.
    ASSERT_EQ(r.betalingen.size(), 3u);
    const Gmubetaling& a = r.betalingen[0];
    EXPECT_EQ(a.bedrag, Currency::fromCents(12345));
    EXPECT_EQ(a.tegenrekening, QStringLiteral("0123456789"));
    // The century is added by the reader: 850131 becomes 19850131, while 790131 and 000131 below
    // become 20790131 and 20000131. The turning point therefore lies after 79 and no later than
    // 85.
    EXPECT_EQ(a.datum, QStringLiteral("19850131"));
    EXPECT_EQ(a.kenmerk, QStringLiteral("0000000000012345"));
    // The name loses the blanks on both sides, as does the town of the second payment. The account
    // and the reference are taken by position and keep theirs, so a trim there would break the two
    // checks below that expect blanks.
    EXPECT_EQ(a.naam, QStringLiteral("Jansen"));
    EXPECT_EQ(a.adres, QStringLiteral("Kerkstraat 1"));
    EXPECT_EQ(a.woonplaats, QStringLiteral("Dorp"));
    // Without a 105 record no reference; years 79 and 00 are in this century.
    const Gmubetaling& b = r.betalingen[1];
    EXPECT_EQ(b.tegenrekening, QStringLiteral("P1234567  "));
    EXPECT_EQ(b.kenmerk, QString());
    EXPECT_EQ(b.datum, QStringLiteral("20790131"));
    EXPECT_EQ(b.adres, QString());
    EXPECT_EQ(b.woonplaats, QStringLiteral("Stad"));
    const Gmubetaling& c = r.betalingen[2];
    EXPECT_EQ(c.kenmerk, QStringLiteral("  00000000042   ")); // as it stands
    EXPECT_EQ(c.datum, QStringLiteral("20000131"));
    EXPECT_EQ(c.tegenrekening, QStringLiteral("0123456789"));
    // 12345 + 10000 + 155 cents makes 22500.
    EXPECT_EQ(r.totaal(), Currency::fromCents(12345 + 10000 + 155));
}

TEST(GmuFile, EveryLineEndReadsTheSame)
{
    const Gmuleesresultaat crlf = LeesGmubestand(DriePayments());
    // The lone carriage return is the hard one: it must end a line by itself, yet count as one
    // line end together with a following line feed. Counting it twice would shift the line numbers
    // in the messages, which the refusal tests below check on CRLF files.
    for (const char* einde : {"\n", "\r"}) {
        const Gmuleesresultaat r = LeesGmubestand(DriePayments(einde));
        ASSERT_TRUE(r.goed()) << einde[0];
        ASSERT_EQ(r.betalingen.size(), crlf.betalingen.size());
        for (std::size_t i = 0; i < r.betalingen.size(); ++i) {
            EXPECT_EQ(r.betalingen[i].naam, crlf.betalingen[i].naam);
            EXPECT_EQ(r.betalingen[i].datum, crlf.betalingen[i].datum);
            EXPECT_EQ(r.betalingen[i].woonplaats, crlf.betalingen[i].woonplaats);
        }
    }
}

TEST(GmuFile, TheFirstLineMustHoldVerwinInCapitals)
{
    // The word may stand anywhere in the first line, at the start or after other text. An empty
    // first line is not skipped in search of a later one. The rest of each file is one valid
    // payment, so the first line alone decides the outcome.
    struct Geval { QByteArray eerste; bool goed; };
    for (const Geval& g : {Geval{"010 VERWIN", true}, Geval{"xyzVERWIN", true}, Geval{"VERWIN", true},
                           Geval{"010 verwin", false}, Geval{"", false}, Geval{"010 VERWIM", false}}) {
        const Gmuleesresultaat r = LeesGmubestand(Bestand({g.eerste, R100("0000000000100"), "515"}));
        EXPECT_EQ(r.verwin, g.goed) << g.eerste.constData();
        EXPECT_EQ(r.goed(), g.goed) << g.eerste.constData();
    }
    EXPECT_FALSE(LeesGmubestand(QByteArray()).verwin);
    // With no problem to list, the refusal is the bare title, without the blank line that
    // otherwise separates it from the problems.
    EXPECT_EQ(GmuWeigering(LeesGmubestand(QByteArray())), QStringLiteral("Onjuist bestand geselecteerd!"));
}

TEST(GmuFile, AMalformedFileIsRefusedWithItsLineAndNoPayment)
{
    struct Geval { QByteArray inhoud; const char* probleem; };
    const QByteArray kop = "010 VERWIN";
    const std::vector<Geval> gevallen{
        {Bestand({kop, R100("0000000000100"), "505A", R100("0000000000200"), "515"}),
         "Regel 4 (recordsoort 100): de vorige betaling is niet afgesloten met een 515-record."},
        {Bestand({kop, R100("0000000000100"), "515", "515 nog eens"}),
         "Regel 4 (recordsoort 515): er is geen betaling geopend met een 100-record."},
        {Bestand({kop, R105("0000000000012345"), R100("0000000000100"), "515"}),
         "Regel 2 (recordsoort 105): er is geen betaling geopend met een 100-record."},
        {Bestand({kop, R100("00000000001x0"), "515"}),
         "Regel 2 (recordsoort 100): het bedrag op positie 4 tot en met 16 bestaat niet uit 13 cijfers."},
        {Bestand({kop, "10000000001", "515"}),
         "Regel 2 (recordsoort 100): het bedrag op positie 4 tot en met 16 bestaat niet uit 13 cijfers."},
        {Bestand({kop, R100("0000000000100"), R500("853231"), "515"}),
         "Regel 3 (recordsoort 500): de datum 853231 bestaat niet."},
        {Bestand({kop, R100("0000000000100"), R500("85013"), "515"}),
         "Regel 3 (recordsoort 500): de datum 85013 bestaat niet."},
        {Bestand({kop, R100("0000000000100"), "505Jan"}),
         "Einde van het bestand: de laatste betaling is niet afgesloten met een 515-record."},
        {Bestand({kop, R100("0000000000100"), QByteArray("505\x00\x01\xff", 6), "515"}),
         "Regel 3: de regel bevat stuurtekens; dit is geen tekstbestand."},
    };
    for (const Geval& g : gevallen) {
        const Gmuleesresultaat r = LeesGmubestand(g.inhoud);
        EXPECT_TRUE(r.verwin) << g.probleem;
        EXPECT_FALSE(r.goed()) << g.probleem;
        EXPECT_TRUE(r.betalingen.empty()) << g.probleem;
        ASSERT_FALSE(r.problemen.isEmpty()) << g.probleem;
        // Just the first problem is fixed here; one mistake may lead to others further on. The
        // refusal text is then compared with the reader's own list, cut to five.
        EXPECT_EQ(r.problemen.front(), QString::fromUtf8(g.probleem));
        EXPECT_EQ(GmuWeigering(r), QStringLiteral("Onjuist bestand geselecteerd!\r\n\r\n") + r.problemen.mid(0, 5).join(QStringLiteral("\r\n")));
    }
}

// The payments are summed into one amount of the posting: a file whose sum passes the largest
// amount (or, with twenty thousand of the largest payments, the 64 bits) is refused whole.
TEST(GmuFile, AFileWhoseTotalPassesTheLargestAmountIsRefused)
{
    auto betalingen = [](int aantal, const char* centen) {
        QByteArray b = "010 VERWIN\r\n";
        for (int i = 0; i < aantal; ++i)
            b += R100(centen) + "\r\n515\r\n";
        return b;
    };
    const char* grootste = "9999999999999"; // 99.999.999.999,99
    struct Geval { int aantal; const char* centen; int regel; };
    for (const Geval& g : {Geval{100, grootste, 0}, Geval{101, grootste, 203}, Geval{20000, grootste, 203},
                           Geval{100, "9999999999900", 0}, Geval{101, "0000000000099", 0}}) {
        SCOPED_TRACE(g.aantal);
        const Gmuleesresultaat r = LeesGmubestand(betalingen(g.aantal, g.centen));
        if (g.regel == 0) {
            ASSERT_TRUE(r.goed()) << r.problemen.join(u'\n').toStdString();
            EXPECT_EQ(r.totaal(), Currency::fromCents(QByteArray(g.centen).toLongLong()) * g.aantal);
            continue;
        }
        EXPECT_FALSE(r.goed());
        EXPECT_TRUE(r.betalingen.empty());
        EXPECT_EQ(r.totaal(), Currency());
        // The whole list is compared, so the payments after the one that passes the limit may not
        // add problems of their own.
        EXPECT_EQ(r.problemen, QStringList{QStringLiteral("Regel %1 (recordsoort 515): het totaal van de bedragen is te groot.")
                                               .arg(g.regel)});
    }
}

TEST(GmuFile, TheRefusalNamesAtMostFiveProblems)
{
    QByteArray b = "010 VERWIN\r\n";
    for (int i = 0; i < 8; ++i)
        b += "515\r\n";
    const Gmuleesresultaat r = LeesGmubestand(b);
    EXPECT_EQ(r.problemen.size(), 8);
    const QStringList regels = GmuWeigering(r).split(QStringLiteral("\r\n"));
    ASSERT_EQ(regels.size(), 7);
    EXPECT_EQ(regels[0], QStringLiteral("Onjuist bestand geselecteerd!"));
    EXPECT_EQ(regels[1], QString());
    EXPECT_EQ(regels[2], QStringLiteral("Regel 2 (recordsoort 515): er is geen betaling geopend met een 100-record."));
    EXPECT_EQ(regels[6], QStringLiteral("Regel 6 (recordsoort 515): er is geen betaling geopend met een 100-record."));
}

TEST(GmuFile, RecordTypesAndTheMatchKey)
{
    struct Soort { const char* regel; int soort; };
    // The type is the number in the first three characters: blanks before it are allowed, a fourth
    // digit is ignored ("5151" gives 515), and text without a number gives 0.
    for (const Soort& g : {Soort{"100abc", 100}, Soort{" 50xx", 50}, Soort{"  1", 1}, Soort{"abc", 0}, Soort{"", 0},
                           Soort{"5151", 515}})
        EXPECT_EQ(GmuRecordsoort(QString::fromUtf8(g.regel)), g.soort) << g.regel;
    struct Sleutel { const char* kenmerk; const char* sleutel; };
    // The key is the number that starts at the twelfth character, without its leading zeros:
    // eleven nines followed by 00042 give 42. Reading stops at the first character that is no
    // digit, so " 7 89" gives 7 and not 789, and where no number is found the key is 0.
    for (const Sleutel& g : {Sleutel{"0000000000012345", "12345"}, Sleutel{"9999999999900042", "42"},
                             Sleutel{"00000000000abcde", "0"}, Sleutel{"", "0"}, Sleutel{"12345678901 7 89", "7"},
                             Sleutel{"000000000001234", "1234"}})
        EXPECT_EQ(GmuSleutel(QString::fromUtf8(g.kenmerk)), QString::fromUtf8(g.sleutel)) << g.kenmerk;
}

} // namespace

} // namespace tv::test
