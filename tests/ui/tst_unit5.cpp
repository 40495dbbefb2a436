/*
 * Drives a real TForm5 with simulated keys and clicks, then checks what the user would see and
 * what reaches the global Conditions. A test normally calls Open, which puts a decimal separator
 * in force, builds the dialog and waits until it has the keyboard; only then do key presses arrive
 * where the test expects them. Tests with a _data partner run once per row, with init and cleanup
 * around each run, so no dialog, separator or Conditions value carries over. Tests that must show
 * nothing was written put Untouched into Conditions.Ke before pressing anything.
 */
#include "UiTestSupport.h"

#include "core/DecimalSeparator.h"
#include "ui/program/Conditions.h"
#include "ui/Unit5.h"
#include "ui/windowing/WindowPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <optional>

// The Ke dialog (Form5), driven through the keyboard's focus and the mouse.

using FormAction = std::function<void(QWidget*)>;
// Test data columns go through Qt's meta-type system, so the function type is declared there to
// let a row carry an action.
Q_DECLARE_METATYPE(FormAction)

namespace {

// A value of Ke no row writes, to see that nothing was written.
constexpr double Untouched = 7.5;

// Keeps the order of the box, so comparing the result checks order and count as well as the texts.
QStringList ItemsOf(const QComboBox* box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items << box->itemText(index);
    return items;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the _data slots that feed
// the test of the same name. Helpers therefore belong in the plain private section below.
class TestUnit5 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void controlsKeepPlaceWhenResized_data();
    void controlsKeepPlaceWhenResized();
    void listWithSeparator_data();
    void listWithSeparator();
    void listRewrittenWhenSeparatorChanges();
    void completion_data();
    void completion();
    void list_data();
    void list();
    void pickingWithTheMouse();
    void ok_data();
    void ok();
    void conversionErrorLeavesDialogAsItWas();
    void closingWithoutOkWritesNothing();
    void focusKeys_data();
    void focusKeys();

private:
    void Open(char separator = ',');
    void ShowAgain();
    // Looked up by object name at each call, so no pointer is left over when Open builds another
    // dialog. Open must have run first, because form_ is null until then.
    QComboBox* Box() const { return form_->findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    QPushButton* Ok() const { return form_->findChild<QPushButton*>(QStringLiteral("Button1")); }

    // Optional, so that it can be created in Open with the separator a row asks for and ended in
    // cleanup, rather than living as long as the test object.
    std::optional<ScopedDecimalSeparator> separator_;
    std::unique_ptr<TForm5> form_;
};

void TestUnit5::init()
{
    Conditions = {};
}

void TestUnit5::cleanup()
{
    // The dialog goes first, so that it never outlives the separator it was built under.
    form_.reset();
    separator_.reset();
    Conditions = {};
}

void TestUnit5::Open(char separator)
{
    // The separator comes before the dialog because the list items are written with it. Any
    // earlier holder is destroyed before the new one is made.
    separator_.emplace(separator);
    form_ = std::make_unique<TForm5>();
    ShowAgain();
}

// Shows the existing dialog without building a new one, so text and focus left from the last
// showing can be checked.
void TestUnit5::ShowAgain()
{
    form_->show();
    form_->activateWindow();
    // The box completes what is typed only while it is shown and has the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestUnit5::window()
{
    Open();
    QCOMPARE(form_->objectName(), QStringLiteral("Form5"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Ke"));
    // Where Qt draws the frame (Wayland), it has it only once the window is shown.
    QTRY_COMPARE(form_->frameGeometry().size(), QSize(204, 100));
    // Sized before it was centred, where a program places its windows (not on Wayland).
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QCOMPARE(form_->pos(), dorvane::CentredOnDesktop(form_->screen()->geometry(), QSize(204, 100)));
    // The window must be resizable. It could be pinned by the fixed-size hint or by equal minimum
    // and maximum sizes, so both are ruled out.
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(form_->minimumSize() != form_->maximumSize());

    // The focus starts in the box, which is empty; OK is the default button.
    QTRY_COMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->currentText(), QString());
    QVERIFY(Ok()->isDefault());
}

void TestUnit5::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(8, 8, 177, 21);
    QTest::newRow("Button1") << "Button1" << QRect(8, 40, 177, 25);
}

void TestUnit5::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    Open();
    // An empty string means the control is in place; comparing against it puts the description of
    // a mismatch into the failure output.
    QCOMPARE(PlacementMismatch(form_.get(), name, geometry), QString());
    QCOMPARE(Ok()->text(), QStringLiteral("OK"));
    const QString overflow = CaptionOverflow(Ok());
    QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
}

// The rows carry actions rather than sizes because maximising is not a plain resize. At 60 by 20
// the form is smaller than the controls, whose right edge is at 8 + 177 = 185, and they must still
// not move.
void TestUnit5::controlsKeepPlaceWhenResized_data()
{
    QTest::addColumn<FormAction>("change");

    QTest::newRow("border dragged out") << FormAction([](QWidget* form) { form->resize(500, 300); });
    QTest::newRow("border dragged in") << FormAction([](QWidget* form) { form->resize(60, 20); });
    QTest::newRow("maximised") << FormAction([](QWidget* form) { form->showMaximized(); });
}

void TestUnit5::controlsKeepPlaceWhenResized()
{
    QFETCH(FormAction, change);

    Open();
    change(form_.get());
    // Lets pending resize and window events be handled before the geometry is read; otherwise a
    // late move of a control could go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(Box()->geometry(), QRect(8, 8, 177, 21));
    QCOMPARE(Ok()->geometry(), QRect(8, 40, 177, 25));
}

void TestUnit5::listWithSeparator_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("comma") << ',' << QStringList{"1,1", "1,2", "1,3", "1,4", "1,5", "1,6", "1,7", "1,8", "1,9", "2,0"};
    // Every item is a value the dialog's own OK accepts.
    QTest::newRow("full stop") << '.'
                               << QStringList{"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"};
}

void TestUnit5::listWithSeparator()
{
    QFETCH(char, separator);
    QFETCH(QStringList, items);

    Open(separator);
    QVERIFY(Box()->isEditable());
    // Ten items with eight visible, so the opened list has to scroll.
    QCOMPARE(Box()->maxVisibleItems(), 8);
    QCOMPARE(ItemsOf(Box()), items);
    // Qt makes the first item current when an empty combo box is filled, which would put 1,1 in
    // the box. The text must be empty all the same.
    QCOMPARE(Box()->currentText(), QString());
}

void TestUnit5::listRewrittenWhenSeparatorChanges()
{
    // The test machine's own separator, and another one to begin with.
    const char user = dorvane::UserDecimalSeparator();
    // Always differs from the user's separator, so the rewrite is visible on any machine.
    const char other = user == ',' ? '.' : ',';
    Open(other);

    // A picked item stays in the box as it was picked.
    PressKeys({"F4", "Down", "Down", "Return"});
    const QString picked = Box()->currentText();
    QCOMPARE(picked, QStringLiteral("1") + QLatin1Char(other) + QLatin1Char('2'));

    // sendEvent delivers at once, so the list can be checked on the next lines without waiting.
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &localeChange);

