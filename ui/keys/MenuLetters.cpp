/*
 * Opens menus and runs their items by the first letter of their captions, along two paths.
 * FirstLetterKeys filters the key presses of the menu bar and its menus and uses NextBeginningWith
 * to pick the item or menu. MenuOpeningKeys instead returns Alt shortcuts for the window's key
 * table. Both open a menu through OpenMenu, and both read the captions and menus present when they
 * are called.
 */
#include "ui/keys/MenuLetters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace dorvane {

namespace {

bool Reachable(const QAction* action)
{
    return action->isVisible() && action->isEnabled() && !action->isSeparator();
}

bool BeginsWith(const QAction* action, QChar letter)
{
    const QString caption = action->text();
    return !caption.isEmpty() && caption.front().toUpper() == letter.toUpper();
}

struct Match {
    QAction* next = nullptr;  // the first match after `current`, going round
    bool only = false;        // no other reachable item begins with the letter
};

// The search starts just after `current` and ends on it: with four actions and index 2 highlighted
// it visits 3, 0, 1, 2, so a sole match that is already highlighted is still found. With nothing
// highlighted, -1 + 1 starts it at index 0.
Match NextBeginningWith(const QList<QAction*>& actions, const QAction* current, QChar letter)
{
    Match match;
    int count = 0;
    const qsizetype start = actions.indexOf(current);  // -1 when nothing is highlighted
    for (qsizetype step = 1; step <= actions.size(); ++step) {
        QAction* candidate = actions.at((start + step) % actions.size());
        if (!Reachable(candidate) || !BeginsWith(candidate, letter))
            continue;
        if (match.next == nullptr)
            match.next = candidate;
        ++count;
    }
    match.only = count == 1;
    return match;
}

void HighlightFirstItem(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    for (QAction* item : items) {
        if (Reachable(item)) {
            menu->setActiveAction(item);
            return;
        }
    }
}

// `menuAction` must have a menu, which both callers check first.
void OpenMenu(QMenuBar* menuBar, QAction* menuAction)
{
    menuBar->setActiveAction(menuAction);
    HighlightFirstItem(menuAction->menu());
}

class FirstLetterKeys : public QObject {
public:
    explicit FirstLetterKeys(QMenuBar* menuBar) : QObject(menuBar), menuBar_(menuBar) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is let through so that capitals count as letters; a key with Ctrl or Alt held
        // stays with the shortcuts.
        if ((key->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier || key->text().size() != 1 ||
            !key->text().front().isLetterOrNumber())
            return false;
        const QChar letter = key->text().front();
        if (auto* menu = qobject_cast<QMenu*>(watched))
            return ChooseItem(menu, letter);
        if (watched == menuBar_)
            return ChooseMenu(letter);
        return false;
    }

private:
    static bool ChooseItem(QMenu* menu, QChar letter)
    {
        const Match match = NextBeginningWith(menu->actions(), menu->activeAction(), letter);
        if (match.next == nullptr)
            return false;
        menu->setActiveAction(match.next);
        if (match.only) {
            // The menu runs its highlighted item on Enter, closing itself and its menu bar first.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // This key passes through the filter as well, but it carries no text, so it goes on to
            // the menu.
            QCoreApplication::sendEvent(menu, &enter);
        }
        return true;
    }

    bool ChooseMenu(QChar letter)
    {
        const Match match = NextBeginningWith(menuBar_->actions(), menuBar_->activeAction(), letter);
        if (match.next == nullptr || match.next->menu() == nullptr)
            return false;
        // Unlike an item, a menu opens even when several captions share the letter, since
        // match.only is not consulted.
        OpenMenu(menuBar_, match.next);
        return true;
    }

    QMenuBar* menuBar_;
};

}  // namespace

void EnableFirstLetterKeys(QMenuBar* menuBar)
{
    // One filter serves the bar and its menus, and as a child of the bar it is deleted with it.
    auto* keys = new FirstLetterKeys(menuBar);
    menuBar->installEventFilter(keys);
    const QList<QAction*> menuActions = menuBar->actions();
    for (QAction* menuAction : menuActions) {
        if (QMenu* menu = menuAction->menu())
            menu->installEventFilter(keys);
    }
}

QList<WindowKey> MenuOpeningKeys(QMenuBar* menuBar)
{
    QList<WindowKey> rows;
    const QList<QAction*> menuActions = menuBar->actions();
    for (QAction* menuAction : menuActions) {
        if (menuAction->menu() == nullptr || menuAction->text().isEmpty())
            continue;
        // Qt's codes for the letters A to Z equal their Unicode values: "file" gives F, 0x46,
        // which is Qt::Key_F.
        const auto letter = static_cast<Qt::Key>(menuAction->text().front().toUpper().unicode());
        rows.append({{QKeySequence(Qt::AltModifier | letter)}, [menuBar, menuAction] { OpenMenu(menuBar, menuAction); }});
    }
    return rows;
}

}  // namespace dorvane
