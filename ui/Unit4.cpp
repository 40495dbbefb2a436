#include "ui/Unit4.h"

#include "ui/Conditions.h"
#include "ui/MessageBox.h"

#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : TParameterForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Going"));
    UseFixedBorder(QSize(166, 102));

    RadioButton1 = Place<QRadioButton>("RadioButton1", QRect(8, 8, 49, 17));
    RadioButton1->setText(QStringLiteral("Dry "));
    RadioButton2 = Place<QRadioButton>("RadioButton2", QRect(8, 32, 49, 17));
    RadioButton2->setText(QStringLiteral("Wet"));
    RadioButton3 = Place<QRadioButton>("RadioButton3", QRect(8, 56, 49, 17));
    RadioButton3->setText(QStringLiteral("Snow"));
    RadioButton4 = Place<QRadioButton>("RadioButton4", QRect(8, 80, 49, 17));
    RadioButton4->setText(QStringLiteral("Ice"));
    Button1 = Place<QPushButton>("Button1", QRect(64, 72, 97, 25));
    Button1->setText(QStringLiteral("&OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    // The button's own mnemonic would move the focus onto OK, and the dialog
    // reopens where the focus was: these press OK and leave the focus alone.
    // No control here takes typed letters, so a plain O works as well, in
    // either case, as the accelerator letter does.
    Button1->setShortcut(QKeySequence());
    for (const QKeyCombination key : {QKeyCombination(Qt::AltModifier, Qt::Key_O), QKeyCombination(Qt::Key_O),
                                      QKeyCombination(Qt::ShiftModifier, Qt::Key_O)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, Button1, &QPushButton::click);
    }

    // Nothing is checked yet, so OK is the only tab stop.
    Button1->setFocus();
}

void TForm4::Button1Click()
{
    if (RadioButton1->isChecked()) {
        Conditions.Going = 1;
    } else if (RadioButton2->isChecked()) {
        Conditions.Going = 2;
    } else if (RadioButton3->isChecked()) {
        Conditions.Going = 3;
    } else if (RadioButton4->isChecked()) {
        Conditions.Going = 4;
    } else {
        dorvane::ShowMessage(QStringLiteral("Sellect going!"));
        return;
    }
    accept();
}
