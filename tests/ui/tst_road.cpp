#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/application/ProgramWindows.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <optional>

// One calculation from start to end, as a user makes it: the four conditions
// chosen in their dialogs from the Data menu with the keyboard alone, a speed
// typed, Enter, and the distance read from a small Fi.dat. On a desktop's
// compositor the keys come from the compositor's keyboard
// (PressKeysOnDesktop), and so each step waits for what its keys do.

namespace {

// 0.9 everywhere but on line 18: second class road, wet, threadbare gears.
QByteArray RoadFiDat()
{
    QByteArray contents;
    for (int line = 1; line <= 36; ++line)
        contents += line == 18 ? "0.45\n" : "0.9\n";
    return contents;
}

}  // namespace

class TestRoad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void conditionsChosenWithKeyboardThenCalculated();
    void boxesClosedWithKeyboardThenProgramClosed();

private:
    void OpenFromDataMenu(const QStringList& letters);

    std::optional<TemporaryWorkingDirectory> directory_;
    std::optional<ScopedDecimalSeparator> separator_;
    std::optional<TProgramWindows> windows_;
};

void TestRoad::init()
{
    directory_.emplace();
    QVERIFY(directory_->entered());
    directory_->Write(QStringLiteral("Fi.dat"), RoadFiDat());
    separator_.emplace(',');
    Conditions = {};
    windows_.emplace();
    windows_->ShowMainWindow();
    QVERIFY(WaitUntilActive(&windows_->mainWindow()));
}

void TestRoad::cleanup()
{
    windows_.reset();
    Conditions = {};
    separator_.reset();
    directory_.reset();
}

void TestRoad::OpenFromDataMenu(const QStringList& letters)
{
    // The main window has the keyboard again once the last dialog is gone.
    QVERIFY(WaitUntilActive(&windows_->mainWindow()));
    PressKeysOnDesktop({"Alt+D"});
    auto* data = windows_->mainWindow().findChild<QMenu*>(QStringLiteral("Data1"));
    QTRY_VERIFY(data->isVisible());
    PressKeysOnDesktop(letters);
}

void TestRoad::conditionsChosenWithKeyboardThenCalculated()
{
    // What the user presses in each dialog once it has the keyboard.
    const QHash<QString, QStringList> keysIn{
        // Focus on OK at the first opening; Down goes to the first, then the second class road.
        {QStringLiteral("Form2"), {"Down", "Down", "Return"}},
        // Left from OK goes back round to "Тhreadbare gears".
        {QStringLiteral("Form3"), {"Left", "Return"}},
        // Right twice checks "Wet"; a plain O presses OK.
        {QStringLiteral("Form4"), {"Right", "Right", "O"}},
        // 2 fills in "2,0"; the comma replaces ",0" and fills in again; 5 and 4 leave "2,54".
        {QStringLiteral("Form5"), {"2", ",", "5", "4", "Return"}},
    };
    ModalWatcher watcher([this, &keysIn](QWidget* dialog) {
        QVERIFY(WaitUntilActive(dialog));
        // Owned by the main window, which it keeps waiting.
        QCOMPARE(dialog->windowHandle()->transientParent(), windows_->mainWindow().windowHandle());
        PressKeysOnDesktop(keysIn.value(dialog->objectName()));
        // Each dialog closed itself through its OK.
        QTRY_VERIFY(dialog->isHidden());
    });

    const QList<QStringList> menuKeys{{"R"}, {"G", "Return"}, {"G", "G", "Return"}, {"K"}};
    for (const QStringList& letters : menuKeys) {
        const qsizetype opened = watcher.seen().size();
        OpenFromDataMenu(letters);
        // Each dialog is opened before the next is asked for.
        QTRY_COMPARE(watcher.seen().size(), opened + 1);
    }

    QStringList opened;
    for (const SeenBox& box : watcher.seen())
        opened << box.objectName;
    QCOMPARE(opened, (QStringList{"Form2", "Form3", "Form4", "Form5"}));
    QCOMPARE(Conditions.RoadCategory, 2);
    QCOMPARE(Conditions.GearsStatus, 3);
    QCOMPARE(Conditions.Going, 2);
    QCOMPARE(Conditions.Ke, 2.54);

    // The main window has the keyboard back, in the speed field.
    QVERIFY(WaitUntilActive(&windows_->mainWindow()));
    auto* speed = windows_->mainWindow().findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* result = windows_->mainWindow().findChild<QLineEdit*>(QStringLiteral("Edit2"));
    QCOMPARE(QApplication::focusWidget(), speed);
    PressKeysOnDesktop({"6", "0", "Return"});

    // 2.54 × 60² / (254 × 0.45); any other line of Fi.dat would give 40,00.
    QTRY_COMPARE(result->text(), QStringLiteral("80,00"));
    QCOMPARE(watcher.seen().size(), 4);
}

// Calculate with nothing chosen shows the message box, and with no Fi.dat the
// error box; each is closed with Enter, and File > Close ends the program.
void TestRoad::boxesClosedWithKeyboardThenProgramClosed()
{
    TForm1& main = windows_->mainWindow();
    ModalWatcher watcher([&main](QWidget* box) {
        QVERIFY(WaitUntilActive(box));
        QCOMPARE(box->windowHandle()->transientParent(), main.windowHandle());
        PressKeysOnDesktop({"Return"});
        QTRY_VERIFY(box->isHidden());
    });

    QCOMPARE(QApplication::focusWidget(), main.findChild<QLineEdit*>(QStringLiteral("Edit1")));
    PressKeysOnDesktop({"6", "0", "Return"});
    QTRY_COMPARE(watcher.seen().size(), 1);
    QVERIFY(WaitUntilActive(&main));
    Conditions = {2, 3, 2, 2.54};
    directory_->Remove(QStringLiteral("Fi.dat"));
    PressKeysOnDesktop({"Return"});
    QTRY_COMPARE(watcher.seen().size(), 2);
    QVERIFY(WaitUntilActive(&main));

    QCOMPARE(watcher.seen().size(), 2);
    QCOMPARE(watcher.seen().at(0).text, QStringLiteral("There is no any input data."));
    QCOMPARE(watcher.seen().at(0).icon, QMessageBox::NoIcon);
    QCOMPARE(watcher.seen().at(1).text, QStringLiteral("File not found."));
    QCOMPARE(watcher.seen().at(1).icon, QMessageBox::Critical);

    QCOMPARE(ExitCodeAfter([] { PressKeysOnDesktop({"Alt+F", "C"}); }), 0);
    QVERIFY(!main.isVisible());
}

DORVANE_UI_TEST_MAIN(TestRoad)
#include "tst_road.moc"
