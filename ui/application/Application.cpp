#include "ui/application/Application.h"

#include "ui/boxes/HandlerError.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

int& TApplication::GtkBridgeOff(int& argc)
{
    bridgeSwitch_.reset();
    if (qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        bridgeSwitch_ = qgetenv("NO_AT_BRIDGE");
    qputenv("NO_AT_BRIDGE", "1");
    return argc;
}

TApplication::TApplication(int& argc, char** argv) : TRegionalApplication(GtkBridgeOff(argc), argv)
{
    // GTK has decided on its bridge as Qt's theme started it.
    if (bridgeSwitch_)
        qputenv("NO_AT_BRIDGE", *bridgeSwitch_);
    else
        qunsetenv("NO_AT_BRIDGE");
}

namespace {

// The window an event for `receiver` belongs to: that of the nearest widget
// among it and its parents; none for an object outside every window.
QWidget* WindowOf(QObject* receiver)
{
    for (QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget*>(object)->window();
    }
    return nullptr;
}

bool IsAltAlone(const QEvent* event)
{
    const auto key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

}  // namespace

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // A key press from the window system is spontaneous; one that is not is
    // a copy handed on by the accessibility bridge, whose shortcut override
    // was sent when the key came. Offered again, it is taken by the control
    // that has the focus, as the key was then, and goes no further.
    if (handingOnAltCopy_ && event->type() == QEvent::ShortcutOverride && IsAltAlone(event))
        event->accept();
    const QScopedValueRollback handingOn(handingOnAltCopy_, handingOnAltCopy_ || (event->type() == QEvent::KeyPress &&
                                                                                   !event->spontaneous() &&
                                                                                   IsAltAlone(event)));
    bool result = false;
    dorvane::RunHandler(WindowOf(receiver), [&] { result = QApplication::notify(receiver, event); });
    return result;
}
