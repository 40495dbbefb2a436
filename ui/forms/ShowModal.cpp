/*
 * Remembers the active window before exec() blocks, then reactivates it if it is still visible.
 */
#include "ui/forms/ShowModal.h"

#include <QApplication>
#include <QDialog>

namespace dorvane {

void ShowModal(QDialog& dialog)
{
    QWidget* owner = QApplication::activeWindow();
    dialog.exec();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace dorvane
