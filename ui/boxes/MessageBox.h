#pragma once

#include <QString>

class QWidget;

namespace dorvane {

// Shows `text` in the program's message box, owned by `owner`, the window that
// shows it (kept above it; none when null), and returns when the user has
// closed it. The box is modal and captioned with ApplicationTitle(); it has no
// icon; it shows the text unchanged, as plain text in the system's message
// font, wrapped at half the screen's width; its one button "OK" is both the
// default and the cancel button (Enter, Space and Escape close it); it opens
// centred on the screen.
//
// For tests: the text is in the QLabel named "Message", the button is the
// QPushButton named "OK".
void ShowMessage(QWidget* owner, const QString& text);

}  // namespace dorvane
