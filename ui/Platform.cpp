#include "ui/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#if defined(DORVANE_HAVE_XCB)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#endif

namespace dorvane {

QString ExecutableFilePath()
{
    return QCoreApplication::applicationFilePath();
}

// Qt itself sends QEvent::LocaleChange where the desktop announces a change.
void WatchRegionalSettings(QCoreApplication&) {}

void ShowAsStarted(QWidget& mainWindow)
{
    mainWindow.show();
}

void OpenWithShell(QWidget&, const QString& address)
{
    static_cast<void>(QDesktopServices::openUrl(QUrl(address)));
}

#if defined(DORVANE_HAVE_XCB)

namespace {

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The values of a 32-bit property of `window`, or nothing when it is not set.
std::optional<std::vector<std::uint32_t>> Property(xcb_connection_t* connection, xcb_window_t window,
                                                   xcb_atom_t property, xcb_atom_t type)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// Asks the window manager for the frame it will give `window`
// (_NET_REQUEST_FRAME_EXTENTS) and waits a little for its answer in
// _NET_FRAME_EXTENTS. Nothing when no window manager offers that.
std::optional<QMargins> RequestedFrameExtents(QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return std::nullopt;
    const auto client = static_cast<xcb_window_t>(window->winId());
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, client), nullptr), &std::free);
    if (!tree)
        return std::nullopt;

    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto supported = Property(connection, tree->root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = client;
    message.type = request;
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // A window manager answers within a few milliseconds; one that does not is not waited for long.
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 250ms;
    do {
        const auto values = Property(connection, client, extents, XCB_ATOM_CARDINAL);
        if (values && values->size() == 4) {
            // The window manager may tell the window where its frame would
            // go if it were placed now; Qt takes that for the window's place
            // whenever it reads it. It reads it now, before the window is placed.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // left, right, top, bottom
            return QMargins(int((*values)[0]), int((*values)[2]), int((*values)[1]), int((*values)[3]));
        }
        std::this_thread::sleep_for(2ms);
    } while (std::chrono::steady_clock::now() < giveUp);
    return std::nullopt;
}

}  // namespace

#endif

QMargins FrameMargins(QWidget& window)
{
#if defined(DORVANE_HAVE_XCB)
    if (const std::optional<QMargins> extents = RequestedFrameExtents(&window))
        return *extents;
#endif
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

void MarkOwnedByParent(QWidget& window)
{
    QWidget* parent = window.parentWidget();
    if (parent == nullptr)
        return;
#if defined(DORVANE_HAVE_XCB)
    if (xcb_connection_t* connection = X11Connection()) {
        const auto owner = static_cast<xcb_window_t>(parent->window()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_flush(connection);
    }
#endif
}

}  // namespace dorvane
