#pragma once

class QDialog;

namespace dorvane {

// Runs `dialog` modally. Once it has closed, the window that was active before
// it gets the keyboard back, which not every platform does by itself.
void ShowModal(QDialog& dialog);

}  // namespace dorvane
