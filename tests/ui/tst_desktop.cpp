#include "DevicePixels.h"
#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/application/ProgramWindows.h"
#include "ui/windowing/WindowPlacement.h"
#include "ui/platform/X11Properties.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

// The windows as a user meets them on an X11 desktop, under a real window
// manager: frames, placement, ownership, stacking, modality, the main
// window's border and closing through the window manager. Run under openbox,
// fluxbox and icewm, and under openbox at Qt's scale factors 1.5 and 2 (the
// Ke window under fluxbox at 2 as well), where the screen's (device) pixels
// are not Qt's; elsewhere every test is skipped, saying why.

namespace {

xcb_connection_t* Connection()
{
    return dorvane::x11::QtConnection();
}

xcb_window_t Root()
{
    return dorvane::x11::Root(Connection());
}

xcb_atom_t Atom(const char* name)
{
    return dorvane::x11::Atom(Connection(), name);
}

// The 32-bit values of a property of `window`; empty when it is not set.
QList<quint32> Property(xcb_window_t window, const char* name, xcb_atom_t type)
{
    const auto values = dorvane::x11::Property(Connection(), window, Atom(name), type);
    return values ? QList<quint32>(values->begin(), values->end()) : QList<quint32>();
}

// The name the running window manager gives itself (_NET_WM_NAME on the window it names itself by).
QByteArray WindowManagerName()
{
    xcb_connection_t* connection = Connection();
    const xcb_window_t manager = dorvane::x11::WindowManager(connection);
    const dorvane::x11::XcbReply<xcb_get_property_reply_t> name(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 0, 64),
                               nullptr),
        &std::free);
    if (!name)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get()));
}

bool WindowManagerRuns()
{
    return Connection() != nullptr && dorvane::x11::WindowManager(Connection()) != XCB_WINDOW_NONE;
}

xcb_window_t Id(const QWidget* window)
{
    return xcb_window_t(window->window()->winId());
}

