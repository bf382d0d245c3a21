// Window tests: an application object with an instance handle and one registered
// framework window class; windows made in a test are destroyed before the objects go.
#ifndef KVWINDOWTEST_H
#define KVWINDOWTEST_H

#include <gtest/gtest.h>
#include <vector>
#include "kvscreen.h"
#include "xapp.h"
#include "xwindow.h"

const char kFrameworkClass[] = "KvTestFrameworkWindow";

class KvWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KvHasDisplay())
            GTEST_SKIP() << "no display";
        app = XNEW(XApp);
        app->SetStartupInfo(GetModuleHandleA(0), 0, GetCommandLineA(), SW_SHOW);
        static ATOM registered = app->RegisterWindowClass(kFrameworkClass, 0, 0, 0, 0);
        ASSERT_NE(0, registered);
    }
    void TearDown() override
    {
        for (HWND window : windows)
            if (IsWindow(window))
                DestroyWindow(window);
        delete app;
    }
    // A popup of the framework class (hidden unless asked); destroyed after the test.
    HWND MakeWindow(XWindow& window, const RECT& rect, DWORD style = WS_POPUP, const char* className = kFrameworkClass)
    {
        if (!window.Create(className, "test", style, rect, 0, 0, 0, 0))
            return 0;
        windows.push_back(window.GetHwnd());
        return window.GetHwnd();
    }

    XApp* app = nullptr;
    std::vector<HWND> windows;
};

// The window's rectangle on the screen: left, top, right, bottom.
inline std::vector<int> KvWindowEdges(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

#endif
