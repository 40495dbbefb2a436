#include "ui/forms/DialogForm.h"

#include "ui/forms/FormFont.h"
#include "ui/platform/Platform.h"
#include "ui/windowing/WindowPlacement.h"

#include <QKeyEvent>

TDialogForm::TDialogForm(QWidget* parent) : QDialog(parent)
{
    setFont(dorvane::FormFont());
    dorvane::CentreOnFirstShow(this);
}

void TDialogForm::UseFixedBorder(const QSize& clientSize)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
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

void TDialogForm::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Qt rewrites the owner at every showing, so it is marked again each time.
    if (visible)
        dorvane::MarkOwnedByParent(*this);
}
