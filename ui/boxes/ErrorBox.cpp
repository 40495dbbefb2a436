#include "ui/boxes/ErrorBox.h"

#include "ui/program/ApplicationTitle.h"
#include "ui/windowing/ShowModal.h"

#include <QMessageBox>

namespace dorvane {

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(QWidget* owner, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok, owner);
    // A message may quote what the user typed, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    ShowModal(owner, box);
}

}  // namespace dorvane
