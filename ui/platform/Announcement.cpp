#include "ui/platform/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace dorvane {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announce(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    // Qt's own announcement: an AT-SPI announcement on Linux, a UI Automation
    // notification on Windows.
    QAccessibleAnnouncementEvent announcement(&window, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

namespace {

constexpr auto NoticeName = "Announcement";

// Before 6.8 Qt offers a screen reader no announcement of its own; a
// notification that shows itself is what AT-SPI readers speak, focused or not.
QAccessibleInterface* NoticeAccessible(const QString& /*className*/, QObject* object)
{
    if (!object->isWidgetType() || object->objectName() != QLatin1String(NoticeName))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

QWidget* Notice(QWidget& window)
{
    if (auto* notice = window.findChild<QWidget*>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly))
        return notice;
    static const bool installed = [] {
        QAccessible::installFactory(NoticeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    auto* notice = new QWidget(&window);
    notice->setObjectName(QLatin1String(NoticeName));
    notice->setGeometry(0, 0, 0, 0);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    return notice;
}

}  // namespace

void Announce(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    QWidget* notice = Notice(window);
    // Hidden first, so that the same text twice is said twice.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

#endif

}  // namespace dorvane
