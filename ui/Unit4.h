#pragma once

#include "ui/DialogForm.h"

// The Going dialog.
class TForm4 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm4* Form4;
