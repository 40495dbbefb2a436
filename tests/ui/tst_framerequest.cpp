#include "DevicePixels.h"
#include "FakeWindowManager.h"
#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/platform/Platform.h"
#include "ui/application/ProgramWindows.h"
#include "ui/windowing/WindowPlacement.h"
#include "ui/platform/X11Properties.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

// The request for a window's frame (_NET_REQUEST_FRAME_EXTENTS) on a bare X
// server, where the test plays a window manager that offers the request:
// one that never answers it, one that answers at once, and one that frames
// a window otherwise than it answered once the window is mapped. Like a real
// one, it answers in the X server's pixels, which are Qt's only at a device
// pixel ratio of 1: CTest runs these tests at ratios 1, 1.5 and 2. Runs on
// Xvfb without a window manager; elsewhere every test is skipped, saying why.

namespace {

using dorvane::x11::Atom;
using dorvane::x11::XcbReply;

using framerequest::Connection;
using framerequest::FakeWindowManager;

// Whether the X server shows `window` (mapped, and not only counted as visible by Qt).
bool Mapped(const QWidget* window)
{
    xcb_connection_t* connection = Connection();
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, xcb_window_t(window->winId())), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Whether a window manager has put `window` into a frame of its own.
bool Framed(const QWidget* window)
{
    xcb_connection_t* connection = Connection();
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window->winId())), nullptr),
        &std::free);
    return tree && tree->parent != dorvane::x11::Root(connection);
}

// Holds up every Hide event of a window, before the program's own handling
// of it, until `done` (or 2 s), with nothing else run meanwhile: as the
// program would be, were the window manager quicker to act on the hiding.
class HideHeldUntil : public QObject {
public:
    HideHeldUntil(QWidget* window, std::function<bool()> done) : done_(std::move(done))
    {
        window->installEventFilter(this);  // the last installed runs first
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!done_() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    std::function<bool()> done_;
};

// The one top-level window on the screen, if there is one.
QWidget* ShownWindow()
{
    QWidget* shown = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            if (shown != nullptr)
                return nullptr;
            shown = window;
        }
    }
    return shown;
}

// What a window looked like to an event that was waiting when it was shown.
struct StateSeen {
    bool ran = false;
    bool shown = false;   // one window was visible
    bool mapped = false;  // ... and mapped by the X server
    bool modal = false;   // ... and the active modal window
};

// Where the X server had each window when it was first exposed: the place a
// user first sees it at.
class FirstExposures : public QAbstractNativeEventFilter {
public:
    FirstExposures() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~FirstExposures() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FirstExposures(const FirstExposures&) = delete;
    FirstExposures& operator=(const FirstExposures&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_EXPOSE)
            return false;
        const WId window = reinterpret_cast<const xcb_expose_event_t*>(event)->window;
        if (seen_.contains(window))
            return false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() == window)
                seen_.insert(window, devicepixels::ClientArea(widget));
        }
        return false;
    }

    QRect Of(const QWidget* window) const { return seen_.value(window->internalWinId()); }

private:
    // By window: a message box may be made where the last one was.
    QHash<WId, QRect> seen_;
};

}  // namespace

Q_DECLARE_METATYPE(FakeWindowManager::Pace)
Q_DECLARE_METATYPE(FakeWindowManager::Placement)

class TestFrameRequest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void silentWindowManagerWaitedForOnlyAMoment();
    void eventsPendingAtFirstShowingRunAfterIt_data();
    void eventsPendingAtFirstShowingRunAfterIt();
    void placementToldWithTheAnswerIsNoMove_data();
    void placementToldWithTheAnswerIsNoMove();
    void frameDrawnOtherThanAnsweredPlacesAgain_data();
    void frameDrawnOtherThanAnsweredPlacesAgain();
    void windowLetGoOfAsHiddenOpensWhereItWas();
    void frameTooLargeForOuterSizeLeavesTheControlsRoom();

private:
    TForm1& Main() { return windows_->mainWindow(); }

    std::optional<TemporaryWorkingDirectory> directory_;
    std::optional<TProgramWindows> windows_;
};

void TestFrameRequest::initTestCase()
{
    if (Connection() == nullptr || dorvane::x11::WindowManager(Connection()) != XCB_WINDOW_NONE)
        QSKIP("needs an X server without a window manager (run under scripts/testing/run-in-xvfb.sh)");
}

void TestFrameRequest::init()
{
    directory_.emplace();
    QVERIFY(directory_->entered());
    Conditions = {};
    windows_.emplace();
}

void TestFrameRequest::cleanup()
{
    windows_.reset();
    Conditions = {};
    directory_.reset();
}


