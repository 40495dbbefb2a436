#include "ui/platform/Platform.h"

// Where the system itself tells Qt a window's frame before the window is shown,
// and puts a window where it is asked to (Windows, and every system without
// X11): nothing to ask and nothing to correct.
namespace dorvane {

bool RequestFrame(QWidget&)
{
    return false;
}

std::optional<QMargins> ToldFrame(const QWidget&)
{
    return std::nullopt;
}

void WatchWindow(QWidget&, std::function<void(WindowReport, const std::optional<QMargins>&, bool)>) {}

std::optional<QPoint> PlaceOnScreen(const QWidget&)
{
    return std::nullopt;
}

}  // namespace dorvane
