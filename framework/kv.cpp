// The program's entry point.
#include "xapp.h"

// Returns 100 without an application object and 101 when CanRun refuses the start; both returns
// come before BeforeRun, so AfterRun is skipped as well.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    XApp* app = XApp::GetApp();
    if (!app)
    {
        XTrace("Application object is not created!\r\n");
        return 100;
    }
    app->SetStartupInfo(instance, previous, commandLine, showCommand);
    if (app->CanRun() == 0)
    {
        XTrace("Application don't run multiple instance!\r\n");
        return 101;
    }
    app->BeforeRun();
    int code = app->ThreadMain();
    app->AfterRun();
    return code;
}
