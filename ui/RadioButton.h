#pragma once

#include <QRadioButton>

// A radio button that takes a click anywhere within its bounds, not only on
// its circle and caption.
class TRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
