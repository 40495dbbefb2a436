#include "ui/platform/Platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace dorvane {

QString ExecutableFilePath()
{
    // The name as Windows gives it, in the case it was started with.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return QString();
        if (length < path.size())
            return QString::fromWCharArray(path.data(), static_cast<qsizetype>(length));
        path.resize(path.size() * 2);
    }
}

namespace {

// Qt's windows platform does not turn WM_SETTINGCHANGE into
// QEvent::LocaleChange, so the program listens itself. Every change of
// settings counts, not only "intl": the decimal separator is simply read
// again, as it is when the taskbar comes back after Explorer restarted.
class RegionalSettingsWatcher final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit RegionalSettingsWatcher(QCoreApplication& application)
        : QObject(&application), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated"))
    {
        application.installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const UINT id = static_cast<const MSG*>(message)->message;
        if (id == WM_SETTINGCHANGE || (taskbarCreated_ != 0 && id == taskbarCreated_))
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
        return false;
    }

private:
    UINT taskbarCreated_;
};

// The window handle Windows knows, or none where Qt draws without one (the
// offscreen platform, for instance).
HWND NativeWindow(QWidget& widget)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return reinterpret_cast<HWND>(widget.window()->winId());
}

}  // namespace

void WatchRegionalSettings(QCoreApplication& application)
{
    new RegionalSettingsWatcher(application);
}

void ShowAsStarted(QWidget& mainWindow)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const WORD command = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    switch (command) {
    case SW_SHOWMAXIMIZED:
        mainWindow.showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        mainWindow.showMinimized();
        break;
    default:
        mainWindow.show();
        break;
    }
}

void OpenWithShell(QWidget& owner, const QString& address)
{
    const std::wstring target = address.toStdWString();
    static_cast<void>(ShellExecuteW(NativeWindow(owner), L"open", target.c_str(), nullptr, nullptr, SW_SHOW));
}

std::optional<QRect> ScreenInDevicePixels(const QScreen& screen)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    // Qt keeps a screen's top-left corner where Windows has it.
    const QPoint corner = screen.geometry().topLeft();
    HMONITOR monitor = MonitorFromPoint(POINT{corner.x(), corner.y()}, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info))
        return std::nullopt;
    const RECT& area = info.rcMonitor;
    return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

// A window with a parent is owned by the parent's window already (Qt creates it so).
void MarkOwnedByParent(QWidget&) {}

}  // namespace dorvane
