#pragma once

#include <QSize>

class QWidget;

namespace dorvane {

// Gives the top-level `window` the size `held` where it has another, as a
// window whose border is sizeable but whose size is fixed does at each resize.
// Does nothing where the size is already `held`. A system that keeps a
// maximised window at its own size (Wine's, under an X window manager) sizes
// it again each time; after the size was put back three times in one
// maximised state, the window leaves that state, where its size is its own.
void HoldSize(QWidget& window, const QSize& held);

}  // namespace dorvane
