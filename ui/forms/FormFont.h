#pragma once

#include <QFont>

namespace dorvane {

// The font of the windows' controls: a face with Arial's metrics (Arial, or a
// metric-compatible one such as Liberation Sans) at `pixels`
// device-independent pixels. At the default 10 px every caption fits the
// control it belongs to; sized in device-independent pixels, the text grows
// with the screen's scale factor exactly as the layout does.
QFont FormFont(int pixels = 10, QFont::Weight weight = QFont::Normal);

}  // namespace dorvane
