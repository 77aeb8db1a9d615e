// The VAT codes: the one reading of a stored rate, the next free code, saving by code.
#include "common/BtwPercentage.h"
#include "ledger/btwCodering.h"
#include "support/Administratie.h"

#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::ledger;

namespace tv {
namespace {

// Exercises the VAT codes from the reading of a rate text to the stored row. Each VatCodesTest
// case works on a test administration of its own: codes go in through SaveBTWCodering or the
// builder and come back through LeesBTWKodering, so the checks see what was stored and not what
// was passed. Rates stay text throughout, and the zero reading tried first matters again at the
// end, where it decides whether a code keeps its accounts and which option text it shows.
TEST(ZeroRate, OnlyTheValueZero)
{
    // An empty text and one without a number count as zero; blanks and a percent sign do not get
    // in the way.
    for (const char* t : {"0,00", "0.00", "0", "", " 0 %", "n/a"})
        EXPECT_TRUE(IsNulTarief(QString::fromUtf8(t))) << t;
    // 0,50 and 0.5 guard against a reading that stops at the separator and sees just the 0.
    for (const char* t : {"0,50", "0.5", "19,00", "6"})
        EXPECT_FALSE(IsNulTarief(QString::fromUtf8(t))) << t;
}

class VatCodesTest : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    db::Database& d() { return adm.session.database(); }
    // Writes the codes under the given numbers, past SaveBTWCodering, which would choose a number
    // itself.
    void codes(std::initializer_list<int> ks)
    {
        test::Administratie a(adm.session);
        for (int k : ks)
            a.btwCode(k, QStringLiteral("6,00"), {.omschrijving = QStringLiteral("Laag")});
    }
};

TEST_F(VatCodesTest, NewCodeIsTheFirstFreeFromOne)
{
    EXPECT_EQ(EersteVrijeBTWKode(d()), 1);
    codes({1, 2, 3, 4, 5});
    EXPECT_EQ(EersteVrijeBTWKode(d()), 6);
    // With 1, 2, 4 and 5 left the gap at 3 is next; the highest code plus one would give 6.
    DeleteBTWCodering(d(), 3);
    EXPECT_EQ(EersteVrijeBTWKode(d()), 3);
    // An empty first field asks for a new code, and the number chosen comes back as the result.
    const int code = SaveBTWCodering(d(), {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    EXPECT_EQ(code, 3); // no clash with the unique key
    EXPECT_EQ(EersteVrijeBTWKode(d()), 6);
}

TEST_F(VatCodesTest, SavedAsTyped)
{
    const int code = SaveBTWCodering(d(), {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    auto c = tabellen::LeesBTWKodering(d(), code);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "21,00");
    EXPECT_EQ(c->Omschrijving, "Hoog");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "1600");
    EXPECT_EQ(BTWInExTekst(c->BTWPercentage, c->InEx), "exclusief");

    // Edited by its code; with neither option chosen InEx keeps its value.
    SaveBTWCodering(d(), {code, "19,00", "   ", std::nullopt, "1510", ""});
    c = tabellen::LeesBTWKodering(d(), code);
    EXPECT_EQ(c->BTWPercentage, "19,00");
    EXPECT_EQ(c->Omschrijving, "   ");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrVerkoop, "");

    // A new code with neither option takes the column default: inclusive.
    const int code2 = SaveBTWCodering(d(), {std::nullopt, "6,00", "Laag", std::nullopt, "", ""});
    EXPECT_FALSE(tv::test::aanwezig(tabellen::LeesBTWKodering(d(), code2), "tabellen::LeesBTWKodering").InEx);
}

TEST_F(VatCodesTest, ZeroRateKeepsNoAccounts)
{
    const int code = SaveBTWCodering(d(), {std::nullopt, "0,00", "Nul", false, "1500", "1600"});
    const auto c = tabellen::LeesBTWKodering(d(), code);
    EXPECT_EQ(c->GrootboekreknrInkoop, "");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "");
    // False went in, yet true is stored: at a zero rate the option given is overruled.
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(BTWInExTekst(c->BTWPercentage, c->InEx), "n.v.t.");
    // 0,50 is a rate: it keeps its accounts.
    const int code2 = SaveBTWCodering(d(), {std::nullopt, "0,50", "Half", false, "1500", "1600"});
    EXPECT_EQ(tv::test::aanwezig(tabellen::LeesBTWKodering(d(), code2), "tabellen::LeesBTWKodering").GrootboekreknrInkoop, "1500");
    EXPECT_EQ(BTWInExTekst("0,50", false), "inclusief");
}

} // namespace
} // namespace tv
