/*
 * Checks how the decimal separator is taken from the user's locale, which the tests choose through
 * environment variables. Both the environment and the stored separator are shared by the whole
 * process, so scope objects put them back when a test ends, including after a failed assertion or
 * a skip.
 */
#include "core/DecimalSeparator.h"
#include "TestSupport.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace dorvane {
namespace {

using testing::InTempDir;
using testing::ScopedDecimalSeparator;

// Sets an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied because setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvScope()
    {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    // Not copied, so the name must outlive the scope; string literals do.
    const char* name_;
    // Empty means the variable was unset, which differs from being set to an empty string.
    std::optional<std::string> previous_;
};

class DecimalSeparatorTest : public InTempDir {
protected:
    // Sets the separator to its current value, so the only effect is the restoration.
    ScopedDecimalSeparator restore_{DecimalSeparator()};
};

TEST_F(DecimalSeparatorTest, FullStopWhenTheSettingGivesNone)
{
    for (const char* locale : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        SCOPED_TRACE(locale);
        EnvScope all("LC_ALL", locale);
        // Starting from a comma proves that the refresh really stores the full stop.
        SetDecimalSeparator(',');
        EXPECT_EQ(RefreshDecimalSeparator(), '.');
        EXPECT_EQ(DecimalSeparator(), '.');
    }
}

TEST_F(DecimalSeparatorTest, ReadsTheUsersLocaleWithoutChangingTheProcess)
{
    // A German locale compiled into the test's own directory.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir_.string() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build de_DE here";
    EnvScope path("LOCPATH", dir_.string());
    EnvScope all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(RefreshDecimalSeparator(), ',');
    EXPECT_EQ(UserDecimalSeparator(), ',');
    // The C library's own formatting keeps the "C" locale.
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
}

}  // namespace
}  // namespace dorvane
