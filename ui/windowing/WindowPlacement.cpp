#include "ui/windowing/WindowPlacement.h"

#include "ui/platform/Platform.h"
#include "ui/windowing/Companion.h"

#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

// How a top-level window finds its place on the desktop: centred on its
// screen by its outer size, frame included, the first time it is shown, and
// where the user last saw it each later time. Every window placed so has one
// WindowPlace, below, that follows it through its life; the platform calls it
// makes are those of Platform.h: the frame the window manager tells, where
// the window is on the screen, and the screen in device pixels. It asks and
// it moves the window through Qt; what the window system reports it only
// reads.
namespace dorvane {

namespace {

// A window manager that offers to tell a frame answers within milliseconds;
// one that offers and never answers (fluxbox) is not waited for longer.
constexpr std::chrono::milliseconds FrameAnswerBound{250};

// The place of one top-level window, owned by the window. Its stages, in the
// order the window meets them:
//   0. before it is first shown: the window manager asked for its frame;
//   1. first shown: centred by the frame told, or the frame Qt knows;
//   2. until it is first mapped: placed again by a frame told otherwise,
//      and once mapped, held on the screen pixel it was placed at;
//   3. hidden: remembered on the screen pixel the user saw it at, asked
//      while it is still there;
//   4. shown again: put back there, and held there once mapped;
//   5. throughout 1 and 2, the outer size it opens at, where it has one.
// Places are reckoned in device pixels, as the screen shows them: in Qt's
// logical pixels each rounding of a frame or of the desktop could put a
// window pixels off at a scale factor other than 1.
class WindowPlace : public QObject {
public:
    explicit WindowPlace(QWidget& window) : QObject(&window), window_(&window)
    {
        window_->installEventFilter(this);
        bound_.setSingleShot(true);
        connect(&bound_, &QTimer::timeout, this, &WindowPlace::ShowNow);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimised and restored, the window stays where the window manager has it.
        if (watched != window_ || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            const QScopedValueRollback showing(showing_, true);
            WatchHiding();
            if (!shownSize_)
                FirstShown();
            else if (hiddenAt_)
                ShownAgain();
        }
        return false;
    }

    // 0. The window manager asked for the window's frame, its answer awaited
    // as an event; whether it was asked.
    bool Ask()
    {
        if (!asked_) {
            asked_ = true;
            requested_ = RequestFrame(*window_);
            if (requested_)
                WatchFrames();
        }
        return requested_;
    }

    // Shows the window with `show` once its frame is known (see
    // ShowWhenFramed). A window manager may move a window it is asked about
    // (openbox puts it in the screen's corner for the moment), so one is
    // asked about only where its frame is not known already.
    void ShowWhenFramed(std::function<void()> show)
    {
        if (ToldFrame(*window_) || !Ask()) {
            show();
            return;
        }
        pendingShow_ = std::move(show);
        bound_.start(FrameAnswerBound);
    }

    // 5. The window opens with the outer size `outer` (logical pixels): its
    // client area takes what the frame leaves, reckoned by the frame it is
    // placed by at 1 and 2. Until then it takes all of it.
    void KeepOuterSize(const QSize& outer)
    {
        window_->resize(outer);
        outer_ = outer;
    }

private:
    // 1. At its first Show event the window has its final size and is not
    // mapped yet. It is centred by the frame the window manager told for it,
    // or for another window of its kind; where none was told, by the frame Qt
    // knows, and the window manager is asked after it was placed (only the
    // first of a kind: message boxes come anew each time), until its answer
    // comes (2).
    void FirstShown()
    {
        HintSizesFromZero();
        WatchFrames();
        const std::optional<QMargins> told = ToldFrame(*window_);
        frame_ = told.value_or(QtFrame());
        shownSize_ = window_->size();
        PlaceWithin(frame_);
        if (!told)
            Ask();
        QMetaObject::invokeMethod(this, &WindowPlace::FramedByQt, Qt::QueuedConnection);
    }

