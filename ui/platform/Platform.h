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

// The frame that an X11 window manager will put around the top-level
// `window`, asked of it before the window is first mapped, in the X server's
// pixels (device pixels, which Qt's logical ones are only at a device pixel
// ratio of 1). This talks to the window manager: the first window of each
// kind of frame (sizeable or fixed, by window type) waits for the answer, at
// most a quarter of a second; later windows of that kind take the same answer
// at once, or the frame drawn around an earlier one where that is known (see
// OnFrameDrawn). Nothing where no window manager offers this or none
// answered, and on other systems, where Qt knows the frame itself.
std::optional<QMargins> AskWindowManagerForFrame(QWidget& window);

// Calls `drawn` once with the frame, in device pixels, that the X11 window
// manager has put around the top-level `window`, as soon as that is known
// once the window is next mapped (by its first exposure, or later when the
// window manager reports the frame only then). A window manager may draw
// another frame than it answered before, or answer only once the window is
// mapped. Never called where no window manager reports its frames, nor on
// other systems.
void OnFrameDrawn(QWidget& window, std::function<void(const QMargins&)> drawn);

// Where the X server has the top-left corner of the client area of the
// mapped top-level `window`, in device pixels. Qt's geometry may say
// otherwise where a window manager moved the window without telling it.
// Nothing on other systems.
std::optional<QPoint> PlaceOnScreen(const QWidget& window);

// Moves the mapped top-level `window` so that its client area's top-left
// corner is at `device` (device pixels) where the X server has it elsewhere:
// a window manager may map a window elsewhere than asked without telling it
// (fluxbox, now and then, a pixel off, where its frame has a border), and Qt
// then still has it where it was asked to be. Does nothing on other systems.
void HoldPlaceOnScreen(QWidget& window, const QPoint& device);

// The geometry of `screen` in device pixels, where the system tells it more
// exactly than Qt's logical geometry scaled back.
std::optional<QRect> ScreenInDevicePixels(const QScreen& screen);

// How many times this run has waited for a window manager's answer about a
// frame: at most once for each kind of frame.
int WindowManagerFrameWaits();

// Tells the window manager that `window`, just shown, belongs to the window of
// its parent widget: kept above it, with no taskbar entry of its own. Qt does
// so by itself for a dialog, but on X11 not for a window with a sizeable
// border, which this adds. Does nothing for a window without a parent.
void MarkOwnedByParent(QWidget& window);

}  // namespace dorvane
