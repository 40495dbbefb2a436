#include "ui/controls/KeyPressEdit.h"

#include <QKeyEvent>

TKeyPressEdit::TKeyPressEdit(QWidget* parent) : QLineEdit(parent)
{
    // Every typed character goes through KeyPress, so neither an input method
    // nor text dropped with the mouse may bypass it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

void TKeyPressEdit::keyPressEvent(QKeyEvent* event)
{
    // Tab and Delete carry a character code but are not typed characters.
    const QString text = event->text();
    const int key = event->key();
    if (text.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (text.size() != 1 || text.front().unicode() > 0xFF)
        return;
    const char typed = static_cast<char>(text.front().unicode());
    char offered = typed;
    emit KeyPress(offered);
    if (offered == typed)
        QLineEdit::keyPressEvent(event);
    else if (offered != 0)
        insert(QString(QChar::fromLatin1(offered)));
}
