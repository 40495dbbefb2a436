#pragma once

#include <QLatin1String>
#include <QRect>
#include <QWidget>

namespace dorvane {

// Creates a control named `name` in `parent` at `geometry`, the place and size
// it has in the window's layout:
//   auto* Edit1 = Place<QLineEdit>(clientArea, "Edit1", QRect(8, 16, 361, 21));
template <typename Control>
Control* Place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

}  // namespace dorvane
