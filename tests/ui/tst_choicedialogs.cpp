/*
 * Runs three radio-button dialogs through the same tests, with Qt Test data rows naming the
 * dialog, the controls and the expected result. A row's form name picks both the dialog to create
 * and the member of the global Conditions where its code should land. Each row starts from cleared
 * Conditions and a newly built dialog. The tests then send clicks and keys and compare the focus,
 * the checked button, the visibility and the stored code. Several tests close the dialog and show
 * the same object again, because its choice and focus must outlive a closing.
 */
#include "UiTestSupport.h"

#include "core/BrakeInputs.h"
#include "ui/program/Conditions.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/windowing/WindowPlacement.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <memory>

// The three dialogs that choose a condition with radio buttons: Road category
// (Form2), Gears status (Form3) and Going (Form4), each driven the way a user
// drives it, through the keyboard's focus and the mouse.

namespace {

// Any name other than Form2 or Form3 yields TForm4, so a misspelt name in a data row would quietly
// test that dialog. WrittenBy falls back in the same way; a further dialog needs a branch in both
// functions.
std::unique_ptr<TParameterForm> CreateForm(const QString& name)
{
    if (name == QLatin1String("Form2"))
        return std::make_unique<TForm2>();
    if (name == QLatin1String("Form3"))
        return std::make_unique<TForm3>();
    return std::make_unique<TForm4>();
}

// The member of Conditions that the dialog writes.
std::uint8_t& WrittenBy(const QString& name)
{
    if (name == QLatin1String("Form2"))
        return Conditions.RoadCategory;
    if (name == QLatin1String("Form3"))
        return Conditions.GearsStatus;
    return Conditions.Going;
}

// A code no dialog writes, to see that nothing was written.
constexpr std::uint8_t Untouched = 9;

}  // namespace

// Qt Test calls each function ending in _data once to build its table, then runs the function of
// the same name once for each row. init and cleanup run around every row, so rows don't depend on
// each other's order.
class TestChoiceDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_data();
    void window();
    void layout_data();
    void layout();
    void captionsFullyVisible_data();
    void captionsFullyVisible();
    void okWritesCheckedCode_data();
    void okWritesCheckedCode();
    void okWithNothingCheckedShowsMessage_data();
    void okWithNothingCheckedShowsMessage();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void focusKeys_data();
    void focusKeys();
    void enterAndEscape_data();
    void enterAndEscape();
    void focusKeptBetweenShowings_data();
    void focusKeptBetweenShowings();
    void goingAcceleratorPressesOk_data();
    void goingAcceleratorPressesOk();

private:
    void Open(const QString& name);
    void ShowAgain();
    // The OK button has the object name Button1 in all three dialogs, so one lookup serves every
    // row. findChild gives null when no child has that name and type.
    QPushButton* Ok() const { return form_->findChild<QPushButton*>(QStringLiteral("Button1")); }
    QRadioButton* Radio(const QString& name) const { return form_->findChild<QRadioButton*>(name); }
    QString Checked() const;

    // Owns the dialog under test. It is empty until Open fills it, and so are the lookups above
    // unusable before that call.
    std::unique_ptr<TParameterForm> form_;
};

void TestChoiceDialogs::init()
{
    // Conditions is global and would otherwise carry codes from one row to the next. focusKeys,
    // enterAndEscape and goingAcceleratorPressesOk rely on the codes being 0 here when they check
    // that nothing was written.
    Conditions = {};
}

void TestChoiceDialogs::cleanup()
{
    // Qt Test calls cleanup even after a failed check has left the test function early, so a
    // dialog that is still open is destroyed here and can't hold the focus in the next row.
    form_.reset();
    Conditions = {};
}

// Builds a new dialog each time, which gives the state of a first opening: nothing checked and the
// focus on OK. To test what a dialog remembers, call ShowAgain instead, which keeps the object.
void TestChoiceDialogs::Open(const QString& name)
{
    form_ = CreateForm(name);
    ShowAgain();
}

