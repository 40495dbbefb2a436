#include "ui/Unit2.h"

#include "ui/Conditions.h"
#include "ui/MessageBox.h"

#include <QPushButton>
#include <QRadioButton>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TParameterForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Category"));
    UseFixedBorder(QSize(138, 122));

    RadioButton1 = Place<QRadioButton>("RadioButton1", QRect(16, 16, 113, 17));
    RadioButton1->setText(QStringLiteral("First class road"));
    RadioButton2 = Place<QRadioButton>("RadioButton2", QRect(16, 40, 113, 17));
    RadioButton2->setText(QStringLiteral("Second class road"));
    RadioButton3 = Place<QRadioButton>("RadioButton3", QRect(16, 64, 113, 17));
    RadioButton3->setText(QStringLiteral("Third class road"));
    Button1 = Place<QPushButton>("Button1", QRect(32, 88, 81, 25));
    Button1->setText(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    // Nothing is checked yet, so OK is the only tab stop.
    Button1->setFocus();
}

void TForm2::Button1Click()
{
    if (RadioButton1->isChecked()) {
        Conditions.RoadCategory = 1;
    } else if (RadioButton2->isChecked()) {
        Conditions.RoadCategory = 2;
    } else if (RadioButton3->isChecked()) {
        Conditions.RoadCategory = 3;
    } else {
        dorvane::ShowMessage(QStringLiteral("Sellect a road category!"));
        return;
    }
    accept();
}
