// Dorvane's own start-up, quitting after the main window's first paint.
#include "FirstPaint.h"

#include "core/DecimalSeparator.h"
#include "ui/application/Application.h"
#include "ui/application/ProgramWindows.h"

int main(int argc, char* argv[])
{
    int programNameOnly = argc > 0 ? 1 : 0;
    TApplication application(programNameOnly, argv);
    dorvane::RefreshDecimalSeparator();

    TProgramWindows windows;
    QuitAfterFirstPaint(&windows.mainWindow());
    windows.ShowMainWindow();
    return application.exec();
}
