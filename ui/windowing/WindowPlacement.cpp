#include "ui/windowing/WindowPlacement.h"

#include "ui/platform/Platform.h"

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

QMargins LogicalMargins(const QMargins& device, qreal ratio)
{
    return DeviceMargins(device, 1.0 / ratio);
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

// Where Qt has the top-left corner of the client area of `window`, in device pixels.
QPoint DevicePlace(const QWidget& window)
{
    const QPoint screen = window.screen()->geometry().topLeft();
    return (window.geometry().topLeft() - screen) * window.devicePixelRatioF() + screen;
}

// Gives `window` the client size `size`, or the one its outer size leaves
// within `frame` where it has one, and centres it within `frame`, all
// reckoned in device pixels, as the screen shows it: in Qt's logical pixels
// each rounding of a frame or of the desktop could put it pixels off. Its
// place is set by its client area (the frame may not be there yet to be
// placed by) and returned.
QPoint PlaceWithin(QWidget& window, const QMargins& frame, QSize size)
{
    const qreal ratio = window.devicePixelRatioF();
    if (const QVariant outer = window.property(OuterSizeProperty); outer.isValid())
        size = LogicalSize(DeviceSize(outer.toSize(), ratio).shrunkBy(frame), ratio);
    const QScreen& screen = *window.screen();
    const QPoint client = CentredOnDesktop(DeviceGeometry(screen), DeviceSize(size, ratio).grownBy(frame)) +
                          QPoint(frame.left(), frame.top());
    // Where no logical pixel falls on that device pixel, the place Qt's own
    // logical reckoning gives is taken if it is within a device pixel of it,
    // else the nearest. The frame it reckons with is the one placed by, as Qt
    // converts it: the frame Qt itself knows at the moment may be another, or
    // none yet, and windows of a kind would open a pixel or two apart.
    const QPoint corner = screen.geometry().topLeft();
    const QMargins logicalFrame = LogicalMargins(frame, ratio);
    const QPoint reckoned = CentredOnDesktop(screen.geometry(), size.grownBy(logicalFrame)) +
                            QPoint(logicalFrame.left(), logicalFrame.top());
    const QPoint off = (reckoned - corner) * ratio + corner - client;
    const QPoint place = qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1 ? reckoned : LogicalPoint(client, corner, ratio);
    window.setGeometry(QRect(place, size));
    return place;
}

// Tells the window manager that the window's sizes count from 0 rather than
// from Qt's unset base size. At a scale factor other than 1 Qt hints that
// sizes go in steps of its logical pixel and writes the base they count from
// (ICCCM's base size) as its unset (-1, -1) scaled, which fluxbox reads as an
// unsigned minimum size of some 4 billion pixels: it would make a sizeable
// window without a minimum size (the Ke window) 65534 pixels wide and high,
// and Qt would then fail to allocate its pixels. A window with a minimum or
// maximum size already has base 0 (Qt's widgets write theirs then).
void HintSizesFromZero(QWidget& window)
{
    if (QWindow* handle = window.windowHandle(); handle != nullptr && !handle->baseSize().isValid())
        handle->setBaseSize(QSize(0, 0));
}

// Puts the window back, at each later showing, where it was when it was
// last hidden. Qt shows it again where it has it, and a window manager may
// move a window it lets go of or takes again: fluxbox now and then maps a
// window a pixel off, where its frame's border is. Put back once more as soon
// as its frame is drawn, it stays there.
class KeepPlace : public QObject {
public:
    explicit KeepPlace(QWidget* window) : QObject(window), window_(window) { window_->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimised and restored, the window stays with the window manager.
        if (watched != window_ || event->spontaneous())
            return false;
        if (event->type() == QEvent::Hide) {
            // Where the user sees it, which Qt may not know (see PlaceOnScreen).
            seen_ = PlaceOnScreen(*window_);
            place_ = seen_ ? LogicalPoint(*seen_, window_->screen()->geometry().topLeft(), window_->devicePixelRatioF())
                           : window_->geometry().topLeft();
        } else if (event->type() == QEvent::Show && place_) {
            PutBack();
            OnFrameDrawn(*window_, [this](const QMargins&) { HoldPlace(); });
        }
        return false;
    }

private:
    void PutBack()
    {
        if (window_->isVisible() && window_->geometry().topLeft() != *place_)
            window_->setGeometry(QRect(*place_, window_->size()));
    }

    // On the very screen pixel it was seen at: at a scale factor other than 1
    // Qt's logical place may fall a pixel beside it.
    void HoldPlace()
    {
        if (window_->isVisible())
            HoldPlaceOnScreen(*window_, seen_.value_or(DevicePlace(*window_)));
    }

    QWidget* window_;
    std::optional<QPoint> place_;
    std::optional<QPoint> seen_;  // device pixels
};

}  // namespace

void OnFirstShow(QWidget* window, std::function<void()> action)
{
    new FirstShow(window, std::move(action));
}

void CentreOnFirstShow(QWidget* window)
{
    new KeepPlace(window);
    OnFirstShow(window, [window] {
        HintSizesFromZero(*window);
        const QMargins frame = FrameInDevicePixels(*window);
        const QSize size = window->size();
        const QPoint placed = PlaceWithin(*window, frame, size);
        // Placed again, once the frame drawn is known, where that differs or
        // the window manager put the window elsewhere (a user cannot have moved
        // it yet). By the size it was shown at: Qt may have it at an earlier
        // one for now, as the window manager carried out the show's move on
        // its own and is yet to tell of the size.
        OnFrameDrawn(*window, [window, frame, size, placed](const QMargins& drawn) {
            if (!window->isVisible())
                return;
            if (drawn != frame || window->geometry().topLeft() != placed)
                PlaceWithin(*window, drawn, size);
            else
                HoldPlaceOnScreen(*window, DevicePlace(*window));
        });
    });
}

void SetOuterSizeOnFirstShow(QWidget* window, const QSize& outer)
{
    window->resize(outer);
    window->setProperty(OuterSizeProperty, outer);
}

}  // namespace dorvane