    QCOMPARE(dorvane::DecimalSeparator(), user);
    const QStringList items = ItemsOf(Box());
    QCOMPARE(items.size(), 10);
    QCOMPARE(items.front(), QStringLiteral("1") + QLatin1Char(user) + QLatin1Char('1'));
    QCOMPARE(items.back(), QStringLiteral("2") + QLatin1Char(user) + QLatin1Char('0'));
    // Only the list changes over. With a comma as the user's separator the items now read 1,1 to
    // 2,0 while the box still shows 1.2.
    QCOMPARE(Box()->currentText(), picked);
    QVERIFY(form_->isVisible());
}

// Text and selection are those after the last key. The selected part is what completion added, so
// the next key replaces it.
void TestUnit5::completion_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");  // \b is Backspace
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    QTest::newRow("1 fills in the first item") << ',' << "1" << "1,1" << ",1";
    // The 1 gives 1,1 with ",1" selected; the comma replaces that, leaving "1,", which is
    // completed to 1,1 again with only the last 1 selected.
    QTest::newRow("the separator replaces the filled-in part") << ',' << "1," << "1,1" << "1";
    QTest::newRow("1, comma, 5") << ',' << "1,5" << "1,5" << "";
    QTest::newRow("2 fills in 2,0") << ',' << "2" << "2,0" << ",0";
    QTest::newRow("2 then 5: no item begins with it") << ',' << "25" << "25" << "";
    QTest::newRow("3: no item begins with it") << ',' << "3" << "3" << "";
    QTest::newRow("an item typed whole") << ',' << "2,0" << "2,0" << "";
    QTest::newRow("beyond an item") << ',' << "1,55" << "1,55" << "";
    // Deleting must not trigger completion, or the filled-in part would come straight back and
    // could never be removed.
    QTest::newRow("Backspace deletes the filled-in part") << ',' << "1\b" << "1" << "";
    QTest::newRow("then the character before the caret") << ',' << "1\b\b" << "" << "";
    QTest::newRow("Backspace after a whole item") << ',' << "1,5\b" << "1," << "";
    QTest::newRow("typing after Backspace completes again") << ',' << "1\b," << "1,1" << "1";
    QTest::newRow("full stop: 1 fills in 1.1") << '.' << "1" << "1.1" << ".1";
    // The 1 gives 1.1 with ".1" selected; the comma replaces that, and no item begins with "1,",
    // so nothing is added.
    QTest::newRow("full stop: a comma is typed as it stands") << '.' << "1," << "1," << "";
}

