/*
 * Pins down how dates move between three forms: the stored form yyyymmdd, the digits ddmmyyyy that
 * a field holds while it is edited, and display text such as "5 mrt 2012". The field cycle test
 * chains FormatDatum, ParseDatum, CheckDatum and ConvertDatum in that order, each working on what
 * came before; the other tests start from literal input. Zeros in the stored form stand for an
 * unknown day or month. Tests that need a session build their own KaleSessie, whose clock stands
 * at 15 March 2012, so results that depend on today stay fixed.
 */
#include "common/Datum.h"
#include "KaleSessie.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;

using namespace tv;

namespace {

TEST(Date, DatesConvertBetweenStoredAndShownForms)
{
    EXPECT_EQ(ConvertDatum(QString(), true), u"");
    EXPECT_EQ(ConvertDatum(QString(), false), u"");
    QString acht;
    EXPECT_EQ(ConvertDatum(QStringLiteral("05032012"), true, &acht), u"20120305");
    // Short input is padded with zeros on the left before it is split: "52012" becomes "00052012",
    // day 00 and month 05, hence "20120500". The optional third argument hands back that padded
    // form.
    EXPECT_EQ(ConvertDatum(QStringLiteral("52012"), true, &acht), u"20120500");
    EXPECT_EQ(acht, u"00052012");
    // Leading spaces count as zeros. CheckDatum returns a year alone in this shape, so the
    // conversion has to accept it.
    EXPECT_EQ(ConvertDatum(QStringLiteral("    2012"), true), u"20120000");
    // A letter or a ninth digit gives an empty result, not a date made from the part that could be
    // read.
    EXPECT_EQ(ConvertDatum(QStringLiteral("12a"), true), u"");
    EXPECT_EQ(ConvertDatum(QStringLiteral("123456789"), true), u"");
    // With false the conversion runs from stored to ddmmyyyy. It reorders eight characters; the
    // seven-character text below comes back unchanged.
    EXPECT_EQ(ConvertDatum(QStringLiteral("20120305"), false), u"05032012");
    EXPECT_EQ(ConvertDatum(QStringLiteral("2012035"), false), u"2012035");
}

TEST(Date, DatesFormatAsShown)
{
    struct Case { const char *in, *uit; };
    // Zero parts drop out of the text together with their space: day 00 leaves "mei 2012", day and
    // month 00 leave "2012". A known day with month 00 keeps the space on both sides of the empty
    // month, hence the two spaces in "5  2012".
    const Case cases[] = {
        {"20120305", "5 mrt 2012"}, {"20121017", "17 okt 2012"}, {"20121231", "31 dec 2012"},
        {"20120500", "mei 2012"},   {"20120000", "2012"},        {"00000000", ""},
        {"", ""},                   {"2012", "2012"},            {"20120005", "5  2012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDatum(QString::fromLatin1(c.in)), QString::fromLatin1(c.uit)) << c.in;
}

TEST(Date, DatesParseFromTypedText)
{
    struct Case { const char *in, *uit; };
    // Month names match in capitals too, and with or without spaces around them. An unknown name
    // does not make the parse fail but gives month "00", as "5 xyz 2012" shows, while text that is
    // too short or a run of twelve digits gives an empty string.
    const Case cases[] = {
        {"17 okt 2012", "17102012"}, {"5 MEI 2012", "05052012"}, {"5 mrt 2012", "05032012"},
        {"05mrt2012", "05032012"},   {"5mrt2012", "05032012"},   {"5 xyz 2012", "05002012"},
        {"  5 mrt 2012 ", "05032012"}, {"12", ""},               {"123456789012", ""},
        // The partial forms FormatDatum shows come back as the date check accepts them.
        {"2012", "2012"},            {"mei 2012", "00052012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDatum(QString::fromLatin1(c.in)), QString::fromLatin1(c.uit)) << c.in;
    // The optional second argument returns the text as it was prepared for parsing: trimmed, with
    // a one-digit day padded to two.
    QString getrimd;
    ParseDatum(QStringLiteral(" 5 mrt 2012"), &getrimd);
    EXPECT_EQ(getrimd, u"05 mrt 2012");
}

// A date shown in a field survives the field cycle: display text to digits on entering,
// checked, stored and shown again on leaving.
TEST(Date, ShownDatesSurviveTheFieldCycle)
{
    test::KaleSessie k;
    for (const char* opgeslagen : {"20120305", "20120500", "20120000", "19991231"}) {
        const QString getoond = FormatDatum(QString::fromLatin1(opgeslagen));
        // Traced for "20120000": it is shown as "2012", parsed to "2012", checked into "    2012"
        // and stored as "20120000" again. invoer is a variable of its own because CheckDatum may
        // rewrite it.
        QString invoer = ParseDatum(getoond);
        QString resultaat;
        // Partial mode is needed here, since a full check refuses a missing day or month. ASSERT
        // stops the test on a refusal, because resultaat may then not have been written.
        ASSERT_TRUE(CheckDatum(k.s, invoer, resultaat, false)) << opgeslagen;
        EXPECT_EQ(ConvertDatum(resultaat, true), QString::fromLatin1(opgeslagen));
        EXPECT_EQ(FormatDatum(ConvertDatum(resultaat, true)), getoond);
    }
}

TEST(Date, MonthsConvertToTheirForms)
{
    // The type of the result follows the direction: a name gives an int, a two-digit number gives
    // a name. The flag picks the long name, "maart" against the short "mrt", but the short name is
    // also read when it is true.
    EXPECT_EQ(ConvertMaand(QStringLiteral("mei"), false), QVariant(5));
    EXPECT_EQ(ConvertMaand(QStringLiteral("MRT"), true), QVariant(3));
    EXPECT_EQ(ConvertMaand(QStringLiteral("05"), true), QVariant(QStringLiteral("mei")));
    EXPECT_EQ(ConvertMaand(QStringLiteral("05"), false), QVariant(QStringLiteral("mei")));
    EXPECT_EQ(ConvertMaand(QStringLiteral("03"), true), QVariant(QStringLiteral("maart")));
    // A number must have both digits and lie from 01 to 12; otherwise the QVariant is invalid,
    // which callers must test before using it.
    EXPECT_FALSE(ConvertMaand(QStringLiteral("5"), false).isValid());
    EXPECT_EQ(ConvertMaand(QStringLiteral("12"), false), QVariant(QStringLiteral("dec")));
    EXPECT_FALSE(ConvertMaand(QStringLiteral("13"), false).isValid());
    EXPECT_FALSE(ConvertMaand(QStringLiteral("00"), true).isValid());
    EXPECT_FALSE(ConvertMaand(QStringLiteral("1"), false).isValid());
}

TEST(Date, LongAndRegionalForms)
{
    // The month is written in full and the day loses its leading zero. Parts that are zero are
    // left out, the year included: "00000305" gives "5 maart".
    EXPECT_EQ(FormatLangeDatum(QStringLiteral("20120305")), u"5 maart 2012");
    EXPECT_EQ(FormatLangeDatum(QStringLiteral("20120300")), u"maart 2012");
    EXPECT_EQ(FormatLangeDatum(QStringLiteral("20120301")), u"1 maart 2012");
    EXPECT_EQ(FormatLangeDatum(QStringLiteral("20120000")), u"2012");
    EXPECT_EQ(FormatLangeDatum(QStringLiteral("00000305")), u"5 maart");
    EXPECT_EQ(FormatLangeDatum(QString()), u"");

    test::KaleSessie k;
    // The pattern settles the order of the parts, not their width: "d-m-yyyy" still gives
    // "05-03-2012".
    k.s.KorteDatumNotatie = QStringLiteral("d-m-yyyy");
    k.s.DatumScheidingsteken = QStringLiteral("-");
    EXPECT_EQ(FormatKorteDatum(k.s, QStringLiteral("20120305")), u"05-03-2012");
    k.s.KorteDatumNotatie = QStringLiteral("yyyy/mm/dd");
    k.s.DatumScheidingsteken = QStringLiteral("/");
    EXPECT_EQ(FormatKorteDatum(k.s, QStringLiteral("20120305")), u"2012/03/05");
    // A pattern without separators keeps the order of its letters.
    k.s.KorteDatumNotatie = QStringLiteral("yyyymmdd");
    // The separator is still the "/" set for the pattern before, and it goes between the parts
    // even though this pattern has none.
    EXPECT_EQ(FormatKorteDatum(k.s, QStringLiteral("20120305")), u"2012/03/05");
}

// One call of CheckDatum: the typed text, whether a full date is demanded, the expected answer,
// and what the two strings passed by reference hold afterwards.
struct CheckCase {
    const char* invoer;
    bool volledig;
    bool ok;
    const char* resultaat; // nullptr: not written
    // nullptr means that the text is not compared afterwards, not that it must be unchanged.
    const char* invoerNa = nullptr;
};

TEST(Date, DatesAreChecked)
{
    test::KaleSessie k; // today 15 March 2012, window closes at 2037
    // Two-digit years turn at the window: 36 becomes 2036 and 37 becomes 1937. 29 February passes
    // in 2012 and 2000 but not in 2011 or 1900, as a century year is a leap year only when 400
    // divides it. A refusal may still write resultaat ("29021900" does, "290211" does not), so
    // callers must go by the return value.
    const CheckCase cases[] = {
        {"050312", true, true, "05032012", "05032012"},
        {"050337", true, true, "05031937"},
        {"050336", true, true, "05032036"},
        {"290212", true, true, "29022012"},
        {"290211", true, false, nullptr},
        {"29022000", true, true, "29022000"},
        {"29021900", true, false, "29021900"},
        {"05-03-2012", true, false, nullptr, "05-03-2012"},
        {"05-03-2012", false, false, nullptr, "05-03-2012"},
        {"", true, true, ""},
        {"0", true, true, ""},
        {"000000", false, true, ""},
        {"1032012", true, true, "01032012", "01032012"},
        {"05031799", true, false, nullptr},
        // A full date is a real date: no year alone, no day or month "00", no month 13.
        {"2012", true, false, "00002012"},
        {"00132012", true, false, "00132012"},
        {"05132012", true, false, "05132012"},
        {"00032012", true, false, "00032012"},
        {"011899", true, false, "00011899"},
        {"123456789", true, false, nullptr},
        // More than eight digits keep the last eight.
        {"105032012", true, true, "05032012", "05032012"},
        {"0029022012", true, true, "29022012", "29022012"},
        // Partial dates.
        {"2012", false, true, "    2012"},
        {"1799", false, false, nullptr},
        {"123", false, false, ""},
        {"32012", false, true, "   32012"},
        {"02012", false, false, nullptr},   // month 0
        {"9992012", false, false, nullptr},  // day 9, month 99
        {"1032012", false, true, " 1032012"},
        {"05132012", false, false, nullptr},
        {"05032099", false, false, nullptr},
        // The lower year limit of a month and year holds for a full day too.
        {"01010001", false, false, nullptr},
        {"05031799", false, false, nullptr},
        {"05031800", false, true, "05031800"},
        {"00052012", false, true, "00052012"},
        {"123456789", false, false, "123456789"},
    };
    for (const auto& c : cases) {
        QString invoer = QString::fromLatin1(c.invoer);
        // The marker tells "not written" from "written as empty": "123" in partial mode is refused
        // and does write an empty string.
        QString resultaat = QStringLiteral("<leeg>");
        EXPECT_EQ(CheckDatum(k.s, invoer, resultaat, c.volledig), c.ok) << c.invoer << " " << c.volledig;
        EXPECT_EQ(resultaat, c.resultaat ? QString::fromLatin1(c.resultaat) : QStringLiteral("<leeg>"))
            << c.invoer << " " << c.volledig;
        if (c.invoerNa) {
            EXPECT_EQ(invoer, QString::fromLatin1(c.invoerNa)) << c.invoer;
        }
    }
    // Six digits in partial mode: completed when they form a date, kept as typed otherwise.
    QString invoer = QStringLiteral("132012"), resultaat;
    // Read as ddmmyy this is day 13 of month 20, so it cannot be completed to a date.
    EXPECT_FALSE(CheckDatum(k.s, invoer, resultaat, false));
    EXPECT_EQ(resultaat, u"132012");
    invoer = QStringLiteral("050312");
    EXPECT_TRUE(CheckDatum(k.s, invoer, resultaat, false));
    EXPECT_EQ(invoer, u"05032012");
    EXPECT_EQ(resultaat, u"05032012");
    // Seven digits "dmmyyyy" in partial mode are tested like eight.
    invoer = QStringLiteral("3022012");
    EXPECT_TRUE(CheckDatum(k.s, invoer, resultaat, false));
    // The result is compared through ConvertDatum because a seven-digit entry may come back with a
    // leading space where the zero would be, as " 1032012" does in the table. Both are stored
    // alike.
    EXPECT_EQ(ConvertDatum(resultaat, true), u"20120203");
    invoer = QStringLiteral("3132012");
    // Day 3 of month 13.
    EXPECT_FALSE(CheckDatum(k.s, invoer, resultaat, false));
    // Five digits "myyyy" give a month and year.
    invoer = QStringLiteral("92012");
    EXPECT_TRUE(CheckDatum(k.s, invoer, resultaat, false));
    // No day was typed, so the stored day is 00.
    EXPECT_EQ(ConvertDatum(resultaat, true), u"20120900");
}

TEST(Date, TwoDigitYearWindowFollowsTheClockWhenNotSet)
{
    test::KaleSessie k;
    k.s.TweeCijferJaarMax.clear(); // 2012 + 25 = 2037
    QString invoer = QStringLiteral("050337"), resultaat;
    // 37 is the border itself: a window one year wider would make it 2037 and fail here.
    EXPECT_TRUE(CheckDatum(k.s, invoer, resultaat, true));
    EXPECT_EQ(resultaat, u"05031937");
}

TEST(Date, TheDaysInAMonth)
{
    EXPECT_EQ(GetDagenInMaand(2, 1900), 28);
    EXPECT_EQ(GetDagenInMaand(2, 2000), 29);
    EXPECT_EQ(GetDagenInMaand(2, 2012), 29);
    EXPECT_EQ(GetDagenInMaand(4, 2012), 30);
    // A month outside 1 to 12 has no days, so a day of 1 or more tested against this count never
    // fits.
    EXPECT_EQ(GetDagenInMaand(13, 2012), 0);
    EXPECT_EQ(GetDagenInMaand(0, 2012), 0);
}

TEST(Date, AddingDays)
{
    // One day reaches 31 January and the other 29 fill February of a leap year.
    EXPECT_EQ(AddDagen(QStringLiteral("20120130"), 30), u"20120229");
    EXPECT_EQ(AddDagen(QStringLiteral("20111231"), 1), u"20120101");
    // January and February of 2011 have 31 + 28 = 59 days, so the sum lands on 1 March.
    EXPECT_EQ(AddDagen(QStringLiteral("20110101"), 59), u"20110301");
    EXPECT_EQ(AddDagen(QStringLiteral("20110101"), 0), u"20110101");
    EXPECT_EQ(AddDagen(QStringLiteral("20991215"), 30), u"21000114");
    EXPECT_EQ(AddDagen(QStringLiteral("20120301"), -1), u"20120229");
}

TEST(Date, AddingDaysToAShortDate)
{
    struct Case { const char* d; int n; const char* uit; };
    // Input and result are both ddmmyyyy. Input that is no real date gives an empty string and is
    // not carried over: "32012012" does not become 2 February.
    const Case cases[] = {
        {"28022000", 1, "29022000"}, {"31122011", 30, "30012012"}, {"00012012", 5, ""},
        {"32012012", 1, ""},         {"15132012", 1, ""},          {"2902201x", 1, ""},
        // Past 2049 as well: the full year counts.
        {"01012050", 1, "02012050"}, {"31122079", 1, "01012080"},  {"15012085", 30, "14022085"},
        {"28021999", 1, "01031999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddDagenDDMMJJ(QString::fromLatin1(c.d), c.n), QString::fromLatin1(c.uit)) << c.d;
}

TEST(Date, TheProcessingDateIsChecked)
{
    test::KaleSessie k; // Thursday 15 March 2012
    EXPECT_TRUE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120315")));
    // 16 days are left in March and 14 follow in April, which makes exactly the 30 that are
    // allowed.
    EXPECT_TRUE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120414")));  // 30 days ahead
    EXPECT_FALSE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120415"))); // 31 days ahead
    EXPECT_FALSE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120314")));
    EXPECT_TRUE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120317")));  // Saturday, no check
    // Both steps are asserted: without the value a weekend day is accepted, and the checks below
    // would then fail for a reason that has nothing to do with the date rule.
    ASSERT_TRUE(k.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel));
    ASSERT_TRUE(k.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle"),
                                            QStringLiteral("1")));
    EXPECT_FALSE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120317")));
    EXPECT_FALSE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120318")));
    // The Monday shows that the setting refuses weekends and not every day.
    EXPECT_TRUE(CheckVerwerkingsdatum(k.s, QStringLiteral("20120319")));
}

TEST(Date, TheAgeOnADate)
{
    test::KaleSessie k;
    QString ref = QStringLiteral("20120301");
    // On 1 March 2012 the birthday of 15 April is still to come, so 32 less one; a birthday on the
    // reference date itself counts, as the next line shows.
    EXPECT_EQ(GetLeeftijd(k.s, QStringLiteral("19800415"), ref), u"31");
    EXPECT_EQ(GetLeeftijd(k.s, QStringLiteral("19800301"), ref), u"32");
    // A birth after the reference date gives 0, not a negative age.
    EXPECT_EQ(GetLeeftijd(k.s, QStringLiteral("20150101"), ref), u"0");
    EXPECT_EQ(GetLeeftijd(k.s, QStringLiteral("  "), ref), u"");
    QString leeg;
    // An empty reference date is replaced by today and written back through the reference, so it
    // must be a variable and the caller sees which date was used.
    EXPECT_EQ(GetLeeftijd(k.s, QStringLiteral("19800315"), leeg), u"32");
    EXPECT_EQ(leeg, u"20120315");
}

} // namespace
