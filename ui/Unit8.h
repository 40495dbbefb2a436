#pragma once

#include "ui/DialogForm.h"

// The help window.
class TForm8 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm8* Form8;
