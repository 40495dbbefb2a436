#include "ui/WindowPlacement.h"

#include "ui/Platform.h"

#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace dorvane {

QPoint CentredOnDesktop(const QRect& desktop, const QSize& window)
{
    const int left = std::max(0, (desktop.width() - window.width()) / 2);
    const int top = std::max(0, (desktop.height() - window.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

// Qt multiplies by the ratio going to device pixels and by its inverse coming back.
QSize DeviceSize(const QSize& logical, qreal ratio)
{
    return logical * ratio;
}

QSize LogicalSize(const QSize& device, qreal ratio)
{
    return device * (1.0 / ratio);
}

QMargins DeviceMargins(const QMargins& logical, qreal ratio)
{
    return {qRound(logical.left() * ratio), qRound(logical.top() * ratio), qRound(logical.right() * ratio),
            qRound(logical.bottom() * ratio)};
}

QPoint LogicalPoint(const QPoint& device, const QPoint& screenTopLeft, qreal ratio)
{
    return (device - screenTopLeft) * (1.0 / ratio) + screenTopLeft;
}

QRect DeviceGeometry(const QScreen& screen)
{
    if (const std::optional<QRect> known = ScreenInDevicePixels(screen))
        return *known;
    const QRect logical = screen.geometry();
    return {logical.topLeft(), DeviceSize(logical.size(), screen.devicePixelRatio())};
}

QMargins FrameInDevicePixels(QWidget& window)
{
    if (const std::optional<QMargins> answer = AskWindowManagerForFrame(window))
        return *answer;
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? DeviceMargins(handle->frameMargins(), handle->devicePixelRatio()) : QMargins();
}

namespace {

constexpr char OuterSizeProperty[] = "_dorvane_outer_size";

// Watches the window for its first Show event, acts, then removes itself.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action))
    {
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            action_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> action_;
};

// Sizes `window` for its outer size, if it has one, and centres it within
// `frame`, all reckoned in device pixels, as the screen shows it: in Qt's
// logical pixels each rounding of a frame or of the desktop could put it
// pixels off. Its place is set by its client area (the frame may not be there
// yet to be placed by) and returned.
QPoint PlaceWithin(QWidget& window, const QMargins& frame)
{
    const qreal ratio = window.devicePixelRatioF();
    if (const QVariant outer = window.property(OuterSizeProperty); outer.isValid())
        window.resize(LogicalSize(DeviceSize(outer.toSize(), ratio).shrunkBy(frame), ratio));
    const QScreen& screen = *window.screen();
    const QPoint client = CentredOnDesktop(DeviceGeometry(screen), DeviceSize(window.size(), ratio).grownBy(frame)) +
                          QPoint(frame.left(), frame.top());
    const QPoint place = LogicalPoint(client, screen.geometry().topLeft(), ratio);
    window.setGeometry(QRect(place, window.size()));
    return place;
}

}  // namespace

void OnFirstShow(QWidget* window, std::function<void()> action)
{
    new FirstShow(window, std::move(action));
}

void CentreOnFirstShow(QWidget* window)
{
    OnFirstShow(window, [window] {
        const QMargins frame = FrameInDevicePixels(*window);
        const QPoint placed = PlaceWithin(*window, frame);
        // Placed again, once, where the frame drawn differs, unless it moved meanwhile.
        OnFrameDrawn(*window, [window, frame, placed](const QMargins& drawn) {
            if (drawn != frame && window->isVisible() && window->geometry().topLeft() == placed)
                PlaceWithin(*window, drawn);
        });
    });
}

void SetOuterSizeOnFirstShow(QWidget* window, const QSize& outer)
{
    window->resize(outer);
    window->setProperty(OuterSizeProperty, outer);
}

}  // namespace dorvane
