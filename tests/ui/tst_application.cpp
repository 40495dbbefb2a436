/*
 * Checks what the application object does when an exception escapes an event handler or a
 * connected slot: the program must go on and show the error in a box owned by the window that
 * failed. Small test objects throw on request, and a ModalWatcher set up beforehand reads and
 * closes the box before the failing call returns. Two further tests cover the title made from the
 * executable's path and the rereading of the decimal separator when the locale changes.
 */
#include "UiTestSupport.h"

#include "core/DecimalSeparator.h"
#include "core/Errors.h"
#include "ui/program/ApplicationTitle.h"
#include "ui/boxes/HandlerError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <new>
#include <stdexcept>

namespace {

// Throws the exception it was given from the next event it receives.
class ThrowingObject : public QObject {
public:
    // The exception comes in as a function, so one class serves every data row whatever type it
    // throws.
    explicit ThrowingObject(std::function<void()> fail) : fail_(std::move(fail)) {}

    bool event(QEvent* event) override
    {
        // Only a User event throws; others that Qt may send to the object are handled normally.
        if (event->type() == QEvent::User)
            fail_();
        return QObject::event(event);
    }

private:
    std::function<void()> fail_;
};

// A window whose handler fails, and a control in it whose every event fails.
class FailingWindow : public QWidget {
public:
    FailingWindow()
    {
        setWindowTitle(QStringLiteral("failing"));
        // The window is the control's parent, so it deletes the control and can be reached from it
        // through the parent chain.
        control_ = new ThrowingControl(this);
    }

    void Fail() { throw dorvane::IoError(2); }
    QWidget* control() const { return control_; }

private:
    class ThrowingControl : public QWidget {
    public:
        using QWidget::QWidget;
        bool event(QEvent* event) override
        {
            // Events of showing and painting must get through, or the window would fail before the
            // test asks it to.
            if (event->type() == QEvent::User)
                throw dorvane::IoError(2);
            return QWidget::event(event);
        }
    };

    QWidget* control_ = nullptr;
};

}  // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data();
    void titleFromExecutable();
    void errorFromEventShownInErrorBox_data();
    void errorFromEventShownInErrorBox();
    void errorBoxOwnedByFailingWindow_data();
    void errorBoxOwnedByFailingWindow();
    void localeChangeRereadsDecimalSeparator();
};

// Taken together the rows expect this: keep what follows the last slash, cut it at its first dot,
// leave the first character as it is and lower the rest. "C:/Program Files/DORVANE.EXE" becomes
// "DORVANE.EXE", then "DORVANE", then "Dorvane".
void TestApplication::titleFromExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain name") << "/usr/bin/dorvane" << "dorvane";
    QTest::newRow("first letter keeps its case") << "/usr/bin/Dorvane" << "Dorvane";
    QTest::newRow("extension cut, rest lowered") << "C:/Program Files/DORVANE.EXE" << "Dorvane";
    QTest::newRow("cut at the first dot") << "my.tool.v2.exe" << "my";
    QTest::newRow("dot in a directory does not count") << "/opt/dorvane.d/BRAKE" << "Brake";
    // The dot is the first character of the name, so the cut leaves nothing in front of it.
    QTest::newRow("only an extension leaves nothing") << "/opt/app/.hidden" << "";
    QTest::newRow("first character lowered stays lowered") << "dORVANE" << "dorvane";
    QTest::newRow("blanks and digits kept") << "Brake Calc 2.exe" << "Brake calc 2";
    QTest::newRow("letters beyond ASCII lowered") << QString::fromUtf8("/bin/ÉCOLE-ÜBER") << QString::fromUtf8("École-über");
    QTest::newRow("empty") << "" << "";
}

void TestApplication::titleFromExecutable()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(dorvane::ApplicationTitleFor(path), title);
}

