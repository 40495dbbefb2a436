/*
 * Exercises CalculateDistance from the text of a speed to the text of a distance, computed as
 * speed squared times the last input, divided by 254 times a coefficient from Fi.dat. Tests that
 * need coefficients first write that file into the fixture's directory, because the function finds
 * it by its bare name. The decimal separator is process-wide state that shapes both the speed
 * accepted and the result written, while numbers in the file keep the full stop. The order of
 * checks matters: unchosen inputs come first, then file errors, then the speed, then the
 * arithmetic.
 */
#include "core/BrakingDistance.h"
#include "core/Errors.h"
#include "TestSupport.h"

#include <cfloat>
#include <string>

namespace dorvane {
namespace {

using testing::InTempDir;
using testing::NumberedTable;
using testing::ScopedDecimalSeparator;

// A Fi.dat with `value` in one cell (row, column) and `others` everywhere else.
std::string TableWith(int row, int column, const std::string& value, const std::string& others = "0")
{
    std::string text;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 12; ++c)
            text += (r == row && c == column ? value : others) + "\n";
    return text;
}

// The order is road, gears, going, then the factor that multiplies the squared speed.
constexpr BrakeInputs DryPerfectFirstClass{1, 1, 1, 1.2};

class CalculateDistanceTest : public InTempDir {
protected:
    // Starts each test with a comma and restores the earlier separator at the end, even when the
    // test body has called SetDecimalSeparator itself.
    ScopedDecimalSeparator separator_{','};
};

TEST_F(CalculateDistanceTest, WorkedExample)
{
    // 60^2 * 1.2 / (254 * 0.7) = 4320 / 177.8 = 24.297, which rounds to 24,30.
    WriteFiDat(TableWith(1, 1, "0.7"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "60"), "24,30");
    SetDecimalSeparator('.');
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "60"), "24.30");
}

TEST_F(CalculateDistanceTest, AnyConditionNotChosenMeansInputsMissing)
{
    // No Fi.dat and an empty speed: neither is looked at.
    const BrakeInputs missing[] = {
        {1, 1, 1, 0.0}, {0, 1, 1, 1.2}, {1, 1, 0, 1.2}, {1, 0, 1, 1.2}, {}, {1, 1, 1, -0.0},
    };
    // Zero in any one field is enough for an empty result, and -0.0 counts as zero because it
    // compares equal to it.
    for (const BrakeInputs& inputs : missing)
        EXPECT_EQ(CalculateDistance(inputs, ""), std::nullopt);
}

TEST_F(CalculateDistanceTest, CoefficientComesFromRoadCategoryGoingAndGears)
{
    // Only the expected cell is non-zero, so any other pick divides by zero.
    // 10^2 * 1.27 / (254 * 0.5) = 1.
    for (std::uint8_t road = 1; road <= 3; ++road)
        for (std::uint8_t going = 1; going <= 4; ++going)
            for (std::uint8_t gears = 1; gears <= 3; ++gears) {
                // Gears vary fastest within a going: going 2 with gears 1 is column 4, and going 4
                // with gears 3 is column 12.
                const int column = 3 * (going - 1) + gears;
                SCOPED_TRACE(::testing::Message() << "row " << int(road) << " column " << column);
                WriteFiDat(TableWith(road, column, "0.5"));
                EXPECT_EQ(CalculateDistance({road, gears, going, 1.27}, "10"), "1,00");
            }
}

TEST_F(CalculateDistanceTest, SignsAndZero)
{
    WriteFiDat(TableWith(1, 1, "0.7"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "-60"), "24,30");  // only the square counts
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "0"), "0,00");
    // A negative factor or coefficient is not refused; its sign carries through to the distance.
    EXPECT_EQ(CalculateDistance({1, 1, 1, -1.2}, "60"), "-24,30");
    WriteFiDat(TableWith(1, 1, "-0.7"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "60"), "-24,30");
}

