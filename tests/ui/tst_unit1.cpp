/*
 * Drives the main window with key, mouse, drag and menu events and checks what a user or a screen
 * reader would get from it: placement, menus, results, error boxes, the speed field's key filter
 * and the window's held size. Before each test row init builds a fresh directory with a Fi.dat,
 * sets the decimal comma and the chosen Conditions and creates the windows; cleanup undoes this in
 * the reverse order. Conditions and the decimal separator are shared by the whole process, so a
 * test may change them freely, as the next init sets them again. A test that may open a modal
 * window needs its ModalWatcher alive before the step that opens it.
 */
#include "UiTestSupport.h"

#include "core/BrakeInputs.h"
#include "core/DecimalSeparator.h"
#include "ui/program/Conditions.h"
#include "ui/application/ProgramWindows.h"
#include "ui/Unit1.h"
#include "ui/windowing/WindowPlacement.h"

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

using FormAction = std::function<void(TForm1*)>;
// Lets an action on the form be a column of test data, stored in a row and taken out again by
// QFETCH. The type streamed into a row has to be the column's own, so the lambdas below are turned
// into a FormAction before they are streamed; a bare lambda would have a type of its own.
Q_DECLARE_METATYPE(FormAction)

namespace {

// Road category 1, perfect gears, dry, Ke 1.2: with a friction of 0.7 everywhere, 60 km/h gives 24,30 m.
constexpr dorvane::BrakeInputs AllChosen{1, 1, 1, 1.2};

}  // namespace

// QTest runs the private slots in the order they are declared, and a slot ending in _data fills
// the rows for the slot it is named after. The set-up lives in optionals so that init can build it
// anew for each row, instead of once for the life of this object.
class TestUnit1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void startState();
    void captionsFullyVisible();
    void accessibleNames_data();
    void accessibleNames();
    void menu_data();
    void menu();
    void menuKeys_data();
    void menuKeys();
    void menuBarKeyboardMode_data();
    void menuBarKeyboardMode();
    void menuItemsShowTheirWindows_data();
    void menuItemsShowTheirWindows();
    // The same items and forms serve here too, but the form's name is looked for in the error
    // output of a child process instead of on a shown window.
    void menuItemWithoutItsWindowEndsTheProgram_data() { menuItemsShowTheirWindows_data(); }
    void menuItemWithoutItsWindowEndsTheProgram();
    void calculate_data();
    void calculate();
    void errorLeavesWindowWorking();
    void resultAnnounced_data();
    void resultAnnounced();
    void keysHeldBackByScreenReader_data();
    void keysHeldBackByScreenReader();
    void enterAndEscape_data();
    void enterAndEscape();
    void speedFilter_data();
    void speedFilter();
    void textBeyondOneLatin1CharacterDropped_data();
    void textBeyondOneLatin1CharacterDropped();
    void clipboardShortcutDroppedPasteNotFiltered();
    void textDroppedOnSpeedFieldRefused();
    void resultReadable_data();
    void resultReadable();
    void menuBarInWindow();
    void newClearsFieldsKeepsConditions();
    void clientAreaHeld_data();
    void clientAreaHeld();
    void maximisedWindowSizedAgainBySystem();
    void maximisedWindowKeptAtItsSize();
    void closingEndsProgram_data();
    void closingEndsProgram();

private:
    // Searches everything below the main window by object name and type. The answer is null when
    // the name is unknown or belongs to another type, so the object names used in this file are
    // part of what the form must keep.
    template <typename T>
    T* Find(const char* name) const
    {
        return form_->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* Edit1() const { return Find<QLineEdit>("Edit1"); }
    QLineEdit* Edit2() const { return Find<QLineEdit>("Edit2"); }
    QPushButton* Button1() const { return Find<QPushButton>("Button1"); }
    QPushButton* Button2() const { return Find<QPushButton>("Button2"); }
    QMenu* Menu(const QString& name) const { return form_->findChild<QMenu*>(name); }
    void ExpectClientAreaHeld() const;

    // Holds the Fi.dat of the current row; a test that rewrites or removes the file changes its
    // own copy, and the next row starts with a new one.
    std::optional<TemporaryWorkingDirectory> directory_;
    std::optional<ScopedDecimalSeparator> separator_;
    // All the windows, as the start-up creates them, so the menu's items find theirs.
    std::optional<TProgramWindows> windows_;
    // Borrowed from windows_, which owns the window: valid from init until cleanup, and dangling
    // if a test resets windows_ itself.
    TForm1* form_ = nullptr;
};

// Runs before each data row, not once for each test function. A failed check here keeps the test
// function from running.
void TestUnit1::init()
{
    directory_.emplace();
    QVERIFY(directory_->entered());
    directory_->Write(QStringLiteral("Fi.dat"), FiDatOf("0.7"));
    separator_.emplace(',');
    Conditions = AllChosen;

    windows_.emplace();
    form_ = &windows_->mainWindow();
    form_->show();
    form_->activateWindow();
    // Many tests send their keys to QApplication::focusWidget(), which is null while no window of
    // the program is active, so no test may begin before this.
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

// Runs after a failed test function as well, since a failed check merely returns from the
// function. That is why the shared Conditions are emptied here and not at the end of the tests
// that change them.
void TestUnit1::cleanup()
{
    // Cleared first, as it points into windows_ and would dangle after the next step.
    form_ = nullptr;
    windows_.reset();
    Conditions = {};
    separator_.reset();
    directory_.reset();
}

// The positions are relative to the central widget, so the menu bar's height is not in them. All
// of them lie inside the 377 × 128 client area: Button2 ends at 296 + 75 = 371 across and 96 + 25
// = 121 down.
void TestUnit1::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1") << "Label1" << QRect(8, 0, 68, 13) << "Speed [km/h]:";
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 16, 361, 21) << "";
    QTest::newRow("Label2") << "Label2" << QRect(8, 48, 73, 13) << "Result [meters]:";
    QTest::newRow("Edit2") << "Edit2" << QRect(8, 64, 361, 21) << "";
    QTest::newRow("Button1") << "Button1" << QRect(200, 96, 75, 25) << "Calculate";
    QTest::newRow("Button2") << "Button2" << QRect(296, 96, 75, 25) << "Close";
}

