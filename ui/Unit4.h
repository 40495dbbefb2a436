#pragma once

#include "ui/ParameterForm.h"

class QPushButton;
class QRadioButton;

// The Going dialog, the only writer of Conditions.Going.
class TForm4 : public TParameterForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

private slots:
    void Button1Click();

private:
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QPushButton* Button1;
};

// Created once at start-up; nullptr before that.
extern TForm4* Form4;
