#include "ui/Unit3.h"

#include "ui/program/Conditions.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : TChoiceForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Gears"));
    UseFixedBorder(QSize(184, 114));
    // The first letter of the third is the Cyrillic capital Te, not a Latin T.
    CreateControls({{QRect(40, 8, 113, 17), QStringLiteral("Perfect gears")},
                    {QRect(40, 32, 113, 17), QStringLiteral("Normal gears")},
                    {QRect(40, 56, 113, 17), QStringLiteral(u"\u0422hreadbare gears")}},
                   QRect(48, 80, 97, 25), QStringLiteral("OK"));
}

void TForm3::Button1Click()
{
    AcceptChoice(Conditions.GearsStatus, QStringLiteral("Sellect a gears status!"));
}
