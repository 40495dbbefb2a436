// A thousand failed calculations in a row, each error box closed as a user
// would, leave the main window working and as it was.
#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void thousandErrorBoxes();
};

void TestSoak::thousandErrorBoxes()
{
    TemporaryWorkingDirectory directory;
    QVERIFY(directory.entered());
    ScopedDecimalSeparator separator(',');
    Conditions = {1, 1, 1, 1.2};
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* speed = form.findChild<QLineEdit*>("Edit1");
    auto* result = form.findChild<QLineEdit*>("Edit2");
    auto* calculate = form.findChild<QPushButton*>("Button1");

    // Enter reaches the window once it is active again after the last box
    // (the offscreen platform needs to be asked).
    const auto pressEnter = [&] {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(speed, Qt::Key_Return);
    };

    directory.Write("Fi.dat", FiDatOf("0.7"));
    QTest::keyClicks(speed, "60");
    QTest::keyClick(speed, Qt::Key_Return);
    QCOMPARE(result->text(), QStringLiteral("24,30"));
    const qsizetype topLevels = QApplication::topLevelWidgets().size();

    // Broken in turn: a decimal comma, then no file at all.
    directory.Write("Fi.dat", "0,7\n");
    int shown = 0;
    {
        ModalWatcher watcher;
        for (int press = 0; press < 1000; ++press) {
            if (press == 500)
                directory.Remove("Fi.dat");
            if (press % 2 == 0)
                QTest::mouseClick(calculate, Qt::LeftButton);
            else
                pressEnter();
        }
        for (const SeenBox& box : watcher.seen()) {
            const QString expected = shown < 500 ? QStringLiteral("Invalid numeric input.")
                                                 : QStringLiteral("File not found.");
            if (box.text != expected)
                QFAIL(qPrintable(QStringLiteral("box %1 said: %2").arg(shown).arg(box.text)));
            ++shown;
        }
    }
    QCOMPARE(shown, 1000);
    QCOMPARE(result->text(), QStringLiteral("24,30"));
    QCOMPARE(speed->text(), QStringLiteral("60"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), topLevels);  // every box is gone

    // Still responsive: the next press calculates again.
    directory.Write("Fi.dat", FiDatOf("0.35"));
    pressEnter();
    QCOMPARE(result->text(), QStringLiteral("48,59"));
    Conditions = {};
}

DORVANE_UI_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
