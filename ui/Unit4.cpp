#include "ui/Unit4.h"

#include "ui/program/Conditions.h"
#include "ui/keys/WindowKeys.h"

#include <QKeySequence>
#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : TChoiceForm(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Going"));
    UseFixedBorder(QSize(166, 102));
    CreateControls({{QRect(8, 8, 49, 17), QStringLiteral("Dry ")},
                    {QRect(8, 32, 49, 17), QStringLiteral("Wet")},
                    {QRect(8, 56, 49, 17), QStringLiteral("Snow")},
                    {QRect(8, 80, 49, 17), QStringLiteral("Ice")}},
                   QRect(64, 72, 97, 25), QStringLiteral("&OK"));

    // The button's own mnemonic would move the focus onto OK, and the dialog
    // reopens where the focus was: these press OK and leave the focus alone.
    // No control here takes typed letters, so a plain O works as well, in
    // either case, as the accelerator letter does.
    Button1->setShortcut(QKeySequence());
    dorvane::AddWindowKeys(*this, {{dorvane::AcceleratorKeys(Qt::Key_O), [this] { Button1->click(); }}});
}

void TForm4::Button1Click()
{
    AcceptChoice(Conditions.Going, QStringLiteral("Sellect going!"));
}
