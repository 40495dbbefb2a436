// ParseNumber on arbitrary text with either separator. A value it returns
// must come back unchanged through its shortest decimal form, and within
// one rounding through the distance format.
#include "core/DecimalSeparator.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "FuzzSupport.h"

#include <charconv>
#include <cmath>
#include <string>

using namespace dorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    SetDecimalSeparator(separator);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    double value = 0;
    try {
        value = ParseNumber(text);
    } catch (const ConvertError& error) {
        // what() ends at the first NUL byte of the text.
        const std::string expected = "'" + text + "' is not a valid floating point value";
        fuzz::Check(error.what() == expected.substr(0, expected.find('\0')),
                    "conversion error quotes the text unchanged");
        return 0;
    } catch (const FloatError& error) {
        fuzz::Check(error.kind() == FloatError::Kind::Overflow, "only overflow is raised");
        return 0;
    }
    fuzz::Check(std::isfinite(value), "a returned value is finite");

    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const double again = ParseNumber(fuzz::WithSeparator(std::string(shortest, end), separator));
    fuzz::Check(again == value && std::signbit(again) == std::signbit(value), "shortest form round-trips");

    const std::string formatted = FormatDistance(value);
    const double reread = ParseNumber(formatted);
    const double tolerance = std::fabs(value) < 1e15 ? 0.005 + std::fabs(value) * 1e-14 : std::fabs(value) * 1e-14;
    fuzz::Check(std::fabs(reread - value) <= tolerance, "formatted value stays within one rounding");
    return 0;
}
