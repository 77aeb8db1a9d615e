// Currency: a fixed-point amount of ten-thousandths in a 64-bit integer, as the
// stored amounts of the administration database.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <compare>
#include <optional>

namespace tv {

// Directly in tv, not in tv::db: the money type is the vocabulary of every library, and a
// nested namespace of one library would only have to be named again in all the others.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (euros).
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units * Scale); }
    // Ten-thousandths as stored.
    static constexpr Currency fromRaw(std::int64_t raw) { return Currency(raw); }
    // Cents.
    static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
    // A floating-point value rounded half to even at four decimals. Values outside the
    // range give nullopt.
    static std::optional<Currency> fromDouble(double value);
    // Plain text with "." or "," as decimal point, no thousands separators, optional sign,
    // at most four decimals after rounding half to even; nullopt when it is no number.
    static std::optional<Currency> fromPlainText(const QString& text);

    constexpr std::int64_t raw() const { return v_; }
    double toDouble() const { return static_cast<double>(v_) / Scale; }
    // Whole units after truncation toward zero.
    constexpr std::int64_t units() const { return v_ / Scale; }

    // Rounded to the given number of decimals (0..4).
    Currency roundedHalfAwayFromZero(int decimals) const;
    Currency roundedHalfEven(int decimals) const;

    // "1234.5600"-like plain text with "." and four decimals (for logs and tests).
    QString toPlainString() const;

    constexpr Currency operator-() const { return Currency(-v_); }
    constexpr Currency operator+(Currency o) const { return Currency(v_ + o.v_); }
    constexpr Currency operator-(Currency o) const { return Currency(v_ - o.v_); }
    constexpr Currency& operator+=(Currency o) { v_ += o.v_; return *this; }
    constexpr Currency& operator-=(Currency o) { v_ -= o.v_; return *this; }
    constexpr Currency operator*(std::int64_t n) const { return Currency(v_ * n); }
    // The sum when it fits in the 64 bits; nothing when it would overflow. The operators above
    // are for amounts known to be in range; a sum of amounts from outside goes through this.
    [[nodiscard]] constexpr std::optional<Currency> checkedPlus(Currency o) const
    {
        std::int64_t som = 0;
        if (__builtin_add_overflow(v_, o.v_, &som))
            return std::nullopt;
        return Currency(som);
    }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return v_ == 0; }
    constexpr Currency abs() const { return Currency(v_ < 0 ? -v_ : v_); }

private:
    constexpr explicit Currency(std::int64_t raw) : v_(raw) {}
    std::int64_t v_ = 0;
};

} // namespace tv
