// The percentage of a read over counted rows: each whole percentage once, in order, never past
// 100 when more rows come than were counted, and nothing at all over zero rows.
#include "reports/Procentteller.h"

#include <gtest/gtest.h>
#include <vector>

namespace tv::test {
namespace {

using reports::Procentteller;

std::vector<int> Gehoord(std::int64_t totaal, int gelezen)
{
    std::vector<int> gehoord;
    Procentteller teller([&](int p) { gehoord.push_back(p); }, totaal);
    for (int i = 0; i < gelezen; ++i)
        teller.tel();
    return gehoord;
}

TEST(PercentOfARead, EachPercentageIsToldOnceAndNeverPastAHundred)
{
    struct Geval {
        std::int64_t totaal;
        int gelezen;
        std::vector<int> gehoord;
    };
    const std::vector<Geval> gevallen{
        {4, 4, {25, 50, 75, 100}},
        {3, 3, {33, 66, 100}},
        {400, 8, {0, 1, 2}}, // four rows a percent: every percentage once
        {2, 5, {50, 100}},   // more rows than were counted stay at 100
        {0, 3, {}},          // nothing counted: nothing told, no division
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(Gehoord(g.totaal, g.gelezen), g.gehoord) << g.totaal << " rows, " << g.gelezen << " read";
}

} // namespace
} // namespace tv::test
