#pragma once

#include "ui/DialogForm.h"

// The Gears status dialog.
class TForm3 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm3* Form3;
