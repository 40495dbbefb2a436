#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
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

// Qt's logical pixels and the window system's device pixels at a window's
// device pixel ratio, converted as Qt converts them: each value scaled and
// rounded to the nearest. A point is counted from the top-left corner of its
// screen, which Qt keeps at the same place in both.
QSize DeviceSize(const QSize& logical, qreal ratio);
QSize LogicalSize(const QSize& device, qreal ratio);
QMargins DeviceMargins(const QMargins& logical, qreal ratio);
QMargins LogicalMargins(const QMargins& device, qreal ratio);
QPoint LogicalPoint(const QPoint& device, const QPoint& screenTopLeft, qreal ratio);

// The geometry of `screen` in device pixels.
QRect DeviceGeometry(const QScreen& screen);

// The frame that the platform puts around the top-level `window`, in device
// pixels, known before the window is first mapped. On X11 this may ask the
// window manager and wait for its answer (see AskWindowManagerForFrame);
// otherwise it is the frame Qt knows (none offscreen or on an X server
// without a window manager).
QMargins FrameInDevicePixels(QWidget& window);

// Makes the top-level `window` open centred on its screen by its outer size,
// frame included, the first time it is shown. Later showings keep the
// position it had when it was hidden. Where the window manager draws a frame
// other than the one known before the showing, the window is placed again by
// the frame drawn, as soon as that is known. WindowPlacement.cpp tells how,
// stage by stage.
void CentreOnFirstShow(QWidget* window);

// Makes the top-level `window`, centred as CentreOnFirstShow centres it, open
// the first time with the outer size `outer` (logical pixels, frame
// included): its client area takes what the frame leaves. Until then the
// client area takes all of it.
void SetOuterSizeOnFirstShow(QWidget* window, const QSize& outer);

}  // namespace dorvane
