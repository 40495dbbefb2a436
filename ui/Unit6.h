#pragma once

#include "ui/DialogForm.h"

// The About window.
class TForm6 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);
};

// Created once at start-up; nullptr before that.
extern TForm6* Form6;