void TestUnit5::completion()
{
    QFETCH(char, separator);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);

    Open(separator);
    // Sent to whatever has the focus, not to the box by name, so this also relies on the box
    // having it when the dialog opens.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(Box()->currentText(), text);
    QCOMPARE(Box()->lineEdit()->selectedText(), selected);
    QVERIFY(form_->isVisible());
}

void TestUnit5::list_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("keys");  // the first opens the list
    QTest::addColumn<QString>("text");

    // Nothing is highlighted when the list opens on an empty box, so the first Down reaches 1,1
    // and the second 1,2.
    QTest::newRow("F4, two down, Enter picks") << "" << QStringList{"F4", "Down", "Down", "Return"} << "1,2";
    QTest::newRow("Alt+Down opens it too") << "" << QStringList{"Alt+Down", "Down", "Return"} << "1,1";
    QTest::newRow("keypad Enter") << "" << QStringList{"F4", "Down", "Num+Enter"} << "1,1";
    QTest::newRow("Enter with nothing highlighted") << "" << QStringList{"F4", "Return"} << "";
    QTest::newRow("Enter with nothing highlighted keeps a typed text") << "7" << QStringList{"F4", "Return"} << "7";
    QTest::newRow("Escape closes it") << "" << QStringList{"F4", "Escape"} << "";
    // The Down highlights an item, and Escape must drop it without touching the typed 25.
    QTest::newRow("Escape keeps a typed text") << "25" << QStringList{"F4", "Down", "Escape"} << "25";
}

void TestUnit5::list()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);

    Conditions.Ke = Untouched;
    Open();
    QTest::keyClicks(Box(), typed);
    // The opening key is sent apart from the rest because the list is a window of its own. The
    // other keys must wait until it is active, or they could go to the dialog, where Enter means
    // OK.
    PressKeys(keys.mid(0, 1));
    QVERIFY(Box()->view()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Box()->view()->window()));
    PressKeys(keys.mid(1));

    // Enter and Escape close the list only: OK is not pressed and the dialog stays open.
    QVERIFY(!Box()->view()->isVisible());
    QCOMPARE(Box()->currentText(), text);
    QVERIFY(form_->isVisible());
    QCOMPARE(Conditions.Ke, Untouched);
}

