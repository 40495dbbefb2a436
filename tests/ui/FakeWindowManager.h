#pragma once

// A window manager reduced to the frame request, for tst_framerequest on a
// bare X server.

#include "ui/platform/X11Properties.h"

#include <QMargins>
#include <QRect>
#include <QTest>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace framerequest {

using dorvane::x11::Atom;
using dorvane::x11::XcbReply;

inline xcb_connection_t* Connection()
{
    return dorvane::x11::QtConnection();
}

// A window manager reduced to the frame request, on a connection and in a
// thread of its own: it names itself on the root window, lists
// _NET_REQUEST_FRAME_EXTENTS there as supported, counts the requests and,
// when it has a frame to give, answers each in _NET_FRAME_EXTENTS. It manages
// no window: windows map where they are put. Given a frame drawn, it takes
// the windows' requests as below and sets that frame in _NET_FRAME_EXTENTS
// as it maps a window, as a window manager does that frames a window
// otherwise than it answered, or answers only then. Or it puts the windows
// it maps into frames of its own (Frames below).
class FakeWindowManager {
public:
    // Whether an answer also tells the window where the window manager would
    // place it, as openbox's does: a ConfigureNotify sent to the unmapped
    // window, for its size at the time, framed in the screen's corner (Told).
    // Or whether it even puts the window there before it answers (Moved), as
    // openbox does at Qt's scale factor 1.5: it moves the unmapped window into
    // the corner and makes it a pixel shorter, which the X server reports as
    // any move; and once it maps a window, it takes up what came meanwhile
    // only a Delay later, as openbox does once it has taken the window. Such
    // a window manager also takes the windows' own requests to be moved, sized
    // and mapped, and carries them out in order, a little later (Delay), as a
    // busy one does: meanwhile the program has only that report to go by.
    enum class Placement { Untold, Told, Moved };
    static constexpr std::chrono::milliseconds Delay{200};

    // How it takes up the windows' requests: each a Delay after it came, or
    // as a busy one does that handles them one by one: the first that comes
    // while it is idle at once, and every one that came meanwhile, together,
    // once it is free again, a Delay later. The program then learns of its
    // window's first move, say, on its own, and of the rest only in one go
    // with the window's mapping.
    enum class Pace { Delayed, Busy };

    // Whether it only tells of frames (Told) or also puts each window it maps
    // into a frame window of its own, the answered frame around it, as a
    // reparenting window manager does (Reparented): it then moves the frame
    // where a framed window asks to be, and lets go of a window as soon as it
    // is hidden, onto the root window where its frame was, as metacity does.
    enum class Frames { Told, Reparented };

    explicit FakeWindowManager(std::optional<QMargins> frame, Placement placement = Placement::Untold,
                               std::optional<QMargins> drawn = std::nullopt, Pace pace = Pace::Delayed,
                               Frames frames = Frames::Told)
        : connection_(xcb_connect(nullptr, nullptr)), frame_(frame), drawn_(drawn), placement_(placement), pace_(pace),
          reparents_(frames == Frames::Reparented)
    {
        root_ = dorvane::x11::Root(connection_);
        // Made through the program's connection, whose ids are never given again this run:
        // each stand-in window manager is a new one.
        check_ = xcb_generate_id(Connection());
        request_ = Atom(connection_, "_NET_REQUEST_FRAME_EXTENTS");
        extents_ = Atom(connection_, "_NET_FRAME_EXTENTS");
        fence_ = Atom(connection_, "_DORVANE_TEST_FENCE");
        xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, check_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(Connection());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, Atom(connection_, "_NET_SUPPORTING_WM_CHECK"),
                            XCB_ATOM_WINDOW, 32, 1, &check_);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, Atom(connection_, "_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 32, 1, &request_);
        // Client messages sent to the root window reach it from here on, and the windows' requests when it takes them.
        const bool manages = placement != Placement::Untold || drawn || reparents_;
        const std::uint32_t mask =
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | (manages ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT : 0);
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        Sync(connection_);
        thread_ = std::thread([this] { Run(); });
    }

    ~FakeWindowManager()
    {
        stop_ = true;
        thread_.join();
        while (!frames_.empty())
            LetGo(frames_.begin()->first);
        const std::uint32_t none = 0;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &none);
        xcb_delete_property(connection_, root_, Atom(connection_, "_NET_SUPPORTED"));
        xcb_delete_property(connection_, root_, Atom(connection_, "_NET_SUPPORTING_WM_CHECK"));
        xcb_destroy_window(Connection(), check_);
        xcb_flush(Connection());
        Sync(connection_);
        xcb_disconnect(connection_);
    }

    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    // The frame requests received, every one sent before this call included
    // (a message sent after them through the X server comes back first).
    int Requests()
    {
        const int fence = fences_ + 1;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = root_;
        message.type = fence_;
        xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        if (!QTest::qWaitFor([&] { return fences_ >= fence; }))
            return -1;
        return requests_;
    }

    // Whether every request the program has made so far has been carried out,
    // waited for: those still on their way to it included.
    bool CarriedOut()
    {
        Sync(Connection());
        return Requests() >= 0 && QTest::qWaitFor([this] { return waiting_ == 0; });
    }

    // How many hidden windows it has let go of, each once the X server had
    // carried that out.
    int LetGoOf() const { return letGo_; }