void TestUnit1::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // An empty answer means the control is where it should be; comparing the text, instead of a
    // bool, makes a failure print what the helper found.
    QCOMPARE(PlacementMismatch(form_->centralWidget(), name, geometry), QString());
    // Labels, line edits and push buttons each have a "text" property, so one line reads all three
    // without a cast.
    QCOMPARE(form_->findChild<QWidget*>(name)->property("text").toString(), text);
}

void TestUnit1::startState()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Dorvane"));
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    // The centre is taken from the whole screen, not from the part a task bar leaves free, and the
    // size includes the window's frame.
    QCOMPARE(form_->pos(), dorvane::CentredOnDesktop(form_->screen()->geometry(), form_->frameGeometry().size()));
    QCOMPARE(QApplication::focusWidget(), Edit1());
    QVERIFY(!Edit2()->isEnabled());
    QVERIFY(Edit1()->text().isEmpty() && Edit2()->text().isEmpty());

    // Tab goes round the tab stops; the result field is none.
    const QList<QWidget*> tabStops{Button1(), Button2(), Edit1()};
    // Starts from Edit1, which has the focus at this point. Each Tab goes to the widget focused at
    // that moment, so the first wrong stop fails the test. Edit2 is disabled and so can't take the
    // focus between the others.
    for (QWidget* next : tabStops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestUnit1::captionsFullyVisible()
{
    for (const char* name : {"Label1", "Label2", "Button1", "Button2"}) {
        // The helper returns an empty text for a caption that fits; otherwise its text becomes the
        // failure message.
        const QString overflow = CaptionOverflow(Find<QWidget>(name));
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
}

// A line edit has no caption to be named by, so the two fields are expected to answer with the
// text of the label above them, while the buttons answer with their own.
void TestUnit1::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("speed field carries its label") << "Edit1" << "Speed [km/h]:";
    QTest::newRow("result field carries its label") << "Edit2" << "Result [meters]:";
    QTest::newRow("Calculate") << "Button1" << "Calculate";
    QTest::newRow("Close") << "Button2" << "Close";
}

void TestUnit1::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(name));
    // Checked before use: Qt gives no interface for a null widget, so a wrong name in a row ends
    // here instead of in a crash.
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

// Each item is written as its object name, a blank and its caption, with "-" as the caption of a
// separator. The test builds its list in the same form, so one comparison covers names, captions,
// separators and order.
void TestUnit1::menu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("File") << "File1" << "File" << QStringList{"New1 New", "N1 -", "Close1 Close"};
    QTest::newRow("Data") << "Data1" << "Data"
                          << QStringList{"Roadcategory1 Road category", "Gears1 Gears status", "Weather1 Going", "Ke1 Ke"};
    QTest::newRow("Help") << "Help1" << "Help" << QStringList{"Help2 How to ...", "N2 -", "About1 About"};
}

void TestUnit1::menu()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);

    const QMenuBar* menuBar = Find<QMenuBar>("MainMenu1");
    // QMainWindow::menuBar() creates an empty bar when the window has none. Comparing it with the
    // bar found by name shows that the named one is really installed.
    QCOMPARE(form_->menuBar(), menuBar);
    QStringList menus;
    for (const QAction* top : menuBar->actions())
        menus << top->text();
    QCOMPARE(menus, (QStringList{"File", "Data", "Help"}));

    const QMenu* opened = Menu(menu);
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->title(), caption);
    QStringList seen;
    for (const QAction* item : opened->actions()) {
        seen << item->objectName() + ' ' + (item->isSeparator() ? QStringLiteral("-") : item->text());
        // No item may have a shortcut of its own; the keyboard reaches the items through the first
        // letters that menuKeys tries.
        QVERIFY(item->shortcut().isEmpty());
    }
    QCOMPARE(seen, items);
}

// A row fills either "highlighted" or "triggered". With "triggered" empty the menu must still be
// open on the highlighted item; otherwise exactly that item must have run and the menu be closed.
// "typed" is sent to the menu after the Alt key has opened it.
void TestUnit1::menuKeys_data()
{
    QTest::addColumn<Qt::Key>("altKey");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<QString>("triggered");

    QTest::newRow("Alt+F opens File on its first item") << Qt::Key_F << "File1" << "" << "New1" << "";
    QTest::newRow("Alt+D opens Data") << Qt::Key_D << "Data1" << "" << "Roadcategory1" << "";
    QTest::newRow("Alt+H opens Help") << Qt::Key_H << "Help1" << "" << "Help2" << "";
    QTest::newRow("N runs New") << Qt::Key_F << "File1" << "n" << "" << "New1";
    QTest::newRow("C runs Close") << Qt::Key_F << "File1" << "c" << "" << "Close1";
    QTest::newRow("R runs Road category") << Qt::Key_D << "Data1" << "r" << "" << "Roadcategory1";
    QTest::newRow("K runs Ke") << Qt::Key_D << "Data1" << "k" << "" << "Ke1";
    QTest::newRow("letters match either case") << Qt::Key_D << "Data1" << "K" << "" << "Ke1";
    QTest::newRow("H runs How to ...") << Qt::Key_H << "Help1" << "h" << "" << "Help2";
    QTest::newRow("A runs About") << Qt::Key_H << "Help1" << "a" << "" << "About1";
    // "Gears status" and "Going" share their letter: G only moves the highlight between them.
    QTest::newRow("G highlights Gears status") << Qt::Key_D << "Data1" << "g" << "Gears1" << "";
    QTest::newRow("G twice highlights Going") << Qt::Key_D << "Data1" << "gg" << "Weather1" << "";
    QTest::newRow("G three times goes round") << Qt::Key_D << "Data1" << "ggg" << "Gears1" << "";
    // keyClicks turns "\r" into the Return key, so the row is G, which highlights Gears status,
    // then Enter, which runs it.
    QTest::newRow("G then Enter runs Gears status") << Qt::Key_D << "Data1" << "g\r" << "" << "Gears1";
    QTest::newRow("G G then Enter runs Going") << Qt::Key_D << "Data1" << "gg\r" << "" << "Weather1";
    // Roadcategory1 is the item highlighted when the menu opens, so finding it still highlighted
    // shows that Z moved nothing.
    QTest::newRow("a letter no item begins with does nothing") << Qt::Key_D << "Data1" << "z" << "Roadcategory1"
                                                               << "";
}