void TestUnit5::pickingWithTheMouse()
{
    Open();
    // A text that no item begins with, so the click has to replace it.
    QTest::keyClicks(Box(), "25");
    PressKeys({"F4"});
    QAbstractItemView* list = Box()->view();
    QVERIFY(QTest::qWaitForWindowActive(list->window()));
    // Rows count from 0, so row 4 is the fifth item, 1,5, which is among the eight visible without
    // scrolling.
    const QModelIndex item = list->model()->index(4, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());

    QVERIFY(!list->isVisible());
    QCOMPARE(Box()->currentText(), QStringLiteral("1,5"));
    QVERIFY(form_->isVisible());
}

void TestUnit5::ok_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byMouse");  // else Enter
    QTest::addColumn<double>("ke");
    QTest::addColumn<QMessageBox::Icon>("icon");  // of the box shown, if any
    QTest::addColumn<QString>("boxText");

    // Rows with a message expect this icon, for the plain message about an empty box. Rows without
    // a message never compare it.
    const auto none = QMessageBox::NoIcon;
    QTest::newRow("1 then Enter takes the completed 1,1") << ',' << "1" << false << 1.1 << none << "";
    QTest::newRow("1,5 with a decimal comma") << ',' << "1,5" << true << 1.5 << none << "";
    QTest::newRow("1 then Enter with a full stop") << '.' << "1" << false << 1.1 << none << "";
    QTest::newRow("blanks around") << ',' << " 60 " << false << 60.0 << none << "";
    QTest::newRow("0 is accepted") << ',' << "0" << false << 0.0 << none << "";
    QTest::newRow("a negative value is accepted") << ',' << "-2,5" << false << -2.5 << none << "";
    QTest::newRow("empty: message") << ',' << "" << false << Untouched << none << "Chose a value for Ke";
    QTest::newRow("empty by the mouse") << ',' << "" << true << Untouched << none << "Chose a value for Ke";
    QTest::newRow("1,5 with a full stop: conversion error")
        << '.' << "1,5" << false << Untouched << QMessageBox::Critical
        << "'1,5' is not a valid floating point value.";
    // Only a truly empty text gets the plain message; a single blank goes on to the conversion and
    // fails there.
    QTest::newRow("a blank is no empty text") << ',' << " " << true << Untouched << QMessageBox::Critical
                                              << "' ' is not a valid floating point value.";
    QTest::newRow("text quoted unchanged") << ',' << "x%s" << false << Untouched << QMessageBox::Critical
                                           << "'x%s' is not a valid floating point value.";
    // A double ends near 1.8e308, so this is well-formed but too large and gets a message of its
    // own.
    QTest::newRow("beyond the double range") << ',' << "1e400" << false << Untouched << QMessageBox::Critical
                                             << "Floating point overflow.";
}

void TestUnit5::ok()
{
    QFETCH(char, separator);
    QFETCH(QString, typed);
    QFETCH(bool, byMouse);
    QFETCH(double, ke);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, boxText);

    Conditions.Ke = Untouched;
    Open(separator);
    QTest::keyClicks(Box(), typed);

    // Must be in place before OK is pressed, to see a box opened while that press is still being
    // handled.
    ModalWatcher watcher;
    if (byMouse)
        QTest::mouseClick(Ok(), Qt::LeftButton);
    else
        PressKeys({"Return"});

    // Doubles are compared with a relative tolerance, which shrinks to nothing at zero, so the row
    // for 0 passes only on an exact 0.
    QCOMPARE(Conditions.Ke, ke);
    // Without a message the value was accepted and the dialog hides; with one, it must stay open
    // for another try.
    if (boxText.isEmpty()) {
        QVERIFY(watcher.seen().isEmpty());
        QVERIFY(form_->isHidden());
        return;
    }
    const SeenBox box = watcher.only();
    QCOMPARE(box.text, boxText);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.caption, QStringLiteral("tst_unit5"));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(form_->isVisible());
}

