#include "core/DecimalSeparator.h"
#include "ui/Application.h"
#include "ui/Windows.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    // Read before any window exists, and again whenever the settings change.
    dorvane::RefreshDecimalSeparator();

    TWindows windows;
    windows.ShowMainWindow();
    return application.exec();
}
