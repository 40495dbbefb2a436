/*
 * Checks the help window, TForm8, which shows a read-only text and an OK button. init() and
 * cleanup() give each test and data row a form of its own. Text and look are read straight from
 * the controls, after showing the form where line layout and drawn pixels matter. Focus and keys
 * are exercised while exec() runs the form, by a callback handed to a ModalWatcher, and what it
 * records is compared once exec() has returned.
 */
#include "UiTestSupport.h"

#include "ui/Unit8.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>

#include <memory>

// The address given to CMake, passed to this test on its own path.
const QString ConfiguredWebAddress = QStringLiteral(DORVANE_CONFIGURED_WEB_ADDRESS);

class TestUnit8 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void helpLines();
    void helpShownWholeOnTheWindowColour();
    void focusStartsInTextAndTabsToOk();
    void keys_data();
    void keys();

private:
    // Both getters search again on each call, since the form is replaced between tests. A child of
    // another name or class gives null.
    QPlainTextEdit* Memo() const { return form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo")); }
    QPushButton* Button1() const { return form_->findChild<QPushButton*>(QStringLiteral("Button1")); }

    std::unique_ptr<TForm8> form_;
};

void TestUnit8::init()
{
    form_ = std::make_unique<TForm8>();
}

void TestUnit8::cleanup()
{
    form_.reset();
}

void TestUnit8::window()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form8"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("How to ..."));
    QCOMPARE(FixedFrameMismatch(form_.get(), QSize(304, 213)), QString());
}

void TestUnit8::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Memo") << "Memo" << QRect(8, 8, 281, 169);
    QTest::newRow("Button1") << "Button1" << QRect(120, 184, 75, 25);
}

void TestUnit8::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    QCOMPARE(PlacementMismatch(form_.get(), name, geometry), QString());
}

void TestUnit8::helpLines()
{
    // Four of the lines end in a blank that belongs to the text; leaving one out makes the
    // comparison fail.
    const QString blank = QStringLiteral(" ");
    const QStringList lines{
        "To use this program you must follow the next steps:",
        "",
        "chose the road category, gears status, Ke and going" + blank,
        "from the DATA menu. After that type down the speed" + blank,
        "of the car and then press the Calculate button. In the" + blank,
        "field below you will see the result of your calculation." + blank,
        "For more information please visit my web page",
        "",
        QString(51, QLatin1Char(' ')) + ConfiguredWebAddress,
        "",
        "Thanks for trying this program.",
    };
    // Splitting would also show a line break too many at the end as a twelfth, empty line.
    QCOMPARE(Memo()->toPlainText().split(QLatin1Char('\n')), lines);
    QVERIFY(Memo()->isReadOnly());
    QCOMPARE(Button1()->text(), QStringLiteral("OK"));
    QVERIFY(Button1()->isDefault());
}

void TestUnit8::helpShownWholeOnTheWindowColour()
{
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

    // No line breaks inside the box (line 9 is the widest) and nothing hides below its edge.
    for (QTextBlock line = Memo()->document()->begin(); line.isValid(); line = line.next())
        QVERIFY2(line.layout()->lineCount() == 1, qPrintable(QStringLiteral("wrapped: \"%1\"").arg(line.text())));
    QCOMPARE(Memo()->verticalScrollBar()->maximum(), 0);
    QCOMPARE(Memo()->horizontalScrollBar()->maximum(), 0);

    // Blank text area, right of the short last line, as drawn.
    const QImage drawn = Memo()->viewport()->grab().toImage();
    // The box has to blend into the form: both samples, 10 pixels from the right edge, one near
    // the bottom and one beside the first line, must have the form's own colour.
    const QColor face = form_->palette().color(QPalette::Window);
    QCOMPARE(drawn.pixelColor(drawn.width() - 10, drawn.height() - 10), face);
    QCOMPARE(drawn.pixelColor(drawn.width() - 10, 5), face);
}

void TestUnit8::focusStartsInTextAndTabsToOk()
{
    QList<QWidget*> focus;
    // Four readings are taken: the text at the start, OK after Tab, the text again after the
    // second Tab, and OK after Backtab. The text must therefore pass Tab on instead of taking it
    // as a character.
    ModalWatcher watcher([&](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        focus << QApplication::focusWidget();
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        focus << QApplication::focusWidget();
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        focus << QApplication::focusWidget();
        QTest::keyClick(box->focusWidget(), Qt::Key_Backtab);
        focus << QApplication::focusWidget();
    });
    form_->exec();

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form8"));
    QCOMPARE(focus, (QList<QWidget*>{Memo(), Button1(), Memo(), Button1()}));
}

void TestUnit8::keys_data()
{
    QTest::addColumn<bool>("onOk");  // else in the text
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");

    const Qt::KeyboardModifiers none;
    // The text takes Enter itself: it neither reaches the default button nor changes the text.
    QTest::newRow("Enter in the text") << false << Qt::Key_Return << none << false;
    QTest::newRow("keypad Enter in the text") << false << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                              << false;
    QTest::newRow("Ctrl+Enter in the text") << false << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                                            << false;
    QTest::newRow("Escape in the text") << false << Qt::Key_Escape << none << false;
    QTest::newRow("a letter in the text") << false << Qt::Key_X << none << false;
    QTest::newRow("Enter on OK") << true << Qt::Key_Return << none << true;
    QTest::newRow("keypad Enter on OK") << true << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Space on OK") << true << Qt::Key_Space << none << true;
    QTest::newRow("Escape on OK") << true << Qt::Key_Escape << none << false;
}

void TestUnit8::keys()
{
    QFETCH(bool, onOk);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);

    // Compared again at the end, so a key that edits the text would show.
    const QString text = Memo()->toPlainText();
    const QSignalSpy clicks(Button1(), &QPushButton::clicked);
    // Read inside the callback, because the form is hidden after exec() whatever the key did, as
    // the last check requires.
    bool openAfterKey = false;
    ModalWatcher watcher([&](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        // Focus starts in the text, so one Tab brings it to OK. If the tab order changes, the rows
        // for OK send their key to the wrong control.
        if (onOk)
            QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(box->focusWidget(), key, modifiers);
        openAfterKey = box->isVisible();
    });
    form_->exec();

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form8"));
    QCOMPARE(openAfterKey, !closes);
    // Exactly one click shows that the window closed through the button and not by some other
    // path.
    QCOMPARE(clicks.count(), closes ? 1 : 0);
    QCOMPARE(Memo()->toPlainText(), text);
    QVERIFY(form_->isHidden());
}

DORVANE_UI_TEST_MAIN(TestUnit8)
#include "tst_unit8.moc"
