#pragma once

#include <cstdint>
#include <string_view>

namespace dorvane::detail {

// A decimal number taken apart by a parser: sign, the digits before and
// after the decimal mark, and the value of the written exponent.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
};

struct DecimalValue {
    double value = 0.0;       // nearest double; 0 or subnormal on underflow
    bool overflow = false;    // beyond the double range; value is unusable
    // For a non-zero number: D such that 10^(D-1) <= |number| < 10^D.
    std::int64_t magnitude = 0;
};

// The digits of a short number gathered while it is parsed, so that the
// common case needs no second look at the text.
// Leading zeros count as digits here: a text of more than 15 digits takes
// the slow path, where they are dropped.
struct ShortMantissa {
    std::uint64_t value = 0;  // meaningless once digits > 19
    std::int64_t digits = 0;

    void Add(char digit) noexcept
    {
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        ++digits;
    }
};

// value * 10^scale when both are small enough for one exact operation to
// round correctly (at most 15 digits, |scale| <= 22); false otherwise.
bool TryExactValue(const ShortMantissa& mantissa, bool negative, std::int64_t scale, double& result) noexcept;

// Converts the parts to the double nearest to their exact decimal value.
DecimalValue ToDouble(const DecimalParts& parts);

// Compares the significant digits of the number (leading zeros removed,
// integer and fraction digits run together) with `digits`, as decimal
// fractions 0.d1d2...: negative, zero or positive like std::string::compare.
int CompareSignificand(const DecimalParts& parts, std::string_view digits) noexcept;

// Adds a decimal digit to an exponent, saturating far beyond any double's range.
constexpr std::int64_t AppendExponentDigit(std::int64_t exponent, char digit) noexcept
{
    constexpr std::int64_t Limit = std::int64_t{1} << 40;
    return exponent >= Limit ? exponent : exponent * 10 + (digit - '0');
}

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace dorvane::detail
