#pragma once

#include <QDialog>

// Base of every window that the main window shows modally (the parameter
// dialogs, the help and About windows):
//  - created once and kept: closing it (its close box, Alt+F4, done(),
//    accept(), reject()) only hides it, so its controls keep their state;
//  - the first showing centres it on the desktop, later ones keep the
//    position it had when it was hidden;
//  - Escape does nothing; Enter still presses the default button;
//  - its controls use FormFont();
//  - given a parent, it belongs to the parent's window: kept above it, with
//    no taskbar entry of its own.
class TDialogForm : public QDialog {
    Q_OBJECT

public:
    explicit TDialogForm(QWidget* parent = nullptr);

protected:
    // A border that cannot be resized, with only a close box, around a client area of `clientSize`.
    void UseFixedBorder(const QSize& clientSize);

    void keyPressEvent(QKeyEvent* event) override;

public:
    void setVisible(bool visible) override;
};
