#include "ui/platform/Platform.h"

#include "ui/platform/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>
#include <utility>
#include <vector>

// X11: the window manager's frames, places on the screen and owners.
namespace dorvane {

namespace {

using x11::Atom;

// What decides the frame a window manager draws: which window manager runs,
// the window's type and whether its border is sizeable. Every window of one
// kind gets the same frame, so the answer is waited for once for each.
struct FrameKind {
    xcb_window_t windowManager;
    Qt::WindowType type;
    bool sizeable;

    auto operator<=>(const FrameKind&) const = default;
};

FrameKind KindOf(const QWidget& window, xcb_window_t windowManager)
{
    return {windowManager, window.windowType(), window.minimumSize() != window.maximumSize()};
}

// Waits for an answer this run.
int frameWaits = 0;

// The window manager's answers this run, an unanswered request included: it is not waited for again.
std::map<FrameKind, std::optional<QMargins>>& FrameAnswers()
{
    static std::map<FrameKind, std::optional<QMargins>> answers;
    return answers;
}

// The frame in a window's _NET_FRAME_EXTENTS (left, right, top, bottom), if set.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t client)
{
    const auto values = x11::Property(connection, client, Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!values || values->size() != 4)
        return std::nullopt;
    return QMargins(int((*values)[0]), int((*values)[2]), int((*values)[1]), int((*values)[3]));
}

// What is reported about the program's windows, looked at before Qt takes
// it, since Qt takes every such report (a ConfigureNotify, the window
// manager's or the X server's) for the window's geometry:
// - Before the window manager takes a window (reparents or maps it), a report
//   about a window asked about is no placement: openbox answers the frame
//   request with a stand-in at Qt's first 640 x 480 in the screen's corner,
//   and at Qt's scale factor 1.5 even puts the window there for the moment,
//   a pixel shorter. The next resize (the main window's size held) would ask
//   for the window's size at that place, and the window would open in the
//   corner. Those reports are dropped, the X server's too: until the window
//   is taken, it is where the program asked for it.
// - Once it manages the window, its reports stand, but with the place where
//   the X server has the window: some report a place off by their title bar
//   (icewm, for a window kept above another) or by a border (fluxbox), and Qt
//   would show the window and open its lists there.
// It also reads the frame drawn around a mapped window (OnFrameDrawn), at the
// window's first exposure or when the window manager sets it later, for the
// window managers that answer the frame request otherwise or never (fluxbox):
// later windows of the same kind then open right at once.
class WindowManagerReports : public QObject, public QAbstractNativeEventFilter {
public:
    static WindowManagerReports& Get()
    {
        static QPointer<WindowManagerReports> reports;
        if (reports.isNull()) {
            reports = new WindowManagerReports(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(reports);
            reports->extents_ = Atom(x11::QtConnection(), "_NET_FRAME_EXTENTS");
        }
        return *reports;
    }

    // Whether `window` is asked about for the first time; from now on it has
    // been, and its reports are no placement until it is taken.
    bool FirstAsked(xcb_window_t window)
    {
        if (!asked_.insert(window).second)
            return false;
        unplaced_.insert(window);
        return true;
    }

    void WatchFrame(QWidget& window, std::function<void(const QMargins&)> drawn)
    {
        framing_[static_cast<xcb_window_t>(window.winId())] = {&window, std::move(drawn), false};
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (configure->event != configure->window)
                break;
            if (unplaced_.contains(configure->window))
                return true;
            const bool fromWindowManager = (event->response_type & 0x80) != 0;
            if (fromWindowManager)
                SetPlaceFromServer(*configure);
            break;
        }
        case XCB_REPARENT_NOTIFY:
            unplaced_.erase(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
            break;
        case XCB_MAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            unplaced_.erase(window);
            if (const auto found = framing_.find(window); found != framing_.end())
                found->second.mapped = true;
            break;
        }
        case XCB_EXPOSE:
            LookAtFrame(reinterpret_cast<const xcb_expose_event_t*>(event)->window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->state == XCB_PROPERTY_NEW_VALUE && property->atom == extents_)
                LookAtFrame(property->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            asked_.erase(window);
            unplaced_.erase(window);
            framing_.erase(window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Framing {
        QPointer<QWidget> window;
        std::function<void(const QMargins&)> drawn;
        bool mapped;
    };

    // Rewrites the report in place: a native event filter is handed the very
    // event that Qt's xcb plugin goes on to read once every filter has let it
    // pass (QXcbConnection::handleXcbEvent, in Qt 6.4 to 6.8), so Qt takes the
    // place written here for the window's geometry. No copy of the event is
    // made anywhere between.
    static void SetPlaceFromServer(xcb_configure_notify_event_t& configure)
    {
        xcb_connection_t* connection = x11::QtConnection();
        const x11::XcbReply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, configure.window, x11::Root(connection), 0, 0),
                nullptr),
            &std::free);
        if (!place)
            return;
        // Qt's windows have no border of their own (fluxbox reports its frame's).
        configure.x = place->dst_x;
        configure.y = place->dst_y;
        configure.border_width = 0;
    }

