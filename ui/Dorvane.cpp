#include "core/DecimalSeparator.h"
#include "ui/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    dorvane::RefreshDecimalSeparator();

    // One instance of each window for the whole run; the first one is the main window.
    TForm1 form1;
    Form1 = &form1;
    TForm2 form2;
    Form2 = &form2;
    TForm3 form3;
    Form3 = &form3;
    TForm4 form4;
    Form4 = &form4;
    TForm5 form5;
    Form5 = &form5;
    TForm6 form6;
    Form6 = &form6;
    TForm8 form8;
    Form8 = &form8;

    form1.show();
    // Without a window manager nothing would give the main window the keyboard.
    form1.activateWindow();
    return application.exec();
}
