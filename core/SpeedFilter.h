#pragma once

#include <string_view>

namespace dorvane {

// Decides what a key typed into the speed field becomes. Returns the
// character to insert, or 0 to drop the keystroke.
//   - backspace (8), line feed (10) and the digits pass unchanged;
//   - "." and "," both become the decimal separator;
//   - the separator is dropped when the field is empty or already holds one
//     (the whole text counts, wherever the caret is);
//   - everything else is dropped, carriage return and the minus sign included.
// With separator ',': ('7', "") -> '7'   ('.', "12") -> ','   (',', "12,5") -> 0
//                     (',', "") -> 0      ('a', "1") -> 0      (8, "12,5") -> 8
char FilterSpeedKey(char key, std::string_view currentText, char decimalSeparator) noexcept;

}  // namespace dorvane