TEST_F(CalculateDistanceTest, FileErrorComesBeforeTheSpeed)
{
    // An empty speed would raise ConvertError by itself, so getting IoError shows that the file is
    // opened first.
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, ""), IoError, "File not found");
    // The comma is invalid in the file even though it is the current separator for the speed.
    WriteFiDat("0,7\n");
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "x"), IoError, "Invalid numeric input");
}

TEST_F(CalculateDistanceTest, SpeedThatIsNoNumber)
{
    WriteFiDat(TableWith(1, 1, "0.7"));
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, ""), ConvertError,
                     "'' is not a valid floating point value");
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60.5"), ConvertError,
                     "'60.5' is not a valid floating point value");
    SetDecimalSeparator('.');
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60,5"), ConvertError,
                     "'60,5' is not a valid floating point value");
}

TEST_F(CalculateDistanceTest, FloatingPointConditions)
{
    // With a coefficient of 0 the divisor is 0: a non-zero speed gives a division by zero, while
    // speed 0 gives 0 / 0, reported as an invalid operation.
    WriteFiDat(TableWith(1, 1, "0"));
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60"), FloatError,
                     "Floating point division by zero");
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "0"), FloatError,
                     "Invalid floating point operation");
    // An empty file: every coefficient is 0.
    WriteFiDat("");
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60"), FloatError,
                     "Floating point division by zero");
    // 1e-400 is too small for a double and reads as 0, so it ends as a division by zero; 1e400
    // already fails while the table loads.
    WriteFiDat(TableWith(1, 1, "1e-400"));
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60"), FloatError,
                     "Floating point division by zero");
    WriteFiDat(TableWith(1, 1, "1e400"));
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60"), FloatError, "Floating point overflow");
    // Both numbers are valid here, but the quotient, 1e200 * 1.2 / 2.54e-298, is about 4.7e497,
    // beyond the largest double.
    WriteFiDat(TableWith(1, 1, "1e-300"));
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "1e100"), FloatError, "Floating point overflow");
    // A quotient below the double range underflows quietly.
    WriteFiDat(TableWith(1, 1, "1e300"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "1e-100"), "0,00");
}

TEST_F(CalculateDistanceTest, ProductsKeepExtendedRange)
{
    // Where long double is no wider than double, the squared speed would overflow before the
    // division could bring it back into range.
    if constexpr (LDBL_MAX_EXP <= DBL_MAX_EXP)
        GTEST_SKIP() << "long double has no wider range here";
    // 1e200^2 overflows a double but not the extended intermediate.
    WriteFiDat(TableWith(1, 1, "1e300"));
    EXPECT_EQ(CalculateDistance({1, 1, 1, 1.0}, "1e200"), "3,93700787401575E97");
}

TEST_F(CalculateDistanceTest, EveryCallReadsTheFileAfresh)
{
    WriteFiDat(TableWith(1, 1, "0.7"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "60"), "24,30");
    // Half the coefficient gives twice the distance: 4320 / 88.9 = 48.594. A table kept from the
    // first call would still give 24,30.
    WriteFiDat(TableWith(1, 1, "0.35"));
    EXPECT_EQ(CalculateDistance(DryPerfectFirstClass, "60"), "48,59");
    std::filesystem::remove("Fi.dat");
    EXPECT_THROW_MSG(CalculateDistance(DryPerfectFirstClass, "60"), IoError, "File not found");
}

TEST_F(CalculateDistanceTest, CodesBeyondTheTableAreRefused)
{
    WriteFiDat(NumberedTable());
    // Each code must be checked by itself: gears 4 with going 1 would compute column 4, which
    // exists but belongs to going 2.
    EXPECT_THROW(CalculateDistance({4, 1, 1, 1.0}, "60"), std::out_of_range);
    EXPECT_THROW(CalculateDistance({1, 4, 1, 1.0}, "60"), std::out_of_range);
    EXPECT_THROW(CalculateDistance({1, 1, 5, 1.0}, "60"), std::out_of_range);
}

}  // namespace
}  // namespace dorvane
