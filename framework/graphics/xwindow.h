// A Windows window whose messages go to the message maps of its receivers.
#ifndef XWINDOW_H
#define XWINDOW_H

#include "kvplatform.h"
#include "xmessagereceiver.h"

// The members below are the framework's own, not the ANSI/wide switch.
#undef DefWindowProc

class XWindow : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XWindow)
public:
    // Passed as the rectangle, its four words go to CreateWindowExA unchanged.
    static const RECT s_defaultRect;

    XWindow();

    virtual int Create(const char* className, const char* title, DWORD style, const RECT& rect, XWindow* parent,
                       DWORD exStyle, UINT childId, HMENU menu);
    virtual void ShowWindow(int command);
    virtual void ReleaseDC(HDC dc);
    virtual HDC GetDC();
    virtual void HookCreate(XWindow* window, int noSubclass);
    virtual HWND GetHwnd() const { return m_hwnd; }
    virtual LRESULT DefWindowProc(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefaultProc(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Subclass();
    virtual void Attach(HWND window);
    virtual LRESULT OnMessage(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    static HINSTANCE AppInstance();

    HWND m_hwnd;
    WNDPROC m_savedProc;
};

#endif