void TestChoiceDialogs::ShowAgain()
{
    form_->show();
    form_->activateWindow();
    // Key presses and focus checks need an active window, and activation is asynchronous, hence
    // the wait. A failed QVERIFY returns from this function only: the failure is recorded, but the
    // calling test carries on.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Joins the names of all checked radio buttons. None gives an empty string, and two at once would
// give "RadioButton1RadioButton2", which equals no expected name, so a single comparison also
// proves that the choice is exclusive.
QString TestChoiceDialogs::Checked() const
{
    QString checked;
    for (const QRadioButton* radio : form_->findChildren<QRadioButton*>()) {
        if (radio->isChecked())
            checked += radio->objectName();
    }
    return checked;
}

void TestChoiceDialogs::window_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");

    QTest::newRow("Road category") << "Form2" << "Category" << QSize(138, 122);
    QTest::newRow("Gears status") << "Form3" << "Gears" << QSize(184, 114);
    QTest::newRow("Going") << "Form4" << "Going" << QSize(166, 102);
}

void TestChoiceDialogs::window()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);

    Open(form);
    // Also guards against the fallback in CreateForm: a wrong form name in a row fails here.
    QCOMPARE(form_->objectName(), form);
    QCOMPARE(form_->windowTitle(), caption);
    QCOMPARE(form_->size(), clientSize);
    QCOMPARE(FixedFrameMismatch(form_.get(), clientSize), QString());
    // For a top-level widget, pos() is the corner of the frame, not of the client area, so the
    // expected position is worked out from the frame's size as well.
    QCOMPARE(form_->pos(), dorvane::CentredOnDesktop(form_->screen()->geometry(), form_->frameGeometry().size()));
    QVERIFY(form_->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));

    // At the first opening nothing is checked and the focus is on OK, the default button.
    QCOMPARE(Checked(), QString());
    QCOMPARE(QApplication::focusWidget(), Ok());
    QVERIFY(Ok()->isDefault());
}

void TestChoiceDialogs::layout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Form2 RadioButton1") << "Form2" << "RadioButton1" << QRect(16, 16, 113, 17) << "First class road";
    QTest::newRow("Form2 RadioButton2") << "Form2" << "RadioButton2" << QRect(16, 40, 113, 17) << "Second class road";
    QTest::newRow("Form2 RadioButton3") << "Form2" << "RadioButton3" << QRect(16, 64, 113, 17) << "Third class road";
    QTest::newRow("Form2 Button1") << "Form2" << "Button1" << QRect(32, 88, 81, 25) << "OK";
    QTest::newRow("Form3 RadioButton1") << "Form3" << "RadioButton1" << QRect(40, 8, 113, 17) << "Perfect gears";
    QTest::newRow("Form3 RadioButton2") << "Form3" << "RadioButton2" << QRect(40, 32, 113, 17) << "Normal gears";
    // Begins with the Cyrillic capital Te, U+0422.
    QTest::newRow("Form3 RadioButton3") << "Form3" << "RadioButton3" << QRect(40, 56, 113, 17)
                                        << QString::fromUtf8("\xd0\xa2hreadbare gears");
    QTest::newRow("Form3 Button1") << "Form3" << "Button1" << QRect(48, 80, 97, 25) << "OK";
    QTest::newRow("Form4 RadioButton1 keeps its trailing blank")
        << "Form4" << "RadioButton1" << QRect(8, 8, 49, 17) << "Dry ";
    QTest::newRow("Form4 RadioButton2") << "Form4" << "RadioButton2" << QRect(8, 32, 49, 17) << "Wet";
    QTest::newRow("Form4 RadioButton3") << "Form4" << "RadioButton3" << QRect(8, 56, 49, 17) << "Snow";
    QTest::newRow("Form4 RadioButton4") << "Form4" << "RadioButton4" << QRect(8, 80, 49, 17) << "Ice";
    // The text property returns the caption as it was set, with the ampersand that marks O as the
    // accelerator. The screen shows only "OK".
    QTest::newRow("Form4 Button1 with accelerator O") << "Form4" << "Button1" << QRect(64, 72, 97, 25) << "&OK";
}

