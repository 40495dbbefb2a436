#pragma once

#include <QLabel>

// A label that works as a link: clicked() is emitted when the left mouse
// button is pressed over it and released over it. Releasing it elsewhere
// cancels the click; other buttons do nothing here.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
