#pragma once

#include <QString>

class QWidget;

namespace dorvane {

// Has a listening screen reader say `text` at once, whatever control of
// `window` has the focus, once for each call. Nothing changes on the screen,
// and the focus stays where it is; nothing happens where no screen reader is
// listening. From Qt 6.8 on, Qt's own announcement event of the window. Before
// it, a notification of the window: a child of no size, shown afresh for each
// call, whose name is `text` (Orca says "notification" and the text); and
// nothing on Windows, where Qt before 6.8 has no way to tell UI Automation.
void Announce(QWidget& window, const QString& text);

}  // namespace dorvane