void TestUnit5::conversionErrorLeavesDialogAsItWas()
{
    // Four different values, so a stray write to any field would show.
    Conditions = {1, 2, 3, Untouched};
    Open('.');
    QTest::keyClicks(Box(), "1,5");
    QCOMPARE(Box()->currentText(), QStringLiteral("1,5"));

    // The parent is noted while the error box exists; afterwards only the pointer is compared.
    QWidget* owner = nullptr;
    ModalWatcher watcher([&owner](QWidget* box) { owner = box->parentWidget(); });
    PressKeys({"Return"});

    QCOMPARE(watcher.only().text, QStringLiteral("'1,5' is not a valid floating point value."));
    // The error box stood over the dialog.
    QCOMPARE(owner, form_.get());
    QCOMPARE(Conditions.RoadCategory, 1);
    QCOMPARE(Conditions.GearsStatus, 2);
    QCOMPARE(Conditions.Going, 3);
    QCOMPARE(Conditions.Ke, Untouched);
    QVERIFY(form_->isVisible());
    // The focus widget belongs to the active window, so the dialog must be active again before it
    // is read.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->currentText(), QStringLiteral("1,5"));

    // Corrected, the same dialog takes it.
    QTest::keyClicks(Box(), "\b\b.5");
    QCOMPARE(Box()->currentText(), QStringLiteral("1.5"));
    PressKeys({"Return"});
    QVERIFY(form_->isHidden());
    QCOMPARE(Conditions.Ke, 1.5);
}

void TestUnit5::closingWithoutOkWritesNothing()
{
    Conditions.Ke = Untouched;
    Open();
    QTest::keyClicks(Box(), "1,5");
    // Escape does nothing; the close box (like Alt+F4 and the system menu) closes without writing.
    PressKeys({"Escape"});
    QVERIFY(form_->isVisible());
    QVERIFY(form_->close());
    QVERIFY(form_->isHidden());
    QCOMPARE(Conditions.Ke, Untouched);

    // Only hidden: the text is still there when the dialog is next opened.
    ShowAgain();
    QCOMPARE(Box()->currentText(), QStringLiteral("1,5"));
    QCOMPARE(Conditions.Ke, Untouched);
}

void TestUnit5::focusKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("focus");  // after each key

    const QString box = QStringLiteral("ComboBox1");
    const QString ok = QStringLiteral("Button1");
    QTest::newRow("Tab goes round the box and OK")
        << QStringList{"Tab", "Tab", "Shift+Tab", "Shift+Tab"} << QStringList{ok, box, ok, box};
    // Each Tab moves from the box to OK again, so all four arrows are tried from the button.
    QTest::newRow("arrows on OK go back to the box")
        << QStringList{"Tab", "Right", "Tab", "Left", "Tab", "Down", "Tab", "Up"}
        << QStringList{ok, box, ok, box, ok, box, ok, box};
    QTest::newRow("arrows in the box stay there") << QStringList{"Right", "Left"} << QStringList{box, box};
    QTest::newRow("Escape does nothing") << QStringList{"Escape", "Tab", "Escape"} << QStringList{box, ok, ok};
}

void TestUnit5::focusKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, focus);

    Conditions.Ke = Untouched;
    Open();
    QStringList seen;
    for (const QString& key : keys) {
        PressKeys({key});
        // Noted after each key, so the comparison below shows the whole path and not just where it
        // ended.
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, focus);
    QVERIFY(form_->isVisible());
    QCOMPARE(Conditions.Ke, Untouched);

    // Reopened, the focus is where it was.
    form_->close();
    ShowAgain();
    // The Escape row ends on OK, which shows that reopening does not send the focus back to the
    // box.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus.back());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
DORVANE_UI_TEST_MAIN(TestUnit5)
#include "tst_unit5.moc"
