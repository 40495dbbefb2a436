// FormatDistance on arbitrary finite doubles: two decimals or the exponent
// form, only digits, one separator, a leading minus and "E", and the text
// reads back within one rounding.
#include "core/DecimalSeparator.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace dorvane;

namespace {

bool AllDigits(std::string_view text)
{
    // Empty text fails too, so a missing integer part or exponent is caught.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The double's bytes come first and one further byte picks the separator.
    if (size < sizeof(double) + 1)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const char separator = (data[sizeof value] & 1) ? ',' : '.';
    // FormatDistance and ParseNumber both ask DecimalSeparator() for the mark, so it must be set
    // before either runs.
    SetDecimalSeparator(separator);

    const std::string text = FormatDistance(value);
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-')
        rest.remove_prefix(1);
    fuzz::Check(!rest.empty() && rest.front() != '-', "at most one leading minus");

    const auto exponent = rest.find('E');
    if (exponent == std::string_view::npos) {
        const auto mark = rest.find(separator);
        // The separator and two digits make 3: "12,35" has size 5 and its mark at 2.
        fuzz::Check(mark != std::string_view::npos && rest.size() - mark == 3, "exactly two decimals");
        fuzz::Check(AllDigits(rest.substr(0, mark)) && AllDigits(rest.substr(mark + 1)), "fixed form holds digits");
        fuzz::Check(std::fabs(value) < 1e15, "fixed form only below 10^15");
        fuzz::Check(text != "-0" + std::string(1, separator) + "00", "no negative zero");
    } else {
        // The bound lies below 10^15 because rounding to 15 digits can carry: 999999999999999.5
        // becomes "1E15".
        fuzz::Check(std::fabs(value) >= 9.999999999999995e14, "exponent form only from 10^15");
        const std::string_view mantissa = rest.substr(0, exponent);
        const auto mark = mantissa.find(separator);
        // Without a separator, as in "2E20", mark is npos and substr takes the whole mantissa.
        fuzz::Check(AllDigits(mantissa.substr(0, mark)) && mark != 0 && (mark == 1 || mark == std::string_view::npos),
                    "one digit before the separator");
        if (mark != std::string_view::npos)
            fuzz::Check(AllDigits(mantissa.substr(mark + 1)) && mantissa.back() != '0', "no trailing zeros");
        fuzz::Check(AllDigits(rest.substr(exponent + 1)) && rest[exponent + 1] != '0', "plain exponent");
    }

    double reread = 0;
    try {
        reread = ParseNumber(text);
    } catch (const FloatError&) {
        // 15 digits of the largest doubles round up beyond the double range.
        fuzz::Check(std::fabs(value) > 1.797693134862315e308, "only the largest values overflow");
        return 0;
    }
    // Two decimals can be off by 0.005. Keeping 15 digits costs at most 5e-15 of the value, so the
    // relative term of 1e-14 covers it with room for binary rounding.
    const double tolerance = std::fabs(value) < 1e15 ? 0.005 + std::fabs(value) * 1e-14 : std::fabs(value) * 1e-14;
    fuzz::Check(std::fabs(reread - value) <= tolerance, "text reads back within one rounding");
    return 0;
}
