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
    // Plain text has no links for the mouse to follow, and a text that could
    // take the focus is no part of the alert a screen reader reads out (Orca 51
    // leaves it out, and says only the box's role and its button).
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    ShowModal(owner, box);
}

}  // namespace dorvane