void TestChoiceDialogs::layout()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    Open(form);
    QCOMPARE(PlacementMismatch(form_.get(), name, geometry), QString());
    QWidget* control = form_->findChild<QWidget*>(name);
    // Radio buttons and the push button both have a text property, so reading it by name lets one
    // line check either kind of control.
    QCOMPARE(control->property("text").toString(), text);

    // The whole area is the radio button's, beyond the end of its caption too,
    // and screen readers and magnifiers are told so: its accessible extents
    // are that area, not only the circle and caption.
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
        QVERIFY(accessible != nullptr);
        // Accessible rectangles are in screen coordinates, so the button's own origin is mapped to
        // the screen before the comparison.
        QCOMPARE(accessible->rect(), QRect(radio->mapToGlobal(QPoint(0, 0)), geometry.size()));
        // The click lands near the bottom-right corner: for a button of 113 x 17 it is at (111,
        // 15), where the last pixel inside is (112, 16).
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(geometry.width() - 2, geometry.height() - 2));
        QVERIFY(radio->isChecked());
    }
}

void TestChoiceDialogs::captionsFullyVisible_data()
{
    QTest::addColumn<QString>("form");

    QTest::newRow("Road category") << "Form2";
    QTest::newRow("Gears status") << "Form3";
    QTest::newRow("Going") << "Form4";
}

void TestChoiceDialogs::captionsFullyVisible()
{
    QFETCH(QString, form);

    Open(form);
    const QList<QAbstractButton*> controls = form_->findChildren<QAbstractButton*>();
    // Form2 and Form3 have three radio buttons and OK, Form4 has one more. Without this minimum, a
    // dialog with no buttons found would pass, since the loop would have nothing to check.
    QCOMPARE_GE(controls.size(), 4);
    for (const QAbstractButton* control : controls) {
        const QString overflow = CaptionOverflow(control);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
}

void TestChoiceDialogs::okWritesCheckedCode_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("code");

    // In every row the code equals the number at the end of the radio button's name, so
    // RadioButton3 stands for 3 in each dialog.
    QTest::newRow("first class road") << "Form2" << "RadioButton1" << 1;
    QTest::newRow("second class road") << "Form2" << "RadioButton2" << 2;
    QTest::newRow("third class road") << "Form2" << "RadioButton3" << 3;
    QTest::newRow("perfect gears") << "Form3" << "RadioButton1" << 1;
    QTest::newRow("normal gears") << "Form3" << "RadioButton2" << 2;
    QTest::newRow("threadbare gears") << "Form3" << "RadioButton3" << 3;
    QTest::newRow("dry") << "Form4" << "RadioButton1" << 1;
    QTest::newRow("wet") << "Form4" << "RadioButton2" << 2;
    QTest::newRow("snow") << "Form4" << "RadioButton3" << 3;
    QTest::newRow("ice") << "Form4" << "RadioButton4" << 4;
}

void TestChoiceDialogs::okWritesCheckedCode()
{
    QFETCH(QString, form);
    QFETCH(QString, radio);
    QFETCH(int, code);

    // Every member starts with a value that no dialog writes, so a code stored in the wrong member
    // shows up below. The codes run from 1 to 4, well clear of 9.
    Conditions = {Untouched, Untouched, Untouched, 7.5};
    Open(form);
    QTest::mouseClick(Radio(radio), Qt::LeftButton);
    // Created before the press, because mouseClick handles the event before it returns and a
    // message box would open during that call.
    ModalWatcher watcher;
    QTest::mouseClick(Ok(), Qt::LeftButton);

    QVERIFY(watcher.seen().isEmpty());
    QVERIFY(form_->isHidden());
    QCOMPARE(WrittenBy(form), code);
    // Only the dialog's own member changes.
    WrittenBy(form) = Untouched;
    // The dialog's own member has just been set back to 9, so the same comparisons fit all three
    // dialogs. It also means that the last check of this test passes only if the second OK really
    // writes again.
    QCOMPARE(Conditions.RoadCategory, Untouched);
    QCOMPARE(Conditions.GearsStatus, Untouched);
    QCOMPARE(Conditions.Going, Untouched);
    QCOMPARE(Conditions.Ke, 7.5);

    // Reopened, it shows the same choice, and OK writes the same code again.
    ShowAgain();
    QCOMPARE(Checked(), radio);
    PressKeys({"Return"});
    QVERIFY(form_->isHidden());
    QCOMPARE(WrittenBy(form), code);
}

void TestChoiceDialogs::okWithNothingCheckedShowsMessage_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("message");

    QTest::newRow("Road category") << "Form2" << "Sellect a road category!";
    QTest::newRow("Gears status") << "Form3" << "Sellect a gears status!";
    QTest::newRow("Going") << "Form4" << "Sellect going!";
}

