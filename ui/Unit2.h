#pragma once

#include "ui/forms/ChoiceForm.h"

// The Road category dialog, the only writer of Conditions.RoadCategory.
class TForm2 : public TChoiceForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

private slots:
    void Button1Click() override;
};

// Created once at start-up; nullptr before that.
extern TForm2* Form2;
