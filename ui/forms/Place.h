#pragma once

#include <QLatin1String>
#include <QRect>
#include <QWidget>

namespace dorvane {

// Creates a control named `name` in `parent` at `geometry`, the place and size
// it has in the window's layout, in the font of `parent` (FormFont.h), set on
// the control as its own: a desktop's theme gives each kind of control a font
// of its own, which takes the place of the one it would inherit where a style
// sheet is in play (Qt's GTK theme from Qt 6.8 on, GNOME's font in the main
// window's fixed layout, where "Speed [km/h]:" then lost its end).
//   auto* Edit1 = Place<QLineEdit>(clientArea, "Edit1", QRect(8, 16, 361, 21));
template <typename Control>
Control* Place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setFont(parent->font());
    control->setGeometry(geometry);
    return control;
}

}  // namespace dorvane