// Whether the window manager has the window maximised, as it records in the
// window's state: Qt's own isMaximized() follows showNormal() at once.
bool MaximisedByWindowManager(const QWidget* window)
{
    const QList<quint32> state = Property(Id(window), "_NET_WM_STATE", XCB_ATOM_ATOM);
    return state.contains(Atom("_NET_WM_STATE_MAXIMIZED_VERT")) ||
           state.contains(Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Sends the window manager a request about `window`, as a client message
// of `type` to the root window, with its values.
void AskWindowManager(const QWidget* window, const char* type, std::initializer_list<quint32> values)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Id(window);
    message.type = Atom(type);
    std::copy(values.begin(), values.end(), message.data.data32);
    xcb_send_event(Connection(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

// Asks the window manager to restore the window from maximised, as its own
// button or a taskbar does (a _NET_WM_STATE message that removes both
// maximised states, from an application). Qt's showNormal() would not ask:
// Qt 6.8 takes the window for restored already once the program has put its
// size back.
void RestoreByWindowManager(const QWidget* window)
{
    AskWindowManager(window, "_NET_WM_STATE",
                     {0, Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
}

// Asks the window manager to minimise `window`, as a client may (ICCCM's
// WM_CHANGE_STATE to IconicState, 3), and as a window menu or key does.
void AskToMinimise(const QWidget* window)
{
    AskWindowManager(window, "WM_CHANGE_STATE", {3});
}

// Asks the window manager to bring `window` back and give it the keyboard,
// as a taskbar or window list does (_NET_ACTIVE_WINDOW from a pager, 2).
void ActivateAsTaskbar(const QWidget* window)
{
    AskWindowManager(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME});
}

// Whether the X server shows `window`.
bool Viewable(const QWidget* window)
{
    const dorvane::x11::XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), Id(window)), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Mouse and keys as the X server delivers them, through the window manager.
void XdoTool(const QStringList& arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
    QTest::qWait(150);
}

// At a point of the screen in the X server's pixels.
void ClickAtDevice(const QPoint& device)
{
    XdoTool({"mousemove", QString::number(device.x()), QString::number(device.y()), "click", "1"});
}

// The frame the window manager has drawn around `window`, on the screen.
QRect OuterOnScreen(const QWidget* window)
{
    return devicepixels::ClientArea(window).marginsAdded(devicepixels::Frame(window).value_or(QMargins()));
}

// Clicks `control` where `window` does not cover it; false when it covers all of it.
bool ClickUncovered(QWidget* control, const QWidget* window)
{
    const QRect covered = OuterOnScreen(window);
    const qreal ratio = devicepixels::Ratio();
    const QRect area(control->mapToGlobal(QPoint(0, 0)) * ratio, control->size() * ratio);
    for (int x = area.left() + 3; x < area.right() - 2; x += 4) {
        const QPoint point(x, area.center().y());
        if (!covered.contains(point)) {
            ClickAtDevice(point);
            return true;
        }
    }
    return false;
}

// The frame is known once the window manager has put it around the window,
// and says so on the window. (Qt may not know it yet: it reads the frame
// again only when the window is next moved or resized.)
bool WaitForFrame(QWidget* window)
{
    return QTest::qWaitFor([window] {
        return window->isVisible() && devicepixels::Frame(window).has_value() && !OuterOnScreen(window).isEmpty();
    });
}

// Centred on the screen by its outer size, which is `outer` (Qt's logical
// pixels) where that is given, as the screen shows it: in its pixels.
void ExpectCentredFrame(QWidget* window, QSize outer = {})
{
    QVERIFY(WaitForFrame(window));
    QVERIFY(devicepixels::Frame(window).has_value());
    QTRY_VERIFY2_WITH_TIMEOUT(devicepixels::Misplaced(window, *devicepixels::Frame(window), outer).isEmpty(),
                              qPrintable(devicepixels::Misplaced(window, *devicepixels::Frame(window), outer)), 2000);
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowFramedAndCentred();
    void shownWindowsOwnedAndModal_data();
    void shownWindowsOwnedAndModal();
    void titleBarBoxes_data();
    void titleBarBoxes();
    void laterShowingsKeepPlaceAndOwner_data();
    void laterShowingsKeepPlaceAndOwner();
    void minimisedModalWindowTakesTheProgramAlong_data();
    void minimisedModalWindowTakesTheProgramAlong();
    void borderDraggedAndMaximised();
    void closedThroughWindowManager_data();
    void closedThroughWindowManager();

private:
    TForm1& Main() { return windows_->mainWindow(); }
    QLineEdit* Speed() { return Main().findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    QLineEdit* Result() { return Main().findChild<QLineEdit*>(QStringLiteral("Edit2")); }
    QPushButton* MainButton(const char* name) { return Main().findChild<QPushButton*>(QLatin1String(name)); }
    void ExpectClientAreaHeld();

    std::optional<TemporaryWorkingDirectory> directory_;
    std::optional<ScopedDecimalSeparator> separator_;
    std::optional<TProgramWindows> windows_;
};

void TestDesktop::initTestCase()
{
    if (!WindowManagerRuns())
        QSKIP("needs an X11 desktop with a window manager (run under scripts/testing/with-window-manager.sh)");
}

void TestDesktop::init()
{
    directory_.emplace();
    QVERIFY(directory_->entered());
    directory_->Write(QStringLiteral("Fi.dat"), FiDatOf("0.7"));
    separator_.emplace(',');
    Conditions = {1, 1, 1, 1.0};
    windows_.emplace();
    windows_->ShowMainWindow();
    QVERIFY(WaitUntilActive(&Main()));
    QVERIFY(WaitForFrame(&Main()));
}

void TestDesktop::cleanup()
{
    windows_.reset();
    Conditions = {};
    separator_.reset();
    directory_.reset();
}

void TestDesktop::ExpectClientAreaHeld()
{
    const int menuHeight = Main().menuBar()->height();
    QTRY_COMPARE(Main().size(), QSize(377, menuHeight + 128));
    QCOMPARE(Main().centralWidget()->geometry(), QRect(0, menuHeight, 377, 128));
}

void TestDesktop::mainWindowFramedAndCentred()
{
    ExpectCentredFrame(&Main());
    // A window of its own in the taskbar, with the boxes of a sizeable border.
    const QList<quint32> allowed = Property(Id(&Main()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"})
        QVERIFY2(allowed.contains(Atom(action)), action);
}

void TestDesktop::shownWindowsOwnedAndModal_data()
{
    QTest::addColumn<QString>("item");  // a menu item, or empty for Calculate with nothing chosen
    QTest::addColumn<QSize>("outer");   // the frame's size where it is fixed, else empty

    QTest::newRow("Road category") << "Roadcategory1" << QSize();
    QTest::newRow("Gears status") << "Gears1" << QSize();
    QTest::newRow("Going") << "Weather1" << QSize();
    QTest::newRow("Ke") << "Ke1" << QSize(204, 100);
    QTest::newRow("How to ...") << "Help2" << QSize();
    QTest::newRow("About") << "About1" << QSize();
    QTest::newRow("message box") << "" << QSize();
}

// Each window that the main window shows: framed, centred, owned by the main
// window and kept above it, and the main window deaf to clicks and keys while
// it is open.
void TestDesktop::shownWindowsOwnedAndModal()
{
    QFETCH(QString, item);
    QFETCH(QSize, outer);

    Result()->setText(QStringLiteral("kept"));
    bool checked = false;
    ModalWatcher watcher([&](QWidget* shown) {
        QVERIFY(WaitUntilActive(shown));
        if (item != QLatin1String(""))
            ExpectCentredFrame(shown, outer);
        else
            QVERIFY(WaitForFrame(shown));

        QCOMPARE(Property(Id(shown), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW), QList<quint32>{Id(&Main())});
        // Some window managers (fluxbox) list a new window a little after they show it.
        QTRY_VERIFY(Property(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).contains(Id(shown)));
        const QList<quint32> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        QVERIFY(stacking.indexOf(Id(shown)) > stacking.indexOf(Id(&Main())));

        // Clicks on the blocked main window's Close, Calculate and speed field
        // do nothing, and a digit typed after them does not reach the field.
        int clicked = 0;
        for (QWidget* control : {static_cast<QWidget*>(MainButton("Button2")), static_cast<QWidget*>(MainButton("Button1")),
                                 static_cast<QWidget*>(Speed())})
            clicked += ClickUncovered(control, shown);
        QVERIFY(clicked >= 2);
        XdoTool({"key", "7"});
        QVERIFY(shown->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), shown);
        QCOMPARE(Result()->text(), QStringLiteral("kept"));
        QCOMPARE(Speed()->text(), QString());
        // Clicking the main window does not bring it above the window it waits for.
        const QList<quint32> after = Property(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        QVERIFY(after.indexOf(Id(shown)) > after.indexOf(Id(&Main())));
        checked = true;
    });

    OpenFromMainWindow(Main(), item);
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(checked);
    QVERIFY(Main().isVisible());
}

void TestDesktop::titleBarBoxes_data()
{
    QTest::addColumn<QString>("item");       // as for shownWindowsOwnedAndModal, "main" for the main window
    QTest::addColumn<bool>("minMaxBoxes");  // a minimise and a maximise box beside the close box

    QTest::newRow("main window") << "main" << true;
    QTest::newRow("Road category") << "Roadcategory1" << false;
    QTest::newRow("Gears status") << "Gears1" << false;
    QTest::newRow("Going") << "Weather1" << false;
    QTest::newRow("Ke") << "Ke1" << true;
    QTest::newRow("How to ...") << "Help2" << false;
    QTest::newRow("About") << "About1" << false;
    QTest::newRow("message box") << "" << false;
}

// What the program asks of the window manager for each window's title bar
// (the Motif hints Qt writes: the functions and the boxes), and what the
// window manager then allows, where it tells (_NET_WM_ALLOWED_ACTIONS) and
// goes by the hints: openbox and KWin allow minimising every window, and
// minimise a modal window with its owner.
void TestDesktop::titleBarBoxes()
{
    QFETCH(QString, item);
    QFETCH(bool, minMaxBoxes);

    enum : quint32 { FunctionMinimise = 0x8, FunctionMaximise = 0x10, BoxMinimise = 0x20, BoxMaximise = 0x40 };
    const auto check = [&](const QWidget* window) {
        const QList<quint32> hints = Property(Id(window), "_MOTIF_WM_HINTS", Atom("_MOTIF_WM_HINTS"));
        QVERIFY2(hints.size() >= 3, "no Motif hints");
        QCOMPARE(bool(hints[1] & FunctionMinimise), minMaxBoxes);
        QCOMPARE(bool(hints[1] & FunctionMaximise), minMaxBoxes);
        QCOMPARE(bool(hints[2] & BoxMinimise), minMaxBoxes);
        QCOMPARE(bool(hints[2] & BoxMaximise), minMaxBoxes);
        const QByteArray manager = WindowManagerName();
        if (manager == "Openbox" || manager == "KWin")
            return;
        QTRY_VERIFY(!Property(Id(window), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM).isEmpty());
        const QList<quint32> allowed = Property(Id(window), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
        QVERIFY(allowed.contains(Atom("_NET_WM_ACTION_CLOSE")));
        QCOMPARE(allowed.contains(Atom("_NET_WM_ACTION_MINIMIZE")), minMaxBoxes);
        QCOMPARE(allowed.contains(Atom("_NET_WM_ACTION_MAXIMIZE_VERT")), minMaxBoxes);
    };
    if (item == QLatin1String("main")) {
        check(&Main());
        return;
    }
    bool checked = false;
    ModalWatcher watcher([&](QWidget* shown) {
        QVERIFY(WaitUntilActive(shown));
        QVERIFY(WaitForFrame(shown));
        check(shown);
        checked = !QTest::currentTestFailed();
    });
    OpenFromMainWindow(Main(), item);
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(checked);
}

void TestDesktop::laterShowingsKeepPlaceAndOwner_data()
{
    shownWindowsOwnedAndModal_data();
}

// Shown again, each window opens where it was the first time and is still
// owned by the main window (a message box is a new window each time, centred
// at the same place).
void TestDesktop::laterShowingsKeepPlaceAndOwner()
{
    QFETCH(QString, item);

    QList<QRect> frames;  // on the screen
    for (int showing = 1; showing <= 3; ++showing) {
        // As a user's next click or key, the next showing comes once the main window is active again.
        QVERIFY(WaitUntilActive(&Main()));
        ModalWatcher watcher([&](QWidget* shown) {
            QVERIFY(WaitUntilActive(shown));
            QVERIFY(WaitForFrame(shown));
            // Where it opened the first time, once placed by the frame drawn.
            if (frames.isEmpty())
                ExpectCentredFrame(shown);
            // A window manager that maps it a pixel off (fluxbox) sees it put back at once.
            if (!frames.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(OuterOnScreen(shown), frames.front(), 1000);
            frames << OuterOnScreen(shown);
            QCOMPARE(Property(Id(shown), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW), QList<quint32>{Id(&Main())});
        });
        OpenFromMainWindow(Main(), item);
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(frames.size(), showing);
        QCOMPARE(frames.back(), frames.front());
    }
}

void TestDesktop::minimisedModalWindowTakesTheProgramAlong_data()
{
    QTest::addColumn<QString>("item");

    QTest::newRow("Road category, which has no minimise box") << "Roadcategory1";
    QTest::newRow("Ke, which has one") << "Ke1";
}

// A modal window minimised alone would leave on the screen only the main
// window it blocks. The program goes with it, and comes back with it when the
// main window is brought back; a window manager may also refuse to minimise a
// window without a minimise box (icewm), which then stays.
void TestDesktop::minimisedModalWindowTakesTheProgramAlong()
{
    QFETCH(QString, item);

    bool checked = false;
    ModalWatcher watcher([&](QWidget* shown) {
        QVERIFY(WaitUntilActive(shown));
        AskToMinimise(shown);
        const bool minimised = QTest::qWaitFor([&] { return !Viewable(shown); }, 2000);
        if (minimised) {
            QTRY_VERIFY2(Main().isMinimized() && !Viewable(&Main()), "the main window stayed on the screen");
            ActivateAsTaskbar(&Main());
            QTRY_VERIFY(Viewable(&Main()));
        }
        QTRY_VERIFY2(Viewable(shown), "the modal window stayed minimised");
        QVERIFY(WaitUntilActive(shown));
        QCOMPARE(QApplication::activeModalWidget(), shown);
        checked = true;
    });
    OpenFromMainWindow(Main(), item);
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(checked);
}

// The border is sizeable and the window can be maximised, but the client area
// stays at 377 x 128: FormResize puts it back each time, and the window
// manager is left with a working window.
void TestDesktop::borderDraggedAndMaximised()
{
    int resizes = 0;
    struct ResizeCounter : QObject {
        int& count;
        explicit ResizeCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Resize;
            return false;
        }
    } counter(resizes);
    Main().installEventFilter(&counter);

    // The bottom-right corner of the frame dragged out, as a user does, once
    // the window is where it settles (fluxbox may map it a pixel off first).
    ExpectCentredFrame(&Main());
    const QRect frame = OuterOnScreen(&Main());
    const QPoint corner = frame.bottomRight() - QPoint(2, 2);
    XdoTool({"mousemove", QString::number(corner.x()), QString::number(corner.y()), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step)
        XdoTool({"mousemove", QString::number(corner.x() + 30 * step), QString::number(corner.y() + 20 * step)});
    XdoTool({"mouseup", "1"});
    // A window manager that draws only an outline while the border is dragged (fluxbox) resizes at the
    // release, which on a busy machine reaches the window after the pause above.
    QTRY_VERIFY2(resizes > 0, "the window manager resized nothing");
    ExpectClientAreaHeld();
    QCOMPARE(OuterOnScreen(&Main()).topLeft(), frame.topLeft());

    // Maximised by the window manager, and restored.
    resizes = 0;
    Main().showMaximized();
    QTRY_VERIFY2(resizes > 0, "the window manager did not maximise");
    ExpectClientAreaHeld();
    // Restored once the window manager no longer has it maximised (some drop
    // the state as soon as the program puts its size back).
    RestoreByWindowManager(&Main());
    QTRY_VERIFY2(!MaximisedByWindowManager(&Main()), "the window manager did not restore");
    ExpectClientAreaHeld();

    // Still calculating, and still reached by the keyboard.
    QVERIFY(WaitUntilActive(&Main()));
    XdoTool({"type", "60"});
    XdoTool({"key", "Return"});
    QTRY_COMPARE(Result()->text(), QStringLiteral("20,25"));
    Main().removeEventFilter(&counter);
}

void TestDesktop::closedThroughWindowManager_data()
{
    QTest::addColumn<bool>("closeBox");

    QTest::newRow("Alt+F4") << false;
    QTest::newRow("close box") << true;
}

void TestDesktop::closedThroughWindowManager()
{
    QFETCH(bool, closeBox);

    const QRect frame = OuterOnScreen(&Main());
    const int titleBar = devicepixels::Frame(&Main()).value_or(QMargins()).top();
    const int exitCode = ExitCodeAfter([&] {
        if (closeBox) {
            // Each window manager's theme puts the close box at the right end of the title bar.
            ClickAtDevice(QPoint(frame.right() - 10, frame.top() + titleBar / 2));
        } else {
            XdoTool({"key", "alt+F4"});
        }
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(!Main().isVisible());
}

DORVANE_UI_TEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
