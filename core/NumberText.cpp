#include "core/NumberText.h"

#include "core/DecimalDigits.h"
#include "core/DecimalSeparator.h"
#include "core/Errors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace dorvane {

namespace {

using detail::IsDigit;

// The largest 80-bit extended value, 1.18973149535723176502e4932: numbers
// beyond it are not numbers at all, those between it and the double range
// overflow.
constexpr std::int64_t ExtendedMagnitude = 4933;
constexpr std::string_view ExtendedSignificand = "118973149535723176502126385303097021";

// Exponent digits are taken only while the exponent read so far is below
// this; a digit left over makes the text invalid.
constexpr std::int64_t ExponentDigitLimit = 500;

}  // namespace

double ParseNumber(std::string_view text)
{
    const char separator = DecimalSeparator();
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto digitsFrom = [&](detail::ShortMantissa* gather) {
        const char* start = p;
        for (; p != end && IsDigit(*p); ++p)
            if (gather != nullptr)
                gather->Add(*p);
        return std::string_view(start, static_cast<std::size_t>(p - start));
    };
    const auto skipBlanks = [&] {
        while (p != end && *p == ' ')
            ++p;
    };

    detail::DecimalParts parts;
    detail::ShortMantissa mantissa;
    skipBlanks();
    if (p != end && (*p == '+' || *p == '-'))
        parts.negative = *p++ == '-';
    parts.integerDigits = digitsFrom(&mantissa);
    bool hasSeparator = false;
    if (p != end && *p == separator) {
        hasSeparator = true;
        ++p;
        parts.fractionDigits = digitsFrom(&mantissa);
    }
    if (parts.integerDigits.empty() && !hasSeparator)
        throw ConvertError(text);

    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        std::int64_t exponent = 0;
        while (p != end && IsDigit(*p) && exponent < ExponentDigitLimit)
            exponent = exponent * 10 + (*p++ - '0');
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    skipBlanks();
    if (p != end)
        throw ConvertError(text);

    double value = 0.0;
    const auto scale = parts.exponent - static_cast<std::int64_t>(parts.fractionDigits.size());
    if (detail::TryExactValue(mantissa, parts.negative, scale, value))
        return value;

    const detail::DecimalValue number = detail::ToDouble(parts);
    if (number.overflow) {
        if (number.magnitude > ExtendedMagnitude
            || (number.magnitude == ExtendedMagnitude
                && detail::CompareSignificand(parts, ExtendedSignificand) > 0))
            throw ConvertError(text);
        throw FloatError(FloatError::Kind::Overflow);
    }
    return number.value;
}

namespace {

constexpr int ExactDigits = 18;
constexpr int MaxSignificant = 15;

// The value's magnitude as 0.d1 d2 ... d18 x 10^exponent, the 18th digit
// rounded to nearest, ties to even, from the exact binary value.
struct EighteenDigits {
    std::array<char, ExactDigits> digits{};
    int exponent = 0;
};

EighteenDigits ToEighteenDigits(double magnitude)
{
    // "d.ddddddddddddddddde+XXX": one digit, the point, 17 more, the exponent.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, ExactDigits - 1);
    EighteenDigits out;
    out.digits[0] = buffer[0];
    for (int i = 1; i < ExactDigits; ++i)
        out.digits[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(i) + 1];
    int exponent = 0;
    const char* e = buffer.data() + ExactDigits + 2;  // just after the 'e'
    std::from_chars(*e == '+' ? e + 1 : e, result.ptr, exponent);
    out.exponent = exponent + 1;
    return out;
}

void AppendInteger(std::string& out, int value)
{
    std::array<char, 12> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string Zero(char separator)
{
    return std::string{'0', separator, '0', '0'};
}

}  // namespace

std::string FormatDistance(double value)
{
    const char separator = DecimalSeparator();
    if (value == 0.0)
        return Zero(separator);

    EighteenDigits exact = ToEighteenDigits(std::fabs(value));
    int exponent = exact.exponent;
    const int kept = std::min(exponent + 2, MaxSignificant);
    if (kept < 0)
        return Zero(separator);

    // Round at position `kept`, half away from zero, judged on the 18 digits.
    std::array<char, MaxSignificant> digits{};
    int count = kept;
    for (int i = 0; i < kept; ++i)
        digits[static_cast<std::size_t>(i)] = exact.digits[static_cast<std::size_t>(i)];
    if (exact.digits[static_cast<std::size_t>(kept)] >= '5') {
        int i = kept - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // Carry out of the first digit: 0.999... becomes 0.1 x 10^(E+1).
            digits[0] = '1';
            count = 1;
            ++exponent;
        }
    }
    while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0')
        --count;
    if (count == 0)
        return Zero(separator);

    std::string out;
    out.reserve(24);
    if (value < 0)
        out += '-';
    const auto digit = [&](int i) { return i < count ? digits[static_cast<std::size_t>(i)] : '0'; };

    if (exponent > MaxSignificant) {
        out += digits[0];
        if (count > 1) {
            out += separator;
            out.append(digits.data() + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'E';
        AppendInteger(out, exponent - 1);
        return out;
    }

    if (exponent <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < exponent; ++i)
            out += digit(i);
    }
    out += separator;
    for (int place = 0; place < 2; ++place) {
        // The digit `place + 1` places after the point is digit number
        // exponent + place of the significand (0-based).
        const int i = exponent + place;
        out += i < 0 ? '0' : digit(i);
    }
    return out;
}

}  // namespace dorvane
