#include "ui/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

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

}  // namespace dorvane
