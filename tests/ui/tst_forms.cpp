/*
 * Checks the placing, focus, keys and text colours of the program's windows on real widgets. The
 * placing arithmetic is tested as a plain function first, then on a shown form. Tests that open a
 * modal window make a ModalWatcher beforehand, because the opening call blocks until the window
 * closes; what happens inside is noted in the watcher's callback and compared afterwards. The last
 * test builds the program's windows under each palette and measures their text contrast.
 */
#include "UiTestSupport.h"

#include "ui/forms/DialogForm.h"
#include "ui/windowing/ShowModal.h"
#include "ui/boxes/MessageBox.h"
#include "ui/application/ProgramWindows.h"
#include "ui/windowing/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class TestForms : public QObject {
    Q_OBJECT

private slots:
    void centredOnDesktop_data();
    void centredOnDesktop();
    void firstShowingCentredLaterOnesKeepPosition();
    void keyboardBackToOwnerAfterModal_data();
    void keyboardBackToOwnerAfterModal();
    void dialogKeys_data();
    void dialogKeys();
    void dialogCloseBoxHidesOnly();
    void everyTextReadable_data();
    void everyTextReadable();
};

void TestForms::centredOnDesktop_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("even margins") << QRect(0, 0, 1024, 768) << QSize(384, 174) << QPoint(320, 297);
    // (1024 - 385) / 2 = 319.5 and (768 - 175) / 2 = 296.5, both cut to the whole pixel below.
    QTest::newRow("odd margins truncated") << QRect(0, 0, 1024, 768) << QSize(385, 175) << QPoint(319, 296);
    QTest::newRow("window as large as desktop") << QRect(0, 0, 640, 480) << QSize(640, 480) << QPoint(0, 0);
    // A negative half would be truncated toward zero as well, but the corner never goes above or left of 0.
    QTest::newRow("window wider than desktop") << QRect(0, 0, 300, 480) << QSize(385, 174) << QPoint(0, 153);
    QTest::newRow("window taller than desktop") << QRect(0, 0, 1024, 100) << QSize(385, 174) << QPoint(319, 0);
    // The desktop's own corner is added: 1920 + (1280 - 385) / 2 = 2367 across, (1024 - 174) / 2 =
    // 425 down.
    QTest::newRow("desktop not at the origin") << QRect(1920, 0, 1280, 1024) << QSize(385, 174) << QPoint(2367, 425);
}

void TestForms::centredOnDesktop()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, window);
    QFETCH(QPoint, topLeft);
    QCOMPARE(dorvane::CentredOnDesktop(desktop, window), topLeft);
}

void TestForms::firstShowingCentredLaterOnesKeepPosition()
{
    TDialogForm form;
    form.setFixedSize(204, 100);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Centred by the outer size, frame included, on the whole screen rather than the area panels
    // leave free.
    QCOMPARE(form.pos(), dorvane::CentredOnDesktop(form.screen()->geometry(), form.frameGeometry().size()));

    // Moved off centre, so that centring again at the second showing would give a different
    // position.
    form.move(form.pos() + QPoint(-40, 30));
    const QPoint moved = form.pos();
    form.close();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pos(), moved);
}

void TestForms::keyboardBackToOwnerAfterModal_data()
{
    QTest::addColumn<std::function<void(QWidget*)>>("show");

    QTest::newRow("a dialog") << std::function<void(QWidget*)>([](QWidget* owner) {
        // The dialog is gone when the lambda returns, so the owner's focus is checked after its
        // destruction.
        TDialogForm dialog(owner);
        dorvane::ShowModal(owner, dialog);
    });
    QTest::newRow("a message box") << std::function<void(QWidget*)>([](QWidget* owner) {
        dorvane::ShowMessage(owner, QStringLiteral("There is no any input data."));
    });
}

void TestForms::keyboardBackToOwnerAfterModal()
{
    QFETCH(std::function<void(QWidget*)>, show);

    // Another window still has the keyboard when the owner shows its dialog,
    // as a window manager may hand it back to the owner only a little after
    // the owner's last dialog closed.
    QWidget owner;
    QWidget other;
    owner.show();
    other.show();
    other.activateWindow();
    QVERIFY(WaitUntilActive(&other));

    ModalWatcher closesIt;
    show(&owner);

    QCOMPARE(closesIt.seen().size(), 1);
    QVERIFY(WaitUntilActive(&owner));
}

void TestForms::dialogKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("okClicks");

    // QDialog rejects on Escape by default, so this row holds only if the form overrides that.
    QTest::newRow("Escape does nothing") << Qt::Key_Escape << true << 0;
    QTest::newRow("Enter presses the default button") << Qt::Key_Return << false << 1;
    QTest::newRow("keypad Enter presses the default button") << Qt::Key_Enter << false << 1;
}

void TestForms::dialogKeys()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, staysOpen);
    QFETCH(int, okClicks);

    TDialogForm form;
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    const QSignalSpy clicks(ok, &QPushButton::clicked);

    bool openAfterKey = false;
    ModalWatcher watcher([&](QWidget* box) {
        QTest::keyClick(box, key);
        // Read while the form is still in exec(); afterwards it is hidden whichever key was
        // pressed.
        openAfterKey = box->isVisible();
    });
    form.exec();

    QCOMPARE(watcher.only().objectName, form.objectName());
    QCOMPARE(openAfterKey, staysOpen);
    QCOMPARE(clicks.count(), okClicks);
}

void TestForms::dialogCloseBoxHidesOnly()
{
    // The QPointer turns null if closing deletes the form, which a plain pointer could not show.
    QPointer<TDialogForm> form = new TDialogForm;
    form->setObjectName(QStringLiteral("Kept"));
    bool closedByCloseBox = false;
    ModalWatcher watcher([&](QWidget* box) {
        box->close();
        closedByCloseBox = !box->isVisible();
    });
    form->exec();

    QVERIFY(closedByCloseBox);
    QVERIFY(!form.isNull());
    QVERIFY(form->isHidden());
    delete form;
}

void TestForms::everyTextReadable_data()
{
    AddPaletteRows();
}

// Every caption and text of every window, in the colours it is drawn in.
void TestForms::everyTextReadable()
{
    QFETCH(QPalette, palette);

    const QPalette previous = QApplication::palette();
    // Set before the windows are made, so they are built with these colours.
    QApplication::setPalette(palette);
    QStringList unreadable;
    {
        TProgramWindows windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                // A widget without the property gives an invalid QVariant, hence an empty string,
                // and is skipped.
                const bool hasText = !control->property("text").toString().isEmpty() ||
                                     !control->property("plainText").toString().isEmpty();
                // isVisibleTo() also holds for controls of a window not shown yet, where
                // isVisible() would be false and skip them all.
                if (!hasText || !control->isVisibleTo(window))
                    continue;
                const double contrast = PaletteTextContrast(control);
                if (contrast < 4.5)
                    unreadable << QStringLiteral("%1.%2: %3").arg(window->objectName(), control->objectName()).arg(contrast);
            }
        }
    }
    // Restored before the check, since a failing QVERIFY2 returns at once and would leave the
    // palette to later tests.
    QApplication::setPalette(previous);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
}

DORVANE_UI_TEST_MAIN(TestForms)
#include "tst_forms.moc"
