// Image tests: formats by depth, leak checks, and a plain window that keeps what is drawn into it.
#ifndef KVIMAGETEST_H
#define KVIMAGETEST_H

#include "kvplatform.h"
#include <string>
#include "kvscreen.h"
#include "kvimporttest.h"

// A top-most popup without background painting, so that what is drawn into it stays.
class KvPlainWindow
{
public:
    KvPlainWindow(int width, int height)
    {
        static ATOM registered = Register();
        m_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, MAKEINTATOM(registered), "", WS_POPUP | WS_VISIBLE,
                                   0, 0, width, height, 0, 0, GetModuleHandleA(0), 0);
        UpdateWindow(m_window);
        KvPumpMessages(50);
    }
    ~KvPlainWindow() { DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

private:
    static ATOM Register()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(0);
        windowClass.lpszClassName = "KvPlainImageWindow";
        return RegisterClassA(&windowClass);
    }

    HWND m_window;
};

#endif
