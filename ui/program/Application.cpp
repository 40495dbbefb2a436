/*
 * Sends each event through RunHandler(), so that an exception ends in the error box, and announces
 * a changed decimal separator.
 */
#include "ui/program/Application.h"

#include "core/DecimalSeparator.h"
#include "ui/program/CoreText.h"
#include "ui/boxes/ErrorBox.h"
#include "ui/platform/Platform.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    dorvane::WatchRegionalSettings(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the caller sees the event as not accepted.
    bool result = false;
    dorvane::RunHandler([&] { result = QApplication::notify(receiver, event); });
    return result;
}

namespace dorvane {

void ShowHandlerError(const char* message)
{
    ShowErrorBox(FromCoreText(message));
}

}  // namespace dorvane

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Read before the refresh, which may replace it; "," to "," emits nothing.
        const char previous = dorvane::DecimalSeparator();
        if (dorvane::RefreshDecimalSeparator() != previous)
            emit DecimalSeparatorChanged();
    }
    return QApplication::event(event);
}
