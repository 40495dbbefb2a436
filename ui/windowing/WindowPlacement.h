#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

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

// Makes the top-level `window` open centred on its screen by its outer size,
// frame included, the first time it is shown. Later showings keep the
// position it had when it was hidden. Where the window manager tells the
// frame only once the window is shown, or draws another than it told, the
// window is placed again by it as soon as it is told. WindowPlacement.cpp
// tells how, stage by stage.
void CentreOnFirstShow(QWidget* window);

// Makes the top-level `window`, centred as CentreOnFirstShow centres it, open
// the first time with the outer size `outer` (logical pixels, frame
// included): its client area takes what the frame leaves. Until then the
// client area takes all of it.
void SetOuterSizeOnFirstShow(QWidget* window, const QSize& outer);

// Asks the window manager now for the frame it will put around each of
// `windows`, top-level windows placed by CentreOnFirstShow and not shown yet,
// so that each opens placed by it at its first showing: a window manager
// answers a little later, and a window placed without it would be placed
// again once it is on the screen.
void AskForFrames(const QList<QWidget*>& windows);

// Runs `show`, which shows the top-level `window` placed by CentreOnFirstShow,
// once the window's frame is known: at once where it is, or where the system
// itself tells it; else as soon as the window manager answers the request
// for it, or a quarter of a second after the request where it does not
// (fluxbox never does). The event loop runs meanwhile.
void ShowWhenFramed(QWidget& window, std::function<void()> show);

}  // namespace dorvane
