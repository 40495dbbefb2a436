#include "ui/WindowKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace dorvane {

namespace {

class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* window, const QList<QKeyCombination>& keys, std::function<void()> action)
        : QObject(window), keys_(keys), action_(std::move(action))
    {
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!keys_.contains(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()))))
            return false;
        action_();
        return true;
    }

private:
    QList<QKeyCombination> keys_;
    std::function<void()> action_;
};

}  // namespace

void OnWindowKeys(QWidget* window, const QList<QKeyCombination>& keys, std::function<void()> action)
{
    auto* filter = new WindowKeys(window, keys, std::move(action));
    // The key goes to the focused control, or to the window when none has the
    // focus; the window's menus are windows of their own, which a shortcut of
    // this window does not reach either.
    window->installEventFilter(filter);
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->window() == window)
            control->installEventFilter(filter);
    }
}

}  // namespace dorvane
