#include "ui/DialogForm.h"

#include "ui/FormFont.h"
#include "ui/WindowPlacement.h"

#include <QKeyEvent>

TDialogForm::TDialogForm(QWidget* parent) : QDialog(parent)
{
    setFont(dorvane::FormFont());
    dorvane::CentreOnFirstShow(this);
}

void TDialogForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog rejects on Cancel; reject() itself must stay intact, as the close box goes through it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
