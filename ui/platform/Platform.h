#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QCoreApplication;
class QScreen;
class QWidget;

// What the program asks of the system beyond the window toolkit: one small
// function each, with a Windows version (PlatformWindows.cpp) and one for the
// other systems (PlatformUnix.cpp, with X11's own calls in PlatformX11.cpp);
// where no window manager is asked for frames, NoFrameRequest.cpp.
namespace dorvane {

// The running program's file, as the system names it: the application title
// is made from its name.
QString ExecutableFilePath();

// From now on, every notice of the system that the user's settings changed
// (on Windows also a re-created taskbar) reaches `application` as a
// QEvent::LocaleChange, where the decimal separator is read again.
void WatchRegionalSettings(QCoreApplication& application);

// Shows the main window the way the program was started: maximised or
// minimised when its shortcut asks for that, otherwise normally.
void ShowAsStarted(QWidget& mainWindow);

// Asks the system shell to open `address` (the user's browser starts), with
// `owner`'s window as the owner of whatever the shell shows. The outcome is
// not looked at: a shell that fails reports that itself.
void OpenWithShell(QWidget& owner, const QString& address);

// Asks the X11 window manager for the frame it will put around the
// top-level `window` (_NET_REQUEST_FRAME_EXTENTS). Where a window manager
// offers this, the window's native window is made for it where it has none
// yet, the window manager answers as it likes, at once or never (fluxbox),
// by telling the frame (WatchWindow), and true is returned; false where none
// offers it, and on other systems, where the toolkit knows a window's frame
// itself.
bool RequestFrame(QWidget& window);

// The frame, in the X server's pixels (device pixels, which Qt's logical ones
// are only at a device pixel ratio of 1), that the X11 window manager told
// last for a window of the kind of `window` this run (its answer, or the
// frame it drew), as far as the program has read its events: every window
// of one window type and one kind of border (sizeable or fixed) gets the same
// frame. Nothing where none was told, and on other systems.
std::optional<QMargins> ToldFrame(const QWidget& window);

// What the X server reports of a top-level window watched by WatchWindow.
enum class WindowReport {
    FrameTold,   // the window manager told its frame, answering a request or framing it
    Mapped,      // the window is on the screen
    Configured,  // its place or size was reported, as a window manager reports a move it carried out
};

// From now on, calls `reported` with each report about the top-level
// `window`, the frame told by then (device pixels) and whether the window is
// mapped, once the toolkit has taken in the event itself. Never where no
// window manager tells frames, nor on other systems.
void WatchWindow(QWidget& window,
                 std::function<void(WindowReport what, const std::optional<QMargins>& frame, bool mapped)> reported);

// Where the X server has the top-left corner of the client area of the
// mapped top-level `window`, in device pixels. Qt's geometry may say
// otherwise where a window manager moved the window without telling it, or
// told another place. Nothing on other systems.
std::optional<QPoint> PlaceOnScreen(const QWidget& window);

// The geometry of `screen` in device pixels, where the system tells it more
// exactly than Qt's logical geometry scaled back.
std::optional<QRect> ScreenInDevicePixels(const QScreen& screen);

// Tells the window manager that `window`, just shown, belongs to the window of
// its parent widget: kept above it, with no taskbar entry of its own. Qt does
// so by itself for a dialog, but on X11 not for a window with a sizeable
// border, which this adds. Does nothing for a window without a parent.
void MarkOwnedByParent(QWidget& window);

}  // namespace dorvane
