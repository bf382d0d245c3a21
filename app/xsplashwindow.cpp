/*
 * Paints the splash picture and, over it, a white bar whose length follows the step count. A new
 * count may come from another thread: it is stored, the window is invalidated, and the next
 * WM_PAINT draws it. WM_CLOSE is swallowed; MESSAGE_CLOSE hides the window and posts the quit
 * message that ends the loop.
 */
#include "xsplashwindow.h"

#include "xdc.h"
#include "xdibimage.h"

XSplashWindow::XSplashWindow() : m_picture(0), m_total(TOTAL_STEPS), m_progress(0)
{
}

RECT XSplashWindow::BarRect(int pictureWidth, int steps, int total)
{
    // A picture 514 pixels wide leaves a length of 500, so 3 steps of 10 give 150 and a right edge
    // at 157. Steps outside 0 to total are clamped.
    unsigned int length = pictureWidth > 2 * BAR_LEFT ? (unsigned int)(pictureWidth - 2 * BAR_LEFT) : 0;
    unsigned int shown = steps < 0 ? 0 : steps > total ? (unsigned int)total : (unsigned int)steps;
    RECT bar = {BAR_LEFT, BAR_TOP, BAR_LEFT + (LONG)(total > 0 ? length * shown / (unsigned int)total : 0), BAR_BOTTOM};
    return bar;
}

void XSplashWindow::SetProgress(int steps)
{
    // Stored before the window is invalidated, so that the repaint finds the new count.
    InterlockedExchange(&m_progress, steps);
    if (m_hwnd)
        InvalidateRect(m_hwnd, 0, FALSE);
}

void XSplashWindow::SetImage(XDibImage* picture)
{
    m_picture = picture;
}

LRESULT XSplashWindow::OnMessage(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    state->m_handlerCount = 1;
    return WindowProc(message, wParam, lParam);
}

LRESULT XSplashWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE:
        return 0;
    case MESSAGE_CLOSE:
        ::ShowWindow(m_hwnd, SW_HIDE);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

void XSplashWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(m_hwnd, &paint);
    if (m_picture)
    {
        XDC dc;
        dc.Attach(hdc, XDC::KIND_BORROWED);
        XSize size = m_picture->GetSize();
        m_picture->Draw(&dc, XPoint(0, 0), XRect(size));
        dc.Detach();
        RECT bar = BarRect(size.cx, m_progress, m_total);
        if (bar.right > bar.left)
            FillRect(hdc, &bar, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    EndPaint(m_hwnd, &paint);
}
