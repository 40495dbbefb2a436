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
#include <compare>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

// X11: the window manager's frames (EWMH's _NET_REQUEST_FRAME_EXTENTS and
// _NET_FRAME_EXTENTS), places on the screen and owners.
namespace dorvane {

namespace {

// What decides the frame a window manager draws: which window manager runs,
// the window's type and whether its border is sizeable. Every window of one
// kind gets the same frame.
struct FrameKind {
    xcb_window_t windowManager;
    Qt::WindowType type;
    bool sizeable;

    auto operator<=>(const FrameKind&) const = default;
};

FrameKind KindOf(const QWidget& window, xcb_connection_t* connection)
{
    return {x11::WindowManager(connection), window.windowType(), window.minimumSize() != window.maximumSize()};
}

// The last frame told for each kind this run.
std::map<FrameKind, QMargins>& ToldByKind()
{
    static std::map<FrameKind, QMargins> told;
    return told;
}

// The frame in a window's _NET_FRAME_EXTENTS (left, right, top, bottom), if set.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t client)
{
    const auto values = x11::Property(connection, client, x11::Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!values || values->size() != 4)
        return std::nullopt;
    return QMargins(int((*values)[0]), int((*values)[2]), int((*values)[1]), int((*values)[3]));
}

// Watches what the X server reports about the program's windows, and never
// changes it: a new _NET_FRAME_EXTENTS, where a window manager tells a frame,
// a window's mapping, and a report of its place. Each is handed on once Qt
// has taken in the event itself, so that what is reported acts on a window
// Qt already knows mapped, framed or moved.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    using Told = std::function<void(WindowReport, const std::optional<QMargins>&, bool)>;

    static FrameWatch& Get()
    {
        static QPointer<FrameWatch> watch;
        if (watch.isNull()) {
            watch = new FrameWatch(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(watch);
            watch->extents_ = x11::Atom(x11::QtConnection(), "_NET_FRAME_EXTENTS");
        }
        return *watch;
    }

    void Watch(QWidget& window, Told told)
    {
        watched_[static_cast<xcb_window_t>(window.winId())] = {&window, std::move(told), false};
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->state == XCB_PROPERTY_NEW_VALUE && property->atom == extents_)
                Later(property->window, WindowReport::FrameTold);
            break;
        }
        case XCB_MAP_NOTIFY:
            Later(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window, WindowReport::Mapped);
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->event == configure->window)
                Later(configure->window, WindowReport::Configured);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            if (const auto found = watched_.find(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
                found != watched_.end())
                found->second.mapped = false;
            break;
        case XCB_DESTROY_NOTIFY:
            watched_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Watched {
        QPointer<QWidget> window;
        Told told;
        bool mapped;
    };

    void Later(xcb_window_t client, WindowReport what)
    {
        const auto found = watched_.find(client);
        if (found == watched_.end())
            return;
        if (what == WindowReport::Mapped)
            found->second.mapped = true;
        // The frame of its kind is known from now on, for any window about to be shown.
        if (what != WindowReport::Configured && !found->second.window.isNull()) {
            xcb_connection_t* connection = x11::QtConnection();
            if (const std::optional<QMargins> frame = FrameExtents(connection, client))
                ToldByKind()[KindOf(*found->second.window, connection)] = *frame;
        }
        QMetaObject::invokeMethod(this, [this, client, what] { Tell(client, what); }, Qt::QueuedConnection);
    }

    void Tell(xcb_window_t client, WindowReport what)
    {
        const auto found = watched_.find(client);
        if (found == watched_.end() || found->second.window.isNull())
            return;
        const std::optional<QMargins> frame = FrameExtents(x11::QtConnection(), client);
        // A copy: what is reported may show or hide windows, and the watch of another change meanwhile.
        const Told told = found->second.told;
        if (told)
            told(what, frame, found->second.mapped);
    }

    std::map<xcb_window_t, Watched> watched_;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
};

}  // namespace

bool RequestFrame(QWidget& window)
{
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr)
        return false;
    const xcb_window_t root = x11::Root(connection);
    const auto supported = x11::Property(connection, root, x11::Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = x11::Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end())
        return false;
    // The answer is a new _NET_FRAME_EXTENTS on the window, where Qt too finds the frame.
    FrameWatch::Get();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

std::optional<QMargins> ToldFrame(const QWidget& window)
{
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr)
        return std::nullopt;
    // The last told for the kind: a window manager that answered one frame
    // and drew another around an earlier window draws the one it drew.
    const auto& told = ToldByKind();
    if (told.empty())
        return std::nullopt;
    if (const auto known = told.find(KindOf(window, connection)); known != told.end())
        return known->second;
    return std::nullopt;
}

void WatchWindow(QWidget& window,
                 std::function<void(WindowReport, const std::optional<QMargins>&, bool)> reported)
{
    if (x11::QtConnection() == nullptr)
        return;
    FrameWatch::Get().Watch(window, std::move(reported));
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