void TestUnit1::menuKeys()
{
    QFETCH(Qt::Key, altKey);
    QFETCH(QString, menu);
    QFETCH(QString, typed);
    QFETCH(QString, highlighted);
    QFETCH(QString, triggered);

    // Items that run may open a modal window, which would hold up the key click until somebody
    // closed it; the watcher does that.
    ModalWatcher closesWhatOpens;
    QStringList ran;
    for (QAction* item : form_->findChildren<QAction*>()) {
        // The menus' own title actions are among the children found as well. They are the ones
        // that have a menu, and they are left out so that the list names items alone. The slot
        // refers to the local list; the connections end with the items, which cleanup destroys.
        if (item->menu() == nullptr)
            connect(item, &QAction::triggered, this, [&ran, item] { ran << item->objectName(); });
    }

    QTest::keyClick(QApplication::focusWidget(), altKey, Qt::AltModifier);
    QMenu* opened = Menu(menu);
    QVERIFY(opened->isVisible());
    QTest::keyClicks(opened, typed);

    if (triggered.isEmpty()) {
        QVERIFY(ran.isEmpty());
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->activeAction()->objectName(), highlighted);
        opened->close();
    } else {
        // Comparing the whole list also catches an item that ran twice, or a second item that ran
        // along with it.
        QCOMPARE(ran, QStringList{triggered});
        QVERIFY(!opened->isVisible());
    }
}

// An empty "opened" means the keys ended the mode and the last Return went to the window. As the
// test empties Conditions, that Return shows itself as the message box about missing input.
void TestUnit1::menuBarKeyboardMode_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("opened");  // the window the keys open
    QTest::addColumn<int>("heldFor");      // ms each key is held back, as by a screen reader; 0: none

    // Alt alone highlights File; from there the keys are the menu bar's.
    const QStringList roadCategory{"Alt", "Right", "Return", "Return"};
    // Alt highlights File, Right moves to Data, the first Return opens that menu on its first
    // item, and the second Return runs the item, which shows Form2.
    QTest::newRow("Alt, Right, Return, Return: Road category") << roadCategory << "Form2" << 0;
    QTest::newRow("the same, held back by a screen reader") << roadCategory << "Form2" << 40;
    QTest::newRow("Alt, Right, Space, Return: Road category")
        << QStringList{"Alt", "Right", "Space", "Return"} << "Form2" << 0;
    // The first Down opens Data on Road category and the second moves on to Gears status, hence
    // Form3 and not Form2.
    QTest::newRow("Alt, Right, Down, Down, Return: Gears status")
        << QStringList{"Alt", "Right", "Down", "Down", "Return"} << "Form3" << 0;
    QTest::newRow("Alt, Left goes round to Help, Return, Return: How to ...")
        << QStringList{"Alt", "Left", "Return", "Return"} << "Form8" << 0;
    // Once the mode ends, Enter is the window's own again: Calculate, with no condition chosen.
    QTest::newRow("Escape leaves the mode") << QStringList{"Alt", "Escape", "Return"} << "" << 0;
    QTest::newRow("Alt leaves the mode") << QStringList{"Alt", "Alt", "Return"} << "" << 0;
    QTest::newRow("Alt leaves the mode, held back") << QStringList{"Alt", "Alt", "Return"} << "" << 40;
}

void TestUnit1::menuBarKeyboardMode()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, opened);
    QFETCH(int, heldFor);

    // Where Alt alone begins nothing, the rows that end the mode still hold.
    if (!opened.isEmpty() && !form_->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, form_->menuBar()))
        QSKIP("the desktop's style gives Alt alone no menu-bar keyboard mode (KDE's Breeze, as in KDE's own programs)");
    if (heldFor > 0)
        DORVANE_SKIP_UNLESS_ACCESSIBLE();
    // With no condition chosen, a Return that reaches the window opens a box the watcher can see.
    // With all chosen it would calculate, and the rows that leave the mode would have no window to
    // wait for.
    Conditions = {};
    QStringList seen;
    ModalWatcher watcher([&seen](QWidget* window) {
        // The message box has no object name, unlike the forms, so it is entered under a name the
        // rows can be compared with.
        seen << (window->objectName().isEmpty() ? QStringLiteral("message box") : window->objectName());
    });
    {
        // Created only for the rows that hold keys back, and kept in a scope of its own so that it
        // is gone before the checks below. The wait for idle() comes first, as keys still held
        // when the scope ends would not have been handed on by then.
        std::optional<HeldKeys> bridge;
        if (heldFor > 0)
            bridge.emplace(std::chrono::milliseconds(heldFor));
        TypeAtOnce(keys);
        QTRY_VERIFY(!bridge || bridge->idle());
    }

    // Waits, because the last key may still be in the event queue. A single entry is expected, so
    // a second window opened by a stray key fails the test too.
    QTRY_COMPARE(seen, QStringList{opened.isEmpty() ? QStringLiteral("message box") : opened});
    for (QMenu* menu : form_->findChildren<QMenu*>())
        QVERIFY2(!menu->isVisible(), qPrintable(menu->objectName()));
    // Leaving the mode or closing the window must give the keyboard back to the speed field, or
    // the user's next digits would go elsewhere.
    QTRY_COMPARE(QApplication::focusWidget(), Edit1());
}

