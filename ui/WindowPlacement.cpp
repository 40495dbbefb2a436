#include "ui/WindowPlacement.h"

#include "ui/Platform.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace dorvane {

QPoint CentredOnDesktop(const QRect& desktop, const QSize& window)
{
    const int left = std::max(0, (desktop.width() - window.width()) / 2);
    const int top = std::max(0, (desktop.height() - window.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

QMargins FrameMarginsAskingWindowManager(QWidget& window)
{
    if (const std::optional<QMargins> answer = AskWindowManagerForFrame(window))
        return *answer;
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

namespace {

// Watches the window for its first Show event, acts, then removes itself.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action))
    {
        window_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            action_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> action_;
};

}  // namespace

void OnFirstShow(QWidget* window, std::function<void()> action)
{
    new FirstShow(window, std::move(action));
}

void CentreOnFirstShow(QWidget* window)
{
    OnFirstShow(window, [window] {
        // Placed by its client area: the frame may not be there yet to be placed by.
        const QMargins frame = FrameMarginsAskingWindowManager(*window);
        const QPoint outerTopLeft = CentredOnDesktop(window->screen()->geometry(), window->size().grownBy(frame));
        window->setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window->size()));
    });
}

}  // namespace dorvane
