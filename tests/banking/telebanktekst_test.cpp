// The text helpers of the bank statements, as tables of their cases.
#include "banking/Telebanktekst.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::banking;

namespace {

// Runs the statement text helpers over tables of input and expected output, printing the input
// beside a failed check. Split lines come back as a RegelVelden whose fields count from 1, so
// Velden copies fields 1 up to a given number for comparison and LeegVanaf looks at what lies
// behind them. The other helpers are called directly, with no database or fixture.
QStringList Velden(const RegelVelden& v, int aantal)
{
    QStringList uit;
    for (int i = 1; i <= aantal; ++i)
        uit << v[std::size_t(i)];
    return uit;
}

// Runs to the end of the array, so a field too many fails the test; a start beyond the last slot
// gives true.
bool LeegVanaf(const RegelVelden& v, int eerste)
{
    for (std::size_t i = std::size_t(eerste); i < v.size(); ++i)
        if (!v[i].isEmpty())
            return false;
    return true;
}

TEST(StatementText, SplitCsvLineTable)
{
    struct Geval {
        const char* regel;
        QStringList velden;
    };
    // In the last row 12,50 stands outside quotes, so its comma splits it into " 12" and "50 ":
    // the two blanks in front become one and the blank behind stays.
    const Geval gevallen[] = {
        {R"("a","","c")", {"a", "", "c"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},               // an empty unquoted field stays a field
        {",b", {"", "b"}},
        {R"("a,b",c)", {"a,b", "c"}},            // a quoted comma is kept
        {R"("a""b",c)", {"a", "b", "c"}},       // a doubled quote is no escape
        {"x   y,z", {"x y", "z"}},                // three blanks become one
        {R"("open,einde)", {"open,einde"}},      // no closing quote: the rest is the field
        {R"(1,"B",  12,50 ,"")", {"1", "B", " 12", "50 ", ""}},
    };
    for (const Geval& g : gevallen) {
        const RegelVelden v = SplitsCSVRegel(QString::fromUtf8(g.regel));
        EXPECT_EQ(Velden(v, int(g.velden.size())), g.velden) << g.regel;
        EXPECT_TRUE(LeegVanaf(v, int(g.velden.size()) + 1)) << g.regel;
        // Slot 0 stays empty, since the first field goes into slot 1.
        EXPECT_TRUE(v[0].isEmpty());
    }
}

TEST(StatementText, SplitCsvLineKeepsTheFirst99Fields)
{
    // With 120 fields the lenient split drops 100 to 120 without touching slot 99, while 99 fields
    // is the most the strict split is shown to accept.
    QStringList delen;
    for (int i = 1; i <= 120; ++i)
        delen << QString::number(i);
    const RegelVelden v = SplitsCSVRegel(delen.join(u','));
    EXPECT_EQ(v[1], "1");
    EXPECT_EQ(v[99], "99");
    EXPECT_FALSE(SplitsKommaVelden(delen.join(u',')).has_value()); // the strict split refuses the line
    EXPECT_EQ(SplitsKommaVelden(delen.mid(0, 99).join(u','))->size(), 99u);
}

TEST(StatementText, AmountAtTheStartOfATextTable)
{
    struct Geval {
        const char* tekst;
        std::int64_t centen;
        int eind;
    };
    // The end position counts the characters used, leading zeros and sign included:
    // "000000012,50NTRF" has nine digits, a comma and two decimals, so 12. An end of 0 means no
    // amount was found.
    const Geval gevallen[] = {
        {"12,50N078", 1250, 5},
        {"000000012,50NTRF", 1250, 12},
        {"12.50NTRF", 1250, 5},
        {"NTRF", 0, 0},
        {"", 0, 0},
        {"20,N078", 2000, 3},         // a comma without decimals ends the amount
        {"20.00078NONREF", 2000, 8},  // the digits after the sign belong to it: 20,00078 is 20,00
        {"7", 700, 1},
        {"12,5,3", 1250, 4},          // one decimal sign only
        {",50", 0, 0},                // no digit first
    };
    for (const Geval& g : gevallen) {
        const GelezenBedrag b = HaalBedragUitTekst(QString::fromUtf8(g.tekst));
        EXPECT_EQ(b.bedrag, Currency::fromCents(g.centen)) << g.tekst;
        EXPECT_EQ(b.BedragEindPositie, g.eind) << g.tekst;
        EXPECT_FALSE(b.teGroot) << g.tekst;
    }
    // An amount that doesn't fit comes back as zero, so teGroot is what tells it from a real 0,00.
    EXPECT_TRUE(HaalBedragUitTekst(QStringLiteral("99999999999999999999,00")).teGroot);
    EXPECT_EQ(HaalBedragUitTekst(QStringLiteral("99999999999999999999,00")).bedrag, Currency());
}

TEST(StatementText, DigitsAndNumberCharacters)
{
    EXPECT_TRUE(IsCijferTekst(QStringLiteral("1234567890")));
    EXPECT_FALSE(IsCijferTekst(QStringLiteral("12345 6789")));
    EXPECT_FALSE(IsCijferTekst(QString()));
    EXPECT_FALSE(IsCijferTekst(QStringLiteral("12a")));

    // "5abc" passes although letters follow the digit, and an empty text fails.
    for (const char* ja : {"*", "+", ",", "-", ".", "/", "0", "9", ":", ";", "\\", "5abc"})
        EXPECT_TRUE(IsNummerTeken(QString::fromUtf8(ja))) << ja;
    for (const char* nee : {"", ")", "<", "a", " ", "[", "]"})
        EXPECT_FALSE(IsNummerTeken(QString::fromUtf8(nee))) << nee;
}

TEST(StatementText, NumberGroupsOfADescriptionTable)
{
    struct Geval {
        const char* tekst;
        const char* groepen;
    };
    // A slash separates the groups and other signs inside a group become blanks: in "2004-0012,"
    // the hyphen and the comma both do, giving "2004 0012 " before "/345". A lone digit, as in "NR
    // 7", yields nothing.
    const Geval gevallen[] = {
        {"FACTUUR 12345 RELATIE 678", "12345/678"},
        {"NR 7", ""},
        {"12,50/2012", "12 50/2012"},
        {"Factuur 2004-0012, relnr. 345", "2004 0012 /345"},
        {"termijn 3", ""},
        {"datum 2012-03-01", "2012 03 01"},
        {"", ""},
        {"--", ""},   // a group without digits leaves nothing
        {"a,, 12", "12"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(HaalNummersUitTekst(QString::fromUtf8(g.tekst), false), QString::fromUtf8(g.groepen)) << g.tekst;
    EXPECT_EQ(HaalNummersUitTekst(QStringLiteral("FACTUUR 12345 RELATIE 678"), true), QString()); // SKG
}

TEST(StatementText, LeadingZerosTable)
{
    // A text of zeros strips to empty, not to a single "0".
    EXPECT_EQ(StripVoorloopnullen(QStringLiteral("000120")), "120");
    EXPECT_EQ(StripVoorloopnullen(QStringLiteral("0000")), "");
    EXPECT_EQ(StripVoorloopnullen(QString()), "");
    EXPECT_EQ(StripVoorloopnullen(QStringLiteral("1200")), "1200");
    EXPECT_EQ(StripVoorloopnullen(QStringLiteral(" 012")), " 012"); // blanks in front are kept
    EXPECT_EQ(StripVoorloopnullen(QStringLiteral("0P12")), "P12");
}

} // namespace
