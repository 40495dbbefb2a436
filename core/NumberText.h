#pragma once

#include <string>
#include <string_view>

namespace dorvane {

// Reads a number typed by the user, with DecimalSeparator() as the only
// decimal mark. Blanks (code 32 only) may stand before and after it; a
// separator alone is 0; an exponent takes digits only while it is below 500,
// and "e" without digits counts as e0. With ',' as the separator:
//   "60" -> 60   " 60 " -> 60   "60," -> 60   ",5" -> 0.5   "," -> 0
//   "-60" -> -60   "6E+1" -> 60   "1e" -> 1
//   "" , "   ", "+", "60.5", "6 0", "--60", "e5", "1e5000" -> ConvertError
//   "1e400" -> FloatError (overflow)    "1e-400" -> 0
// Throws ConvertError with the text quoted unchanged, or FloatError::Overflow
// for a value beyond the double range but within about 1.19e4932.
double ParseNumber(std::string_view text);

// Writes a distance in fixed notation with exactly two decimals and at most
// 15 significant digits, rounding half away from zero on the value's
// 18-significant-digit decimal form; 10^15 and above switch to an exponent
// form. With ',' as the separator:
//   0 and -0 -> "0,00"   12.345 -> "12,35"   2.675 -> "2,67"   -1.125 -> "-1,13"
//   -0.004 -> "0,00"   99.995 -> "100,00"   12345678901234.56 -> "12345678901234,60"
//   999999999999999.9 -> "1E15"   1.5e15 -> "1,5E15"   -2e20 -> "-2E20"
// The value must be finite.
std::string FormatDistance(double value);

}  // namespace dorvane
