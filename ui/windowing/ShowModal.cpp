/*
 * Blocks on a dialog, then reactivates its owner if still visible.
 */
#include "ui/windowing/ShowModal.h"

#include <QDialog>
#include <QPointer>

namespace dorvane {

void ShowModal(QWidget* ownerWindow, QDialog& dialog)
{
    // Becomes null if the owner is destroyed while exec() runs its event loop.
    const QPointer<QWidget> owner = ownerWindow;
    dialog.exec();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace dorvane
