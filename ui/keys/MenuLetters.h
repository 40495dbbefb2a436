#pragma once

#include "ui/keys/WindowKeys.h"

#include <QList>

class QMenuBar;

namespace dorvane {

// Lets the keyboard reach a menu bar whose captions carry no accelerator
// marks, by the first letters of the captions (case does not matter):
//  - inside an open menu, a letter that begins exactly one item's caption runs
//    that item; when it begins several, it highlights the next of them after
//    the highlighted item, going round, and Enter then runs it;
//  - with the menu bar itself highlighted (Alt pressed and released, where the
//    style supports it), a letter opens the menu it begins.
// Call it once the menus and their items are in place.
void EnableFirstLetterKeys(QMenuBar* menuBar);

// The rows of the menu bar's window's keys (WindowKeys.h) that open its menus:
// Alt + the first letter of a menu's caption opens that menu with its first
// item highlighted, wherever the focus is in the window.
QList<WindowKey> MenuOpeningKeys(QMenuBar* menuBar);

}  // namespace dorvane
