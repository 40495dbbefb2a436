#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QWidget;

namespace dorvane {

// One row of a window's table of keys: the keys, and what they do (nothing,
// where the row only keeps a key from doing what it otherwise would).
struct WindowKey {
    QList<QKeySequence> keys;
    std::function<void()> action;
};

// Gives the top-level `window` the keys of `table`, added to those it has.
// Each key is a shortcut of the window: Qt matches it on every keyboard layout
// (Alt + the key that gives Cyrillic "в" under ru,us is Alt+D), before the
// focused control sees it, while the window is active and no menu or list is
// open. A control that takes the key itself keeps it (a text field its
// letters), and so does the menu bar while it has the keyboard (Alt pressed
// and released alone).
// While a screen reader listens, Qt's accessibility bridge holds each key
// press back and hands it on once the screen reader has seen it; a shortcut
// would act the moment its key comes, ahead of the keys typed before it. A
// key of the table typed as the table writes it then acts as it is handed
// on, in order; typed on another layout, as it comes.
// Call it once the window's controls are in place:
//   AddWindowKeys(*this, {{{Qt::Key_O, Qt::ALT | Qt::Key_O}, [this] { Button1->click(); }}});
void AddWindowKeys(QWidget& window, const QList<WindowKey>& table);

// The rows of Enter (the main keyboard's and the keypad's) in `window`: it
// clicks the push button that has the focus, or where none has it the
// window's default one (QPushButton::isDefault); with Shift, Ctrl or Alt
// held it presses nothing, not even a focused button that some desktops'
// themes make press itself on Enter.
QList<WindowKey> EnterPressesButton(QWidget& window);

// The keys of a button's accelerator letter in a window where no control
// takes typed letters: Alt and the letter, and the letter alone in either case.
//   AcceleratorKeys(Qt::Key_O) -> Alt+O, O, Shift+O
QList<QKeySequence> AcceleratorKeys(Qt::Key letter);

}  // namespace dorvane
