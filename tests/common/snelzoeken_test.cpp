// The one quick search of the lists.
#include "common/Snelzoeken.h"

#include <gtest/gtest.h>

namespace {

using namespace tv::common;

TEST(QuickSearch, TheFirstHitFromTheStart)
{
    const std::vector<QString> lijst = {"1000 - Kas", "1100 - Bank", "1110 - bank spaar", "Bank - 1100"};
    const struct {
        const char* tekst;
        bool zonderHoofdletters;
        int positie;
    } gevallen[] = {
        {"11", true, 1},          // the first of several that begin with it
        {"1100 - b", true, 1},    // letter case ignored
        {"1110 - B", false, -1},  // compared exactly
        {"1110 - b", false, 2},
        {"Bank", false, 3},
        {"", true, -1},           // an empty text finds nothing
        {"Kas", true, -1},        // begins with, not contains
        {"1000 - Kas en meer", true, -1},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(EersteTreffer(lijst, QString::fromUtf8(g.tekst), g.zonderHoofdletters), g.positie) << g.tekst;
    EXPECT_EQ(EersteTreffer({}, QStringLiteral("1")), -1);
}

TEST(QuickSearch, AListByNumberOrDescription)
{
    const std::vector<std::pair<QString, QString>> rijen = {
        {"1", "21,00"}, {"2", "6,00"}, {"3", "0,00"}, {"10", "Verlegd"}};
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("1")), 0);
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("10")), 3);
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral(" verl ")), 3) << "descriptions: the trimmed text, any case";
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("0,0")), 2) << "value 0: the descriptions";
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("   ")), -1);
    // The caller may choose the column: the same text on the numbers finds nothing.
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("0,0"), true), -1);
    EXPECT_EQ(ZoekInLijst(rijen, QStringLiteral("6"), false), 1);
}

} // namespace

namespace {

TEST(QuickSearch, NumberThenSecondColumnChoosesAnExactRow)
{
    using tv::common::ZoekNummerOfTekst;
    const std::vector<std::pair<QString, QString>> rijen = {
        {"00000005", "  -5 korting"}, {"120", "jansen"}, {"12", "Jan"}, {"13", "    2011-7"}, {"500", "Pieters"}};
    const struct {
        const char* tekst;
        int rij;
        bool exact;
    } gevallen[] = {
        {"12", 1, false},      // the first whose number begins with it, in list order
        {"120", 1, true},      // exactly its number: chosen
        {"Jan", 1, false},     // a word searches the second column, letter case ignored
        {"jan", 1, false},
        {"jansen", 1, true},
        {"-5", 0, false},      // not a number: the second column, trimmed
        {" 13", -1, false},    // a number, but the numbers are matched by the text as typed
        {"2011-7", 3, true},   // a number no row begins with: the second column after all
        {"99", -1, false},
        {"   ", -1, false},
    };
    for (const auto& g : gevallen) {
        const auto t = ZoekNummerOfTekst(rijen, QString::fromUtf8(g.tekst));
        EXPECT_EQ(t.rij, g.rij) << g.tekst;
        EXPECT_EQ(t.exact, g.exact) << g.tekst;
    }
}

} // namespace
