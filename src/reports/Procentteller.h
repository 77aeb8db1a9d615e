// The progress of a read over rows counted beforehand, in whole percents: every percentage is
// told once, as the rows come in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tv::reports {

class Procentteller {
public:
    // `voortgang` (may be empty) hears the percentages of `totaal` rows; nothing is told when
    // there are none.
    Procentteller(std::function<void(int procent)> voortgang, std::int64_t totaal)
        : voortgang_(std::move(voortgang)), totaal_(totaal)
    {
    }

    // One more row read: its percentage, at most 100, is told when it is a new one.
    void tel()
    {
        ++gelezen_;
        if (!voortgang_ || totaal_ <= 0)
            return;
        const int p = int(std::min<std::int64_t>(100, gelezen_ * 100 / totaal_));
        if (p != procent_) {
            procent_ = p;
            voortgang_(p);
        }
    }

private:
    std::function<void(int procent)> voortgang_;
    std::int64_t totaal_;
    std::int64_t gelezen_ = 0;
    int procent_ = -1;
};

} // namespace tv::reports
