// The whole units of an amount, as a box of the VAT return takes them (the tax return is filed
// in whole euros); every stored sum keeps its cents.
#pragma once

#include "platform/db/Currency.h"

#include <cstdint>

namespace tv {

// Rounded toward minus infinity: 12,75 gives 12, -10,50 gives -11, -0,01 gives -1.
constexpr std::int64_t floorUnits(Currency c)
{
    const std::int64_t r = c.raw();
    return r / Currency::Scale - (r % Currency::Scale < 0 ? 1 : 0);
}

} // namespace tv
