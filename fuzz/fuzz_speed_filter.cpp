// The speed field's filter driven by key sequences, typed at the end of the
// field as the user normally does (backspace removes the last character):
// the field never holds two separators, never begins with one, and holds
// only digits and the separator.
#include "core/SpeedFilter.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <string>

using namespace dorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    std::string field;
    for (std::size_t i = 1; i < size; ++i) {
        const char result = FilterSpeedKey(static_cast<char>(data[i]), field, separator);
        if (result == '\b') {
            if (!field.empty())
                field.pop_back();
        } else if (result != 0 && result != '\n') {
            field += result;
        }
        fuzz::Check(std::count(field.begin(), field.end(), separator) <= 1, "one separator at most");
        fuzz::Check(field.empty() || field.front() != separator, "never begins with the separator");
        fuzz::Check(field.find_first_not_of(std::string("0123456789") + separator) == std::string::npos,
                    "only digits and the separator");
    }
    return 0;
}
