// The two subtotal-line rules of account numbers.
#include "common/Subtotaalregel.h"

#include <gtest/gtest.h>

namespace {

using namespace tv::common;

TEST(SubtotalLine, TwoLinesSideBySide)
{
    // The lists and checks take any "*"; the chart report and the ledger cards only a
    // trailing one. The rows where the two differ are the point of having two rules.
    const struct {
        const char* nummer;
        bool bevat;
        bool eindigt;
    } gevallen[] = {
        {"12**", true, true},
        {"****", true, true},
        {"12** ", true, true},
        {"1*", true, true},
        {"1*23", true, false},
        {"*100", true, false},
        {"1200", false, false},
        {"", false, false},
        {"   ", false, false},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(IsSubtotaalRegel(QString::fromUtf8(g.nummer)), g.bevat) << '"' << g.nummer << '"';
        EXPECT_EQ(EindigtOpSubtotaalTeken(QString::fromUtf8(g.nummer)), g.eindigt) << '"' << g.nummer << '"';
    }
}

} // namespace
