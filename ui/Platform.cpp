#include "ui/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#if defined(DORVANE_HAVE_XCB)
#include "ui/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdint>
#include <map>
#include <set>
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

// A window manager may answer a frame request with a ConfigureNotify that
// says where it would place the window. Openbox does: it places a stand-in of
// the unmapped window, at the window's size of the moment (Qt's first
// 640 x 480) in the screen's corner, and tells the window. That is no
// placement, but Qt takes it for the window's geometry when it handles it
// before the report of the program's own placing (a busy window manager
// passes that on late), and the main window's next resize then moves the
// window into the corner. Until the window manager takes the window
// (reparents or maps it), its reports about a window that was asked about
// are dropped; the reports it sends once it manages the window stand.
class AnswerReports : public QObject, public QAbstractNativeEventFilter {
public:
    static void Watch(xcb_window_t window)
    {
        static QPointer<AnswerReports> reports;
        if (reports.isNull()) {
            reports = new AnswerReports(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(reports);
        }
        reports->unplaced_.insert(window);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (unplaced_.empty() || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            const bool fromWindowManager = (event->response_type & 0x80) != 0;
            return fromWindowManager &&
                   unplaced_.contains(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
        }
        case XCB_REPARENT_NOTIFY:
            unplaced_.erase(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
            break;
        case XCB_MAP_NOTIFY:
            unplaced_.erase(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            break;
        case XCB_DESTROY_NOTIFY:
            unplaced_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    std::set<xcb_window_t> unplaced_;
};

// Asks the window manager for the frame it will give `client`
// (_NET_REQUEST_FRAME_EXTENTS). It answers in the window's _NET_FRAME_EXTENTS,
// where Qt too finds the frame once the window is shown.
void RequestFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t client)
{
    AnswerReports::Watch(client);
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
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto giveUp = std::chrono::steady_clock::now() + 250ms;
    do {
        const auto values = x11::Property(connection, client, extents, XCB_ATOM_CARDINAL);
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
    const auto client = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::Root(connection);
    const auto supported = x11::Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supported || std::find(supported->begin(), supported->end(), request) == supported->end())
        return std::nullopt;

    // Every window is asked about once, answered or not, so that Qt knows its frame from its first showing on.
    static constexpr char Asked[] = "_dorvane_frame_requested";
    if (!window.property(Asked).toBool()) {
        window.setProperty(Asked, true);
        RequestFrame(connection, root, client);
    }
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

#else

std::optional<QMargins> AskWindowManagerForFrame(QWidget&)
{
    return std::nullopt;
}

int WindowManagerFrameWaits()
{
    return 0;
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
