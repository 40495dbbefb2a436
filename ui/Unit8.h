#pragma once

#include "ui/DialogForm.h"

class QPlainTextEdit;
class QPushButton;

// The help window: how to use the program.
class TForm8 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Button1Click();

private:
    void CreateControls();

    QPlainTextEdit* Memo;
    QPushButton* Button1;
};

// Created once at start-up; nullptr before that.
extern TForm8* Form8;
