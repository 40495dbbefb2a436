#include "ui/windowing/ShowModal.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace dorvane {

namespace {

// While a modal window runs, its owner waits for it, and a modal window
// minimised alone (a window manager may do so, asked or not: openbox and
// fluxbox from their window menus) would leave on the screen only the owner
// it blocks. So the owner is minimised with it, where the user finds the
// program again (a taskbar, a window list), and restored, it brings the
// modal window back with it.
class MinimisedTogether : public QObject {
public:
    MinimisedTogether(QWidget* owner, QDialog& dialog) : owner_(owner), dialog_(&dialog)
    {
        if (owner_ == nullptr)
            return;
        owner_->installEventFilter(this);
        dialog_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || owner_ == nullptr || dialog_ == nullptr ||
            !dialog_->isVisible())
            return false;
        if (watched == dialog_ && dialog_->isMinimized() && !owner_->isMinimized()) {
            owner_->showMinimized();
        } else if (watched == owner_ && !owner_->isMinimized() && dialog_->isMinimized()) {
            dialog_->showNormal();
            dialog_->activateWindow();
        }
        return false;
    }

private:
    QPointer<QWidget> owner_;
    QPointer<QDialog> dialog_;
};

}  // namespace

void ShowModal(QWidget* ownerWindow, QDialog& dialog)
{
    const QPointer<QWidget> owner = ownerWindow;
    {
        const MinimisedTogether together(ownerWindow, dialog);
        dialog.exec();
    }
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace dorvane
