#pragma once

#include <QString>

class QWidget;

namespace dorvane {

// Has a listening screen reader say `text` at once, whatever control of
// `window` has the focus, as a notification of the window: a child of no size,
// shown afresh for each call, whose name is `text` (Orca says "notification"
// and the text). Nothing changes on the screen, and the focus stays where it
// is. Nothing happens where no screen reader is listening, and nothing on
// Windows, where no screen reader has been tried with it.
void Announce(QWidget& window, const QString& text);

}  // namespace dorvane
