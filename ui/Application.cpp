#include "ui/Application.h"

#include "core/DecimalSeparator.h"
#include "ui/CoreText.h"
#include "ui/ErrorBox.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        message = dorvane::FromCoreText(error.what());
    }
    // Shown after leaving the handler, so the box's own event loop runs outside it.
    dorvane::ShowErrorBox(message);
    return false;
}

namespace dorvane {

void RunHandler(const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = FromCoreText(error.what());
    }
    // Shown once the handler has been left, as the top-level handler does.
    ShowErrorBox(message);
}

}  // namespace dorvane

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        const char previous = dorvane::DecimalSeparator();
        if (dorvane::RefreshDecimalSeparator() != previous)
            emit DecimalSeparatorChanged();
    }
    return QApplication::event(event);
}
