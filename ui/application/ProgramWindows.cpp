#include "ui/application/ProgramWindows.h"

#include "ui/platform/Platform.h"
#include "ui/windowing/WindowPlacement.h"

// The windows the main window shows are owned by it: each stays a window of
// its own, kept above the main window, with no taskbar entry of its own.
TProgramWindows::TProgramWindows()
    : form2_(&form1_), form3_(&form1_), form4_(&form1_), form5_(&form1_), form6_(&form1_), form8_(&form1_)
{
    Form2 = &form2_;
    Form3 = &form3_;
    Form4 = &form4_;
    Form5 = &form5_;
    Form6 = &form6_;
    Form8 = &form8_;
}

TProgramWindows::~TProgramWindows()
{
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form8 = nullptr;
}

void TProgramWindows::ShowMainWindow()
{
    // Each window opens placed by the frame the window manager puts around
    // it: the dialogs with a fixed border all get the frame of the first, the
    // Ke window the main window's.
    dorvane::AskForFrames({&form2_});
    dorvane::ShowWhenFramed(form1_, [this] {
        dorvane::ShowAsStarted(form1_);
        // Without a window manager nothing would give the main window the keyboard.
        form1_.activateWindow();
    });
}