    // Where Qt draws the frame itself (on Wayland, under GNOME's compositor and
    // weston), it has one only once the window is shown: the window takes its
    // outer size within it.
    void FramedByQt()
    {
        const QMargins frame = QtFrame();
        if (settled_ || !window_->isVisible() || frame.isNull() || frame == frame_ || ToldFrame(*window_))
            return;
        frame_ = frame;
        PlaceWithin(frame_);
    }

    // 2. What the window system reports of the window. The window manager
    // may tell its frame only now (it answered the request, or framed the
    // window otherwise than it told): until the window is mapped and framed,
    // it is placed again by that frame; a user cannot have moved it yet. Once
    // it is, and the window manager has carried out every move asked of it
    // since its mapping was, the window is held on the screen pixel it was put
    // at (see HoldOn) until the window manager reports it placed.
    void Reported(WindowReport what, const std::optional<QMargins>& frame, bool mapped)
    {
        if (pendingShow_) {
            if (what == WindowReport::FrameTold)
                ShowNow();
            return;
        }
        if (!window_->isVisible())
            return;
        // Carried out, the move is reported with the window where the X server has it.
        if (what == WindowReport::Configured && SeenWhereQtCountsIt())
            awaitingMove_ = false;
        if (frame && !settled_ && *frame != frame_) {
            frame_ = *frame;
            PlaceWithin(frame_);
        }
        if (mapped && frame)
            settled_ = true;
        // Held until the window manager reports the window where it was put,
        // or it was put back there once.
        if (settled_ && hold_ && !awaitingMove_ && (HoldOn(*hold_) || what == WindowReport::Configured))
            hold_.reset();
    }

    void WatchFrames()
    {
        if (std::exchange(watching_, true))
            return;
        WatchWindow(*window_, [this](WindowReport what, const std::optional<QMargins>& frame, bool mapped) {
            Reported(what, frame, mapped);
        });
    }

