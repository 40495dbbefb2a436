#include "ui/keys/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <QtGui/private/qkeymapper_p.h>

#include <utility>

namespace dorvane {

namespace {

// The key mapper answers in combined ints up to Qt 6.6, in key combinations from 6.7 on.
[[maybe_unused]] int Combined(int key)
{
    return key;
}

[[maybe_unused]] int Combined(QKeyCombination key)
{
    return key.toCombined();
}

}  // namespace

bool IsShortcutKey(QKeyEvent& event, QKeyCombination key)
{
    // Qt's shortcuts ask the platform's key mapper which keys a press may
    // stand for (on X11 the same key in the keyboard's other layouts); it
    // answers with the key as typed where it knows no more. No public API
    // asks it.
    const auto possible = QKeyMapper::possibleKeys(&event);
    for (const auto candidate : possible) {
        if ((Combined(candidate) & ~int(Qt::KeypadModifier)) == key.toCombined())
            return true;
    }
    return false;
}

namespace {

// The window whose shortcuts Qt would try now: an open popup counts as the
// active window, so that a menu's keys are its own.
QWidget* ActiveWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeWindow();
}

// Alt pressed and released alone puts the menu bar in its keyboard mode: it
// takes the keyboard, with no menu open yet, and every key is its own until
// the mode ends (Return, Space and Down open the highlighted menu, Left and
// Right move between menus, Escape and Alt leave). The focus goes back to the
// control that had it when the mode ends.
bool MenuBarHasKeyboard()
{
    return qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr;
}

class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* window, const QList<QKeyCombination>& keys, std::function<void()> action)
        : QObject(window), window_(window), keys_(keys), action_(std::move(action))
    {
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || ActiveWindow() != window_ || MenuBarHasKeyboard())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        for (const QKeyCombination wanted : std::as_const(keys_)) {
            if (IsShortcutKey(*key, wanted)) {
                action_();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* window_;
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
