#pragma once

#include <QString>

class QWidget;

namespace dorvane {

// The text the error box shows for an error's message: the message with a
// full stop appended when it is not empty and the code of its last character
// is greater than that of "." (46).
//   "File not found" -> "File not found."   "Done." -> "Done."
//   "Stop!" -> "Stop!"   "(x)" -> "(x)"   "x " -> "x "   "a/b/" -> "a/b/."   "" -> ""
QString ErrorBoxText(const QString& message);

// Shows the error box for `message`, owned by `owner`, the window that shows
// it (none when null), and returns when the user has closed it: the system's
// standard message box, modal, captioned with ApplicationTitle(), with the
// critical (stop) icon, the text ErrorBoxText(message) as plain text and one
// "OK" button.
void ShowErrorBox(QWidget* owner, const QString& message);

}  // namespace dorvane
