#include "ui/Windows.h"

#include "ui/Platform.h"

TWindows::TWindows()
{
    Form1 = &form1_;
    Form2 = &form2_;
    Form3 = &form3_;
    Form4 = &form4_;
    Form5 = &form5_;
    Form6 = &form6_;
    Form8 = &form8_;
}

TWindows::~TWindows()
{
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form8 = nullptr;
}

void TWindows::ShowMainWindow()
{
    dorvane::ShowAsStarted(form1_);
    // Without a window manager nothing would give the main window the keyboard.
    form1_.activateWindow();
}
