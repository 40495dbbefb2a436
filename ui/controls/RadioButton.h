#pragma once

#include <QRadioButton>

// A radio button that takes a click anywhere within its bounds, not only on
// its circle and caption. Its style makes the whole button its click
// rectangle, which is what its own hit test and its accessible extents (what
// screen readers and magnifiers are told) are both taken from.
class TRadioButton : public QRadioButton {
public:
    explicit TRadioButton(QWidget* parent = nullptr);
};
