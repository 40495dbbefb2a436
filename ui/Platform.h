#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

// What the program asks of the system beyond the window toolkit: one small
// function each, with a Windows version (PlatformWindows.cpp) and a portable
// one (Platform.cpp).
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

}  // namespace dorvane