void TestUnit1::menuItemsShowTheirWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");

    QTest::newRow("Data > Road category") << "Roadcategory1" << "Form2";
    QTest::newRow("Data > Gears status") << "Gears1" << "Form3";
    QTest::newRow("Data > Going") << "Weather1" << "Form4";
    QTest::newRow("Data > Ke") << "Ke1" << "Form5";
    QTest::newRow("Help > How to ...") << "Help2" << "Form8";
    QTest::newRow("Help > About") << "About1" << "Form6";
}

void TestUnit1::menuItemsShowTheirWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, form);

    // Each is owned by the main window, and stays a window of its own.
    ModalWatcher watcher([this](QWidget* shown) {
        // These checks run while the window is on the screen. A failing one leaves just the
        // lambda, but QTest still records it, and the test goes on to the checks after trigger().
        QVERIFY(shown->isWindow());
        QCOMPARE(shown->parentWidget(), form_);
        QCOMPARE(shown->windowHandle()->transientParent(), form_->windowHandle());
    });
    form_->findChild<QAction*>(item)->trigger();
    const SeenBox shown = watcher.only();
    QCOMPARE(shown.objectName, form);
}

// A main window whose menu item finds no window to show is a fault of the
// program: it ends at once, in every build, naming the window. Each row runs
// again in a process of its own, where the main window stands alone.
void TestUnit1::menuItemWithoutItsWindowEndsTheProgram()
{
    QFETCH(QString, item);
    QFETCH(QString, form);

    // Parent and child run this same function and are told apart by the variable, which also keeps
    // the child from starting a child of its own. In the child, init has already created all the
    // windows; they are destroyed first so that the new TForm1 finds none. form_ dangles from here
    // on and must not be used.
    if (qEnvironmentVariableIsSet("DORVANE_ALONE")) {
        windows_.reset();
        TForm1 alone;
        alone.findChild<QAction*>(item)->trigger();
        // Reaching this line makes the child exit with a failure code, which the parent's exit
        // check alone would take for the expected end. The check for the message in the output
        // tells the two apart.
        QFAIL("the menu item returned");
    }
    QProcess child;
    // The message of the ending program goes to standard error, so both channels are merged into
    // the one text searched below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DORVANE_ALONE"), QStringLiteral("1"));
    // Keeps QTest from adding a stack trace to the output of a child that is meant to crash.
    environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // QTest takes "function:row" on the command line, so the child runs just the current row, for
    // example "menuItemWithoutItsWindowEndsTheProgram:Data > Ke".
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("menuItemWithoutItsWindowEndsTheProgram:") + QLatin1String(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Windows ends a program's qFatal with an exit code of its own rather than a crash.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("TForm1: %1 does not exist").arg(form)), qPrintable(output));
}

void TestUnit1::calculate_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QByteArray>("fiDat");  // null: no Fi.dat
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QMessageBox::Icon>("icon");  // of the box shown, if any
    QTest::addColumn<QString>("boxText");

    const QByteArray good = FiDatOf("0.7");
    const QString kept = QStringLiteral("previous");
    // 1.2 × 60² / (254 × 0.7) = 4320 / 177.8 = 24.297, shown with two decimals as 24,30.
    QTest::newRow("distance") << true << good << ',' << "60" << "24,30" << QMessageBox::NoIcon << "";
    QTest::newRow("distance with a full stop separator")
        << true << good << '.' << "60" << "24.30" << QMessageBox::NoIcon << "";
    QTest::newRow("inputs missing") << false << good << ',' << "60" << kept << QMessageBox::NoIcon
                                    << "There is no any input data.";
    // With inputs missing, Fi.dat is never opened and the speed never read.
    QTest::newRow("inputs missing, no Fi.dat, no speed")
        << false << QByteArray() << ',' << "" << kept << QMessageBox::NoIcon << "There is no any input data.";
    QTest::newRow("Fi.dat missing") << true << QByteArray() << ',' << "60" << kept << QMessageBox::Critical
                                    << "File not found.";
    // Fi.dat takes a full stop whatever the separator is: the first row reads "0.7" while the
    // separator is a comma, and here "0,7" is refused under that same separator.
    QTest::newRow("Fi.dat with a decimal comma")
        << true << FiDatOf("0,7") << ',' << "60" << kept << QMessageBox::Critical << "Invalid numeric input.";
    QTest::newRow("speed not a number") << true << good << ',' << "6x0" << kept << QMessageBox::Critical
                                        << "'6x0' is not a valid floating point value.";
    QTest::newRow("speed empty") << true << good << ',' << "" << kept << QMessageBox::Critical
                                 << "'' is not a valid floating point value.";
    // 4320 / 0 is a division by zero, while in the next row the numerator is 0 as well, and 0 / 0
    // is an invalid operation with a message of its own.
    QTest::newRow("friction 0") << true << FiDatOf("0") << ',' << "60" << kept << QMessageBox::Critical
                                << "Floating point division by zero.";
    QTest::newRow("friction 0 and speed 0") << true << FiDatOf("0") << ',' << "0" << kept << QMessageBox::Critical
                                            << "Invalid floating point operation.";
}

