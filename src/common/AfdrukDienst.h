// AfdrukDienst: what the session keeps of printing. Printing's PrintService implements it
// and makes it on first use, so that common owns the print output without knowing the
// library above it.
#pragma once

namespace tv::common {

class AfdrukDienst {
public:
    virtual ~AfdrukDienst() = default;
};

} // namespace tv::common
