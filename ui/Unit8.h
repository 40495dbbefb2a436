#pragma once

#include "ui/forms/DialogForm.h"

class QPushButton;
class TReadOnlyMemo;

// The help window: how to use the program.
class TForm8 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);

private slots:
    void Button1Click();

private:
    void CreateControls();

    TReadOnlyMemo* Memo;
    QPushButton* Button1;
};

// Created once at start-up; nullptr before that.
extern TForm8* Form8;