// A window manager that offers the request and never answers (fluxbox) is
// not waited for beyond a moment: the main window opens all the same, and so
// does every window after it, asked about or not.
void TestFrameRequest::silentWindowManagerWaitedForOnlyAMoment()
{
    FakeWindowManager windowManager(std::nullopt);
    windows_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    for (const char* item : {"Roadcategory1", "Ke1", ""}) {
        bool shown = false;
        ModalWatcher watcher([&shown](QWidget* window) { shown = QTest::qWaitForWindowExposed(window); });
        OpenFromMainWindow(Main(), QLatin1String(item));
        QCOMPARE(watcher.seen().size(), 1);
        QVERIFY2(shown, item);
    }
    // The main window and each dialog of another kind of frame were asked about.
    QVERIFY(windowManager.Requests() >= 2);
}

void TestFrameRequest::eventsPendingAtFirstShowingRunAfterIt_data()
{
    QTest::addColumn<QString>("item");  // as for OpenFromMainWindow()
    QTest::addColumn<bool>("timer");    // a 0 ms timer, else a posted call

    QTest::newRow("Ke window, timer") << "Ke1" << true;
    QTest::newRow("Ke window, posted call") << "Ke1" << false;
    QTest::newRow("message box, timer") << "" << true;
    QTest::newRow("message box, posted call") << "" << false;
}

