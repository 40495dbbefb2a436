// Windows: the decimal separator comes from the user's regional settings
// (Control Panel, Region, Additional settings). The test changes that
// setting for the current user and puts it back afterwards.
#include "core/DecimalSeparator.h"
#include "tests/common/ScopedUsersDecimalSeparator.h"
#include "TestSupport.h"

#include <cstdio>

namespace dorvane {
namespace {

using testing::ScopedDecimalSeparator;
using testing::ScopedUsersDecimalSeparator;

class WindowsDecimalSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(users_.saved()); }

    static void SetUsersSeparator(const wchar_t* text) { ASSERT_TRUE(ScopedUsersDecimalSeparator::Set(text)); }

    ScopedDecimalSeparator restore_{DecimalSeparator()};

private:
    ScopedUsersDecimalSeparator users_;
};

TEST_F(WindowsDecimalSeparatorTest, ReadsTheUsersRegionalSetting)
{
    const std::pair<const wchar_t*, char> cases[] = {
        {L",", ','},
        {L".", '.'},
        {L"\u00B7", '\xB7'},  // a middle dot: still one 8-bit character
        {L",,", '.'},         // longer than one character
        {L"\u066B", '.'},     // the Arabic decimal separator: no 8-bit character
    };
    for (const auto& [setting, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(expected));
        SetUsersSeparator(setting);
        SetDecimalSeparator('?');
        EXPECT_EQ(RefreshDecimalSeparator(), expected);
        EXPECT_EQ(DecimalSeparator(), expected);
    }
}

TEST_F(WindowsDecimalSeparatorTest, ReadAgainOnlyWhenAskedAndWithoutChangingTheProcess)
{
    SetUsersSeparator(L",");
    EXPECT_EQ(RefreshDecimalSeparator(), ',');
    SetUsersSeparator(L".");
    EXPECT_EQ(DecimalSeparator(), ',');  // until the program hears of the change
    EXPECT_EQ(UserDecimalSeparator(), '.');
    EXPECT_EQ(DecimalSeparator(), ',');
    SetUsersSeparator(L",");
    // The C runtime's own formatting keeps the "C" locale.
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
}

}  // namespace
}  // namespace dorvane
