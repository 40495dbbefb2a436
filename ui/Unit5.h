#pragma once

#include "ui/forms/ParameterForm.h"

class QComboBox;
class QPushButton;

// The Ke dialog, the only writer of Conditions.Ke. Its list offers the usual
// values written with the user's decimal separator, rewritten whenever the
// application reports a new separator; the text in the box stays as it is.
class TForm5 : public TParameterForm {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Button1Click();
    void WriteKeItems();

private:
    void UseSizeableBorder();
    void CreateControls();

    QComboBox* ComboBox1;
    QPushButton* Button1;
};

// Created once at start-up; nullptr before that.
extern TForm5* Form5;
