#pragma once

#include <QColor>

namespace dorvane {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// luminance) to 21 (black on white).
//   black on white -> 21   blue (0, 0, 255) on white -> 8.59   a colour on itself -> 1
double ContrastRatio(const QColor& first, const QColor& second);

// The smallest contrast that text must have with its background to read well.
inline constexpr double ReadableContrast = 4.5;

// `wanted` where it reads well on `background`; else `wanted` lightened (on a
// dark background) or darkened (on a light one) just enough that it does,
// keeping its hue.
//   blue on a light grey -> blue   blue on a dark grey -> a light blue
QColor ReadableOn(const QColor& wanted, const QColor& background);

}  // namespace dorvane
