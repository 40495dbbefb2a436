#pragma once

#include <QLineEdit>

// A single-line edit that offers every character typed into it to KeyPress
// before taking it, as one 8-bit character. A handler connected to KeyPress
// may leave the character, change it (the changed one is inserted instead) or
// set it to 0 (the keystroke is dropped).
//  - Keys without a character (arrows, Home, ...), Tab and Delete move or edit
//    as usual and are not offered.
//  - Typed text that is not one Latin-1 character (a letter beyond Latin-1,
//    text composed by an input method) is dropped without being offered.
//  - Text dragged over it with the mouse is refused; pasting is the one way
//    to put text in that KeyPress does not see.
class TKeyPressEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TKeyPressEdit(QWidget* parent = nullptr);

signals:
    void KeyPress(char& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
