#pragma once

namespace dorvane {

// The decimal separator that ParseNumber and FormatDistance use: one byte,
// taken from the user's regional settings. It starts as "." until
// RefreshDecimalSeparator() (or SetDecimalSeparator) is called.
namespace detail {
extern char currentSeparator;
}

inline char DecimalSeparator() noexcept
{
    return detail::currentSeparator;
}

inline void SetDecimalSeparator(char separator) noexcept
{
    detail::currentSeparator = separator;
}

// Reads the separator again from the user's current regional settings and
// makes it the current one; "." when the setting cannot be read or is not
// exactly one byte. Returns the new separator.
//   LC_NUMERIC=de_DE.UTF-8 -> ','    LC_NUMERIC=C -> '.'
char RefreshDecimalSeparator();

// The platform's answer alone, without changing the current separator.
char UserDecimalSeparator();

}  // namespace dorvane
