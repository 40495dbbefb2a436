/*
 * Asks the X server for atoms and window properties over Qt's own connection, waiting for each
 * reply. Callers get the connection from QtConnection and check it for null first, since the other
 * functions hand it straight to xcb. Atom turns a name into the number Property needs, and
 * WindowManager chains Root, Atom and Property. Only the atom table outlives a call.
 */
#include "ui/platform/X11Properties.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace dorvane::x11 {

xcb_connection_t* QtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // Each atom interned once: an atom lasts as long as the X server, and
    // each interning is a round trip to it.
    static std::map<std::pair<xcb_connection_t*, std::string>, xcb_atom_t> atoms;
    const auto key = std::make_pair(connection, std::string(name));
    if (const auto known = atoms.find(key); known != atoms.end())
        return known->second;
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failed interning is not stored, so the next call for that name asks the server again.
    if (atom != XCB_ATOM_NONE)
        atoms[key] = atom;
    return atom;
}

std::optional<std::vector<std::uint32_t>> Property(xcb_connection_t* connection, xcb_window_t window,
                                                   xcb_atom_t property, xcb_atom_t type)
{
    // Reads from offset 0 at most 1024 units of four bytes, so a longer list comes back cut to its
    // first 1024 values.
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    // An unset property still gets a reply, with type none and format 0, which this turns away.
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four frame extents are 16 bytes, and 16 / 4 gives 4 values.
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t WindowManager(xcb_connection_t* connection)
{
    const auto check = Property(connection, Root(connection), Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                XCB_ATOM_WINDOW);
    // A property can be set yet hold no values, and front() needs at least one.
    return check && !check->empty() ? check->front() : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace dorvane::x11
