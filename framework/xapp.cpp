/*
 * Keeps the process-wide application pointer, a small locked table of key and value pairs, and the
 * startup data that window class registration needs. The constructor publishes the object and
 * installs a callback through which the memory code finds the current listener. SetStartupInfo has
 * to run before GetInstance or RegisterWindowClass, which both assert a module handle.
 */
#include "xapp.h"
#include "xwindow.h"

namespace {

XApp* g_app = 0;

XMemoryListener* ApplicationListener()
{
    // Asked anew on each call, so a listener set later takes effect, and after the application is
    // destroyed the answer is null.
    return g_app ? g_app->GetMemoryManager() : 0;
}

}  // namespace

XApp::XApp() : m_memoryListener(0), m_instance(0), m_previousInstance(0), m_commandLine(0), m_showCommand(0)
{
    XASSERT(g_app == 0);
    g_app = this;
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_values[i].m_key = m_values[i].m_value = 0;
    XSetMemoryListenerSource(&ApplicationListener);
}

XApp::~XApp()
{
    g_app = 0;
}

XApp* XApp::GetApp()
{
    return g_app;
}

void XApp::SetStartupInfo(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    m_instance = instance;
    m_previousInstance = previous;
    // Only the pointer is kept, so the text must outlive its use.
    m_commandLine = commandLine;
    m_showCommand = showCommand;
}

void XApp::SetValue(DWORD key, DWORD value)
{
    XLockGuard guard(m_valueLock);
    for (int i = 0; i < VALUE_COUNT; ++i)
    {
        // Key 0 marks a free slot. An existing key is not looked for: storing key 5 as 1 and then
        // as 2 in an empty table fills two slots, and GetValue(5) gives 1 until RemoveValue(5)
        // frees the first. With all ten slots taken, the pair is not stored.
        if (m_values[i].m_key == 0)
        {
            m_values[i].m_key = key;
            m_values[i].m_value = value;
            return;
        }
    }
    XASSERT(false);
}

DWORD XApp::GetValue(DWORD key)
{
    XLockGuard guard(m_valueLock);
    if (key == 0)
        return 0;
    for (int i = 0; i < VALUE_COUNT; ++i)
        if (m_values[i].m_key == key)
            return m_values[i].m_value;
    // A missing key gives the same result as a stored 0.
    return 0;
}

void XApp::RemoveValue(DWORD key)
{
    XLockGuard guard(m_valueLock);
    if (key == 0)
        return;
    for (int i = 0; i < VALUE_COUNT; ++i)
    {
        if (m_values[i].m_key == key)
        {
            m_values[i].m_key = m_values[i].m_value = 0;
            return;
        }
    }
}

HINSTANCE XApp::GetInstance() const
{
    XASSERT(m_instance != 0);
    return m_instance;
}

ATOM XApp::RegisterWindowClass(const char* className, HICON icon, UINT style, HCURSOR cursor, HBRUSH background)
{
    XASSERT(GetApp() != 0);
    XASSERT(className != 0);
    XASSERT(m_instance != 0);
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.style = style;
    windowClass.lpfnWndProc = &XWindow::WindowProc;
    windowClass.hInstance = m_instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor ? cursor : LoadCursorA(0, (LPCSTR)IDC_ARROW);
    windowClass.hbrBackground = background ? background : (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    return RegisterClass(&windowClass);
}

ATOM XApp::RegisterClass(const WNDCLASSA* windowClass)
{
    XASSERT(windowClass != 0);
    return windowClass ? ::RegisterClassA(windowClass) : 0;
}
