#pragma once

#include "ui/windowing/WindowPlacement.h"
#include "ui/platform/X11Properties.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

// What the X server shows of a window, in its own (device) pixels, for the
// window tests that check frames and placement as they are on the screen,
// whatever Qt's device pixel ratio.
namespace devicepixels {

// The ratio of device pixels to Qt's logical pixels on the (one) screen.
inline qreal Ratio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The whole X screen.
inline QRect Desktop()
{
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(dorvane::x11::QtConnection())).data;
    return {0, 0, root->width_in_pixels, root->height_in_pixels};
}

// The client area of the top-level `window` on the screen: its size and where
// it is, counted from the screen's top-left corner, however it is framed.
inline QRect ClientArea(const QWidget* window)
{
    xcb_connection_t* connection = dorvane::x11::QtConnection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const dorvane::x11::XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    const dorvane::x11::XcbReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, dorvane::x11::Root(connection), 0, 0), nullptr),
        &std::free);
    if (!geometry || !place)
        return {};
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// The frame the window manager reports around `window` (_NET_FRAME_EXTENTS).
inline std::optional<QMargins> Frame(const QWidget* window)
{
    xcb_connection_t* connection = dorvane::x11::QtConnection();
    const auto values =
        dorvane::x11::Property(connection, static_cast<xcb_window_t>(window->winId()),
                               dorvane::x11::Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!values || values->size() != 4)
        return std::nullopt;
    return QMargins(int((*values)[0]), int((*values)[2]), int((*values)[1]), int((*values)[3]));
}

// Where `actual` differs from `expected` by more than the device pixel that
// rounding to Qt's logical pixels may cost at a ratio other than 1 (nothing at
// 1): empty when it does not.
inline QString Apart(const char* what, QPoint actual, QPoint expected)
{
    const int allowed = Ratio() == 1.0 ? 0 : 1;
    const QPoint off = actual - expected;
    if (qAbs(off.x()) <= allowed && qAbs(off.y()) <= allowed)
        return {};
    return QStringLiteral("%1: (%2, %3), expected (%4, %5) at ratio %6")
        .arg(QLatin1String(what))
        .arg(actual.x())
        .arg(actual.y())
        .arg(expected.x())
        .arg(expected.y())
        .arg(Ratio());
}

inline QString Apart(const char* what, QSize actual, QSize expected)
{
    return Apart(what, QPoint(actual.width(), actual.height()), QPoint(expected.width(), expected.height()));
}

// What is wrong with the place of `window`, framed by `frame`: it should be
// centred on the screen by its outer size and, given `outer` (Qt's logical
// pixels), be of that outer size. Empty when all is right.
inline QString Misplaced(const QWidget* window, const QMargins& frame, QSize outer = {})
{
    const QRect client = ClientArea(window);
    const QSize framed = client.size().grownBy(frame);
    QString wrong = Apart("outer top-left", client.topLeft() - QPoint(frame.left(), frame.top()),
                          dorvane::CentredOnDesktop(Desktop(), framed));
    if (wrong.isEmpty() && outer.isValid())
        wrong = Apart("outer size", framed, outer * Ratio());
    return wrong;
}

}  // namespace devicepixels