    // Reports the frame of `client`, if it is watched, mapped and framed.
    void LookAtFrame(xcb_window_t client)
    {
        const auto found = framing_.find(client);
        if (found == framing_.end() || !found->second.mapped)
            return;
        xcb_connection_t* connection = x11::QtConnection();
        const std::optional<QMargins> frame = FrameExtents(connection, client);
        if (!frame)
            return;
        const Framing framing = std::move(found->second);
        framing_.erase(found);
        if (framing.window.isNull())
            return;
        FrameAnswers()[KindOf(*framing.window, x11::WindowManager(connection))] = *frame;
        framing.drawn(*frame);
    }

    std::set<xcb_window_t> asked_;
    std::set<xcb_window_t> unplaced_;
    std::map<xcb_window_t, Framing> framing_;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
};

// Asks the window manager for the frame it will give `client`
// (_NET_REQUEST_FRAME_EXTENTS). It answers in the window's _NET_FRAME_EXTENTS,
// where Qt too finds the frame once the window is shown.
void RequestFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t client)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Waits a little for the window manager's answer to RequestFrame(). Only the
// property is read: no event is handled meanwhile, so nothing runs in the
// middle of the show. Nothing when no answer came in time.
std::optional<QMargins> AwaitFrame(xcb_connection_t* connection, xcb_window_t client)
{
    ++frameWaits;
    // A window manager answers within a few milliseconds; one that does not is not waited for long.
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 250ms;
    do {
        if (const std::optional<QMargins> frame = FrameExtents(connection, client))
            return frame;
        std::this_thread::sleep_for(2ms);
    } while (std::chrono::steady_clock::now() < giveUp);
    return std::nullopt;
}

}  // namespace

std::optional<QMargins> AskWindowManagerForFrame(QWidget& window)
{
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr)
        return std::nullopt;
    const auto client = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::Root(connection);
    const auto supported = x11::Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;

    // Every window is asked about once, answered or not, so that Qt knows its frame from its first showing on.
    if (WindowManagerReports::Get().FirstAsked(client))
        RequestFrame(connection, root, client);
    const FrameKind kind = KindOf(window, x11::WindowManager(connection));
    auto& answers = FrameAnswers();
    if (const auto known = answers.find(kind); known != answers.end())
        return known->second;
    return answers[kind] = AwaitFrame(connection, client);
}

int WindowManagerFrameWaits()
{
    return frameWaits;
}

void OnFrameDrawn(QWidget& window, std::function<void(const QMargins&)> drawn)
{
    if (x11::QtConnection() == nullptr)
        return;
    WindowManagerReports::Get().WatchFrame(window, std::move(drawn));
}

std::optional<QPoint> PlaceOnScreen(const QWidget& window)
{
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr)
        return std::nullopt;
    const x11::XcbReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), x11::Root(connection), 0, 0),
            nullptr),
        &std::free);
    return place ? std::optional<QPoint>(QPoint(place->dst_x, place->dst_y)) : std::nullopt;
}

void HoldPlaceOnScreen(QWidget& window, const QPoint& device)
{
    const std::optional<QPoint> place = PlaceOnScreen(window);
    if (!place || *place == device)
        return;
    const std::uint32_t values[] = {std::uint32_t(device.x()), std::uint32_t(device.y())};
    xcb_connection_t* connection = x11::QtConnection();
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    xcb_flush(connection);
}

std::optional<QRect> ScreenInDevicePixels(const QScreen& screen)
{
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr || QGuiApplication::screens().size() != 1)
        return std::nullopt;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const QRect device(0, 0, root->width_in_pixels, root->height_in_pixels);
    // Qt's one screen is the whole X screen, unless its logical size says otherwise.
    if (screen.geometry() != QRect(QPoint(0, 0), device.size() * (1.0 / screen.devicePixelRatio())))
        return std::nullopt;
    return device;
}

void MarkOwnedByParent(QWidget& window)
{
    QWidget* parent = window.parentWidget();
    if (parent == nullptr)
        return;
    if (xcb_connection_t* connection = x11::QtConnection()) {
        const auto owner = static_cast<xcb_window_t>(parent->window()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_flush(connection);
    }
}

}  // namespace dorvane
