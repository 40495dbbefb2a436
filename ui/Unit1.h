/*
 * Declares the window that is the parent of the dialogs and the About and help windows, so it must
 * outlive them as their owner. It has no field for road category, gears, going or Ke: the dialogs
 * leave those choices in the shared Conditions.
 */
#pragma once

#include <QMainWindow>

// Forward declarations suffice because the class holds these types only through pointers.
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class TKeyPressEdit;

// The main window: the speed and result fields, Calculate and Close, and the
// menu through which the user reaches every other window.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Close1Click();
    void Roadcategory1Click();
    void Gears1Click();
    void Weather1Click();
    void Ke1Click();
    void Button2Click();
    void New1Click();
    void About1Click();
    void Button1Click();
    void Help2Click();
    void FormResize();
    // Key is a non-const reference, so a change made here reaches the caller's character.
    void Edit1KeyPress(char& Key);

private:
    void CreateControls();
    void CreateMenu();
    void CreateKeys();
    void AnnounceResult();

    QLabel* Label1;
    TKeyPressEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* New1;
    QAction* N1;
    QAction* Close1;
    QMenu* Data1;
    QAction* Roadcategory1;
    QAction* Gears1;
    QAction* Weather1;
    QAction* Ke1;
    QMenu* Help1;
    QAction* Help2;
    QAction* N2;
    QAction* About1;
};
