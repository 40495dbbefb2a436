/*
 * Configures the text box once, then filters its key presses, passing on to QPlainTextEdit
 * whatever it does not keep.
 */
#include "ui/controls/ReadOnlyMemo.h"

#include <QKeyEvent>

TReadOnlyMemo::TReadOnlyMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Set after setReadOnly(true), which replaces these flags with mouse selection alone and would
    // undo the keyboard part.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
    QPalette windowColour = palette();
    windowColour.setColor(QPalette::Base, windowColour.color(QPalette::Window));
    setPalette(windowColour);
}

void TReadOnlyMemo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
