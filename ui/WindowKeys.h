#pragma once

#include <QKeyCombination>
#include <QList>

#include <functional>

class QWidget;

namespace dorvane {

// Runs `action` when one of `keys` goes down anywhere in `window` (the keypad's
// own flag left out), before the focused control sees the key, as a QShortcut
// of the window would. Unlike a QShortcut, which Qt takes the moment the key
// arrives, this takes it as an ordinary key press: where the accessibility
// bridge holds key presses back for a screen reader and hands them on later,
// the key still comes after the keys typed before it.
// Call it once the window's controls are in place:
//   OnWindowKeys(this, {QKeyCombination(Qt::Key_O)}, [this] { Button1->click(); });
void OnWindowKeys(QWidget* window, const QList<QKeyCombination>& keys, std::function<void()> action);

}  // namespace dorvane
