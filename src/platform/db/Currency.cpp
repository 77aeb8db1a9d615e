#include "platform/db/Currency.h"

#include <cmath>
#include <limits>

namespace tv {

namespace {

std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = value * Scale;
    // The range of 64-bit ten-thousandths: about +-922 337 203 685 477.
    if (std::fabs(scaled) >= 9.2233720368547e18)
        return std::nullopt;
    return Currency(static_cast<std::int64_t>(std::nearbyint(scaled))); // FE_TONEAREST: half to even
}

std::optional<Currency> Currency::fromPlainText(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
        if (whole > (std::numeric_limits<std::int64_t>::max() / Scale) / 10)
            return std::nullopt;
        whole = whole * 10 + text[i].digitValue();
    }
    std::int64_t frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;
    bool sticky = false;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i, ++digits) {
            if (fracDigits < 4) {
                frac = frac * 10 + text[i].digitValue();
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = text[i].digitValue();
            } else if (text[i] != u'0') {
                sticky = true;
            }
        }
    }
    if (i != text.size() || digits == 0)
        return std::nullopt;
    frac *= pow10(4 - fracDigits);
    // Beyond what an amount can hold (with room to round up): no amount, never one wrapped round.
    if (whole > (std::numeric_limits<std::int64_t>::max() - 1 - frac) / Scale)
        return std::nullopt;
    std::int64_t raw = whole * Scale + frac;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (raw % 2) != 0)))
        ++raw;
    return Currency(negative ? -raw : raw);
}

Currency Currency::roundedHalfAwayFromZero(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t unit = pow10(4 - decimals);
    const std::int64_t a = v_ < 0 ? -v_ : v_;
    // With two decimals unit is 100, so raw 12350 becomes 12400 and -12350 becomes -12400.
    std::int64_t r = (a + unit / 2) / unit * unit;
    return Currency(v_ < 0 ? -r : r);
}

Currency Currency::roundedHalfEven(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t unit = pow10(4 - decimals);
    const std::int64_t a = v_ < 0 ? -v_ : v_;
    std::int64_t q = a / unit;
    const std::int64_t rem = a % unit;
    // On a tie q moves only when odd: at two decimals both 12350 and 12450 give 12400.
    if (rem * 2 > unit || (rem * 2 == unit && (q % 2) != 0))
        ++q;
    return Currency(v_ < 0 ? -q * unit : q * unit);
}

QString Currency::toPlainString() const
{
    // The magnitude unsigned: the smallest value has no positive counterpart.
    const std::uint64_t a = v_ < 0 ? std::uint64_t(0) - std::uint64_t(v_) : std::uint64_t(v_);
    // The sign is written separately because the whole part may be 0: raw -500 prints as -0.0500.
    return QStringLiteral("%1%2.%3")
        .arg(v_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}

} // namespace tv
