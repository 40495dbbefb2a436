#pragma once

#include "ui/forms/DialogForm.h"

class QLabel;
class QPushButton;
class TLinkLabel;

// The About window: the program's title, two pictures, a credit and the
// link to the web page.
class TForm6 : public TDialogForm {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void Button1Click();
    void Label3Click();

private:
    void CreateControls();
    void SetTextColours();

    QLabel* Label1;
    QLabel* Label2;
    TLinkLabel* Label3;
    QLabel* Image2;
    QLabel* Image1;
    QPushButton* Button1;
    QLabel* StaticText1;
};

// Created once at start-up; nullptr before that.
extern TForm6* Form6;
