#include "core/SpeedFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace dorvane {
namespace {

struct KeyCase {
    std::string_view current;
    char typed;
    char expected;  // 0: dropped
};

// Written for a comma separator; each case runs with the full stop too, with
// every comma of `current` and `expected` read as that separator. Either mark
// typed becomes the user's separator, so a speed with decimals still converts.
TEST(FilterSpeedKeyTest, EitherSeparator)
{
    const KeyCase cases[] = {
        {"", '7', '7'},
        {"", 'a', 0},
        {"", 'e', 0},          // no exponents in the field
        {"", '-', 0},          // nor a sign
        {"", '+', 0},
        {"", ' ', 0},
        {"", '\r', 0},         // Enter with Ctrl or Shift held
        {"12", '\n', '\n'},
        {"12", '.', ','},      // either mark typed becomes the separator
        {"12", ',', ','},
        {"12,5", ',', 0},      // one separator at most
        {"12,5", '.', 0},
        {"", ',', 0},          // the field cannot begin with it
        {"", '.', 0},
        {"5", ',', ','},       // the caret is not looked at: ",5" may result
        {"9", '0', '0'},
        {"12,5", '\b', '\b'},  // backspace always passes
        {"", '\b', '\b'},
        {"1", 3, 0},           // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z do nothing
        {"1", 22, 0},
        {"1", 24, 0},
        {"1", 26, 0},
        {"1", '\0', 0},
        {"1", static_cast<char>(0xB7), 0},
    };
    for (const char separator : {',', '.'}) {
        for (const KeyCase& c : cases) {
            std::string current(c.current);
            std::replace(current.begin(), current.end(), ',', separator);
            const char expected = c.expected == ',' ? separator : c.expected;
            SCOPED_TRACE(::testing::Message() << "separator " << separator << ": \"" << current << "\" + "
                                              << int(c.typed));
            EXPECT_EQ(FilterSpeedKey(c.typed, current, separator), expected);
        }
    }
}

TEST(FilterSpeedKeyTest, EveryDigitPasses)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(FilterSpeedKey(digit, "1,2", ','), digit);
}

}  // namespace
}  // namespace dorvane