void TestChoiceDialogs::okWithNothingCheckedShowsMessage()
{
    QFETCH(QString, form);
    QFETCH(QString, message);

    // Starts from 9 rather than 0, so that a dialog that stored 0 for "nothing checked" would be
    // caught too.
    WrittenBy(form) = Untouched;
    Open(form);
    // The keyboard goes first, while the focus is still where the opening put it. The second pass
    // shows that the dialog can be tried again after a message, and it relies on the wait at the
    // end of the first.
    for (const bool byMouse : {false, true}) {
        ModalWatcher watcher;
        // At the first opening the focus is on OK, so Enter gives the message.
        if (byMouse)
            QTest::mouseClick(Ok(), Qt::LeftButton);
        else
            PressKeys({"Return"});

        const SeenBox box = watcher.only();
        QCOMPARE(box.text, message);
        QCOMPARE(box.caption, QStringLiteral("tst_choicedialogs"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(form_->isVisible());
        QCOMPARE(WrittenBy(form), Untouched);
        // The dialog has the keyboard again, on OK.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), Ok());
    }
}

void TestChoiceDialogs::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("changedTo");

    // Each row names a second radio button whose code differs from the accepted one; with the same
    // code, an unwanted write could not be seen.
    QTest::newRow("Ice accepted, then Dry checked") << "Form4" << "RadioButton4" << 4 << "RadioButton1";
    QTest::newRow("third class accepted, then first checked") << "Form2" << "RadioButton3" << 3 << "RadioButton1";
    QTest::newRow("perfect accepted, then normal checked") << "Form3" << "RadioButton1" << 1 << "RadioButton2";
}

void TestChoiceDialogs::closingWithoutOkWritesNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, accepted);
    QFETCH(int, code);
    QFETCH(QString, changedTo);

    Open(form);
    QTest::mouseClick(Radio(accepted), Qt::LeftButton);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QCOMPARE(WrittenBy(form), code);

    ShowAgain();
    QTest::mouseClick(Radio(changedTo), Qt::LeftButton);
    // Escape does nothing; the close box (like Alt+F4 and the system menu) closes without writing.
    PressKeys({"Escape"});
    QVERIFY(form_->isVisible());
    QVERIFY(form_->close());
    QVERIFY(form_->isHidden());
    // In the first row the stored code is still 4, although RadioButton1, which stands for 1, is
    // now checked.
    QCOMPARE(WrittenBy(form), code);

    // The dialog was only hidden: it shows the new choice when next opened.
    ShowAgain();
    QCOMPARE(Checked(), changedTo);
    QCOMPARE(WrittenBy(form), code);
}

