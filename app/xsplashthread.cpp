/*
 * Shows a picture and a count of finished steps in a window that belongs to a separate thread.
 * InitInstance makes the window and ExitInstance destroys it, while the main thread calls Step and
 * Close. The two sides share the window pointer, the step count and the closing flag, which are
 * changed with interlocked calls. EndCurrent shuts the current splash down and waits for its
 * thread.
 */
#include "xsplashthread.h"

#include "xapp.h"
#include "xdibimage.h"
#include "xsplashwindow.h"

namespace {

XSplashThread* g_current = 0;

// WS_DISABLED keeps mouse and keyboard input away from the window.
const DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_DISABLED;

// A 24-bit copy of the picture, which the window can draw; null when none can be made.
XDibImage* DrawableCopy(XImage* picture)
{
    XSize size = picture->GetSize();
    XPixelFormat format;
    format.SetBpp(24);
    XDibImage* copy = XNEW(XDibImage)();
    if (copy->Create(size, format) != 0)
    {
        copy->Release();
        return 0;
    }
    picture->CopyTo(copy, XPoint(0, 0), XRect(size));
    return copy;
}

}  // namespace

const char XSplashThread::s_className[] = "KV_SPLASH";
const char XSplashThread::s_title[] = "Splash screen";

XSplashThread::XSplashThread() : m_picture(0), m_window(0), m_steps(0), m_closing(0), m_frame(0)
{
}

XSplashThread::~XSplashThread()
{
    Keep(m_picture, 0);
    Keep(m_frame, 0);
    if (m_thread)
        CloseHandle(m_thread);
}

XSplashThread* XSplashThread::GetCurrent()
{
    return g_current;
}

void XSplashThread::SetCurrent(XSplashThread* splash)
{
    g_current = splash;
}

void XSplashThread::EndCurrent()
{
    XSplashThread* splash = g_current;
    // Cleared first, so GetCurrent already gives null during the shutdown. The wait must come
    // before Release, since the thread still uses the object until it ends.
    g_current = 0;
    if (!splash)
        return;
    splash->Close();
    splash->Wait();
    splash->Release();
}

// Takes over the caller's reference: none is added here.
void XSplashThread::SetImage(XImage* picture)
{
    if (m_picture)
        m_picture->Release();
    m_picture = picture;
}

RECT XSplashThread::CentredRect() const
{
    XSize size = m_frame->GetSize();
    RECT rect;
    // A picture of 400 x 300 on a screen of 1024 x 768 gets left 312 and top 234; one larger than
    // the screen gets negative values.
    rect.left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    rect.top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    return rect;
}

// Without a picture (its loading was reported) there is no splash.
int XSplashThread::InitInstance()
{
    XApp* app = XApp::GetApp();
    if (!m_picture || !app || m_closing)
        return 0;
    m_frame = DrawableCopy(m_picture);
    if (!m_frame)
        return 0;
    app->RegisterWindowClass(s_className, LoadIconA(0, IDI_WINLOGO), 0, 0, (HBRUSH)GetStockObject(BLACK_BRUSH));
    XSplashWindow* window = XNEW(XSplashWindow)();
    window->SetImage(m_frame);
    if (!window->Create(s_className, s_title, kStyle, CentredRect(), 0, WS_EX_TOOLWINDOW, 0, 0))
    {
        window->Release();
        return 0;
    }
    InterlockedExchangePointer((void* volatile*)&m_window, window);
    // Steps taken before the window existed were only counted; this shows them all at once.
    window->SetProgress(m_steps);
    // A close that came while the window was being made did not see it.
    if (InterlockedCompareExchange(&m_closing, 1, 1))
        SendMessageA(window->GetHwnd(), XSplashWindow::MESSAGE_CLOSE, 0, 0);
    return 1;
}

void XSplashThread::ExitInstance(int)
{
    XSplashWindow* window = m_window;
    if (window)
    {
        // Windows lets only the thread that created a window destroy it, so this is done here and
        // not in Close.
        DestroyWindow(window->GetHwnd());
        InterlockedExchangePointer((void* volatile*)&m_window, 0);
        window->Release();
    }
    Keep(m_picture, 0);
}

// Steps and Close both come from the main thread: after Close no step reaches the window.
void XSplashThread::Step()
{
    if (m_closing)
        return;
    LONG steps = InterlockedIncrement(&m_steps);
    XSplashWindow* window = m_window;
    if (window)
        window->SetProgress(steps);
}

void XSplashThread::Close()
{
    // The flag is set before the window is read, while InitInstance stores the window before it
    // reads the flag. Whichever side comes second sees the other, so the close message is sent at
    // least once, possibly twice.
    if (InterlockedExchange(&m_closing, 1))
        return;
    XSplashWindow* window = (XSplashWindow*)InterlockedCompareExchangePointer((void* volatile*)&m_window, 0, 0);
    if (window)
        SendMessageA(window->GetHwnd(), XSplashWindow::MESSAGE_CLOSE, 0, 0);
}
