/*
 * Tests the program's message box and error box by opening them for real and comparing what they
 * show with what was asked for. A test that opens a box arms a ModalWatcher first, because the
 * show call comes back only after the box has closed. While the box is open, the watcher records
 * it and runs the test's callback, if there is one. The checks after the call read that record or
 * the variables the callback filled. The rule for ending an error text is also tested directly,
 * with no window.
 */
#include "UiTestSupport.h"

#include "ui/boxes/ErrorBox.h"
#include "ui/boxes/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// "_data", which supplies its rows. Rename both together, or the test loses its rows.
class TestBoxes : public QObject {
    Q_OBJECT

private slots:
    void messageBoxShowsTextUnchanged_data();
    void messageBoxShowsTextUnchanged();
    void messageBoxClosesOnKey_data();
    void messageBoxClosesOnKey();
    void messageBoxWrapsAtHalfScreenWidth_data();
    void messageBoxWrapsAtHalfScreenWidth();
    void messageBoxCentredOnScreen();
    void errorBoxText_data();
    void errorBoxText();
    void errorBox();
};

void TestBoxes::messageBoxShowsTextUnchanged_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("sentence with its own stop") << "There is no any input data.";
    QTest::newRow("no stop is added") << "Chose a value for Ke";
    QTest::newRow("markup stays literal") << "<b>bold</b> & <i>not</i>";
    QTest::newRow("line break kept") << "first line\nsecond line";
}

void TestBoxes::messageBoxShowsTextUnchanged()
{
    QFETCH(QString, text);

    ModalWatcher watcher;
    dorvane::ShowMessage(QApplication::activeWindow(), text);

    const SeenBox box = watcher.only();
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, QStringLiteral("tst_boxes"));
    QVERIFY(!box.hasPicture);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
}

void TestBoxes::messageBoxClosesOnKey_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Enter: OK is the default button") << Qt::Key_Return;
    QTest::newRow("Escape: OK is the cancel button") << Qt::Key_Escape;
    QTest::newRow("Space: OK has the focus") << Qt::Key_Space;
}

void TestBoxes::messageBoxClosesOnKey()
{
    QFETCH(Qt::Key, key);

    bool closedByKey = false;
    ModalWatcher watcher([&](QWidget* box) {
        // The key goes to the control that has the focus, as a real key press would, and to the
        // box itself if none has.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        // Read inside the callback, because the watcher closes any box still open afterwards.
        // Checked later, the box would be closed whatever the key did.
        closedByKey = !box->isVisible();
    });
    dorvane::ShowMessage(QApplication::activeWindow(), QStringLiteral("Sellect going!"));
    QVERIFY(closedByKey);
}

void TestBoxes::messageBoxWrapsAtHalfScreenWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("short text on one line") << "Sellect a road category!" << false;
    QTest::newRow("long text wrapped") << QStringLiteral("word ").repeated(200).trimmed() << true;
}

void TestBoxes::messageBoxWrapsAtHalfScreenWidth()
{
    QFETCH(QString, text);
    QFETCH(bool, wraps);

    QRect label;
    int lineHeight = 0;
    int screenWidth = 0;
    // The label is measured while the box is open, since SeenBox keeps the box's frame but not the
    // label's size.
    ModalWatcher watcher([&](QWidget* box) {
        const QLabel* message = box->findChild<QLabel*>(QStringLiteral("Message"));
        label = message->geometry();
        lineHeight = message->fontMetrics().height();
        screenWidth = box->screen()->geometry().width();
    });
    dorvane::ShowMessage(QApplication::activeWindow(), text);

    QVERIFY(label.width() <= screenWidth / 2);
    if (wraps) {
        // Filled up to the limit, less at most one word that moved to the next line.
        QVERIFY2(label.width() > screenWidth / 2 - 50, qPrintable(QString::number(label.width())));
        QVERIFY(label.height() >= 2 * lineHeight);
    } else {
        QVERIFY(label.height() < 2 * lineHeight);
    }
}

void TestBoxes::messageBoxCentredOnScreen()
{
    ModalWatcher watcher;
    dorvane::ShowMessage(QApplication::activeWindow(), QStringLiteral("There is no any input data."));

    const SeenBox box = watcher.only();
    const QPoint offset = box.geometry.center() - box.screen.center();
    // One pixel is allowed for rounding. On a screen 1920 wide, centred on 959, a box 301 wide can
    // start at 809 or 810, which puts its centre on 959 or 960.
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestBoxes::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("final letter") << "File not found" << "File not found.";
    QTest::newRow("final digit") << "I/O error 13" << "I/O error 13.";
    QTest::newRow("final full stop (46) kept single") << "Done." << "Done.";
    QTest::newRow("final '!' (33)") << "Stop!" << "Stop!";
    QTest::newRow("final ')' (41)") << "Failed (disk)" << "Failed (disk)";
    QTest::newRow("final quote (39)") << "'60,5'" << "'60,5'";
    QTest::newRow("final blank (32)") << "Trailing " << "Trailing ";
    QTest::newRow("final '-' (45)") << "x -" << "x -";
    // The first code above 46.
    QTest::newRow("final '/' (47)") << "a/b/" << "a/b/.";
    QTest::newRow("final letter beyond ASCII") << QString::fromUtf8("Größe") << QString::fromUtf8("Größe.");
    QTest::newRow("empty stays empty") << "" << "";
}

void TestBoxes::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(dorvane::ErrorBoxText(message), shown);
}

void TestBoxes::errorBox()
{
    // Starts as a value the test does not expect, so the check for PlainText passes only if the
    // callback has read the real format.
    Qt::TextFormat format = Qt::RichText;
    QStringList focusableTexts;  // read by a screen reader as controls of their own, not as the alert's text
    ModalWatcher watcher([&](QWidget* box) {
        format = qobject_cast<QMessageBox*>(box)->textFormat();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            // Only labels with text count, so an icon's label is ignored.
            if (!label->text().isEmpty() && label->focusPolicy() != Qt::NoFocus)
                focusableTexts << label->text();
        }
    });
    dorvane::ShowErrorBox(nullptr, QStringLiteral("'<b>60</b>' is not a valid floating point value"));

    const SeenBox box = watcher.only();
    QCOMPARE(box.caption, QStringLiteral("tst_boxes"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("'<b>60</b>' is not a valid floating point value."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(focusableTexts, QStringList());
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
}

DORVANE_UI_TEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
