// The whole units of an amount as the VAT-return boxes take them.
#include "platform/db/CurrencyUnits.h"

#include <gtest/gtest.h>

using tv::Currency;
using tv::floorUnits;

TEST(Currency, FloorUnitsRoundTowardMinusInfinity)
{
    struct Geval {
        std::int64_t raw, heel;
    };
    // Raw values count ten-thousandths of a unit: -10000 is exactly -1, but -10001 floors to -2
    // where plain integer division would give -1.
    const Geval gevallen[] = {
        {279900, 27}, {127500, 12}, {9999, 0},    {0, 0},       {10000, 1},  {1234990000, 123499},
        {-1, -1},     {-10000, -1}, {-10001, -2}, {-105000, -11}, {-125000, -13}, {-100000, -10},
    };
    for (const Geval g : gevallen)
        EXPECT_EQ(floorUnits(Currency::fromRaw(g.raw)), g.heel) << g.raw;
    // Compiles only while both calls remain usable in constant expressions.
    static_assert(floorUnits(Currency::fromCents(-50)) == -1);
}
