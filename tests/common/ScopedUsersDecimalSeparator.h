#pragma once

// Windows only.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace dorvane::testing {

// Keeps the user's regional decimal-separator setting (Control Panel, Region,
// Additional settings) for its lifetime, and puts it back at the end however
// the scope changed it:
//   ScopedUsersDecimalSeparator users;
//   ASSERT_TRUE(users.saved());
//   ASSERT_TRUE(ScopedUsersDecimalSeparator::Set(L","));
class ScopedUsersDecimalSeparator {
public:
    ScopedUsersDecimalSeparator()
    {
        wchar_t text[16] = {};
        saved_ = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 16) > 0;
        previous_ = text;
    }
    ~ScopedUsersDecimalSeparator()
    {
        if (saved_)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, previous_.c_str());
    }
    ScopedUsersDecimalSeparator(const ScopedUsersDecimalSeparator&) = delete;
    ScopedUsersDecimalSeparator& operator=(const ScopedUsersDecimalSeparator&) = delete;

    // Whether the setting could be read, and so will be put back.
    bool saved() const { return saved_; }

    // Changes the user's setting; false when the system refuses.
    static bool Set(const wchar_t* separator)
    {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != FALSE;
    }

private:
    std::wstring previous_;
    bool saved_ = false;
};

}  // namespace dorvane::testing
