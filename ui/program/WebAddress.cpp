#include "ui/program/WebAddress.h"

namespace dorvane {

// DORVANE_WEB_ADDRESS is defined for this file alone, so changing it rebuilds nothing else.
QString WebAddress()
{
    return QStringLiteral(DORVANE_WEB_ADDRESS);
}

}  // namespace dorvane
