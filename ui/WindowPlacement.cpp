#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace dorvane {

QPoint CentredOnDesktop(const QRect& desktop, const QSize& window)
{
    const int left = std::max(0, (desktop.width() - window.width()) / 2);
    const int top = std::max(0, (desktop.height() - window.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

namespace {

// Acts on the window's first Show event only, which arrives after the window
// has its final size and before the platform maps it, then removes itself.
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->move(CentredOnDesktop(window_->screen()->geometry(), window_->frameGeometry().size()));
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void CentreOnFirstShow(QWidget* window)
{
    window->installEventFilter(new FirstShowCentring(window));
}

void ExecModal(QDialog& dialog)
{
    QWidget* owner = QApplication::activeWindow();
    dialog.exec();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace dorvane
