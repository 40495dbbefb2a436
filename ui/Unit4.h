#pragma once

#include "ui/forms/ChoiceForm.h"

// The Going dialog, the only writer of Conditions.Going.
class TForm4 : public TChoiceForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

private slots:
    void Button1Click() override;
};

// Created once at start-up; nullptr before that.
extern TForm4* Form4;
