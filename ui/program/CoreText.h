#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace dorvane {

// Texts cross between the windows and the calculation core as UTF-8, both
// ways, so a text the core quotes back in an error message (a pasted speed,
// a typed Ke) reaches the user exactly as it was typed.
//   ToCoreText("60,5") -> "60,5"    FromCoreText(ToCoreText("Größe")) -> "Größe"
std::string ToCoreText(const QString& text);
QString FromCoreText(std::string_view text);

}  // namespace dorvane