void TestApplication::errorFromEventShownInErrorBox_data()
{
    // QtTest checks the type of each value against its column, so the lambdas below are wrapped in
    // std::function explicitly.
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("text");

    // The expected texts follow the error box's rule for endings: a final letter gets a full stop,
    // while the '!' further down stays as it is.
    QTest::newRow("I/O error gets a full stop")
        << std::function<void()>([] { throw dorvane::IoError(2); }) << "File not found.";
    QTest::newRow("conversion error ends in a quote and a letter")
        << std::function<void()>([] { throw dorvane::ConvertError("6x"); })
        << "'6x' is not a valid floating point value.";
    QTest::newRow("floating-point error")
        << std::function<void()>([] { throw dorvane::FloatError(dorvane::FloatError::Kind::Overflow); })
        << "Floating point overflow.";
    // Not one of the core's errors, but the program must not end on it either.
    QTest::newRow("other std::exception ending in '!'")
        << std::function<void()>([] { throw std::runtime_error("Out of paper!"); }) << "Out of paper!";
    // The text before the stop is what() of the standard library in use, and its wording is left
    // to the implementation.
    QTest::newRow("std::bad_alloc") << std::function<void()>([] { throw std::bad_alloc(); }) << "std::bad_alloc.";
}

void TestApplication::errorFromEventShownInErrorBox()
{
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, text);

    ThrowingObject object(fail);
    // The watcher has to exist before the event is sent, since the box opens and closes inside
    // sendEvent.
    ModalWatcher watcher;
    QEvent event(QEvent::User);
    // Returning at all shows the program went on past the error.
    QCOMPARE(QCoreApplication::sendEvent(&object, &event), false);

    const SeenBox box = watcher.only();
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, QStringLiteral("tst_application"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
}

// The two rows reach the same error by different routes. In the first the window is handed to
// Guarded by name; in the second only the child control receives the event, and the box must still
// belong to its window.
void TestApplication::errorBoxOwnedByFailingWindow_data()
{
    QTest::addColumn<std::function<void(FailingWindow&)>>("fail");

    QTest::newRow("a connected handler")
        << std::function<void(FailingWindow&)>([](FailingWindow& window) {
               // Guarded returns a callable, which is called at once here in place of a signal.
               dorvane::Guarded(&window, &FailingWindow::Fail)();
           });
    QTest::newRow("an event of a control") << std::function<void(FailingWindow&)>([](FailingWindow& window) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(window.control(), &event);
    });
}

void TestApplication::errorBoxOwnedByFailingWindow()
{
    QFETCH(std::function<void(FailingWindow&)>, fail);

    // Another window has the keyboard, as the main window may still have it
    // a moment after a dialog of its own closed.
    FailingWindow failing;
    QWidget other;
    failing.show();
    other.show();
    other.activateWindow();
    // With another window surely active, a box that merely took the active window as its owner
    // would fail the last comparison.
    QVERIFY(WaitUntilActive(&other));

    QWidget* owner = nullptr;
    // The parent is read while the box is still open; the pointer is only compared afterwards.
    ModalWatcher watcher([&owner](QWidget* box) { owner = box->parentWidget(); });
    fail(failing);

    QCOMPARE(watcher.only().text, QStringLiteral("File not found."));
    QCOMPARE(owner, &failing);
}

void TestApplication::localeChangeRereadsDecimalSeparator()
{
    // The separator starts as '#', so that reading the user's own one counts as a change.
    const ScopedDecimalSeparator unusual('#');
    // The spy must be in place before the first event. The cast works because the main() of this
    // test creates a TApplication.
    const QSignalSpy changed(qobject_cast<TApplication*>(qApp), &TApplication::DecimalSeparatorChanged);
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &localeChange);
    QCOMPARE(dorvane::DecimalSeparator(), dorvane::UserDecimalSeparator());
    QCOMPARE(changed.count(), 1);

    // Read again and found the same, it is no change.
    QCoreApplication::sendEvent(qApp, &localeChange);
    // The spy's count adds up over both events, so 1 means that the second one emitted nothing.
    QCOMPARE(changed.count(), 1);
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file.
DORVANE_UI_TEST_MAIN(TestApplication)
#include "tst_application.moc"
