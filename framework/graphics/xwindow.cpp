#include "xwindow.h"
#include "xapp.h"
#include "xcriticalsection.h"
#include "xexception.h"
#include "xmsgdispatch.h"

#include <string.h>
#include <new>

const RECT XWindow::s_defaultRect = {(LONG)CW_USEDEFAULT, (LONG)CW_USEDEFAULT, (LONG)CW_USEDEFAULT,
                                     (LONG)CW_USEDEFAULT};

XBEGIN_DISPATCH_MAP(XWindow, XMsgDispatch::s_id, 0)
XEND_DISPATCH_MAP()

namespace {

// The creation in progress: set by HookCreate under the lock, cleared when the hook has
// attached the window or the creation failed before that.
XWindow* g_creating = 0;
int g_noSubclass = 0;
HHOOK g_hook = 0;
volatile DWORD g_hookThread = 0;

// Made on first use and never destroyed: windows may be created before and after statics.
XCriticalSection& CreationLock()
{
    alignas(XCriticalSection) static char storage[sizeof(XCriticalSection)];
    static XCriticalSection* lock = new (storage) XCriticalSection;
    return *lock;
}

void EndCreation()
{
    if (g_hook)
        UnhookWindowsHookEx(g_hook);
    g_hook = 0;
    g_creating = 0;
    g_noSubclass = 0;
    g_hookThread = 0;
    CreationLock().Unlock();
}

// After CreateWindowExA: when the hook never saw the window (the creation failed early),
// this thread still holds the lock and the hook; let both go so that later creations do
// not wait for ever.
void AbandonCreation()
{
    if (g_hookThread == GetCurrentThreadId())
        EndCreation();
}

bool IsDefaultRect(const RECT& rect)
{
    const RECT& d = XWindow::s_defaultRect;
    return rect.left == d.left && rect.top == d.top && rect.right == d.right && rect.bottom == d.bottom;
}

}  // namespace

HINSTANCE XWindow::AppInstance()
{
    XApp* app = XApp::GetApp();
    XASSERT(app != 0);
    return app ? app->GetInstance() : 0;
}

XWindow::XWindow() : m_hwnd(0), m_savedProc(0)
{
}

int XWindow::Create(const char* className, const char* title, DWORD style, const RECT& rect, XWindow* parent,
                    DWORD exStyle, UINT childId, HMENU menu)
{
    HMENU menuHandle = menu;
    if (style & WS_CHILD)
    {
        XASSERT(menu == 0);
        menuHandle = (HMENU)(UINT_PTR)childId;
    }
    HWND parentHandle = parent ? parent->GetHwnd() : 0;
    int x = rect.left, y = rect.top, width = rect.right, height = rect.bottom;
    if (!IsDefaultRect(rect))
    {
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
    HookCreate(this, 0);
    HWND created = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parentHandle, menuHandle,
                                   AppInstance(), 0);
    AbandonCreation();
    if (!created)
    {
        m_hwnd = 0;
        return 0;
    }
    XASSERT(m_hwnd == created);
    return 1;
}

void XWindow::ShowWindow(int command)
{
    XASSERT(m_hwnd != 0);
    if (m_hwnd)
        ::ShowWindow(m_hwnd, command);
}

void XWindow::ReleaseDC(HDC dc)
{
    XASSERT(m_hwnd != 0);
    if (m_hwnd)
        ::ReleaseDC(m_hwnd, dc);
}

HDC XWindow::GetDC()
{
    XASSERT(m_hwnd != 0);
    return m_hwnd ? ::GetDC(m_hwnd) : 0;
}

void XWindow::HookCreate(XWindow* window, int noSubclass)
{
    CreationLock().Lock();
    g_creating = window;
    g_noSubclass = noSubclass;
    g_hookThread = GetCurrentThreadId();
    g_hook = SetWindowsHookExA(WH_CBT, &XWindow::CreationHookProc, 0, GetCurrentThreadId());
}

LRESULT XWindow::DefWindowProc(XDispatchState*, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_hwnd, message, wParam, lParam);
}

LRESULT XWindow::DefaultProc(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_savedProc)
        return CallWindowProcA(m_savedProc, m_hwnd, message, wParam, lParam);
    return DefWindowProc(state, message, wParam, lParam);
}

void XWindow::Subclass()
{
    XASSERT(m_hwnd != 0);
    if (!m_hwnd)
        return;
    WNDPROC current = (WNDPROC)GetWindowLongA(m_hwnd, GWL_WNDPROC);
    if (current != &XWindow::WindowProc)
        m_savedProc = (WNDPROC)SetWindowLongA(m_hwnd, GWL_WNDPROC, (LONG)&XWindow::WindowProc);
}

void XWindow::Attach(HWND window)
{
    XApp* app = XApp::GetApp();
    XASSERT(app != 0);
    if (app)
        app->SetValue((DWORD)window, (DWORD)this);
    m_hwnd = window;
}

LRESULT XWindow::OnMessage(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    return XMsgDispatch::Dispatch(state, this, message, wParam, lParam);
}

LRESULT CALLBACK XWindow::CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    LRESULT next = CallNextHookEx(g_hook, code, wParam, lParam);
    if (code != HCBT_CREATEWND || next != 0)
        return next;
    XWindow* window = g_creating;
    XASSERT(window != 0);
    if (window)
    {
        window->Attach((HWND)wParam);
        if (!g_noSubclass)
            window->Subclass();
    }
    EndCreation();
    return 0;
}

LRESULT CALLBACK XWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    XApp* app = XApp::GetApp();
    XASSERT(app != 0);
    XWindow* object = app ? (XWindow*)app->GetValue((DWORD)window) : 0;
    XASSERT(object != 0);
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    XDispatchState state;
    memset(&state, 0, sizeof(state));
    LRESULT result = 0;
    // No exception may leave for the system's frames: a script exception that a handler let
    // through is a data error of the script, reported softly.
    try
    {
        result = object->OnMessage(&state, message, wParam, lParam);
    }
    catch (XException* exception)
    {
        delete exception;
        XDATA_CHECK(false);
        return 0;
    }
    if (state.m_handlerCount == 0)
        result = object->DefaultProc(&state, message, wParam, lParam);
    // The handle may be given to a later window: its pair goes with the window.
    if (message == WM_NCDESTROY)
        app->RemoveValue((DWORD)window);
    return result;
}
