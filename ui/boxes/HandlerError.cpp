/*
 * Converts a failed handler's message to a QString for the error box.
 */
#include "ui/boxes/HandlerError.h"

#include "ui/program/CoreText.h"
#include "ui/boxes/ErrorBox.h"

namespace dorvane {

void ShowHandlerError(QWidget* window, const char* message)
{
    ShowErrorBox(window, FromCoreText(message));
}

}  // namespace dorvane