void TestUnit1::calculate()
{
    QFETCH(bool, chosen);
    QFETCH(QByteArray, fiDat);
    QFETCH(char, separator);
    QFETCH(QString, speed);
    QFETCH(QString, result);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, boxText);

    Conditions = chosen ? AllChosen : dorvane::BrakeInputs{};
    // A null array stands for no file at all; an empty one that is not null would still be
    // written, as a file without lines.
    if (fiDat.isNull())
        directory_->Remove(QStringLiteral("Fi.dat"));
    else
        directory_->Write(QStringLiteral("Fi.dat"), fiDat);
    // Set after the window was created, so the rows with a full stop also show that the separator
    // is looked up when calculating and not remembered from the start.
    dorvane::SetDecimalSeparator(separator);
    // setText goes past the key filter, which lets a row bring "6x0" as far as the calculation.
    // The "previous" put into the result field shows whether a failed calculation left the field
    // alone.
    Edit1()->setText(speed);
    Edit2()->setText(QStringLiteral("previous"));

    ModalWatcher watcher;
    QTest::mouseClick(Button1(), Qt::LeftButton);

    QCOMPARE(Edit2()->text(), result);
    // The text decides whether a box is expected. The icon can't, as the box about missing inputs
    // has NoIcon just like the rows without a box.
    if (boxText.isEmpty()) {
        QVERIFY(watcher.seen().isEmpty());
        return;
    }
    const SeenBox box = watcher.only();
    QCOMPARE(box.text, boxText);
    // The caption expected is the name of this test program.
    QCOMPARE(box.caption, QStringLiteral("tst_unit1"));
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.hasPicture, icon != QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(form_->isVisible());
}

void TestUnit1::errorLeavesWindowWorking()
{
    directory_->Remove(QStringLiteral("Fi.dat"));
    QTest::keyClicks(Edit1(), "60");
    {
        // In a scope of its own, so that the second calculation gets a new watcher that has seen
        // nothing, and an empty list there really means no box.
        ModalWatcher watcher;
        QTest::keyClick(Edit1(), Qt::Key_Return);
        QCOMPARE(watcher.only().text, QStringLiteral("File not found."));
    }
    QCOMPARE(Edit1()->text(), QStringLiteral("60"));
    QVERIFY(Edit2()->text().isEmpty());
    // The main window has the keyboard again once the box is gone.
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget(), Edit1());

    // Putting the file back is all that is repaired: the speed typed before the error is still in
    // the field, and Enter alone must now calculate with it.
    directory_->Write(QStringLiteral("Fi.dat"), FiDatOf("0.7"));
    ModalWatcher watcher;
    QTest::keyClick(Edit1(), Qt::Key_Return);
    QVERIFY(watcher.seen().isEmpty());
    QCOMPARE(Edit2()->text(), QStringLiteral("24,30"));
}

namespace {

// What a screen reader was told while it lives, in order: Qt's announcements
// from 6.8 on, before it the names of the notifications that showed themselves.
// Qt tells only while its accessibility is on.
class HeardNotifications {
public:
    HeardNotifications()
    {
        // The list is static and outlives each object, so it is emptied here. Two objects alive at
        // once would share it, so a test may have one at a time.
        heard_.clear();
        previous_ = QAccessible::installUpdateHandler(&HeardNotifications::Update);
    }
    // Puts the former handler back. Until then accessibility updates come here instead and are not
    // passed on to it.
    ~HeardNotifications() { QAccessible::installUpdateHandler(previous_); }
    // A copy would put the former handler back a second time, perhaps over one installed since.
    HeardNotifications(const HeardNotifications&) = delete;
    HeardNotifications& operator=(const HeardNotifications&) = delete;

    QStringList heard() const { return heard_; }

private:
    static void Update(QAccessibleEvent* event)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            heard_ << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
        QAccessibleInterface* object = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && object->role() == QAccessible::Notification)
            heard_ << object->text(QAccessible::Name);
#endif
    }

    // Static because Qt takes a plain function as handler, with no place for an object, so Update
    // has no instance to write to.
    static inline QStringList heard_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace

void TestUnit1::resultAnnounced_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<FormAction>("press");
    QTest::addColumn<bool>("chosen");

    // Sent to whatever has the focus, so these two actions depend on the test having focused the
    // row's widget just before. The click below names its button and ignores the focus.
    const FormAction enter = [](TForm1*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    const FormAction space = [](TForm1*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); };
    const FormAction click = [](TForm1* form) {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    };
    QTest::newRow("Enter in the speed field") << "Edit1" << enter << true;
    QTest::newRow("Enter on Calculate") << "Button1" << enter << true;
    QTest::newRow("Space on Calculate") << "Button1" << space << true;
    QTest::newRow("a click on Calculate") << "Edit1" << click << true;
    // The message box is read as the alert it is; there is no result to tell.
    QTest::newRow("inputs missing") << "Button1" << space << false;
}

