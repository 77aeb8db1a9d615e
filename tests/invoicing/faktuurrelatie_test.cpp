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

} // namespace
} // namespace tv::test
