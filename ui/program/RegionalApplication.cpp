/*
 * Starts the settings watch at construction and turns each locale change into at most one signal.
 */
#include "ui/program/RegionalApplication.h"

#include "core/DecimalSeparator.h"
#include "ui/platform/Platform.h"

#include <QEvent>

TRegionalApplication::TRegionalApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    dorvane::WatchRegionalSettings(*this);
}

bool TRegionalApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Kept from before the refresh, so an unchanged separator emits nothing.
        const char previous = dorvane::DecimalSeparator();
        if (dorvane::RefreshDecimalSeparator() != previous)
            emit DecimalSeparatorChanged();
    }
    return QApplication::event(event);
}