void TestUnit1::resultAnnounced()
{
    QFETCH(QString, focus);
    QFETCH(FormAction, press);
    QFETCH(bool, chosen);

    DORVANE_SKIP_UNLESS_ACCESSIBLE();
    Conditions = chosen ? AllChosen : dorvane::BrakeInputs{};
    QTest::keyClicks(Edit1(), "60");
    // Created after the speed has been typed, so nothing told during the typing can get into the
    // list.
    HeardNotifications reader;
    ModalWatcher closesTheBox;

    // The same result twice is said twice: once for each press.
    for (int pressed = 0; pressed < 2; ++pressed) {
        // In the row with missing inputs the first press opens a box, and the window has to be
        // active again before it can take the focus and the second press.
        QVERIFY(WaitUntilActive(form_));
        form_->findChild<QWidget*>(focus)->setFocus();
        press(form_);
    }

    const QString said = QStringLiteral("Result [meters]: 24,30");
#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Left out on Windows before Qt 6.8, which has no way to tell UI Automation.
    const bool announced = false;
#else
    const bool announced = chosen;
#endif
    // The whole list is compared, so a repeated announcement, or one left out because the text had
    // not changed, both fail.
    QCOMPARE(reader.heard(), announced ? QStringList({said, said}) : QStringList());
    QCOMPARE(closesTheBox.seen().size(), chosen ? 0 : 2);
    QCOMPARE(Edit2()->text(), chosen ? QStringLiteral("24,30") : QString());
}

void TestUnit1::keysHeldBackByScreenReader_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("opened");  // the window the keys open, if any
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("result");

    // Alt+D must act in order with the keys held back before it: matched the
    // moment it arrives, it would open the menu before the held Alt press
    // reaches it, and that press would close it again.
    QTest::newRow("Alt+D, Down, Return opens Gears status")
        << QStringList{"Alt+D", "Down", "Return"} << "Form3" << "" << "";
    QTest::newRow("Alt+H, A opens About") << QStringList{"Alt+H", "A"} << "Form6" << "" << "";
    // 1.2 × 73² / (254 × 0.7) = 6394.8 / 177.8 = 35.97. The two digits differ so that their order
    // shows: 37 km/h would give 9,24.
    QTest::newRow("7, 3, Enter calculates 73 km/h") << QStringList{"7", "3", "Return"} << "" << "73" << "35,97";
}

void TestUnit1::keysHeldBackByScreenReader()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, opened);
    QFETCH(QString, speed);
    QFETCH(QString, result);

    DORVANE_SKIP_UNLESS_ACCESSIBLE();
    QStringList seen;
    ModalWatcher watcher([&seen](QWidget* window) { seen << window->objectName(); });
    {
        // Each key is held for 40 ms while TypeAtOnce sends them all without waiting, so later
        // keys arrive while earlier ones are still held. That overlap is what could put them out
        // of order.
        HeldKeys bridge(std::chrono::milliseconds(40));
        TypeAtOnce(keys);
        QTRY_VERIFY(bridge.idle());
    }
    // The bridge has handed on every key, but the last may still wait in the event queue.
    QTRY_COMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
    QTRY_COMPARE(Edit1()->text(), speed);
    QTRY_COMPARE(Edit2()->text(), result);
    for (QMenu* menu : form_->findChildren<QMenu*>())
        QVERIFY2(!menu->isVisible(), qPrintable(menu->objectName()));
}

void TestUnit1::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("clicked");

    QTest::newRow("Enter in the speed field") << "Edit1" << Qt::Key_Return << Qt::KeyboardModifiers() << "Button1";
    // The keypad's Enter is another key code and carries KeypadModifier, so a test for "no
    // modifiers at all" would wrongly reject it. The row with Shift and the keypad shows that a
    // real modifier still counts.
    QTest::newRow("keypad Enter in the speed field")
        << "Edit1" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "Button1";
    QTest::newRow("Enter on Calculate") << "Button1" << Qt::Key_Return << Qt::KeyboardModifiers() << "Button1";
    // With the focus on Close, Enter belongs to that button, and Calculate must not be clicked
    // along with it.
    QTest::newRow("Enter on Close") << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers() << "Button2";
    QTest::newRow("keypad Enter on Close")
        << "Button2" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "Button2";
    QTest::newRow("Shift+Enter") << "Edit1" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl+Enter") << "Edit1" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
    QTest::newRow("Alt+Enter") << "Edit1" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier) << "";
    QTest::newRow("Shift+keypad Enter")
        << "Edit1" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier) << "";
    QTest::newRow("Ctrl+Enter on Close") << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                                         << "";
    QTest::newRow("Escape in the speed field") << "Edit1" << Qt::Key_Escape << Qt::KeyboardModifiers() << "";
    QTest::newRow("Escape on Calculate") << "Button1" << Qt::Key_Escape << Qt::KeyboardModifiers() << "";
}

void TestUnit1::enterAndEscape()
{
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, clicked);

    QTest::keyClicks(Edit1(), "60");
    QStringList clicks;
    // Recorded for both buttons in one list, so a key that clicks the wrong button, or both, can't
    // pass.
    for (QPushButton* button : {Button1(), Button2()})
        connect(button, &QPushButton::clicked, this, [&clicks, button] { clicks << button->objectName(); });
    QWidget* focused = form_->findChild<QWidget*>(focus);
    focused->setFocus();

    ModalWatcher watcher;
    QTest::keyClick(focused, key, modifiers);

    QCOMPARE(clicks, clicked.isEmpty() ? QStringList() : QStringList{clicked});
    QVERIFY(watcher.seen().isEmpty());
    QCOMPARE(Edit1()->text(), QStringLiteral("60"));
    // The result is a second witness beside the clicks: it appears if Calculate really calculated,
    // and stays empty for ignored keys and for Close.
    QCOMPARE(Edit2()->text(), clicked == QLatin1String("Button1") ? QStringLiteral("24,30") : QString());
    QCOMPARE(form_->isVisible(), clicked != QLatin1String("Button2"));
}

