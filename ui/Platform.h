#pragma once

#include <QMargins>
#include <QString>

#include <optional>

class QCoreApplication;
class QWidget;

// What the program asks of the system beyond the window toolkit: one small
// function each, with a Windows version (PlatformWindows.cpp) and one for the
// other systems (Platform.cpp, with X11's own calls where X11 needs them).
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
// `window`, asked of it before the window is first mapped. This talks to the
// window manager: the first window of each kind of frame (sizeable or fixed,
// by window type) waits for the answer, at most a quarter of a second; later
// windows of that kind take the same answer at once. Nothing where no window
// manager offers this or none answered, and on other systems, where Qt knows
// the frame itself.
std::optional<QMargins> AskWindowManagerForFrame(QWidget& window);

// How many times this run has waited for a window manager's answer about a
// frame: at most once for each kind of frame.
int WindowManagerFrameWaits();

// Tells the window manager that `window`, just shown, belongs to the window of
// its parent widget: kept above it, with no taskbar entry of its own. Qt does
// so by itself for a dialog, but on X11 not for a window with a sizeable
// border, which this adds. Does nothing for a window without a parent.
void MarkOwnedByParent(QWidget& window);

}  // namespace dorvane
