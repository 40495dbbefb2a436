#pragma once

#include "tests/common/ScopedDecimalSeparator.h"
#include "ui/application/Application.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

// The main() of a window test. It runs on the program's own application
// object, started as the program starts it, so an error escaping an event
// handler reaches the error box as in the program. A run made for one desktop's
// platform theme, or with Qt's accessibility on, fails at once where it is
// not so (RunIsAsNamed).
#define DORVANE_UI_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char** argv)                                                                            \
    {                                                                                                          \
        TApplication application(argc, argv);                                                                  \
        if (!RunIsAsNamed())                                                                                   \
            return 1;                                                                                          \
        TestObject test;                                                                                       \
        return QTest::qExec(&test, argc, argv);                                                                \
    }

// Whether the run is what its name says, telling on standard error what it
// is where it is not:
// - DORVANE_TEST_PLATFORM_THEME (gtk, gnome, kde or generic): the desktop theme
//   Qt made, known by the marks the windows meet: Return presses a focused
//   button under the two themes of GNOME's desktops (GTK's and Qt's GNOME
//   theme) and not under KDE's or Qt's generic one, and the desktop's font is
//   the one its settings give (Cantarell for GTK's, Noto Sans for KDE's) where
//   the theme reads them;
// - DORVANE_TEST_ACCESSIBILITY=on: Qt's accessibility comes on within 10 s: on
//   Linux as the desktop's switch turns it on before the program starts
//   (scripts/testing/with-accessibility.sh), on Windows once a window of the
//   program is asked what a UI Automation client asks first.
bool RunIsAsNamed();

// What one modal window showed.
struct SeenBox {
    QString objectName;
    QString caption;
    QString text;                                 // QMessageBox::text(), else the QLabel named "Message"
    QMessageBox::Icon icon = QMessageBox::NoIcon;  // for a box that is no QMessageBox: NoIcon
    bool hasPicture = false;                      // any icon or picture label at all
    QStringList buttons;                          // the captions of its push buttons, as shown
    QString defaultButton;
    QRect geometry;  // the box's frame on the screen
    QRect screen;    // the geometry of its screen
};

// While it lives, every modal window that opens is recorded, handed to `act`
// (if given) and then closed the way its close box closes it, unless `act`
// closed it already. Arm it before the key press or mouse click that opens
// the box; a box opened by a direct call outside any event is seen too.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> act = {});

    const QList<SeenBox>& seen() const { return seen_; }
    // The one box seen; fails the test (through QTest) unless exactly one was.
    SeenBox only() const;

private:
    void Poll();

    std::function<void(QWidget*)> act_;
    QList<SeenBox> seen_;
    QTimer timer_;
};

// Waits until `window` is the application's active window, the one that gets
// the keyboard. (QTest::qWaitForWindowActive counts a window owned by the
// active window as active already.)
bool WaitUntilActive(QWidget* window);

// Opens a window from the main window `mainWindow`: through its menu item
// named `item`; with no item, the message box of Calculate with no condition
// chosen ("There is no any input data.").
void OpenFromMainWindow(QWidget& mainWindow, const QString& item);

// Runs `action` inside the application's event loop and returns the loop's
// exit code: 0 when the action ended the application, at once or within 5 s
// after it, -1 when it did not.
int ExitCodeAfter(const std::function<void()>& action);

// Makes a new empty temporary directory the current one for its lifetime.
// Check entered() before anything else, so that a failure stops the test
// before it writes into the directory that was current before:
//   TemporaryWorkingDirectory directory;
//   QVERIFY(directory.entered());
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory();
    ~TemporaryWorkingDirectory();
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    bool entered() const { return entered_; }

    void Write(const QString& fileName, const QByteArray& contents) const;
    void Remove(const QString& fileName) const;

private:
    QString previous_;
    QTemporaryDir directory_;
    bool entered_ = false;
};

using dorvane::testing::ScopedDecimalSeparator;

// Sends each key where the keyboard would send it at that moment: into an open
// menu or list, else to the focused control. A single character is typed; a
// longer name is a key as QKeySequence writes it, such as "Return" or "Alt+D".
void PressKeys(const QStringList& keys);

// Presses `keys` (as PressKeys takes them) as a user does, on the keyboard of
// the run's compositor where the run has one to drive (DORVANE_COMPOSITOR_REMOTE
// names the program of CompositorRemote.cpp): the compositor sends them to the
// window that has its keyboard focus. It returns once the compositor has taken
// them, before the windows have: what they do is to be waited for, with QTRY_*.
// Without a compositor to drive, PressKeys(keys).
void PressKeysOnDesktop(const QStringList& keys);

// A friction table file whose 36 values are all `value`, one per line.
QByteArray FiDatOf(const QByteArray& value);

// Empty when `parent` holds a control named `name`, a direct child, at
// `geometry`; else what differs.
QString PlacementMismatch(const QWidget* parent, const QString& name, const QRect& geometry);

// Empty when `window` keeps a fixed client size `client` and has, of the
// title bar's boxes, only the close box; else what differs.
QString FixedFrameMismatch(const QWidget* window, QSize client);

// Adds to the current test's data a column "palette" with two rows: the
// default palette and a dark one.
void AddPaletteRows();

// The contrast (1 to 21) between the colour most of the inside of `control`
// is drawn in, its background, and the pixel that stands out most from it,
// the core of its text: what the user sees, whatever colours made it. The
// control's frame is left out.
double DrawnTextContrast(QWidget* control);

// The contrast between the colours that `control` draws its text and its
// background in, as its palette gives them for its kind and state.
double PaletteTextContrast(const QWidget* control);

// Empty when the caption of `control` (a QLabel, push button, radio button or
// check box) is drawn whole inside it with its font; else what sticks out.
QString CaptionOverflow(const QWidget* control);

// Skips the test function where Qt's accessibility is off, as it is in every
// run but the .accessible ones (RunIsAsNamed).
#define DORVANE_SKIP_UNLESS_ACCESSIBLE()                                                                        \
    do {                                                                                                       \
        if (!QAccessible::isActive())                                                                          \
            QSKIP("Qt's accessibility is off in this run; the .accessible run has it on");                     \
    } while (false)

// While it lives, plays Qt's accessibility bridge with a screen reader
// listening and slow to answer (Qt's accessibility must be on, as the bridge
// holds keys only then): every key press and release that comes from the
// window system is held back and sent again, `delay` later and in the order
// the keys came, to the object it was meant for (for a window's keys, the
// window, which hands it to whatever has the keyboard then). Keys sent again
// are no longer the window system's, so neither this nor Qt's own bridge holds
// them twice. What Qt matches as a shortcut it takes before any of this, as
// with the bridge.
class HeldKeys : public QObject {
public:
    explicit HeldKeys(std::chrono::milliseconds delay);
    ~HeldKeys() override;

    // Nothing is held.
    bool idle() const { return held_.empty(); }

    bool eventFilter(QObject* target, QEvent* event) override;

private:
    void SendOldest();

    std::chrono::milliseconds delay_;
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// Types `keys` (as QKeySequence writes them, "Alt+D", "Return", "7") at once,
// one after the other, as the window system sends them to the window that has
// the keyboard: a modifier's press before its key, its release after. "Alt"
// is the Alt key pressed and released alone.
void TypeAtOnce(const QStringList& keys);
