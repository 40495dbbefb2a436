#include "ui/platform/Platform.h"

// Where the system itself tells Qt a window's frame before the window is shown,
// and puts a window where it is asked to (Windows, and every system without
// X11): nothing to ask and nothing to correct.
namespace dorvane {

std::optional<QMargins> AskWindowManagerForFrame(QWidget&)
{
    return std::nullopt;
}

int WindowManagerFrameWaits()
{
    return 0;
}

void OnFrameDrawn(QWidget&, std::function<void(const QMargins&)>) {}

std::optional<QPoint> PlaceOnScreen(const QWidget&)
{
    return std::nullopt;
}

void HoldPlaceOnScreen(QWidget&, const QPoint&) {}

}  // namespace dorvane
