#include "ui/windowing/HeldSize.h"

#include "ui/windowing/Companion.h"

#include <QObject>
#include <QWidget>
#include <QWindow>

namespace dorvane {

namespace {

// Windows keeps a maximised window at the size put back. A system that keeps
// it at its own size instead answers by sizing it again, as often as the size
// is put back, and the two would go on for ever. A system may report one
// sizing more than once, so the window gives way only after a few.
constexpr int PutBacksWhileMaximised = 3;

// How often the size was put back since the system last changed the window's
// state: the window's companion.
class PutBacks final : public QObject {
public:
    explicit PutBacks(QWidget& window) : QObject(&window)
    {
        connect(window.windowHandle(), &QWindow::windowStateChanged, this, [this] { count = 0; });
    }

    int count = 0;
};

}  // namespace

void HoldSize(QWidget& window, const QSize& held)
{
    if (window.size() == held)
        return;
    // The system's own state: Qt's isMaximized() is the widget's, which a
    // resize clears while the system still has the window maximised.
    QWindow* system = window.windowHandle();
    if (system != nullptr && system->windowStates().testFlag(Qt::WindowMaximized)) {
        int& count = Companion<PutBacks>(window).count;
        if (count == PutBacksWhileMaximised)
            system->setWindowStates(system->windowStates() & ~Qt::WindowMaximized);
        else
            ++count;
    }
    window.resize(held);
}

}  // namespace dorvane