void TestUnit1::speedFilter_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits pass") << ',' << "0123456789" << "0123456789";
    QTest::newRow("full stop becomes the separator") << ',' << "12.5" << "12,5";
    QTest::newRow("comma becomes a full stop separator") << '.' << "12,5" << "12.5";
    QTest::newRow("letters, signs and blanks dropped") << ',' << "a-+ e7E" << "7";
    // A separator needs a digit before it, so both are dropped while the field is empty and the 5
    // is all that remains.
    QTest::newRow("no leading separator") << ',' << ",.5" << "5";
    // The comma after 1 is kept; the full stop and the second comma are dropped because the field
    // has a separator already, while the digits 2, 3 and 4 pass.
    QTest::newRow("one separator only") << ',' << "1,2.3,4" << "1,234";
    // keyClicks sends "\b" as Backspace: "12," becomes "12" and then "1".
    QTest::newRow("backspace passes") << ',' << "12,\b\b" << "1";
    // The rule goes by the text in the field, not by what was typed before: once Backspace has
    // removed the comma, the full stop is accepted again and becomes a comma.
    QTest::newRow("separator again after deleting it") << ',' << "1,\b.5" << "1,5";
}

void TestUnit1::speedFilter()
{
    QFETCH(char, separator);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    dorvane::SetDecimalSeparator(separator);
    QTest::keyClicks(Edit1(), typed);
    QCOMPARE(Edit1()->text(), text);
}

// Each row is near to something the filter accepts. Cut to its low byte, U+0434 would be 0x34, the
// digit 4; U+0663 is a digit to Unicode; U+1F697 takes two UTF-16 units; and "0a" begins with a
// good digit but brings two characters at once.
void TestUnit1::textBeyondOneLatin1CharacterDropped_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("Cyrillic letter") << QStringLiteral("\u0434");
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663");
    QTest::newRow("character outside the BMP") << QStringLiteral("\U0001F697");
    QTest::newRow("input method text") << QStringLiteral("0a");
}

void TestUnit1::textBeyondOneLatin1CharacterDropped()
{
    QFETCH(QString, typed);

    QTest::keyClicks(Edit1(), "6");
    // Sends the whole text in one key event, as an input method may, where keyClicks would send
    // one event for each character. The 6 typed before shows that the field was taking keys.
    QTest::sendKeyEvent(QTest::Press, Edit1(), Qt::Key_unknown, typed, Qt::NoModifier);
    QCOMPARE(Edit1()->text(), QStringLiteral("6"));
}

void TestUnit1::clipboardShortcutDroppedPasteNotFiltered()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("-6x0"));

    // The field must still be empty after Ctrl+V, so that the text found after Shift+Insert comes
    // from that paste alone.
    QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit1()->text(), QString());

    QTest::keyClick(Edit1(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Edit1()->text(), QStringLiteral("-6x0"));

    // Since a paste goes past the filter, the calculation has to check the text itself, and here
    // it is shown to do so.
    ModalWatcher watcher;
    QTest::mouseClick(Button1(), Qt::LeftButton);
    QCOMPARE(watcher.only().text, QStringLiteral("'-6x0' is not a valid floating point value."));
}

