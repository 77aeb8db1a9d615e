// The one way tests write an amount: euro(12.5) is 12,50. Every amount a test needs has at most
// two decimals, which a double carries exactly enough for the rounding to four decimals.
#pragma once

#include "platform/db/Currency.h"

namespace tv::test {

inline Currency euro(double v) { return *Currency::fromDouble(v); }

} // namespace tv::test
