#include "ui/forms/ParameterForm.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace {

// true: forward, false: backward; nothing for any other key.
std::optional<bool> ArrowDirection(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return false;
    default:
        return std::nullopt;
    }
}

}  // namespace

TParameterForm::TParameterForm(QWidget* parent) : TDialogForm(parent) {}

void TParameterForm::AddControl(QWidget* control)
{
    if (!controls_.isEmpty())
        setTabOrder(controls_.back(), control);
    controls_.append(control);
    // A button's arrow keys are the dialog's; Qt's own move only by tab stops, or within a radio group.
    if (qobject_cast<QAbstractButton*>(control) != nullptr)
        control->installEventFilter(this);
}

QWidget* TParameterForm::ControlWithFocus() const
{
    QWidget* focused = focusWidget();
    while (focused != nullptr && !controls_.contains(focused))
        focused = focused->parentWidget();
    return focused;
}

bool TParameterForm::IsTabStop(const QWidget* control) const
{
    // Qt moves the tab stop of a radio group to whichever button last had the focus; here it follows the check.
    if (const auto* radio = qobject_cast<const QRadioButton*>(control))
        return radio->isChecked();
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

QWidget* TParameterForm::NextControl(const QWidget* from, bool forward, bool tabStopsOnly) const
{
    QList<QWidget*> round = controls_;
    if (!forward)
        std::reverse(round.begin(), round.end());
    // After the rotation `from` is last; a control that is none of ours starts the round at its beginning.
    const qsizetype at = round.indexOf(from);
    std::rotate(round.begin(), round.begin() + (at + 1), round.end());
    for (QWidget* control : std::as_const(round)) {
        if (control->isEnabled() && control->isVisibleTo(this) && (!tabStopsOnly || IsTabStop(control)))
            return control;
    }
    return nullptr;
}

bool TParameterForm::focusNextPrevChild(bool next)
{
    QWidget* target = NextControl(ControlWithFocus(), next, true);
    if (target == nullptr)
        return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TParameterForm::MoveByArrow(const QWidget* from, bool forward)
{
    QWidget* target = NextControl(from, forward, false);
    if (target == nullptr)
        return;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* radio = qobject_cast<QRadioButton*>(target))
        radio->setChecked(true);
}

bool TParameterForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QAbstractButton*>(watched);
    if (event->type() == QEvent::KeyPress && control != nullptr && controls_.contains(control)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (const std::optional<bool> forward = ArrowDirection(key)) {
            // With Alt held the arrows do nothing here, where Qt would still move within a radio group.
            if (!(key.modifiers() & Qt::AltModifier))
                MoveByArrow(control, *forward);
            return true;
        }
    }
    return TDialogForm::eventFilter(watched, event);
}
