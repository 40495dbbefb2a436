#pragma once

#include "ui/DialogForm.h"

// The Ke dialog.
class TForm5 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm5* Form5;
