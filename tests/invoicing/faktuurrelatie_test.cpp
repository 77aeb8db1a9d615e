// The relation box of invoice entry: what a text is looked up as, a number zero-filled, and the
// name and postcode search with the typed text as plain text.
#include "support/Administratie.h"
#include "support/Fixture.h"

#include "invoicing/FaktuurRelatie.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::invoicing;

class InvoiceRelationTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    InvoiceRelationTest()
    {
        s.PositiesRelnr = 4;
        Administratie(s)
            .relatie(QStringLiteral("1001"), QStringLiteral("Jansen BV"), {.postcodeHuisnrIndex = QStringLiteral("1234AB12")})
            .relatie(QStringLiteral("1002"), QStringLiteral("De Jansen"), {.postcodeHuisnrIndex = QStringLiteral("1234AB14")})
            .relatie(QStringLiteral("1003"), QStringLiteral("Bojans"), {.postcodeHuisnrIndex = QStringLiteral("9999ZZ1")})
            .relatie(QStringLiteral("0012"), QStringLiteral("50%_ korting"));
    }
};

TEST_F(InvoiceRelationTest, TheTextDecidesWhatIsSought)
{
    struct Geval {
        const char* tekst;
        const char* index;
    };
    const Geval gevallen[] = {{"1001", "PrimaryKey"},          {"1234AB12", "PostcodeHuisNrIndex"},
                              {"1234 AB 12", "Bedrijfsnaam"}, {"Jansen", "Bedrijfsnaam"},
                              {"AB12", "PrimaryKey"},         {"12", "PrimaryKey"}};
    for (const Geval& g : gevallen)
        EXPECT_EQ(RelatieZoekIndex(s, QString::fromUtf8(g.tekst)), QString::fromUtf8(g.index)) << g.tekst;
}

TEST_F(InvoiceRelationTest, ANumberANameOrAPostcodeFindsItsRelations)
{
    RelatieZoekUitkomst r = ZoekFaktuurRelatie(s, QStringLiteral(" 1001 "));
    EXPECT_TRUE(r.opNummer);
    EXPECT_EQ(r.relnr, QStringLiteral("1001"));
    r = ZoekFaktuurRelatie(s, QStringLiteral("12"));
    EXPECT_TRUE(r.opNummer) << "zero-filled to the width";
    EXPECT_EQ(r.relnr, QStringLiteral("0012"));
    r = ZoekFaktuurRelatie(s, QStringLiteral("9876"));
    EXPECT_EQ(r.aantal, 0);
    EXPECT_TRUE(r.relnr.isEmpty());

    // "jans": the name's beginning or a later word, not the middle of one.
    r = ZoekFaktuurRelatie(s, QStringLiteral("jans"));
    EXPECT_FALSE(r.opNummer);
    EXPECT_EQ(r.aantal, 2);
    EXPECT_EQ(r.relnr, QStringLiteral("1001")) << "the last in name order";
    r = ZoekFaktuurRelatie(s, QStringLiteral("1234ab"));
    EXPECT_EQ(r.aantal, 2);
    EXPECT_EQ(r.relnr, QStringLiteral("1002"));

    // The typed text is plain text.
    EXPECT_EQ(ZoekFaktuurRelatie(s, QStringLiteral("50%_ k")).aantal, 1);
    EXPECT_EQ(ZoekFaktuurRelatie(s, QStringLiteral("5%")).aantal, 0);
    EXPECT_EQ(ZoekFaktuurRelatie(s, QStringLiteral("_")).aantal, 0);
    EXPECT_EQ(ZoekFaktuurRelatie(s, QStringLiteral("'jans'")).aantal, 2) << "apostrophes are left out";
}

// Leaving the relation field: a number found shows its relation, an unknown number is
// refused, one relation found by name or postcode is shown (or the field emptied when it is
// gone meanwhile), and anything else opens the search; Enter searches an empty field too.
TEST(InvoiceRelationLeave, WhatTheSearchFoundDecidesWhatLeavingDoes)
{
    using Soort = RelatieVerlaten::Soort;
    struct Geval {
        const char* naam;
        const char* tekst;
        bool forceren;
        const char* index;
        RelatieZoekUitkomst u;
        bool bestaat;
        Soort soort;
        const char* relnr;
    };
    const Geval gevallen[] = {
        {"empty", "", false, "PrimaryKey", {}, false, Soort::Vrij, ""},
        {"empty with Enter", "", true, "PrimaryKey", {}, false, Soort::Zoeken, ""},
        {"number found", "1001", false, "PrimaryKey", {"1001", 1, true}, false, Soort::Tonen, "1001"},
        {"number unknown", "9876", false, "PrimaryKey", {}, false, Soort::Onbekend, ""},
        {"one name found", "Jansen", false, "Bedrijfsnaam", {"1001", 1, false}, true, Soort::Tonen, "1001"},
        {"one name found but gone", "Jansen", false, "Bedrijfsnaam", {"1001", 1, false}, false, Soort::Wissen, "1001"},
        {"two names found", "jans", false, "Bedrijfsnaam", {"1001", 2, false}, true, Soort::Zoeken, ""},
        {"no postcode found", "1234AB99", true, "PostcodeHuisNrIndex", {}, false, Soort::Zoeken, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const RelatieVerlaten r =
            BeslisRelatieVerlaten(QString::fromLatin1(g.tekst), g.forceren, QString::fromLatin1(g.index), g.u, g.bestaat);
        EXPECT_EQ(r.soort, g.soort);
        EXPECT_EQ(r.relnr, QString::fromLatin1(g.relnr));
    }
}

} // namespace
} // namespace tv::test
