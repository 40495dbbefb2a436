#pragma once

#include "ui/DialogForm.h"

// The Road category dialog.
class TForm2 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm2* Form2;
