#include "ui/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#if defined(DORVANE_HAVE_XCB)
#include "ui/X11Properties.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <map>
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

using x11::Atom;
using x11::XcbReply;

// What decides the frame a window manager draws: which window manager runs,
// the window's type and whether its border is sizeable. Every window of one
// kind gets the same frame, so the window manager is asked once for each.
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

// The window manager's answers this run, an unanswered request included: it is not waited for again.
std::map<FrameKind, std::optional<QMargins>>& FrameAnswers()
{
    static std::map<FrameKind, std::optional<QMargins>> answers;
    return answers;
}

// A never-mapped window with the hints of `client` that decide its frame.
// The window manager is asked about it rather than about `client`: whatever
// it sends back with its answer (such as where the frame would go if placed
// now, which Qt would take for the window's place) then reaches no window of
// Qt's, and nothing of the answer has to be handled in the middle of a show.
class FrameStandIn {
public:
    FrameStandIn(xcb_connection_t* connection, xcb_window_t root, xcb_window_t client)
        : connection_(connection), id_(xcb_generate_id(connection))
    {
        static constexpr const char* Hints[] = {"WM_NORMAL_HINTS", "WM_TRANSIENT_FOR", "_MOTIF_WM_HINTS",
                                                "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE"};
        std::vector<xcb_atom_t> atoms;
        for (const char* hint : Hints)
            atoms.push_back(Atom(connection, hint));
        std::vector<xcb_get_property_cookie_t> cookies;
        for (const xcb_atom_t atom : atoms)
            cookies.push_back(xcb_get_property(connection, 0, client, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024));
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr), &std::free);

        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id_, root, 0, 0, geometry ? geometry->width : 1,
                          geometry ? geometry->height : 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            const XcbReply<xcb_get_property_reply_t> value(xcb_get_property_reply(connection, cookies[i], nullptr),
                                                           &std::free);
            if (value && value->type != XCB_ATOM_NONE)
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id_, atoms[i], value->type, value->format,
                                    static_cast<std::uint32_t>(xcb_get_property_value_length(value.get()) * 8 /
                                                               value->format),
                                    xcb_get_property_value(value.get()));
        }
    }

    ~FrameStandIn()
    {
        xcb_destroy_window(connection_, id_);
        xcb_flush(connection_);
    }

    FrameStandIn(const FrameStandIn&) = delete;
    FrameStandIn& operator=(const FrameStandIn&) = delete;

    xcb_window_t id() const { return id_; }

private:
    xcb_connection_t* connection_;
    xcb_window_t id_;
};

// Asks the window manager for the frame it gives windows of the kind of
// `window` (_NET_REQUEST_FRAME_EXTENTS) and waits a little for its answer in
// _NET_FRAME_EXTENTS. Nothing when no answer came.
std::optional<QMargins> AskForFrame(xcb_connection_t* connection, xcb_window_t root, const QWidget& window)
{
    const FrameStandIn standIn(connection, root, static_cast<xcb_window_t>(window.winId()));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = standIn.id();
    message.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // A window manager answers within a few milliseconds; one that does not is not waited for long.
    // Only the property is read: no event is handled meanwhile, the show is not interrupted.
    using namespace std::chrono_literals;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto giveUp = std::chrono::steady_clock::now() + 250ms;
    do {
        const auto values = x11::Property(connection, standIn.id(), extents, XCB_ATOM_CARDINAL);
        // left, right, top, bottom
        if (values && values->size() == 4)
            return QMargins(int((*values)[0]), int((*values)[2]), int((*values)[1]), int((*values)[3]));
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
    const xcb_window_t root = x11::Root(connection);
    const auto supported = x11::Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;

    const auto check = x11::Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    const FrameKind kind = KindOf(window, check && !check->empty() ? check->front() : xcb_window_t(XCB_WINDOW_NONE));
    auto& answers = FrameAnswers();
    if (const auto known = answers.find(kind); known != answers.end())
        return known->second;
    return answers[kind] = AskForFrame(connection, root, window);
}

#else

std::optional<QMargins> AskWindowManagerForFrame(QWidget&)
{
    return std::nullopt;
}

#endif

void MarkOwnedByParent(QWidget& window)
{
    QWidget* parent = window.parentWidget();
    if (parent == nullptr)
        return;
#if defined(DORVANE_HAVE_XCB)
    if (xcb_connection_t* connection = x11::QtConnection()) {
        const auto owner = static_cast<xcb_window_t>(parent->window()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        xcb_flush(connection);
    }
#endif
}

}  // namespace dorvane
