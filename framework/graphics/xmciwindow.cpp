/*
 * Plays media through an MCIWnd window. Create makes the window, and each playback call then
 * becomes one message passed through Send, which asserts and gives 0 while there is no window. The
 * playback calls return 1 whatever the message gave; GetError asks the window for its last error.
 */
#include "xmciwindow.h"

#include <mmsystem.h>
#include <vfw.h>

XMCIWindow::XMCIWindow() : m_reserved(0)
{
    m_rect.left = m_rect.top = m_rect.right = m_rect.bottom = 0;
}

XMCIWindow::~XMCIWindow()
{
    // Closing destroys the window; the handle is then cleared before the base destructor runs.
    if (m_hwnd)
        SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    m_hwnd = 0;
}

LRESULT XMCIWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    XASSERT(m_hwnd != 0);
    return m_hwnd ? SendMessageA(m_hwnd, message, wParam, lParam) : 0;
}

LONG XMCIWindow::GetError()
{
    char text[256];
    text[0] = 0;
    // The window writes the error text into the buffer, but only the code is handed on.
    return (LONG)Send(MCIWNDM_GETERRORA, sizeof(text), (LPARAM)text);
}

int XMCIWindow::Seek(LONG position)
{
    // The position is in the device's current time format.
    Send(MCI_SEEK, 0, position);
    return 1;
}

LONG XMCIWindow::GetPosition()
{
    return (LONG)Send(MCIWNDM_GETPOSITIONA, 0, 0);
}

LONG XMCIWindow::GetEnd()
{
    return (LONG)Send(MCIWNDM_GETEND, 0, 0);
}

// Full: remember where the window is and fill the parent. Otherwise go back there.
int XMCIWindow::SetFullSize(int full)
{
    if (!m_hwnd)
        return 1;
    HWND parent = GetAncestor(m_hwnd, GA_PARENT);
    if (full == 1)
    {
        // Saved before the move, which would otherwise lose the old place.
        GetWindowRect(m_hwnd, &m_rect);
        RECT area;
        GetClientRect(parent, &area);
        MoveWindow(m_hwnd, 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
        return 1;
    }
    // The rectangle is kept in screen coordinates; a child is placed in its parent's.
    POINT origin = {m_rect.left, m_rect.top};
    // With the parent's client area at screen (100, 50), a saved corner (110, 70) becomes (10,
    // 20).
    ScreenToClient(parent, &origin);
    SetWindowPos(m_hwnd, 0, origin.x, origin.y, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

int XMCIWindow::SetZoom(int percent)
{
    Send(MCIWNDM_SETZOOM, 0, percent);
    return 1;
}

int XMCIWindow::Resume()
{
    Send(MCI_RESUME, 0, 0);
    return 1;
}

int XMCIWindow::Pause()
{
    Send(MCI_PAUSE, 0, 0);
    return 1;
}

int XMCIWindow::Close()
{
    // Closes the device or file only; the window stays and can open another.
    Send(MCI_CLOSE, 0, 0);
    return 1;
}

int XMCIWindow::Play()
{
    Send(MCI_PLAY, 0, 0);
    return 1;
}

int XMCIWindow::Open(const char* file, UINT flags)
{
    Send(MCIWNDM_OPENA, flags, (LPARAM)file);
    return 1;
}

int XMCIWindow::Create(XWindow* parent, DWORD style, const char* file)
{
    HWND parentHandle = parent ? parent->GetHwnd() : GetDesktopWindow();
    m_hwnd = MCIWndCreateA(parentHandle, AppInstance(), style, file);
    return m_hwnd ? 1 : 0;
}
