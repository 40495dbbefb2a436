#include "ui/keys/WindowKeys.h"

#include "ui/windowing/Companion.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include <optional>

namespace dorvane {

namespace {

// The key as typed, as a sequence of one key; the keypad's own flag is left
// out, as Qt's shortcuts leave it out.
QKeySequence Typed(const QKeyEvent& key)
{
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

// Alt pressed and released alone puts the menu bar in its keyboard mode: it
// takes the keyboard, with no menu open yet, and every key is its own until
// the mode ends (Return, Space and Down open the highlighted menu, Left and
// Right move between menus, Escape and Alt leave).
bool MenuBarHasKeyboard()
{
    return qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr;
}

// The keys of one window, its companion: a QShortcut for each row, and the
// watch that keeps the menu bar's keys its own and, while a screen reader
// listens, takes the table's keys in order.
class KeyTable final : public QObject {
public:
    explicit KeyTable(QWidget& window) : QObject(&window), window_(&window) {}

    void Add(const QList<WindowKey>& table)
    {
        for (const WindowKey& row : table) {
            auto* shortcut = new QShortcut(window_);
            shortcut->setKeys(row.keys);
            shortcut->setContext(Qt::WindowShortcut);
            if (row.action)
                connect(shortcut, &QShortcut::activated, this, row.action);
            rows_.append(row);
        }
        // A key goes to the focused control, or to the window when none has the focus.
        window_->installEventFilter(this);
        const QList<QWidget*> controls = window_->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            if (control->window() == window_)
                control->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Before Qt tries a key as a shortcut it offers it to the focused
        // control and on up to the window; accepted, the key goes on as an
        // ordinary key press, where no shortcut of the window takes it. It
        // reaches the window only when no control took it for itself, and
        // goes on to the window's other watchers (the menu bar's, for Alt).
        if (event->type() == QEvent::ShortcutOverride && watched == window_) {
            const bool inOrder = !MenuBarHasKeyboard() && QAccessible::isActive() && Row(*key) != nullptr;
            if (inOrder || MenuBarHasKeyboard()) {
                claimed_ = inOrder ? std::optional<QKeySequence>(Typed(*key)) : std::nullopt;
                key->accept();
            }
            return false;
        }
        // The key press of a key taken in order, as the bridge hands it on
        // (Qt offers the key once more then, and it is taken again).
        if (event->type() == QEvent::KeyPress && claimed_ && Typed(*key) == *claimed_) {
            claimed_.reset();
            if (const WindowKey* row = Row(*key); row != nullptr && row->action)
                row->action();
            return true;
        }
        return false;
    }

private:
    const WindowKey* Row(const QKeyEvent& key) const
    {
        const QKeySequence typed = Typed(key);
        for (const WindowKey& row : rows_) {
            if (row.keys.contains(typed))
                return &row;
        }
        return nullptr;
    }

    QWidget* window_;
    QList<WindowKey> rows_;
    std::optional<QKeySequence> claimed_;  // the key whose key press comes next, to be taken in order
};

}  // namespace

void AddWindowKeys(QWidget& window, const QList<WindowKey>& table)
{
    Companion<KeyTable>(window).Add(table);
}

QList<WindowKey> EnterPressesButton(QWidget& window)
{
    WindowKey plain{{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [&window] {
                        auto* button = qobject_cast<QPushButton*>(window.focusWidget());
                        if (button == nullptr) {
                            const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
                            for (QPushButton* candidate : buttons) {
                                if (candidate->isDefault() && candidate->window() == &window)
                                    button = candidate;
                            }
                        }
                        if (button != nullptr)
                            button->click();
                    }};
    WindowKey modified{{}, {}};
    const Qt::KeyboardModifier held[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (unsigned combination = 1; combination < 8; ++combination) {
        Qt::KeyboardModifiers modifiers;
        for (unsigned bit = 0; bit < 3; ++bit) {
            if ((combination & (1U << bit)) != 0)
                modifiers |= held[bit];
        }
        modified.keys << QKeySequence(modifiers | Qt::Key_Return) << QKeySequence(modifiers | Qt::Key_Enter);
    }
    return {plain, modified};
}

QList<QKeySequence> AcceleratorKeys(Qt::Key letter)
{
    return {QKeySequence(Qt::AltModifier | letter), QKeySequence(letter), QKeySequence(Qt::ShiftModifier | letter)};
}

}  // namespace dorvane
