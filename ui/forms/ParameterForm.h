#pragma once

#include "ui/forms/DialogForm.h"
#include "ui/forms/Place.h"

#include <QList>
#include <QRect>

#include <optional>

class QKeyEvent;

// Base of the four parameter dialogs (Data menu): controls at fixed places in
// the client area and the keyboard of a classic dialog box.
//  - Tab and Shift+Tab go round the tab stops in the order the controls were
//    placed; a radio button is a tab stop only while it is checked.
//  - On a button or radio button the arrow keys go round all the controls in
//    that order, Right and Down forward, Left and Up backward, with or without
//    Shift or Ctrl (with Alt they do nothing); a radio button reached this way
//    becomes checked. A control that uses the arrows itself (an edit box)
//    keeps them.
// Enter is among the keys of each window (ui/keys/WindowKeys.h).
class TParameterForm : public TDialogForm {
    Q_OBJECT

public:
    explicit TParameterForm(QWidget* parent = nullptr);

protected:
    // Creates the next control in tab order at its place in the layout.
    template <typename Control>
    Control* CreateNextControl(const char* name, const QRect& geometry)
    {
        auto* control = dorvane::Place<Control>(this, name, geometry);
        AddControl(control);
        return control;
    }

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddControl(QWidget* control);
    QWidget* ControlWithFocus() const;
    // The first control after `from` (before it, going backward) that can take
    // the focus, going round and ending with `from` itself; nullptr if none can.
    QWidget* NextControl(const QWidget* from, bool forward, bool tabStopsOnly) const;
    bool IsTabStop(const QWidget* control) const;
    void MoveByArrow(const QWidget* from, bool forward);

    QList<QWidget*> controls_;  // in tab order
};
