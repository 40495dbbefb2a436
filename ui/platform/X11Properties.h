#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// The few X11 calls the program and its desktop tests share, over the
// connection Qt's xcb platform talks through.
namespace dorvane::x11 {

// An xcb reply, freed when it goes.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's own connection to the X server, or null on any other platform.
xcb_connection_t* QtConnection();

// The first screen's root window of `connection`.
xcb_window_t Root(xcb_connection_t* connection);

// The atom called `name`, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The values of the 32-bit property `property` of `window`, or nothing when it
// is not set with type `type`.
std::optional<std::vector<std::uint32_t>> Property(xcb_connection_t* connection, xcb_window_t window,
                                                   xcb_atom_t property, xcb_atom_t type);

// The window a running window manager names itself by on the root window
// (_NET_SUPPORTING_WM_CHECK), or XCB_WINDOW_NONE when none does.
xcb_window_t WindowManager(xcb_connection_t* connection);

}  // namespace dorvane::x11