void TestChoiceDialogs::focusKeys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("checked");  // before the keys; the focus starts there, else on OK
    QTest::addColumn<QStringList>("keys");
    // Needs one name for each entry in keys, since focusKeys records the focus once after every
    // key and compares the whole lists.
    QTest::addColumn<QStringList>("focus");  // after each key
    QTest::addColumn<QString>("checkedAfter");

    const QString ok = QStringLiteral("Button1");
    const QString r1 = QStringLiteral("RadioButton1");
    const QString r2 = QStringLiteral("RadioButton2");
    const QString r3 = QStringLiteral("RadioButton3");
    const QString r4 = QStringLiteral("RadioButton4");

    // Tab and Shift+Tab: a radio button is a tab stop only while it is checked.
    QTest::newRow("nothing checked: Tab stays on OK")
        << "Form2" << "" << QStringList{"Tab", "Shift+Tab"} << QStringList{ok, ok} << "";
    // There are just two stops here, so Tab and Shift+Tab lead to the same place: from
    // RadioButton2 to OK, and from OK back to RadioButton2.
    QTest::newRow("Tab goes between the checked radio button and OK")
        << "Form2" << r2 << QStringList{"Tab", "Tab", "Shift+Tab", "Shift+Tab"} << QStringList{ok, r2, ok, r2} << r2;
    QTest::newRow("Tab skips the unchecked radio buttons after the checked one")
        << "Form4" << r1 << QStringList{"Tab", "Tab"} << QStringList{ok, r1} << r1;
    QTest::newRow("last radio button checked")
        << "Form3" << r3 << QStringList{"Shift+Tab", "Shift+Tab"} << QStringList{ok, r3} << r3;

    // Arrows go through every control in tab order, round, checking the radio buttons they reach.
    QTest::newRow("Right from OK wraps to the first radio button")
        << "Form2" << "" << QStringList{"Right"} << QStringList{r1} << r1;
    // Starting on OK, the first Down wraps to RadioButton1. The fourth reaches OK and leaves
    // RadioButton3 checked; the fifth wraps again and moves the check to RadioButton1.
    QTest::newRow("Down goes round all the controls")
        << "Form2" << "" << QStringList{"Down", "Down", "Down", "Down", "Down"} << QStringList{r1, r2, r3, ok, r1} << r1;
    QTest::newRow("Left from OK goes back to the last radio button")
        << "Form3" << "" << QStringList{"Left"} << QStringList{r3} << r3;
    // From RadioButton2 the steps are RadioButton1, OK, then round to RadioButton4 and
    // RadioButton3. The check follows at each radio button, so RadioButton3 ends up checked.
    QTest::newRow("Up goes round backward")
        << "Form4" << r2 << QStringList{"Up", "Up", "Up", "Up"} << QStringList{r1, ok, r4, r3} << r3;
    QTest::newRow("leaving a radio button for OK keeps it checked")
        << "Form4" << r4 << QStringList{"Right"} << QStringList{ok} << r4;
    QTest::newRow("Shift and Ctrl do not matter")
        << "Form3" << r1 << QStringList{"Shift+Down", "Ctrl+Right"} << QStringList{r2, r3} << r3;
    QTest::newRow("Alt+arrow does nothing") << "Form2" << r1 << QStringList{"Alt+Down"} << QStringList{r1} << r1;
    QTest::newRow("keypad arrows") << "Form2" << "" << QStringList{"Num+Right"} << QStringList{r1} << r1;

    // Arrows and Tab together: the tab stop follows the check.
    QTest::newRow("radio button checked by an arrow becomes the tab stop")
        << "Form4" << r1 << QStringList{"Down", "Down", "Tab", "Tab"} << QStringList{r2, r3, ok, r3} << r3;
}

void TestChoiceDialogs::focusKeys()
{
    QFETCH(QString, form);
    QFETCH(QString, checked);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, focus);
    QFETCH(QString, checkedAfter);

    Open(form);
    // The click both checks the radio button and gives it the focus. When the column is empty, the
    // focus stays on OK, where the opening put it.
    if (!checked.isEmpty())
        QTest::mouseClick(Radio(checked), Qt::LeftButton);

    QStringList seen;
    for (const QString& key : keys) {
        // Keys are sent one at a time, so that a wrong step in the middle is seen even if the last
        // key happens to end on the right control.
        PressKeys({key});
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, focus);
    QCOMPARE(Checked(), checkedAfter);
    // Moving about never presses OK.
    QVERIFY(form_->isVisible());
    QCOMPARE(WrittenBy(form), std::uint8_t(0));
}

void TestChoiceDialogs::enterAndEscape_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("focus");  // the radio button checked is RadioButton2
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pressesOk");

    QTest::newRow("Enter on a radio button") << "Form2" << "RadioButton2" << "Return" << true;
    // Qt reports the keypad's Enter as a key of its own, Key_Enter with the keypad modifier, not
    // as Key_Return, so it gets separate rows.
    QTest::newRow("keypad Enter on a radio button") << "Form3" << "RadioButton2" << "Num+Enter" << true;
    QTest::newRow("Enter on OK") << "Form4" << "Button1" << "Return" << true;
    QTest::newRow("keypad Enter on OK") << "Form4" << "Button1" << "Num+Enter" << true;
    QTest::newRow("Space on OK") << "Form2" << "Button1" << "Space" << true;
    QTest::newRow("Escape on a radio button") << "Form2" << "RadioButton2" << "Escape" << false;
    QTest::newRow("Escape on OK") << "Form3" << "Button1" << "Escape" << false;
    // With Shift or Ctrl held, Enter must not press OK, whether the focus is on a radio button or
    // on OK itself.
    QTest::newRow("Shift+Enter on a radio button") << "Form2" << "RadioButton2" << "Shift+Return" << false;
    QTest::newRow("Ctrl+Enter on OK") << "Form3" << "Button1" << "Ctrl+Return" << false;
    QTest::newRow("Shift+Enter on OK") << "Form4" << "Button1" << "Shift+Return" << false;
}