    void ShowNow()
    {
        bound_.stop();
        if (std::function<void()> show = std::exchange(pendingShow_, nullptr))
            show();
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
    // have moved it without telling, or told another place.
    void Hidden()
    {
        seen_ = PlaceOnScreen(*window_);
        hiddenAt_ = seen_ ? LogicalPlace(*seen_) : window_->geometry().topLeft();
    }

    // 4. Qt shows the window again where it has it, and a window manager may
    // move a window it takes again: fluxbox now and then maps one a pixel
    // off, where its frame's border is. Put back at once, and held once more
    // on the very screen pixel it was seen at once it is mapped, it stays
    // there: at a scale factor other than 1 Qt's logical place may fall a
    // pixel beside it.
    void ShownAgain()
    {
        Move(QRect(*hiddenAt_, window_->size()));
        hold_ = seen_ ? seen_ : std::optional<QPoint>(DevicePlace());
    }

    // Moves the mapped window, through Qt, so that its client area's top-left
    // corner is on the screen pixel `device`, where the X server has it
    // elsewhere. Qt moves a window only where it counts it elsewhere than
    // asked; where a window manager moved it without telling (fluxbox, now and
    // then, a pixel off; tst_desktop's later showings), Qt counts it where it
    // was asked to be, and it is first moved to where it is.
    // Whether it moved the window.
    bool HoldOn(const QPoint& device)
    {
        const std::optional<QPoint> seen = PlaceOnScreen(*window_);
        if (!seen || *seen == device)
            return false;
        const QPoint corner = window_->screen()->geometry().topLeft();
        const qreal ratio = window_->devicePixelRatioF();
        const QRect wanted(LogicalPoint(device, corner, ratio), window_->size());
        if (window_->geometry().topLeft() == wanted.topLeft())
            Move(QRect(LogicalPoint(*seen, corner, ratio), window_->size()));
        Move(wanted);
        return true;
    }

    // Gives the window the size it was first shown at, or what its outer size
    // leaves within `frame`, and centres it within `frame` on its screen. Its
    // place is set by its client area (the frame may not be there yet to be
    // placed by). A frame too large for the outer size leaves the client area
    // room for its controls all the same: Qt 6.8's frame on GNOME counts its
    // shadows in, and would have left the Ke window without its OK button.
    // The place it is given is the one held from then on.
    void PlaceWithin(const QMargins& frame)
    {
        QWidget& window = *window_;
        const qreal ratio = window.devicePixelRatioF();
        const QRect controls = window.childrenRect();
        const QSize size = outer_ ? LogicalSize(DeviceSize(*outer_, ratio).shrunkBy(frame), ratio)
                                        .expandedTo(QSize(controls.right() + 1, controls.bottom() + 1))
                                  : *shownSize_;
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
        Move(QRect(place, size));
        hold_ = DevicePlace();
    }

    // Asks for the window's new geometry through Qt, which asks the window
    // manager where it counts the window elsewhere; until the window manager
    // has reported it carried that out, the window is on its way there.
    void Move(const QRect& geometry)
    {
        if (window_->geometry() == geometry)
            return;
        window_->setGeometry(geometry);
        // Asked as the window is shown, the move comes before its mapping, which
        // a window manager carries out after it; asked later, it comes after.
        awaitingMove_ = !showing_;
    }

    // Whether the X server has the window where Qt counts it, as Qt reckons it.
    bool SeenWhereQtCountsIt() const
    {
        const std::optional<QPoint> seen = PlaceOnScreen(*window_);
        return seen && LogicalPlace(*seen) == window_->geometry().topLeft();
    }

    // A place in device pixels, `device`, as Qt counts it, in logical ones.
    QPoint LogicalPlace(const QPoint& device) const
    {
        return LogicalPoint(device, window_->screen()->geometry().topLeft(), window_->devicePixelRatioF());
    }

    // Where Qt has the top-left corner of the client area, in device pixels.
    QPoint DevicePlace() const
    {
        const QPoint screen = window_->screen()->geometry().topLeft();
        return (window_->geometry().topLeft() - screen) * window_->devicePixelRatioF() + screen;
    }

    // The frame Qt knows for the window, in device pixels: none yet on X11
    // before the window is framed, none offscreen, the system's own elsewhere.
    QMargins QtFrame() const
    {
        const QWindow* handle = window_->windowHandle();
        return handle != nullptr ? DeviceMargins(handle->frameMargins(), handle->devicePixelRatio()) : QMargins();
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
    bool asked_ = false;                   // 0
    bool watching_ = false;                // 0, 1: for the frames told
    bool requested_ = false;               // 0: a window manager offered to tell
    std::function<void()> pendingShow_;    // 0: the show that waits for the frame
    QTimer bound_;                         // 0: ... at most FrameAnswerBound
    std::optional<QSize> outer_;           // 5
    std::optional<QSize> shownSize_;       // 1: first shown
    QMargins frame_;                       // 1, 2: the frame placed by
    bool settled_ = false;                 // 2: mapped once
    bool showing_ = false;                 // 1, 4: in the Show event
    bool awaitingMove_ = false;            // 2, 4: a move asked after the mapping, not carried out yet
    std::optional<QPoint> hold_;           // 2, 4: the device pixel to hold at the next mapping
    std::optional<QPoint> hiddenAt_;       // 3: Qt's logical place
    std::optional<QPoint> seen_;           // 3: device pixels, where the system tells
    QPointer<QWindow> watched_;            // 3: the window system's window asked about as it hides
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

void AskForFrames(const QList<QWidget*>& windows)
{
    for (QWidget* window : windows)
        Companion<WindowPlace>(*window).Ask();
}

void ShowWhenFramed(QWidget& window, std::function<void()> show)
{
    Companion<WindowPlace>(window).ShowWhenFramed(std::move(show));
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

}  // namespace dorvane
