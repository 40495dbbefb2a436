#include "core/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace dorvane::detail {

namespace {

// Values of at most 15 digits times a power of ten up to 10^22 are exact
// doubles on both sides, so one multiplication or division rounds correctly
// (Clinger's fast path). It covers nearly every speed and Ke a user types.
constexpr std::array<double, 23> ExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The significant digits of a number, in up to two runs: the text's decimal
// mark may stand between them.
struct Significand {
    std::string_view head;
    std::string_view tail;
    std::size_t size() const noexcept { return head.size() + tail.size(); }
};

bool TryFastPath(const Significand& digits, std::int64_t exponent, double& value)
{
    ShortMantissa mantissa;
    if (digits.size() > 15)
        return false;
    for (std::string_view run : {digits.head, digits.tail})
        for (char c : run)
            mantissa.Add(c);
    return TryExactValue(mantissa, false, exponent, value);
}

// Hands the digits to from_chars as "DIGITSeEXP"; it rounds correctly however
// many digits there are.
double SlowPath(const Significand& digits, std::int64_t exponent, bool& outOfRange)
{
    std::string text;
    text.reserve(digits.size() + 24);
    text.append(digits.head).append(digits.tail);
    text += 'e';
    text += std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::scientific);
    outOfRange = result.ec == std::errc::result_out_of_range;
    return value;
}

}  // namespace

bool TryExactValue(const ShortMantissa& mantissa, bool negative, std::int64_t scale, double& result) noexcept
{
    if (mantissa.digits > 15 || scale < -22 || scale > 22)
        return false;
    const auto m = static_cast<double>(mantissa.value);
    const double value = scale >= 0 ? m * ExactPowersOfTen[static_cast<std::size_t>(scale)]
                                    : m / ExactPowersOfTen[static_cast<std::size_t>(-scale)];
    result = negative ? -value : value;
    return true;
}

DecimalValue ToDouble(const DecimalParts& parts)
{
    DecimalValue result;
    const double zero = parts.negative ? -0.0 : 0.0;

    // Leading zeros carry no value. When the first non-zero digit stands
    // after the decimal mark, the magnitude drops by its position.
    Significand digits;
    const auto firstInteger = parts.integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos) {
        digits.head = parts.integerDigits.substr(firstInteger);
        digits.tail = parts.fractionDigits;
        result.magnitude = static_cast<std::int64_t>(digits.head.size());
    } else {
        const auto firstFraction = parts.fractionDigits.find_first_not_of('0');
        if (firstFraction == std::string_view::npos) {
            result.value = zero;
            return result;
        }
        digits.head = parts.fractionDigits.substr(firstFraction);
        result.magnitude = -static_cast<std::int64_t>(firstFraction);
    }
    result.magnitude += parts.exponent;

    // Far outside the double range there is nothing to round.
    if (result.magnitude > 310) {
        result.overflow = true;
        return result;
    }
    if (result.magnitude < -330) {
        result.value = zero;
        return result;
    }

    // Trailing zeros change nothing but the count of digits.
    const auto lastTail = digits.tail.find_last_not_of('0');
    if (lastTail != std::string_view::npos) {
        digits.tail = digits.tail.substr(0, lastTail + 1);
    } else {
        digits.tail = {};
        digits.head = digits.head.substr(0, digits.head.find_last_not_of('0') + 1);
    }
    const std::int64_t exponent = result.magnitude - static_cast<std::int64_t>(digits.size());

    double value = 0.0;
    bool outOfRange = false;
    if (!TryFastPath(digits, exponent, value))
        value = SlowPath(digits, exponent, outOfRange);
    if (outOfRange || std::isinf(value)) {
        // from_chars reports both ends of the range alike; the magnitude
        // tells them apart, and an underflow is no error.
        if (result.magnitude > 0) {
            result.overflow = true;
            return result;
        }
        value = 0.0;
    }
    result.value = parts.negative ? -value : value;
    return result;
}

int CompareSignificand(const DecimalParts& parts, std::string_view digits) noexcept
{
    std::size_t matched = 0;
    bool leading = true;
    for (std::string_view run : {parts.integerDigits, parts.fractionDigits}) {
        for (char c : run) {
            if (leading && c == '0')
                continue;
            leading = false;
            const char other = matched < digits.size() ? digits[matched] : '0';
            if (c != other)
                return c < other ? -1 : 1;
            ++matched;
        }
    }
    // Our digits ran out first: the rest of `digits` decides.
    for (; matched < digits.size(); ++matched)
        if (digits[matched] != '0')
            return -1;
    return 0;
}

}  // namespace dorvane::detail
