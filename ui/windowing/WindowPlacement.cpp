#include "ui/windowing/WindowPlacement.h"

#include "ui/platform/Platform.h"
#include "ui/windowing/Companion.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

// How a top-level window finds its place on the desktop: centred on its
// screen by its outer size, frame included, the first time it is shown, and
// where the user last saw it each later time. Every window placed so has one
// WindowPlace, below, that follows it through its life; the platform calls it
// makes are those of Platform.h: the frame the window manager answers or
// draws, where the window is on the screen, and the screen in device pixels.
namespace dorvane {

namespace {

// The place of one top-level window, owned by the window. Its stages, in the
// order the window meets them:
//   1. first shown: centred by the frame the window manager answers;
//   2. once mapped, once: placed again by the frame the window manager drew;
//   3. hidden: remembered on the screen pixel the user saw it at, asked
//      while it is still there;
//   4. shown again: put back there;
//   5. throughout 1 and 2, the outer size it opens at, where it has one.
// Places are reckoned in device pixels, as the screen shows them: in Qt's
// logical pixels each rounding of a frame or of the desktop could put a
// window pixels off at a scale factor other than 1.
class WindowPlace : public QObject {
public:
    explicit WindowPlace(QWidget& window) : QObject(&window), window_(&window) { window_->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimised and restored, the window stays where the window manager has it.
        if (watched != window_ || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            WatchHiding();
            if (!shownSize_)
                FirstShown();
            else if (hiddenAt_)
                ShownAgain();
        }
        return false;
    }

    // 5. The window opens with the outer size `outer` (logical pixels): its
    // client area takes what the frame leaves, reckoned by the frame answered
    // at 1 and again by the frame drawn at 2. Until then it takes all of it.
    void KeepOuterSize(const QSize& outer)
    {
        window_->resize(outer);
        outer_ = outer;
    }

private:
    // 1. At its first Show event the window has its final size and is not
    // mapped yet, and Qt knows no frame for it until it is: an X11 window
    // manager is asked for the one it will draw (elsewhere the system tells
    // Qt). The window is centred by that frame before it first appears.
    void FirstShown()
    {
        HintSizesFromZero();
        answered_ = FrameInDevicePixels(*window_);
        shownSize_ = window_->size();
        placed_ = PlaceWithin(answered_);
        OnFrameDrawn(*window_, [this](const QMargins& drawn) { FrameDrawn(drawn); });
    }

    // 2. Once the window manager has framed the mapped window: placed again
    // where it drew another frame than it answered (fluxbox answers none, and
    // the answer serves every later window of the kind only once it is drawn)
    // or put the window elsewhere; a user cannot have moved it yet. Placed by
    // the size it was first shown at: Qt may have it at an earlier one for
    // now, where the window manager carried out the show's move on its own and
    // tells of the size only with the mapping. Where all is as placed, the
    // window is only held on its pixel (see 4).
    void FrameDrawn(const QMargins& drawn)
    {
        if (!window_->isVisible())
            return;
        if (drawn != answered_ || window_->geometry().topLeft() != placed_)
            PlaceWithin(drawn);
        else
            HoldPlaceOnScreen(*window_, DevicePlace());
    }

    // 3. Asked as Qt is about to take the window off the screen, before it
    // asks the system to (the window system's window is no longer visible,
    // and Qt says so before it hides it): by the Hide event the system has it
    // hidden, and a window manager lets go of a hidden window as it likes.
    // metacity puts it back on the screen where its frame was, a title bar
    // higher, and now and then that is done before the question reaches the
    // X server: the window would open there again, higher each time. Watched
    // at every showing, as Qt may have made the window system's window anew.
    void WatchHiding()
    {
        QWindow* handle = window_->windowHandle();
        if (handle == nullptr || handle == watched_)
            return;
        watched_ = handle;
        connect(handle, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                Hidden();
        });
    }

    // Where the user sees it, which Qt may not know: a window manager may
    // have moved it without telling (see PlaceOnScreen).
    void Hidden()
    {
        seen_ = PlaceOnScreen(*window_);
        hiddenAt_ = seen_ ? LogicalPoint(*seen_, window_->screen()->geometry().topLeft(), window_->devicePixelRatioF())
                          : window_->geometry().topLeft();
    }

    // 4. Qt shows the window again where it has it, and a window manager may
    // move a window it lets go of or takes again: fluxbox now and then maps
    // one a pixel off, where its frame's border is. Put back at once, and
    // held once more on the very screen pixel it was seen at as soon as its
    // frame is drawn, it stays there: at a scale factor other than 1 Qt's
    // logical place may fall a pixel beside it.
    void ShownAgain()
    {
        if (window_->isVisible() && window_->geometry().topLeft() != *hiddenAt_)
            window_->setGeometry(QRect(*hiddenAt_, window_->size()));
        OnFrameDrawn(*window_, [this](const QMargins&) {
            if (window_->isVisible())
                HoldPlaceOnScreen(*window_, seen_.value_or(DevicePlace()));
        });
    }

    // Gives the window the size it was first shown at, or what its outer size
    // leaves within `frame`, and centres it within `frame` on its screen. Its
    // place is set by its client area (the frame may not be there yet to be
    // placed by) and returned.
    QPoint PlaceWithin(const QMargins& frame)
    {
        QWidget& window = *window_;
        const qreal ratio = window.devicePixelRatioF();
        const QSize size = outer_ ? LogicalSize(DeviceSize(*outer_, ratio).shrunkBy(frame), ratio) : *shownSize_;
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
        const QPoint place =
            qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1 ? reckoned : LogicalPoint(client, corner, ratio);
        window.setGeometry(QRect(place, size));
        return place;
    }

    // Where Qt has the top-left corner of the client area, in device pixels.
    QPoint DevicePlace() const
    {
        const QPoint screen = window_->screen()->geometry().topLeft();
        return (window_->geometry().topLeft() - screen) * window_->devicePixelRatioF() + screen;
    }

    // Tells the window manager that the window's sizes count from 0 rather
    // than from Qt's unset base size. At a scale factor other than 1 Qt hints
    // that sizes go in steps of its logical pixel and writes the base they
    // count from (ICCCM's base size) as its unset (-1, -1) scaled, which
    // fluxbox reads as an unsigned minimum size of some 4 billion pixels: it
    // would make a sizeable window without a minimum size (the Ke window)
    // 65534 pixels wide and high, and Qt would then fail to allocate its
    // pixels. A window with a minimum or maximum size already has base 0
    // (Qt's widgets write theirs then).
    void HintSizesFromZero()
    {
        if (QWindow* handle = window_->windowHandle(); handle != nullptr && !handle->baseSize().isValid())
            handle->setBaseSize(QSize(0, 0));
    }

    QWidget* window_;
    std::optional<QSize> outer_;      // 5
    std::optional<QSize> shownSize_;  // 1: first shown
    QMargins answered_;               // 1: the frame placed by
    QPoint placed_;                   // 1
    std::optional<QPoint> hiddenAt_;  // 3: Qt's logical place
    std::optional<QPoint> seen_;      // 3: device pixels, where the system tells
    QPointer<QWindow> watched_;       // 3: the window system's window asked about as it hides
};

}  // namespace

void CentreOnFirstShow(QWidget* window)
{
    Companion<WindowPlace>(*window);
}

void SetOuterSizeOnFirstShow(QWidget* window, const QSize& outer)
{
    Companion<WindowPlace>(*window).KeepOuterSize(outer);
}

// The reckoning, in Qt's logical pixels and the screen's device pixels.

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

}  // namespace dorvane