// An event waiting when a window is first shown runs once the window is
// mapped and modal, whenever the window manager's answer comes; the answer is
// asked for once and places the window.
void TestFrameRequest::eventsPendingAtFirstShowingRunAfterIt()
{
    QFETCH(QString, item);
    QFETCH(bool, timer);

    const QMargins frame(3, 21, 5, 7);
    FakeWindowManager windowManager(frame);
    StateSeen seen;
    const auto look = [&seen] {
        QWidget* shown = ShownWindow();
        seen = {true, shown != nullptr, shown != nullptr && Mapped(shown),
                shown != nullptr && QApplication::activeModalWidget() == shown};
    };
    QTimer zeroTimer;
    zeroTimer.setSingleShot(true);
    QObject::connect(&zeroTimer, &QTimer::timeout, &zeroTimer, look);
    QObject context;
    if (timer)
        zeroTimer.start(0);
    else
        QMetaObject::invokeMethod(&context, look, Qt::QueuedConnection);

    QString misplaced = QStringLiteral("not seen");
    ModalWatcher watcher([&](QWidget* shown) {
        QTRY_VERIFY(seen.ran);
        // Placed by the answer: centred by its outer size, which for the Ke window is 204 x 100.
        const QSize outer = item.isEmpty() ? QSize() : QSize(204, 100);
        QTRY_VERIFY(devicepixels::Misplaced(shown, frame, outer).isEmpty());
        misplaced = devicepixels::Misplaced(shown, frame, outer);
    });
    OpenFromMainWindow(Main(), item);
    QCOMPARE(watcher.seen().size(), 1);

    QVERIFY(seen.ran);
    QVERIFY(seen.shown);
    QVERIFY(seen.mapped);
    QVERIFY(seen.modal);
    QCOMPARE(windowManager.Requests(), 1);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

void TestFrameRequest::placementToldWithTheAnswerIsNoMove_data()
{
    QTest::addColumn<FakeWindowManager::Placement>("placement");

    QTest::newRow("told") << FakeWindowManager::Placement::Told;
    QTest::newRow("moved") << FakeWindowManager::Placement::Moved;
}

// A window manager may tell a window where it would place it in its answer,
// or even put it there, before the window is shown (openbox does, for a
// window still of Qt's first size at the screen's corner). That is no
// placement: the main window opens centred, as the program placed it, in Qt's
// view and on the screen.
void TestFrameRequest::placementToldWithTheAnswerIsNoMove()
{
    QFETCH(FakeWindowManager::Placement, placement);

    const QMargins frame(1, 20, 1, 5);
    FakeWindowManager windowManager(frame, placement);
    // The main window is shown once the answer has come.
    windows_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    QVERIFY(windowManager.Requests() > 0);
    // Nothing the program asked for since moves it.
    QVERIFY(windowManager.CarriedOut());

    const QString misplaced = devicepixels::Misplaced(&Main(), frame);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    const QRect onScreen = devicepixels::ClientArea(&Main());
    QCOMPARE(onScreen.size(), Main().size() * devicepixels::Ratio());
    QCOMPARE(Main().geometry().topLeft() * devicepixels::Ratio(), onScreen.topLeft());
}

void TestFrameRequest::frameDrawnOtherThanAnsweredPlacesAgain_data()
{
    QTest::addColumn<bool>("answered");  // with another frame than it draws, else not at all
    QTest::addColumn<FakeWindowManager::Pace>("pace");

    // fluxbox offers the request, never answers it and frames the window as it maps it.
    QTest::newRow("never answered") << false << FakeWindowManager::Pace::Delayed;
    QTest::newRow("answered otherwise") << true << FakeWindowManager::Pace::Delayed;
    // A window's first show asks for a move, then for its size: learning of the move alone, Qt has
    // the window at its earlier size until the size comes in with the mapping and the frame drawn.
    QTest::newRow("never answered, busy") << false << FakeWindowManager::Pace::Busy;
    QTest::newRow("answered otherwise, busy") << true << FakeWindowManager::Pace::Busy;
}

// A window manager that frames a window otherwise than it answered, or
// answers only with the frame it puts around the mapped window: the first
// window of each kind of frame is placed again by the frame drawn, as soon
// as that is known; every later one of the kind opens right, where it stays.
void TestFrameRequest::frameDrawnOtherThanAnsweredPlacesAgain()
{
    QFETCH(bool, answered);
    QFETCH(FakeWindowManager::Pace, pace);

    const QMargins drawn(1, 20, 1, 4);
    const std::optional<QMargins> answer = answered ? std::optional<QMargins>(QMargins(4, 30, 4, 8)) : std::nullopt;
    FakeWindowManager windowManager(answer, FakeWindowManager::Placement::Untold, drawn, pace);
    FirstExposures exposures;
    windows_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    QTRY_VERIFY2(devicepixels::Misplaced(&Main(), drawn).isEmpty(),
                 qPrintable(devicepixels::Misplaced(&Main(), drawn)));

    struct Step {
        const char* what;
        const char* item;  // as for OpenFromMainWindow()
        QSize outer;       // the outer size it opens at, where it has one
        bool firstOfKind;  // the first window with a fixed border, after the sizeable main window
    };
    const Step road[] = {
        {"Ke window", "Ke1", QSize(204, 100), false},
        {"first message box", "", QSize(), true},
        {"second message box", "", QSize(), false},
    };
    for (const Step& step : road) {
        bool checked = false;
        ModalWatcher watcher([&](QWidget* shown) {
            // The stand-in window manager maps it a little later.
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QTRY_VERIFY2(devicepixels::Misplaced(shown, drawn, step.outer).isEmpty(),
                         qPrintable(QLatin1String(step.what) + QLatin1String(": ") +
                                    devicepixels::Misplaced(shown, drawn, step.outer)));
            if (!step.firstOfKind)
                QCOMPARE(exposures.Of(shown), devicepixels::ClientArea(shown));
            checked = true;
        });
        OpenFromMainWindow(Main(), QLatin1String(step.item));
        QCOMPARE(watcher.seen().size(), 1);
        QVERIFY2(checked, step.what);
    }
}

// A window manager lets go of a hidden window and may put it elsewhere
// (metacity: where its frame was, a title bar higher), sometimes before the
// program has handled the hiding. Shown again, the window opens where it was
// seen, not where it was let go of, and so each later time too.
void TestFrameRequest::windowLetGoOfAsHiddenOpensWhereItWas()
{
    const QMargins frame(2, 30, 2, 4);
    FakeWindowManager windowManager(frame, FakeWindowManager::Placement::Untold, std::nullopt,
                                    FakeWindowManager::Pace::Delayed, FakeWindowManager::Frames::Reparented);
    windows_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));

    std::optional<HideHeldUntil> held;
    QList<QRect> places;  // on the screen, at each showing
    for (int showing = 1; showing <= 3; ++showing) {
        ModalWatcher watcher([&](QWidget* shown) {
            QTRY_VERIFY(Mapped(shown) && Framed(shown));
            if (places.isEmpty())
                held.emplace(shown, [&] { return windowManager.LetGoOf() == places.size(); });
            else
                QTRY_COMPARE(devicepixels::ClientArea(shown), places.front());
            places << devicepixels::ClientArea(shown);
        });
        OpenFromMainWindow(Main(), QStringLiteral("Roadcategory1"));
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(places.size(), showing);
        QCOMPARE(windowManager.LetGoOf(), showing);
    }
}

// A frame too large for the Ke window's outer size of 204 x 100 (Qt 6.8's
// frame on GNOME counts its shadows in: 11 pixels a side, 49 at the top) still
// leaves its client area room for its controls.
void TestFrameRequest::frameTooLargeForOuterSizeLeavesTheControlsRoom()
{
    const QMargins frame(11, 49, 11, 11);
    FakeWindowManager windowManager(frame);
    windows_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    bool checked = false;
    ModalWatcher watcher([&](QWidget* shown) {
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QRect controls = shown->childrenRect();
        QTRY_VERIFY(shown->width() > controls.right());
        QTRY_VERIFY(shown->height() > controls.bottom());
        QCOMPARE(controls, QRect(8, 8, 177, 57));
        checked = true;
    });
    OpenFromMainWindow(Main(), QStringLiteral("Ke1"));
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(checked);
}

DORVANE_UI_TEST_MAIN(TestFrameRequest)
#include "tst_framerequest.moc"
