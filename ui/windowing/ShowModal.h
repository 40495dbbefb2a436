#pragma once

class QDialog;
class QWidget;

namespace dorvane {

// Runs `dialog` modally for `owner`, the window that shows it. Once it has
// closed, `owner` gets the keyboard back, which not every platform does by
// itself. The owner is named, not taken from whichever window is active: a
// window manager may hand the keyboard back to it only a little after a
// dialog closed, and a dialog shown in that moment would give the keyboard
// to another window, or to none. A null `owner` gets nothing back. While
// `dialog` runs, minimising it minimises `owner` too, and restoring `owner`
// restores it.
void ShowModal(QWidget* owner, QDialog& dialog);

}  // namespace dorvane
