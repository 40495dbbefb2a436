#include "ui/platform/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

// Every system but Windows; X11's own calls are in PlatformX11.cpp.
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

#if !defined(DORVANE_HAVE_XCB)

std::optional<QRect> ScreenInDevicePixels(const QScreen&)
{
    return std::nullopt;
}

// Without X11 the toolkit alone tells the system who owns a window.
void MarkOwnedByParent(QWidget&) {}

#endif

}  // namespace dorvane
