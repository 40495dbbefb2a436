/*
 * Builds a modal box on the stack, with a plain-text label above a centred OK button, and blocks
 * in ShowModal() until it is closed. The label takes its width from the wrapped text, and the
 * layout then sizes the dialog around it.
 */
#include "ui/boxes/MessageBox.h"

#include "ui/program/ApplicationTitle.h"
#include "ui/windowing/ShowModal.h"
#include "ui/windowing/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <climits>

namespace dorvane {

namespace {

QLabel* CreateMessageLabel(const QString& text, const QScreen* screen, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Message"));
    // Set before the measuring below, because fontMetrics() follows the label's own font.
    label->setFont(QApplication::font("QMessageBoxLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    // The label is exactly as wide as its text wrapped at half the screen's width.
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, screen->geometry().width() / 2, INT_MAX),
                                                             Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // On a screen 1920 pixels wide the text wraps at 960, while a short message gives a label only
    // as wide as itself.
    label->setFixedWidth(wrapped.width());
    return label;
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text)
{
    // The window that shows the box owns it, not whichever window is active
    // at that moment (ShowModal.h).
    QDialog box(owner);
    box.setWindowTitle(ApplicationTitle());
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, &box);
    buttons->setCenterButtons(true);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QVBoxLayout(&box);
    // Holds the dialog at the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreateMessageLabel(text, box.screen(), &box));
    layout->addWidget(buttons);

    // Must come before ShowModal(), since the centring waits for the box's first Show event.
    CentreOnFirstShow(&box);
    ok->setFocus();
    ShowModal(owner, box);
}

}  // namespace dorvane
