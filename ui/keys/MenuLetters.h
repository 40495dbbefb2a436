#pragma once

class QMenuBar;

namespace dorvane {

// Lets the keyboard reach a menu bar whose captions carry no accelerator
// marks, by the first letters of the captions (case does not matter):
//  - Alt + the first letter of a menu's caption opens that menu with its first
//    item highlighted, wherever the focus is in the menu bar's window, as a
//    window key (WindowKeys.h): on any keyboard layout, as a shortcut would,
//    and in order with the keys typed before it;
//  - inside an open menu, a letter that begins exactly one item's caption runs
//    that item; when it begins several, it highlights the next of them after
//    the highlighted item, going round, and Enter then runs it;
//  - with the menu bar itself highlighted (Alt pressed and released, where the
//    style supports it), a letter opens the menu it begins.
// Call it once the menus, their items and the window's controls are in place.
void EnableFirstLetterKeys(QMenuBar* menuBar);

}  // namespace dorvane
