/*
 * Ends the event loop once a window has painted: a filter on the window notices the first paint
 * event and queues a single quit behind it.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Quit once this paint has been delivered and flushed.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        // Passes the event on, so the window still paints.
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

void QuitAfterFirstPaint(QWidget* window)
{
    // The window, as parent, deletes the watcher.
    window->installEventFilter(new FirstPaintWatcher(window));
}
