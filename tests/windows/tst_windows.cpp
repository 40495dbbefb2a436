// Windows only: what the program hears from the system, and what it asks of
// the shell.
#include "../ui/UiTestSupport.h"

#include "core/DecimalSeparator.h"
#include "tests/common/ScopedUsersDecimalSeparator.h"
#include "ui/Unit6.h"
#include "ui/program/WebAddress.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <string>

namespace {

// Tests the Qt platform plugin in use, not the operating system: a Windows build run with the
// offscreen plugin has no native window that could receive a message.
bool OnWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void settingsNoticeRereadsTheSeparator_data();
    void settingsNoticeRereadsTheSeparator();
    void linkOpensThroughTheShell();
};

// The message column picks how the notice is sent; area is the text that WM_SETTINGCHANGE carries,
// and the TaskbarCreated row leaves it unused.
void TestWindows::settingsNoticeRereadsTheSeparator_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("area");

    QTest::newRow("regional settings") << "WM_SETTINGCHANGE" << "intl";
    // Any change of settings counts, whatever area it names.
    QTest::newRow("another area") << "WM_SETTINGCHANGE" << "Environment";
    QTest::newRow("taskbar re-created") << "TaskbarCreated" << "";
}

// Changes the user's separator behind the program's back, checks that the program still holds '.',
// then sends the notice and expects ',' from the re-read in TApplication::event.
void TestWindows::settingsNoticeRereadsTheSeparator()
{
    if (!OnWindowsPlatform())
        QSKIP("the system's notices reach real windows only; this runs on the windows platform");
    QFETCH(QString, message);
    QFETCH(QString, area);

    ScopedDecimalSeparator separator('.');
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    const QSignalSpy changed(qobject_cast<TApplication*>(qApp), &TApplication::DecimalSeparatorChanged);

    const dorvane::testing::ScopedUsersDecimalSeparator users;
    // Checked before Set, so a setting that could not be saved is not overwritten.
    QVERIFY(users.saved());
    QVERIFY(dorvane::testing::ScopedUsersDecimalSeparator::Set(L","));
    // Runs the event loop, so that a notice already on its way would show up in the next check.
    QTest::qWait(100);
    QCOMPARE(dorvane::DecimalSeparator(), '.');  // nothing has told the program yet

    // SendMessageW returns only after the window has handled the message, so this buffer outlives
    // its use; the posted message carries no pointer.
    const std::wstring text = area.toStdWString();
    if (message == QLatin1String("TaskbarCreated"))
        PostMessageW(hwnd, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    else
        SendMessageW(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Retries while running the event loop, without which the posted message would not be
    // delivered.
    QTRY_COMPARE(dorvane::DecimalSeparator(), ',');
    // The signal is emitted only when the value differs: '.' to ',' counts once, and a further
    // notice finding ',' again adds nothing.
    QCOMPARE(changed.size(), 1);
}

void TestWindows::linkOpensThroughTheShell()
{
    // Under Wine the shell's "open" of a web address runs winebrowser, which
    // starts the first program of its Browsers setting: here a stand-in that
    // writes the address into the Wine prefix.
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        QSKIP("outside Wine the link would open the real browser; this runs under Wine only");
    const QString log = QStringLiteral("Z:") + prefix + QStringLiteral("/dorvane-opened-urls.txt");
    // An address left by an earlier run would satisfy the final comparison without any click.
    QFile::remove(log);
    HKEY key = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_SET_VALUE,
                             nullptr, &key, nullptr),
             LONG(ERROR_SUCCESS));
    const std::wstring recorder = QStringLiteral(DORVANE_URL_RECORDER).toStdWString();
    // REG_SZ data is counted in bytes with the terminating null: a 10-character path takes (10 +
    // 1) * 2 = 22.
    RegSetValueExW(key, L"Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(recorder.c_str()),
                   static_cast<DWORD>((recorder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);

    TForm6 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* link = about.findChild<QLabel*>(QStringLiteral("Label3"));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 7));

    // A file not yet there reads as an empty string, so the comparison below keeps polling until
    // the address is written.
    const auto opened = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(opened(), dorvane::WebAddress(), 20000);
    QVERIFY(about.isVisible());  // the About window stays open
}

DORVANE_UI_TEST_MAIN(TestWindows)

#include "tst_windows.moc"
