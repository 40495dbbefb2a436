#pragma once

#include <QKeyCombination>
#include <QList>

#include <functional>

class QKeyEvent;
class QWidget;

namespace dorvane {

// True when `event` is `key` as a shortcut would take it. The keypad's own flag
// is left out. On a keyboard with more than one layout (Russian and US, say),
// a key of the active layout also counts as the Latin letter that the same
// physical key gives in another layout, so Alt+D and O work while the Russian
// layout is active; on Windows, as Windows maps the key.
//   Alt + the key that gives Cyrillic "в" under ru,us  -> is Alt+D
bool IsShortcutKey(QKeyEvent& event, QKeyCombination key);

// Runs `action` when one of `keys` goes down anywhere in `window`, matched as
// IsShortcutKey matches it, before the focused control sees the key, as a
// QShortcut of the window would: only while `window` is the active window,
// no menu or other popup is open and the menu bar is not in its keyboard mode
// (Alt pressed and released alone), where the keys are the menu bar's. Unlike a QShortcut, which Qt takes the moment
// the key arrives, this takes it as an ordinary key press: where the
// accessibility bridge holds key presses back for a screen reader and hands
// them on later, the key still comes after the keys typed before it.
// Call it once the window's controls are in place:
//   OnWindowKeys(this, {QKeyCombination(Qt::Key_O)}, [this] { Button1->click(); });
void OnWindowKeys(QWidget* window, const QList<QKeyCombination>& keys, std::function<void()> action);

}  // namespace dorvane
