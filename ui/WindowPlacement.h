#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace dorvane {

// Where a window of size `window` goes when it opens centred on `desktop`:
// left = (desktop width - window width) / 2 and top = (desktop height -
// window height) / 2, truncated toward zero, never below 0, both counted from
// the desktop's top-left corner.
//   desktop 1024 x 768, window 385 x 174 -> (319, 297)
//   desktop 1024 x 768, window 386 x 175 -> (319, 296)
//   desktop 300 x 100,  window 385 x 174 -> (0, 0)
QPoint CentredOnDesktop(const QRect& desktop, const QSize& window);

// The frame that the platform puts around the top-level `window`, known
// before the window is first mapped. On X11 this may ask the window manager
// and wait for its answer (see AskWindowManagerForFrame); otherwise it is the
// frame Qt knows (none offscreen or on an X server without a window manager).
QMargins FrameMarginsAskingWindowManager(QWidget& window);

// Runs `action` once, when the top-level `window` is first shown: after it
// has its final size and before the platform maps it. Of two actions for the
// same window, the one added later runs first.
void OnFirstShow(QWidget* window, std::function<void()> action);

// Makes the top-level `window` open centred on its screen the first time it
// is shown. Later showings keep the position it had when it was hidden.
void CentreOnFirstShow(QWidget* window);

}  // namespace dorvane
