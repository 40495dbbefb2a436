#include "ui/Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("Form8"));
}
