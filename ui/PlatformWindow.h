#pragma once

#include <QMargins>

class QWidget;

namespace dorvane {

// What a top-level window needs of the platform's own interface beyond Qt's.

// The frame that the platform puts around the top-level `window`, known
// before the window is first mapped: an X11 window manager that offers it is
// asked for the frame in advance; elsewhere it is the frame Qt knows (none
// offscreen or on an X server without a window manager).
QMargins FrameMargins(QWidget* window);

// Tells the window manager that `window`, about to be shown, belongs to the
// window of its parent widget: kept above it, with no taskbar entry of its
// own. Qt does so by itself for a dialog, but not for a window with a
// sizeable border; on X11 this adds what is missing. Does nothing for a
// window without a parent.
void MarkOwnedByParent(QWidget* window);

}  // namespace dorvane
