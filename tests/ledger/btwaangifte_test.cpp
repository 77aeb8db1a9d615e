// The VAT return computed from the ledger mutations, its boxes, and the mapping table.
#include "support/Administratie.h"
#include "ledger/btwAangifte.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

using namespace tv::ledger;

namespace tv {
namespace {

// One ledger line to book. The amount is in cents and the side is in dc, which is passed on as it
// stands, so a test can also book a code that is neither D nor C.
struct Mutatie {
    const char* reknr;
    int periode;
    const char* dc;
    std::int64_t centen;
};

class VatReturnTest : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    db::Database& d() { return adm.session.database(); }

    void koppel(const QString& reknr, int soort)
    {
        // Writes straight to the table and not through SaveBTWAangifteReknrs, so that a test can
        // also map an account to a kind outside the range.
        d().execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES (?, ?)"), {reknr, soort});
    }
    void boek(const std::vector<Mutatie>& ms)
    {
        // Books loose lines, not documents: nothing here needs debit to equal credit, and a test
        // gives only the side it wants to see summed.
        test::Administratie a(d());
        for (const auto& m : ms)
            a.mutatie(QString::fromUtf8(m.reknr), QString::fromUtf8(m.dc), Currency::fromCents(m.centen), {.periode = m.periode});
    }
};

TEST_F(VatReturnTest, SumsPerKindAndPerAccount)
{
    koppel("1500", 0);
    koppel("1510", 0);
    koppel("8000", 7);
    koppel("1600", 4);
    boek({{"1500", 1, "D", 10000}, {"1500", 2, "C", 25000}, {"1510", 3, "C", 1000},
          {"8000", 1, "C", 123499}, {"1600", 2, "D", 30040},
          {"9999", 1, "C", 500000}}); // not mapped: not counted
    const auto r = BerekenBTWAangifte(d(), std::nullopt);
    // Kind 0 adds up two accounts: credit 250,00 + 10,00 = 260,00, less debit 100,00, leaves
    // 160,00. The balance is credit minus debit, per account too: 1500 has 250,00 - 100,00 =
    // 150,00.
    EXPECT_EQ(r.BTWDebet[0], Currency::fromCents(10000));
    EXPECT_EQ(r.BTWCredit[0], Currency::fromCents(26000));
    EXPECT_EQ(r.BTWSaldo[0], Currency::fromCents(16000));
    EXPECT_EQ(r.perRekening.value("1500"), Currency::fromCents(15000));
    EXPECT_EQ(r.perRekening.value("1510"), Currency::fromCents(1000));
    EXPECT_FALSE(r.perRekening.contains("9999"));
    const auto v = BerekenBTWVakken(r);
    EXPECT_EQ(v.btw1a, 160);
    // Boxes are in whole units and round down: 1234,99 becomes 1234.
    EXPECT_EQ(v.omzet1a, 1234);
    EXPECT_EQ(v.v5b, 300);
    EXPECT_EQ(v.v5a, 160);
    // 5g is 5a less 5b: 160 - 300 = -140, which is an amount to reclaim.
    EXPECT_EQ(v.v5g, -140);
    EXPECT_FALSE(v.teBetalen());
}

TEST_F(VatReturnTest, PeriodsAndOpeningBalances)
{
    koppel("1500", 0);
    // Each period has its own power of ten, so a sum shows which periods went into it: 11000 is
    // periods 2 and 3, without the opening balance in period 0.
    boek({{"1500", 0, "C", 100}, {"1500", 2, "C", 1000}, {"1500", 3, "C", 10000}, {"1500", 4, "C", 100000}});
    struct Geval { std::optional<BTWPeriode> p; std::int64_t centen; };
    const Geval gevallen[] = {
        {std::nullopt, 111100},   // every period, opening balances too
        {BTWPeriode{3, 3}, 10000},
        {BTWPeriode{1, 3}, 11000},
        {BTWPeriode{5, 12}, 0},
    };
    for (const auto& g : gevallen) {
        const auto r = BerekenBTWAangifte(d(), g.p);
        EXPECT_EQ(r.BTWSaldo[0], Currency::fromCents(g.centen)) << (g.p ? g.p->vanaf : -1);
    }
    // A mapped account without lines in the chosen periods gets no entry at all, not an entry of
    // zero.
    EXPECT_FALSE(BerekenBTWAangifte(d(), BTWPeriode{5, 12}).perRekening.contains("1500"));
}

TEST_F(VatReturnTest, EveryCodeButAnUpperCaseDIsCredit)
{
    koppel("1500", 1);
    // The amounts tell the lines apart: 11000 in credit can only be the lower-case d and the empty
    // code together.
    boek({{"1500", 1, "D", 100}, {"1500", 1, "d", 1000}, {"1500", 1, "", 10000}});
    const auto r = BerekenBTWAangifte(d(), std::nullopt);
    EXPECT_EQ(r.BTWDebet[1], Currency::fromCents(100));
    EXPECT_EQ(r.BTWCredit[1], Currency::fromCents(11000));
}

TEST_F(VatReturnTest, KindOutsideTheRangeCountsForTheAccountOnly)
{
    // The balances per kind run up to index 10, so 11 is the first number past them. Such a kind,
    // like the NULL below, must not stop the calculation or land in another kind; the account
    // keeps its own total.
    koppel("1500", 11);
    d().execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES ('1510', NULL)"));
    boek({{"1500", 1, "C", 500}, {"1510", 1, "C", 700}});
    const auto r = BerekenBTWAangifte(d(), std::nullopt);
    EXPECT_EQ(r.perRekening.value("1500"), Currency::fromCents(500));
    EXPECT_EQ(r.perRekening.value("1510"), Currency::fromCents(700));
    for (const auto& s : r.BTWSaldo)
        EXPECT_TRUE(s.isZero());
}

TEST(VatBoxes, InputVatKeepsItsSignAndTheResultIsNotChanged)
{
    struct Geval { std::int64_t saldo4; std::int64_t v5b; };
    // S(4) is credit - debit: a debit balance of 300,40 is input VAT 300; a credit balance lowers it.
    const Geval gevallen[] = {{-30040, 300}, {30040, -301}, {0, 0}};
    // Rounding is down, not towards zero, and comes after the change of sign: a credit balance of
    // 300,40 becomes -300,40 and then -301.
    for (const auto& g : gevallen) {
        BTWAangifteResultaat r;
        r.BTWSaldo[4] = Currency::fromCents(g.saldo4);
        EXPECT_EQ(BerekenBTWVakken(r).v5b, g.v5b);
        // A calculation that turned the sign of S(4) in the result itself would find it already
        // turned on this second call.
        EXPECT_EQ(BerekenBTWVakken(r).v5b, g.v5b); // a second reading gives the same
        EXPECT_EQ(r.BTWSaldo[4], Currency::fromCents(g.saldo4));
    }
}

TEST(VatBoxes, BalanceToPayOrToReclaim)
{
    struct Geval { std::int64_t btw1a; std::int64_t voorbelasting; std::int64_t v5g; bool betalen; };
    const Geval gevallen[] = {{19900, 20000, -1, false}, {20000, 20000, 0, true}, {0, 0, 0, true}};
    for (const auto& g : gevallen) {
        BTWAangifteResultaat r;
        r.BTWSaldo[0] = Currency::fromCents(g.btw1a);
        // Input VAT is a debit balance, so it goes in as a negative one: 200,00 becomes -200,00
        // and gives 5b = 200.
        r.BTWSaldo[4] = -Currency::fromCents(g.voorbelasting);
        const auto v = BerekenBTWVakken(r);
        EXPECT_EQ(v.v5g, g.v5g);
        // Zero counts as to pay; only a negative 5g is a reclaim.
        EXPECT_EQ(v.teBetalen(), g.betalen);
    }
    BTWAangifteResultaat r;
    r.BTWSaldo[0] = Currency::fromCents(-1);  // -1 each, rounded before adding: 5a = -4
    r.BTWSaldo[1] = Currency::fromCents(-1);
    r.BTWSaldo[2] = Currency::fromCents(-1);
    r.BTWSaldo[3] = Currency::fromCents(-1);
    r.BTWSaldo[10] = Currency::fromUnits(1000); // the equalisation account enters no box
    // Adding first would give -0,04 and round to -1, so this pins the order of rounding and
    // adding. The 1000 on index 10 would show here at once if it entered a box.
    EXPECT_EQ(BerekenBTWVakken(r).v5a, -4);
    EXPECT_EQ(BerekenBTWVakken(r).v5g, -4);
}

TEST(VatPeriodCheck, Boxes)
{
    struct Geval { const char* van; const char* tm; BTWPeriodeFout fout; };
    const Geval gevallen[] = {
        {"3", "3", BTWPeriodeFout::Geen}, {"1", "12", BTWPeriodeFout::Geen},
        {"", "", BTWPeriodeFout::BuitenBereik}, {"3", "", BTWPeriodeFout::BuitenBereik},
        {"", "3", BTWPeriodeFout::BuitenBereik}, {"13", "13", BTWPeriodeFout::BuitenBereik},
        {"0", "5", BTWPeriodeFout::BuitenBereik}, {"-1", "5", BTWPeriodeFout::BuitenBereik},
        {"5", "3", BTWPeriodeFout::TmVoorVanaf},
    };
    // The range is checked before the order: "3" with an empty end is out of range, although an
    // empty box read as 0 would also lie before 3. Period 0 can't be chosen, so opening balances
    // count only in a calculation without periods.
    for (const auto& g : gevallen)
        EXPECT_EQ(ControleerBTWPeriode(g.van, g.tm), g.fout) << g.van << " " << g.tm;
}

TEST(VatKind, CaptionsAreTheLink)
{
    // The number returned is the index into the balances: 4 is the input VAT that fills box 5b.
    // The match is case-sensitive and an unknown caption gives no kind, so rewording a caption
    // breaks its link.
    EXPECT_EQ(GetBTWSoort(" [5b] - Voorheffingsrekening "), 4);
    EXPECT_EQ(GetBTWSoort("Egaliseringsrekening BTW"), 10);
    EXPECT_EQ(GetBTWSoort("egaliseringsrekening btw"), std::nullopt);
    EXPECT_EQ(GetBTWSoort(""), std::nullopt);
}

TEST_F(VatReturnTest, MappingSaveReplacesTheTableInOneTransaction)
{
    koppel("1500", 0);
    koppel("1600", 4);
    // Covers three things at once: 1600 is left out and must go, 1500 moves from kind 0 to 1, and
    // 8000 is given first but read back second, as the rows come in account order.
    SaveBTWAangifteReknrs(d(), {{"8000", 7}, {"1500", 1}});
    auto rijen = LeesBTWAangifteReknrs(d());
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[0].GrootboekReknr, "1500");
    EXPECT_EQ(rijen[0].BTWsoort, 1);
    EXPECT_EQ(rijen[1].GrootboekReknr, "8000");

    // A write that fails half-way leaves the old mapping.
    int writes = 0;
    // Throws at the third write of the save, when earlier writes have already been done and must
    // be undone.
    d().setWriteHook([&](const QString&) {
        if (++writes == 3)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol"));
    });
    EXPECT_THROW(SaveBTWAangifteReknrs(d(), {{"1700", 2}, {"1800", 3}, {"1900", 5}}), db::DbError);
    // The hook has to go before the test ends: it holds a reference to the local counter, while
    // the database belongs to the fixture and outlives it.
    d().setWriteHook({});
    rijen = LeesBTWAangifteReknrs(d());
    ASSERT_EQ(rijen.size(), 2u);
    EXPECT_EQ(rijen[0].GrootboekReknr, "1500");
    EXPECT_EQ(rijen[1].GrootboekReknr, "8000");
}

} // namespace
} // namespace tv
