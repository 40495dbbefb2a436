// One press of Calculate through the main window, result painted, beside the
// core's CalculateDistance alone on the same Fi.dat.
#include "core/BrakingDistance.h"
#include "core/DecimalSeparator.h"
#include "ui/application/Application.h"
#include "ui/program/Conditions.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class CalculateBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(directory_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(directory_.path());
        QFile table("Fi.dat");
        QVERIFY(table.open(QIODevice::WriteOnly));
        for (int i = 0; i < 36; ++i)
            table.write(QByteArray::number(0.1 + i * 0.02) + "    a comment on the line\n");
        table.close();
        dorvane::SetDecimalSeparator(',');
        Conditions = {2, 3, 4, 1.2};
    }

    void cleanupTestCase() { QDir::setCurrent(previous_); }

    // As the user does it: the mouse presses and releases Calculate (the
    // button is drawn pressed and released), the result is drawn.
    void pressCalculate()
    {
        TForm1 form;
        ShowWithSpeed(form);
        QBENCHMARK {
            result_->clear();
            QTest::mouseClick(calculate_, Qt::LeftButton);
            result_->repaint();
        }
        QCOMPARE(result_->text(), QString("30,37"));
    }

    // The handler alone and the drawing of its result.
    void calculateHandler()
    {
        TForm1 form;
        ShowWithSpeed(form);
        QBENCHMARK {
            result_->clear();
            calculate_->click();
            result_->repaint();
        }
        QCOMPARE(result_->text(), QString("30,37"));
    }

    // The toolkit's floor for showing any result: set the text of the same
    // field and draw it.
    void anchorSetTextAndPaint()
    {
        TForm1 form;
        ShowWithSpeed(form);
        QBENCHMARK {
            result_->clear();
            result_->setText(QStringLiteral("30,37"));
            result_->repaint();
        }
    }

    void coreCalculateDistance()
    {
        std::optional<std::string> text;
        QBENCHMARK {
            text = dorvane::CalculateDistance(Conditions, "60");
        }
        QCOMPARE(text.value(), std::string("30,37"));
    }

private:
    void ShowWithSpeed(TForm1& form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QLineEdit*>("Edit1")->setText("60");
        result_ = form.findChild<QLineEdit*>("Edit2");
        calculate_ = form.findChild<QPushButton*>("Button1");
    }

    QLineEdit* result_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QTemporaryDir directory_;
    QString previous_;
};

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    CalculateBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "CalculateBench.moc"