// Text dragged from elsewhere and dropped would pass by the key filter, as a
// paste does; unlike a paste it is refused. The drag is delivered the way the
// platform delivers one, to the window under the mouse.
void TestUnit1::textDroppedOnSpeedFieldRefused()
{
    const auto dropOnSpeedField = [this] {
        QMimeData text;
        text.setText(QStringLiteral("-6x0"));
        // The event needs window coordinates. The field lies at (8, 16) in the central widget, so
        // the point is (28, 26) below the menu bar, well inside the field.
        const QPoint at = Edit1()->mapTo(form_, QPoint(20, 10));
        QWindow* window = form_->windowHandle();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        // The enter has to come before the drop: Qt chooses the widget under the mouse on entering
        // and delivers the drop to that one.
        QCoreApplication::sendEvent(window, &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
    };

    dropOnSpeedField();
    QCOMPARE(Edit1()->text(), QString());

    // The same drop reaches a field that takes drops: what refuses it is the field.
    Edit1()->setAcceptDrops(true);
    dropOnSpeedField();
    QCOMPARE(Edit1()->text(), QStringLiteral("-6x0"));
}

void TestUnit1::resultReadable_data()
{
    AddPaletteRows();
}

// The result field stays disabled, but its text is drawn in the normal text
// colour, well readable on the window's colour, in the palette of the
// desktop the program starts on.
void TestUnit1::resultReadable()
{
    QFETCH(QPalette, palette);

    const QPalette previous = QApplication::palette();
    // Set before the form below is created, as it would be for a program starting on such a
    // desktop. The window from init already exists and is not the one measured.
    QApplication::setPalette(palette);
    double contrast = 0;
    {
        TForm1 form;
        auto* result = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        result->setText(QStringLiteral("24,30"));
        contrast = DrawnTextContrast(result);
    }
    // Put back before the first check, because a failing check returns at once and would leave the
    // palette to the tests after this one.
    QApplication::setPalette(previous);

    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1").arg(contrast)));
    QVERIFY(!Edit2()->isEnabled());
    QCOMPARE(Edit2()->focusPolicy(), Qt::NoFocus);
}

// The sizeable border and the title bar's boxes are proven under a window
// manager (tst_desktop). No test display has a desktop's global menu, which
// would take the bar, and the first-letter keys with it, out of the window.
void TestUnit1::menuBarInWindow()
{
    QVERIFY(!form_->menuBar()->isNativeMenuBar());
}

void TestUnit1::newClearsFieldsKeepsConditions()
{
    QTest::keyClicks(Edit1(), "60");
    QTest::keyClick(Edit1(), Qt::Key_Return);
    QCOMPARE(Edit2()->text(), QStringLiteral("24,30"));

    Find<QAction>("New1")->trigger();
    QVERIFY(Edit1()->text().isEmpty());
    QVERIFY(Edit2()->text().isEmpty());
    // Compared one by one, so that a failure names the condition that File > New changed.
    QCOMPARE(Conditions.RoadCategory, AllChosen.RoadCategory);
    QCOMPARE(Conditions.GearsStatus, AllChosen.GearsStatus);
    QCOMPARE(Conditions.Going, AllChosen.Going);
    QCOMPARE(Conditions.Ke, AllChosen.Ke);

    // A new speed calculates straight away with the conditions kept.
    QTest::keyClicks(Edit1(), "60");
    QTest::keyClick(Edit1(), Qt::Key_Return);
    QCOMPARE(Edit2()->text(), QStringLiteral("24,30"));
}

// The client area is what lies below the menu bar. The bar's height depends on style and font, so
// it is measured: with a bar 22 high the window must be 377 × 150. A failing check returns just
// from here, but is still recorded against the calling test.
void TestUnit1::ExpectClientAreaHeld() const
{
    const int menuHeight = form_->menuBar()->height();
    QCOMPARE(form_->centralWidget()->geometry(), QRect(0, menuHeight, 377, 128));
    QCOMPARE(form_->size(), QSize(377, menuHeight + 128));
}

void TestUnit1::clientAreaHeld_data()
{
    QTest::addColumn<FormAction>("change");

    QTest::newRow("as shown") << FormAction([](TForm1*) {});
    // Asks for 377 + 120 = 497 by 400, larger both ways; the next row asks for less than the held
    // size, so both directions are covered.
    QTest::newRow("border dragged out") << FormAction([](TForm1* form) { form->resize(form->width() + 120, 400); });
    QTest::newRow("border dragged in") << FormAction([](TForm1* form) { form->resize(150, 60); });
    QTest::newRow("geometry set") << FormAction([](TForm1* form) { form->setGeometry(20, 20, 800, 600); });
    QTest::newRow("maximised") << FormAction([](TForm1* form) { form->showMaximized(); });
    QTest::newRow("maximised and restored") << FormAction([](TForm1* form) {
        form->showMaximized();
        // Lets the maximising take effect first; otherwise the two changes could run together and
        // the row would not test a restore.
        QCoreApplication::processEvents();
        form->showNormal();
    });
}

void TestUnit1::clientAreaHeld()
{
    QFETCH(FormAction, change);

    change(form_);
    // The window may put its size back in answer to queued events, so these are handled before it
    // is measured.
    QCoreApplication::processEvents();
    ExpectClientAreaHeld();
}

// Against a system that keeps the maximised window at its own size, the
// window gives way after putting its size back a few times: it leaves the
// maximised state and holds its size, rather than putting the size back for
// ever; maximised once more, it does so again.
void TestUnit1::maximisedWindowSizedAgainBySystem()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("of the test displays, only Wine sizes a maximised window back to its own size; Qt's offscreen platform "
              "keeps it at the size put back (maximisedWindowKeptAtItsSize), and X11 needs a window manager "
              "(tst_desktop maximises it under window managers)");

    // Asks the platform window, whose state the system can change, and not the widget's own idea
    // of it; below, both must agree that the window is no longer maximised.
    const auto maximised = [&] { return form_->windowHandle()->windowStates().testFlag(Qt::WindowMaximized); };
    for (int time = 1; time <= 2; ++time) {
        form_->showMaximized();
        QTRY_VERIFY(!maximised());
        // Handles what is still queued and then looks again, so a late event that maximises the
        // window once more is caught.
        QCoreApplication::processEvents();
        QVERIFY(!maximised() && !form_->isMaximized());
        ExpectClientAreaHeld();
    }
}

// Where the system keeps a maximised window at the size put back, as Windows
// does, the window stays maximised.
void TestUnit1::maximisedWindowKeptAtItsSize()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("of the test displays, only Qt's offscreen platform keeps a maximised window at the size put back, as "
              "Windows does; Wine sizes it back, and X11 needs a window manager");

    form_->showMaximized();
    QCoreApplication::processEvents();
    // Both halves are needed: the held size alone would also be found on a window that had given
    // up being maximised.
    QVERIFY(form_->windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    ExpectClientAreaHeld();
}

void TestUnit1::closingEndsProgram_data()
{
    QTest::addColumn<FormAction>("close");

    QTest::newRow("Close button") << FormAction([](TForm1* form) {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    QTest::newRow("Enter on Close") << FormAction([](TForm1* form) {
        auto* close = form->findChild<QPushButton*>(QStringLiteral("Button2"));
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Return);
    });
    // The letter goes to the opened menu and not to the form, since the popup has the keyboard
    // then.
    QTest::newRow("File > Close") << FormAction([](TForm1* form) {
        QTest::keyClick(form, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(form->findChild<QMenu*>(QStringLiteral("File1")), Qt::Key_C);
    });
    QTest::newRow("close box") << FormAction([](TForm1* form) { form->close(); });
}

void TestUnit1::closingEndsProgram()
{
    QFETCH(FormAction, close);

    // The form is closed as part of a running program, whose exit code must be 0. The other
    // windows in windows_ still exist at this point but are not shown, and must not keep the
    // program from ending.
    QCOMPARE(ExitCodeAfter([&] { close(form_); }), 0);
    QVERIFY(!form_->isVisible());
}

// The .moc include after this has to stay: the class with Q_OBJECT is defined in this source file,
// so moc's code for it must be compiled here, where the class is known.
DORVANE_UI_TEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
