// The VAT codes: the one reading of a stored rate, the next free code, saving by code.
#include "common/BtwPercentage.h"
#include "ledger/btwCodering.h"
#include "ledger/btwTekst.h"

#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(LeesBTWPercentage, CommaAndPointAlike)
{
    struct Geval { const char* tekst; std::int64_t raw; };
    const Geval gevallen[] = {
        {"19,00", 190000}, {"19.00", 190000}, {"19,5", 195000}, {"6", 60000}, {" 21,00 ", 210000},
        {"0,50", 5000}, {"0,00", 0}, {"0", 0}, {"", 0}, {"n/a", 0}, {"-1,25", -12500}, {"19,123456", 191234},
        {"19%", 190000},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesBTWPercentage(g.tekst).raw(), g.raw) << g.tekst;
    EXPECT_TRUE(IsNulTarief("0,00"));
    EXPECT_TRUE(IsNulTarief(""));
    EXPECT_FALSE(IsNulTarief("0,50")); // a rate below 1 is still a rate
}

TEST(FormatPercentage, StoredFormAndRefusals)
{
    test::TestAdministratie adm;
    struct Geval { const char* in; const char* uit; };
    const Geval gevallen[] = {
        {"21", "21,00"}, {"19,5", "19,50"}, {"0,5", "0,50"}, {"0", "0,00"}, {"", "0,00"}, {"19,999", "19,99"},
        {"1000", "1000,00"}, {"1500", "n/a"}, {"-1500", "n/a"}, {"1500,5", "1500,50"}, {"-1000", "-1.000,00"},
        {"-10000,5", "n/a"}, {"1-2", "n/a"}, {"21%", "21,00"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(btw::FormatPercentage(adm.session, g.in), QString::fromUtf8(g.uit)) << g.in;
}

TEST(FormatBedrag, GroupedWithTwoDecimals)
{
    test::TestAdministratie adm;
    EXPECT_EQ(btw::FormatBedrag(adm.session, Currency::fromCents(15000)), "150,00");
    EXPECT_EQ(btw::FormatBedrag(adm.session, Currency::fromCents(-123456789)), "-1.234.567,89");
    EXPECT_EQ(btw::FormatBedrag(adm.session, Currency()), "0,00");
    EXPECT_EQ(btw::FormatBedrag(adm.session, Currency::fromRaw(-49)), "0,00");
}

class BTWCoderingTest : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    db::Database& d() { return adm.session.database(); }
    void codes(std::initializer_list<int> ks)
    {
        for (int k : ks)
            d().execute(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, BTWPercentage, Omschrijving) VALUES (?, '6,00', 'Laag')"), {k});
    }
};

TEST_F(BTWCoderingTest, NewCodeIsTheFirstFreeFromOne)
{
    EXPECT_EQ(EersteVrijeBTWKode(d()), 1);
    codes({1, 2, 3, 4, 5});
    EXPECT_EQ(EersteVrijeBTWKode(d()), 6);
    DeleteBTWCodering(d(), 3);
    EXPECT_EQ(EersteVrijeBTWKode(d()), 3);
    const int code = SaveBTWCodering(d(), {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    EXPECT_EQ(code, 3); // no clash with the unique key
    EXPECT_EQ(EersteVrijeBTWKode(d()), 6);
}

TEST_F(BTWCoderingTest, SavedAsTyped)
{
    const int code = SaveBTWCodering(d(), {std::nullopt, "21,00", "Hoog", true, "1500", "1600"});
    auto c = LeesBTWCodering(d(), code);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "21,00");
    EXPECT_EQ(c->Omschrijving, "Hoog");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "1600");
    EXPECT_EQ(BTWInExTekst(c->BTWPercentage, c->InEx), "exclusief");

    // Edited by its code; with neither option chosen InEx keeps its value.
    SaveBTWCodering(d(), {code, "19,00", "   ", std::nullopt, "1510", ""});
    c = LeesBTWCodering(d(), code);
    EXPECT_EQ(c->BTWPercentage, "19,00");
    EXPECT_EQ(c->Omschrijving, "   ");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrVerkoop, "");

    // A new code with neither option takes the column default: inclusive.
    const int code2 = SaveBTWCodering(d(), {std::nullopt, "6,00", "Laag", std::nullopt, "", ""});
    EXPECT_FALSE(LeesBTWCodering(d(), code2)->InEx);
}

TEST_F(BTWCoderingTest, ZeroRateKeepsNoAccounts)
{
    const int code = SaveBTWCodering(d(), {std::nullopt, "0,00", "Nul", false, "1500", "1600"});
    const auto c = LeesBTWCodering(d(), code);
    EXPECT_EQ(c->GrootboekreknrInkoop, "");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(BTWInExTekst(c->BTWPercentage, c->InEx), "n.v.t.");
    // 0,50 is a rate: it keeps its accounts.
    const int code2 = SaveBTWCodering(d(), {std::nullopt, "0,50", "Half", false, "1500", "1600"});
    EXPECT_EQ(LeesBTWCodering(d(), code2)->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(BTWInExTekst("0,50", false), "inclusief");
}

} // namespace
} // namespace tv
