#pragma once

#include <QFont>

namespace dorvane {

// The font of the windows' controls, standing in for the designed "MS Sans
// Serif" 8 pt, which few systems have. It has Arial's metrics at 10
// device-independent pixels, narrow enough that every caption fits the
// control it was laid out for; being sized in device-independent pixels, it
// grows with the screen's scale factor exactly as the layout does.
QFont FormFont();

}  // namespace dorvane
