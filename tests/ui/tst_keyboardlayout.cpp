#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/application/ProgramWindows.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

// The window keys on an X server whose keyboard has the Russian and US
// layouts, the Russian one active, pressed as physical keys (by their X key
// codes) through the X server, as a user presses them.
class TestKeyboardLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void russianLayoutActive();
    void menuOpensByItsLatinLetter_data();
    void menuOpensByItsLatinLetter();
    void goingOkByItsLatinLetter_data();
    void goingOkByItsLatinLetter();

private:
    std::optional<TProgramWindows> windows_;
};

namespace {

// Key codes of the evdev keyboard that Xvfb has: the physical keys that give
// D, F, H and O in the US layout, and в, а, р and щ in the Russian one.
constexpr auto KeyD = "40";
constexpr auto KeyF = "41";
constexpr auto KeyH = "43";
constexpr auto KeyO = "32";

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 qPrintable(process.readAllStandardError()));
        return false;
    }
    return true;
}

// Presses `keys` (xdotool's names, separated by blanks; a number is a key
// code) on the X server, for the window that has the keyboard.
bool PressOnServer(const QString& keys)
{
    return Run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(u' '));
}

}  // namespace

void TestKeyboardLayout::initTestCase()
{
    QVERIFY(Run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("ru,us")}));
}

void TestKeyboardLayout::cleanupTestCase()
{
    Run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
}

void TestKeyboardLayout::init()
{
    windows_.emplace();
    QWidget& form = windows_->mainWindow();
    form.show();
    form.activateWindow();
    QVERIFY(WaitUntilActive(&form));
}

void TestKeyboardLayout::cleanup()
{
    windows_.reset();
    Conditions = {};
}

// Without it the other tests would prove nothing: the keys type Russian letters.
void TestKeyboardLayout::russianLayoutActive()
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    QVERIFY(WaitUntilActive(&edit));
    QVERIFY(PressOnServer(QStringLiteral("%1 %2").arg(QLatin1String(KeyD), QLatin1String(KeyO))));
    QTRY_COMPARE(edit.text(), QStringLiteral("вщ"));
}

void TestKeyboardLayout::menuOpensByItsLatinLetter_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("highlighted");

    QTest::newRow("Alt+F opens File") << QStringLiteral("alt+%1").arg(QLatin1String(KeyF)) << "File1" << "New1";
    QTest::newRow("Alt+D opens Data") << QStringLiteral("alt+%1").arg(QLatin1String(KeyD)) << "Data1"
                                      << "Roadcategory1";
    QTest::newRow("Alt+H opens Help") << QStringLiteral("alt+%1").arg(QLatin1String(KeyH)) << "Help1" << "Help2";
}

void TestKeyboardLayout::menuOpensByItsLatinLetter()
{
    QFETCH(QString, keys);
    QFETCH(QString, menu);
    QFETCH(QString, highlighted);

    auto* opened = windows_->mainWindow().findChild<QMenu*>(menu);
    QVERIFY(PressOnServer(keys));
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(opened->activeAction()->objectName(), highlighted);
    opened->close();
}

void TestKeyboardLayout::goingOkByItsLatinLetter_data()
{
    QTest::addColumn<QString>("keys");

    QTest::newRow("O") << QString::fromLatin1(KeyO);
    QTest::newRow("Alt+O") << QStringLiteral("alt+%1").arg(QLatin1String(KeyO));
}

void TestKeyboardLayout::goingOkByItsLatinLetter()
{
    QFETCH(QString, keys);

    // Only OK writes the choice: closing the dialog any other way leaves it 0.
    bool pressed = false;
    ModalWatcher watcher([&](QWidget* going) {
        if (!WaitUntilActive(going))
            return;
        going->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
        pressed = PressOnServer(keys) && QTest::qWaitFor([going] { return going->isHidden(); });
    });
    OpenFromMainWindow(windows_->mainWindow(), QStringLiteral("Weather1"));

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form4"));
    QVERIFY(pressed);
    QCOMPARE(Conditions.Going, std::uint8_t(2));
}

DORVANE_UI_TEST_MAIN(TestKeyboardLayout)
#include "tst_keyboardlayout.moc"
