#include "ui/Unit3.h"

#include "ui/Conditions.h"
#include "ui/MessageBox.h"

#include <QPushButton>
#include <QRadioButton>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : TParameterForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Gears"));
    UseFixedBorder(QSize(184, 114));

    RadioButton1 = Place<QRadioButton>("RadioButton1", QRect(40, 8, 113, 17));
    RadioButton1->setText(QStringLiteral("Perfect gears"));
    RadioButton2 = Place<QRadioButton>("RadioButton2", QRect(40, 32, 113, 17));
    RadioButton2->setText(QStringLiteral("Normal gears"));
    RadioButton3 = Place<QRadioButton>("RadioButton3", QRect(40, 56, 113, 17));
    // The first letter is the Cyrillic capital Te, not a Latin T.
    RadioButton3->setText(QStringLiteral(u"\u0422hreadbare gears"));
    Button1 = Place<QPushButton>("Button1", QRect(48, 80, 97, 25));
    Button1->setText(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    // Nothing is checked yet, so OK is the only tab stop.
    Button1->setFocus();
}

void TForm3::Button1Click()
{
    if (RadioButton1->isChecked()) {
        Conditions.GearsStatus = 1;
    } else if (RadioButton2->isChecked()) {
        Conditions.GearsStatus = 2;
    } else if (RadioButton3->isChecked()) {
        Conditions.GearsStatus = 3;
    } else {
        dorvane::ShowMessage(QStringLiteral("Sellect a gears status!"));
        return;
    }
    accept();
}
