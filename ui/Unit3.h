#pragma once

#include "ui/forms/ChoiceForm.h"

// The Gears status dialog, the only writer of Conditions.GearsStatus.
class TForm3 : public TChoiceForm {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

private slots:
    void Button1Click() override;
};

// Created once at start-up; nullptr before that.
extern TForm3* Form3;
