#include "core/Errors.h"
#include "core/NumberText.h"
#include "TestSupport.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace dorvane {
namespace {

using testing::ScopedDecimalSeparator;

std::string WithSeparator(std::string text, char separator)
{
    for (char& c : text)
        if (c == ',')
            c = separator;
    return text;
}

struct ParseCase {
    const char* text;
    double value;
};

// Texts that convert, written with a comma as the decimal mark; each also
// runs with a full stop in its place.
const ParseCase ValidTexts[] = {
    {"60", 60},
    {"060", 60},
    {" 60 ", 60},           // blanks around the number are skipped
    {"60,", 60},            // a separator without digits after it
    {",5", 0.5},            // ... or before it
    {",", 0},               // the separator alone reads as 0
    {"+60", 60},
    {"-60", -60},
    {"6e1", 60},
    {"6E+1", 60},
    {"1e", 1},              // an exponent without digits counts as 0
    {"1e+", 1},
    {"25e-1", 2.5},
    {"1e-0005", 1e-5},      // leading zeros of the exponent are digits too
    {"1,5", 1.5},
    {"0,1", 0.1},
    {"123456789012345678901234567890", 123456789012345678901234567890.0},
    {"0,30000000000000000000000000001", 0.3},
    {"9007199254740993", 9007199254740992.0},  // a tie, rounded to even
    {"4,9406564584124654e-324", 4.9406564584124654e-324},  // the smallest subnormal
    {"2e-324", 0},          // below half of it: underflow is no error
    {"1e-400", 0},
    {"-1e-400", -0.0},
    {"0e4999", 0},          // zero stays zero whatever its exponent
    {"1,7976931348623157e308", DBL_MAX},
};

TEST(ParseNumberTest, ConvertsValidTextsWithEitherSeparator)
{
    for (char separator : {',', '.'}) {
        ScopedDecimalSeparator scope(separator);
        for (const ParseCase& c : ValidTexts) {
            const std::string text = WithSeparator(c.text, separator);
            SCOPED_TRACE(text);
            const double value = ParseNumber(text);
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        }
    }
}

TEST(ParseNumberTest, RejectsInvalidTextsQuotingThemUnchanged)
{
    const char* const invalid[] = {
        "", "   ", "+", "-", "6 0", "--60", "- 60", "+-1", "e5", ",e5x", "1 000",
        "60,5,", "\t60",        // only the blank is skipped, not a tab
        "60\t", ("\xA0" "60"),  // nor a no-break space
        "60km", "0x10", "1e5000", "1e4999", "1ee5", "1e+-5", "inf", "nan", "50%",
        "60.5",                 // a full stop where the separator is a comma
    };
    ScopedDecimalSeparator scope(',');
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_THROW_MSG(ParseNumber(text), ConvertError,
                         std::string("'") + text + "' is not a valid floating point value");
    }
}

TEST(ParseNumberTest, CommaIsInvalidWhereTheSeparatorIsAFullStop)
{
    ScopedDecimalSeparator scope('.');
    for (const char* text : {"60,5", "1,1", "1,5", "2,0", ","}) {
        SCOPED_TRACE(text);
        EXPECT_THROW_MSG(ParseNumber(text), ConvertError,
                         std::string("'") + text + "' is not a valid floating point value");
    }
    EXPECT_EQ(ParseNumber("60.5"), 60.5);
}

TEST(ParseNumberTest, ExponentTakesDigitsOnlyWhileBelow500)
{
    ScopedDecimalSeparator scope(',');
    // 49 < 500 takes the 9; 499 < 500 takes one more digit; 500 takes none.
    EXPECT_THROW_MSG(ParseNumber("1e499"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(ParseNumber("1e500"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(ParseNumber("1e5001"), ConvertError, "'1e5001' is not a valid floating point value");
    EXPECT_EQ(ParseNumber("1e-499"), 0.0);
}

TEST(ParseNumberTest, OverflowBetweenDoubleAndExtendedRange)
{
    ScopedDecimalSeparator scope(',');
    // Just beyond the largest double, and up to the largest 80-bit value.
    EXPECT_THROW_MSG(ParseNumber("1,7976931348623159e308"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(ParseNumber("-1e309"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(ParseNumber("1,18973149535723176502e4932"), FloatError, "Floating point overflow");
    EXPECT_THROW_MSG(ParseNumber(std::string(400, '9')), FloatError, "Floating point overflow");
    // Beyond the extended range the text is no number at all.
    EXPECT_THROW_MSG(ParseNumber("1,18973149535723176503e4932"), ConvertError,
                     "'1,18973149535723176503e4932' is not a valid floating point value");
    EXPECT_THROW_MSG(ParseNumber("2e4932"), ConvertError, "'2e4932' is not a valid floating point value");
}

struct FormatCase {
    double value;
    const char* text;  // with a comma as the separator
};

const FormatCase FormatCases[] = {
    {0.0, "0,00"},
    {-0.0, "0,00"},
    {12.345, "12,35"},
    {2.675, "2,67"},                 // the double lies just below 2.675
    {1.125, "1,13"},                 // exact tie: half away from zero
    {-1.125, "-1,13"},
    {-3.5, "-3,50"},
    {-0.004, "0,00"},                // rounds to zero: no minus sign
    {0.005, "0,01"},                 // the double lies just above 0.005
    {0.0095, "0,01"},                // no digit kept, the carry makes one
    {0.0049, "0,00"},
    {0.001, "0,00"},                 // too small to keep any digit
    {99.995, "100,00"},              // carry through the nines
    {24.296962879640045, "24,30"},
    {1234567.891, "1234567,89"},
    {12345678901234.56, "12345678901234,60"},  // 15 significant digits at most
    {999999999999999.4, "999999999999999,00"},
    {999999999999999.9, "1E15"},     // the carry reaches 10^15
    {1e15, "1E15"},
    {1.5e15, "1,5E15"},
    {123456789012345678.0, "1,23456789012346E17"},
    {-2e20, "-2E20"},
    {DBL_MAX, "1,79769313486232E308"},
    {4.9406564584124654e-324, "0,00"},
    {-4.9406564584124654e-324, "0,00"},
    {7.0, "7,00"},
    {0.5, "0,50"},
    {0.05, "0,05"},
};

TEST(FormatDistanceTest, WritesTwoDecimalsWithEitherSeparator)
{
    for (char separator : {',', '.'}) {
        ScopedDecimalSeparator scope(separator);
        for (const FormatCase& c : FormatCases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(FormatDistance(c.value), WithSeparator(c.text, separator));
        }
    }
}

TEST(NumberTextTest, FormattedDistanceParsesBack)
{
    ScopedDecimalSeparator scope(',');
    for (double value : {24.3, 0.01, 1234567.89, -3.5})
        EXPECT_EQ(ParseNumber(FormatDistance(value)), value);
}

}  // namespace
}  // namespace dorvane
