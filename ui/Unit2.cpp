/*
 * Sets up a choice of three road classes and names the Conditions field that takes the answer.
 */
#include "ui/Unit2.h"

#include "ui/program/Conditions.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TChoiceForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Category"));
    UseFixedBorder(QSize(138, 122));
    // Rows step by 24 (16, 40, 64, then OK at 88), so another choice means moving OK down.
    CreateControls({{QRect(16, 16, 113, 17), QStringLiteral("First class road")},
                    {QRect(16, 40, 113, 17), QStringLiteral("Second class road")},
                    {QRect(16, 64, 113, 17), QStringLiteral("Third class road")}},
                   QRect(32, 88, 81, 25), QStringLiteral("OK"));
}

void TForm2::Button1Click()
{
    AcceptChoice(Conditions.RoadCategory, QStringLiteral("Sellect a road category!"));
}
