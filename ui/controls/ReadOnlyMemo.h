#pragma once

#include <QPlainTextEdit>

// A read-only multi-line text box in the window's colour. The caret still
// moves and text can be selected and copied; Tab leaves the box. It keeps
// Enter and Escape, so neither reaches the window's default button nor
// closes the window.
class TReadOnlyMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TReadOnlyMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
