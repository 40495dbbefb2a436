#include "core/SpeedFilter.h"

namespace dorvane {

char FilterSpeedKey(char key, std::string_view currentText, char decimalSeparator) noexcept
{
    constexpr char Backspace = 8;
    constexpr char LineFeed = 10;

    if (key == '.' || key == ',') {
        // Either mark becomes the user's separator, so what the field holds
        // always converts. The field cannot begin with it and holds one at most.
        if (currentText.empty() || currentText.find(decimalSeparator) != std::string_view::npos)
            return 0;
        return decimalSeparator;
    }
    if (key == Backspace || key == LineFeed || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

}  // namespace dorvane
