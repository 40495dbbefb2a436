#include "core/DecimalSeparator.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace dorvane {

char detail::currentSeparator = '.';

char RefreshDecimalSeparator()
{
    SetDecimalSeparator(UserDecimalSeparator());
    return DecimalSeparator();
}

// The one place that asks the system. The process's own C locale is neither
// consulted nor changed: the user's setting is read into a locale object of
// its own.
char UserDecimalSeparator()
{
    constexpr char Fallback = '.';
#if defined(_WIN32)
    wchar_t text[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8);
    // The length counts the terminating zero: exactly one character.
    if (length != 2 || text[0] == 0 || text[0] > 0xFF)
        return Fallback;
    return static_cast<char>(text[0]);
#else
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return Fallback;
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const char separator = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : Fallback;
    freelocale(user);
    return separator;
#endif
}

}  // namespace dorvane
