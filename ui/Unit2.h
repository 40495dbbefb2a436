#pragma once

#include "ui/ParameterForm.h"

class QPushButton;
class QRadioButton;

// The Road category dialog, the only writer of Conditions.RoadCategory.
class TForm2 : public TParameterForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

private slots:
    void Button1Click();

private:
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* Button1;
};

// Created once at start-up; nullptr before that.
extern TForm2* Form2;
