#include "core/DecimalSeparator.h"
#include "ui/application/Application.h"
#include "ui/application/ProgramWindows.h"

int main(int argc, char* argv[])
{
    // The program reads no command line, not even the toolkit's own options
    // (-style, -reverse, -qwindowtitle ...): Qt sees the program's name alone.
    int programNameOnly = argc > 0 ? 1 : 0;
    // Qt's GTK theme, which GNOME's desktops give Qt, starts GTK inside the
    // program, and GTK its own accessibility bridge: the program would be on
    // the accessibility bus twice, once without windows, and a screen reader
    // or a test finding it by its process could take that one. The windows
    // are Qt's, which Qt's bridge tells of.
    qputenv("NO_AT_BRIDGE", "1");
    TApplication application(programNameOnly, argv);
    // Read before any window exists, and again whenever the settings change.
    dorvane::RefreshDecimalSeparator();

    TProgramWindows windows;
    windows.ShowMainWindow();
    return application.exec();
}
