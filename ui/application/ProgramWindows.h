#pragma once

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

// The program's windows, one instance each for the whole run, created in
// start-up order: the main window first, then the parameter dialogs, the
// About window and the help window. While it lives, Form2 ... Form8 point at
// the windows the main window's menu shows; only the main window is shown.
class TProgramWindows {
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TForm1& mainWindow() { return form1_; }

    // Shows the main window and gives it the keyboard, once the window
    // manager has told the frame it puts around it (WindowPlacement.h).
    void ShowMainWindow();

private:
    // Declaration order is creation order.
    TForm1 form1_;
    TForm2 form2_;
    TForm3 form3_;
    TForm4 form4_;
    TForm5 form5_;
    TForm6 form6_;
    TForm8 form8_;
};
