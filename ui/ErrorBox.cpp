#include "ui/ErrorBox.h"

#include "ui/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>

namespace dorvane {

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString& message)
{
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok, owner);
    // A message may quote what the user typed, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Not every platform hands the focus back to the window that was active before the box.
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
}

}  // namespace dorvane
