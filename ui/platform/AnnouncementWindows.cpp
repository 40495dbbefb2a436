#include "ui/platform/Announcement.h"

namespace dorvane {

// Narrator and NVDA read Qt programs through UI Automation, where Qt before
// 6.8 raises no notification event, and no screen reader has been tried with a
// stand-in: rather than send events that would tell a reader of changes that
// never happened, the result is left for the reader to read from its field.
void Announce(QWidget& /*window*/, const QString& /*text*/) {}

}  // namespace dorvane