private:
    // Every request made on `connection` so far has reached the X server.
    static void Sync(xcb_connection_t* connection)
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    void Run()
    {
        pollfd connection{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (!stop_) {
            poll(&connection, 1, 10);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                XcbReply<xcb_generic_event_t> owned(event, &std::free);
                switch (event->response_type & 0x7f) {
                case XCB_CLIENT_MESSAGE:
                    Handle(*reinterpret_cast<const xcb_client_message_event_t*>(event));
                    break;
                case XCB_CONFIGURE_REQUEST:
                case XCB_MAP_REQUEST:
                    Take(std::move(owned));
                    break;
                case XCB_UNMAP_NOTIFY: {
                    // Reported to the frame, the window's parent, when the window itself is hidden.
                    const xcb_window_t frame = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->event;
                    if (frames_.count(frame) != 0) {
                        LetGo(frame);
                        Sync(connection_);
                        ++letGo_;
                    }
                    break;
                }
                default:
                    break;
                }
            }
            CarryOutRequests(std::chrono::steady_clock::now());
        }
        CarryOutRequests(std::chrono::steady_clock::time_point::max());
    }

    void Take(XcbReply<xcb_generic_event_t> request)
    {
        const auto now = std::chrono::steady_clock::now();
        ++waiting_;
        if (pace_ == Pace::Delayed) {
            requests_waiting_.push_back({now + Delay, std::move(request)});
        } else if (requests_waiting_.empty() && now >= free_) {
            requests_waiting_.push_back({now, std::move(request)});
            CarryOutRequests(now);
        } else {
            requests_waiting_.push_back({free_, std::move(request)});
        }
    }

    // Carries out, in the order they came, the windows' requests due by `now`.
    void CarryOutRequests(std::chrono::steady_clock::time_point now)
    {
        if (!requests_waiting_.empty() && requests_waiting_.front().due <= now)
            free_ = std::chrono::steady_clock::now() + Delay;
        bool taking = false;  // a window just mapped, to be taken
        while (!requests_waiting_.empty() && requests_waiting_.front().due <= now) {
            const xcb_generic_event_t* request = requests_waiting_.front().event.get();
            if ((request->response_type & 0x7f) == XCB_MAP_REQUEST) {
                const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(request)->window;
                if (drawn_)
                    SetFrame(window, *drawn_);
                if (reparents_)
                    Reparent(window);
                xcb_map_window(connection_, window);
                taking = placement_ == Placement::Moved;
            } else if (const auto* configure = reinterpret_cast<const xcb_configure_request_event_t*>(request);
                       frames_.count(configure->parent) != 0) {
                ConfigureFramed(*configure);
            } else {
                // The values in the order of their bits in the mask.
                const std::pair<std::uint16_t, std::uint32_t> fields[] = {
                    {XCB_CONFIG_WINDOW_X, std::uint32_t(configure->x)},
                    {XCB_CONFIG_WINDOW_Y, std::uint32_t(configure->y)},
                    {XCB_CONFIG_WINDOW_WIDTH, configure->width},
                    {XCB_CONFIG_WINDOW_HEIGHT, configure->height},
                    {XCB_CONFIG_WINDOW_BORDER_WIDTH, configure->border_width},
                    {XCB_CONFIG_WINDOW_SIBLING, configure->sibling},
                    {XCB_CONFIG_WINDOW_STACK_MODE, configure->stack_mode},
                };
                std::vector<std::uint32_t> values;
                for (const auto& [bit, value] : fields) {
                    if ((configure->value_mask & bit) != 0)
                        values.push_back(value);
                }
                xcb_configure_window(connection_, configure->window, configure->value_mask, values.data());
            }
            requests_waiting_.pop_front();
            --waiting_;
            if (taking) {
                for (WaitingRequest& waiting : requests_waiting_)
                    waiting.due = std::max(waiting.due, std::chrono::steady_clock::now() + Delay);
                break;
            }
        }
        xcb_flush(connection_);
    }

    void Handle(const xcb_client_message_event_t& message)
    {
        if (message.type == fence_) {
            ++fences_;
        } else if (message.type == request_) {
            ++requests_;
            if (frame_) {
                if (placement_ == Placement::Told)
                    TellPlacement(message.window);
                else if (placement_ == Placement::Moved)
                    MoveIntoCorner(message.window);
                SetFrame(message.window, *frame_);
            }
        }
    }

    void SetFrame(xcb_window_t window, const QMargins& frame)
    {
        // left, right, top, bottom
        const std::uint32_t extents[] = {std::uint32_t(frame.left()), std::uint32_t(frame.right()),
                                         std::uint32_t(frame.top()), std::uint32_t(frame.bottom())};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, extents_, XCB_ATOM_CARDINAL, 32, 4, extents);
        xcb_flush(connection_);
    }

    XcbReply<xcb_get_geometry_reply_t> Geometry(xcb_window_t window) const
    {
        return {xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free};
    }

    void MoveIntoCorner(xcb_window_t window)
    {
        const XcbReply<xcb_get_geometry_reply_t> geometry = Geometry(window);
        if (!geometry)
            return;
        const std::uint32_t values[] = {std::uint32_t(frame_->left()), std::uint32_t(frame_->top()), geometry->width,
                                        std::uint32_t(geometry->height - 1)};
        xcb_configure_window(connection_, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }

    void TellPlacement(xcb_window_t window)
    {
        const XcbReply<xcb_get_geometry_reply_t> geometry = Geometry(window);
        if (!geometry)
            return;
        Tell(window, QRect(frame_->left(), frame_->top(), geometry->width, geometry->height));
    }

    // Tells `window` where it is on the screen, as a window manager that
    // moves a window tells it (a ConfigureNotify of its own).
    void Tell(xcb_window_t window, const QRect& place)
    {
        xcb_configure_notify_event_t told{};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = window;
        told.window = window;
        told.x = std::int16_t(place.x());
        told.y = std::int16_t(place.y());
        told.width = std::uint16_t(place.width());
        told.height = std::uint16_t(place.height());
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&told));
    }

    // Puts the window, not mapped yet, into a frame window of its own, framed
    // where it is.
    void Reparent(xcb_window_t window)
    {
        const XcbReply<xcb_get_geometry_reply_t> geometry = Geometry(window);
        if (!geometry)
            return;
        const QMargins margins = frame_.value_or(QMargins());
        const xcb_window_t frame = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        const QRect outer = QRect(geometry->x, geometry->y, geometry->width, geometry->height).marginsAdded(margins);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, frame, root_, std::int16_t(outer.x()),
                          std::int16_t(outer.y()), std::uint16_t(outer.width()), std::uint16_t(outer.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_reparent_window(connection_, window, frame, std::int16_t(margins.left()), std::int16_t(margins.top()));
        xcb_map_window(connection_, frame);
        frames_[frame] = window;
    }

    // A framed window's request to be moved or sized, in the screen's
    // coordinates: its frame goes where the window then is.
    void ConfigureFramed(const xcb_configure_request_event_t& request)
    {
        const XcbReply<xcb_get_geometry_reply_t> frame = Geometry(request.parent);
        const XcbReply<xcb_get_geometry_reply_t> window = Geometry(request.window);
        if (!frame || !window)
            return;
        const QMargins margins = frame_.value_or(QMargins());
        QRect place(frame->x + window->x, frame->y + window->y, window->width, window->height);
        if ((request.value_mask & XCB_CONFIG_WINDOW_X) != 0)
            place.moveLeft(request.x);
        if ((request.value_mask & XCB_CONFIG_WINDOW_Y) != 0)
            place.moveTop(request.y);
        if ((request.value_mask & XCB_CONFIG_WINDOW_WIDTH) != 0)
            place.setWidth(request.width);
        if ((request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) != 0)
            place.setHeight(request.height);
        const QRect outer = place.marginsAdded(margins);
        const std::uint32_t frameValues[] = {std::uint32_t(outer.x()), std::uint32_t(outer.y()),
                                             std::uint32_t(outer.width()), std::uint32_t(outer.height())};
        xcb_configure_window(connection_, request.parent,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             frameValues);
        const std::uint32_t size[] = {std::uint32_t(place.width()), std::uint32_t(place.height())};
        xcb_configure_window(connection_, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        Tell(request.window, place);
    }

    // Puts the framed window back onto the root window where its frame was,
    // and the frame away.
    void LetGo(xcb_window_t frame)
    {
        const xcb_window_t window = frames_[frame];
        frames_.erase(frame);
        if (const XcbReply<xcb_get_geometry_reply_t> geometry = Geometry(frame))
            xcb_reparent_window(connection_, window, root_, geometry->x, geometry->y);
        xcb_destroy_window(connection_, frame);
        xcb_flush(connection_);
    }

    struct WaitingRequest {
        std::chrono::steady_clock::time_point due;
        XcbReply<xcb_generic_event_t> event;
    };

    xcb_connection_t* connection_;
    std::optional<QMargins> frame_;
    std::optional<QMargins> drawn_;
    Placement placement_;
    Pace pace_;
    bool reparents_;
    std::map<xcb_window_t, xcb_window_t> frames_;  // each frame's window; in its thread
    std::deque<WaitingRequest> requests_waiting_;
    std::chrono::steady_clock::time_point free_;  // when a busy one is idle again
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t check_ = XCB_WINDOW_NONE;
    xcb_atom_t request_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    xcb_atom_t fence_ = XCB_ATOM_NONE;
    std::atomic<int> requests_ = 0;
    std::atomic<int> fences_ = 0;
    std::atomic<int> waiting_ = 0;  // requests taken and not carried out yet
    std::atomic<int> letGo_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

}  // namespace framerequest