void TestChoiceDialogs::enterAndEscape()
{
    QFETCH(QString, form);
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(bool, pressesOk);

    Open(form);
    QTest::mouseClick(Radio(QStringLiteral("RadioButton2")), Qt::LeftButton);
    // Moves the focus without a click, since clicking OK would press it before the key under test
    // is sent. RadioButton2 stays checked wherever the focus goes.
    form_->findChild<QWidget*>(focus)->setFocus();

    ModalWatcher watcher;
    PressKeys({key});

    QVERIFY(watcher.seen().isEmpty());
    QCOMPARE(form_->isHidden(), pressesOk);
    // RadioButton2 stands for 2 in all three dialogs, so a pressed OK stores 2. Otherwise the 0
    // from init remains.
    QCOMPARE(WrittenBy(form), std::uint8_t(pressesOk ? 2 : 0));
}

void TestChoiceDialogs::focusKeptBetweenShowings_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("byOk");

    QTest::newRow("closed by OK") << "Form2" << true;
    QTest::newRow("closed by the close box") << "Form3" << false;
    QTest::newRow("Going closed by OK") << "Form4" << true;
}

void TestChoiceDialogs::focusKeptBetweenShowings()
{
    QFETCH(QString, form);
    QFETCH(bool, byOk);

    Open(form);
    // From OK, the first Right wraps to RadioButton1 and the second goes on to RadioButton2,
    // checking it, so the Return below has a code to accept and closes the dialog.
    PressKeys({"Right", "Right"});
    QCOMPARE(QApplication::focusWidget(), Radio(QStringLiteral("RadioButton2")));
    if (byOk)
        PressKeys({"Return"});
    else
        form_->close();
    QVERIFY(form_->isHidden());

    ShowAgain();
    QCOMPARE(QApplication::focusWidget(), Radio(QStringLiteral("RadioButton2")));

    // Tab leaves the checked radio button for OK. The next showing must then start on OK although
    // RadioButton2 is still checked, which proves that the focus is remembered itself and not
    // derived from the check.
    PressKeys({"Tab"});
    form_->close();
    ShowAgain();
    QCOMPARE(QApplication::focusWidget(), Ok());
}

void TestChoiceDialogs::goingAcceleratorPressesOk_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("message");  // empty: OK wrote the code and closed the dialog

    QTest::newRow("Alt+O") << "Alt+O" << "RadioButton2" << "";
    // The letter works without Alt too, because no control in this dialog takes typed text.
    QTest::newRow("plain O") << "O" << "RadioButton2" << "";
    QTest::newRow("capital O") << "Shift+O" << "RadioButton2" << "";
    QTest::newRow("Alt+O with nothing checked") << "Alt+O" << "" << "Sellect going!";
    QTest::newRow("plain O with nothing checked") << "O" << "" << "Sellect going!";
}

void TestChoiceDialogs::goingAcceleratorPressesOk()
{
    QFETCH(QString, key);
    QFETCH(QString, checked);
    QFETCH(QString, message);

    Open(QStringLiteral("Form4"));
    QWidget* focused = Ok();
    if (!checked.isEmpty()) {
        QTest::mouseClick(Radio(checked), Qt::LeftButton);
        focused = Radio(checked);
    }
    // Confirms the starting point, without which the last comparison of this test would say
    // nothing about the focus having stayed put.
    QCOMPARE(QApplication::focusWidget(), focused);

    ModalWatcher watcher;
    PressKeys({key});

    if (message.isEmpty()) {
        QVERIFY(watcher.seen().isEmpty());
        QVERIFY(form_->isHidden());
        QCOMPARE(Conditions.Going, std::uint8_t(2));
    } else {
        QCOMPARE(watcher.only().text, message);
        QVERIFY(form_->isVisible());
        QCOMPARE(Conditions.Going, std::uint8_t(0));
    }
    // OK was pressed where the focus was, without taking it.
    QCOMPARE(form_->focusWidget(), focused);
}

// Supplies the program's main function for this class. The .moc include has to follow, since a
// Q_OBJECT class defined in a .cpp file needs its generated code compiled into that same file.
DORVANE_UI_TEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
