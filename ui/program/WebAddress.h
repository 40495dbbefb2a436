#pragma once

#include <QString>

namespace dorvane {

// The project's web address, fixed when building (the CMake cache variable
// DORVANE_WEB_ADDRESS, an http or https address): the About window's link
// shows and opens it, and the help text names it.
//   -DDORVANE_WEB_ADDRESS=https://dorvane.test/ -> "https://dorvane.test/"
QString WebAddress();

}  // namespace dorvane
