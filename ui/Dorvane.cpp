#include "core/DecimalSeparator.h"
#include "ui/application/Application.h"
#include "ui/application/ProgramWindows.h"

int main(int argc, char* argv[])
{
    // The program reads no command line, not even the toolkit's own options
    // (-style, -reverse, -qwindowtitle ...): Qt sees the program's name alone.
    int programNameOnly = argc > 0 ? 1 : 0;
    TApplication application(programNameOnly, argv);
    // Read before any window exists, and again whenever the settings change.
    dorvane::RefreshDecimalSeparator();

    TProgramWindows windows;
    windows.ShowMainWindow();
    return application.exec();
}
