// The whole units of an amount as the VAT-return boxes take them; an amount read from text.
#include "platform/db/CurrencyUnits.h"

#include <QtCore/QString>
#include <gtest/gtest.h>
#include <optional>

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

TEST(Currency, ATextBeyondWhatAnAmountHoldsIsNoAmount)
{
    struct Geval {
        const char* tekst;
        std::optional<std::int64_t> raw;
    };
    const Geval gevallen[] = {
        {"922337203685477", 9223372036854770000LL},
        {"922337203685477.5806", 9223372036854775806LL},
        {"-922337203685477.5806", -9223372036854775806LL},
        {"922337203685478", std::nullopt},
        {"922337203685479.99", std::nullopt},
        {"-922337203685479", std::nullopt},
        {"9223372036854775807", std::nullopt},
    };
    for (const Geval& g : gevallen) {
        const auto c = Currency::fromPlainText(QString::fromLatin1(g.tekst));
        EXPECT_EQ(c.has_value(), g.raw.has_value()) << g.tekst;
        if (c && g.raw) {
            EXPECT_EQ(c->raw(), *g.raw) << g.tekst;
        }
    }
}
