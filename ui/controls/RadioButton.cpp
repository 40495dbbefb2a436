#include "ui/controls/RadioButton.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The application's style, drawing as it does, with a radio button's click
// rectangle grown to the whole button.
class WholeButtonClickStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_RadioButtonClickRect && option != nullptr)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// One for all the radio buttons, made from the application's style at the
// first; it lives as long as the application.
QStyle* ClickStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new WholeButtonClickStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setStyle(ClickStyle());
}
