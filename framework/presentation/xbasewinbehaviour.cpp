/*
 * Drives the presentation from the window's message loop: the dispatch map sends timer messages to
 * OnTimer, which passes the elapsed milliseconds to Frame.
 */
#include "xbasewinbehaviour.h"
#include "xmsgdispatch.h"
#include "xpresentation.h"
#include "xwindow.h"

XBEGIN_DISPATCH_MAP(XBaseWinBehaviour, XMsgDispatch::s_id, 0)
XMSG_STATE(WM_DESTROY, &XThisClass::OnDestroy)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

XBaseWinBehaviour::XBaseWinBehaviour(XPresentation* presentation)
    : m_presentation(presentation), m_lastTick(GetTickCount())
{
}

XWindow* XBaseWinBehaviour::GetWindow() const
{
    return static_cast<XWindow*>(XMessageReceiver::GetParent());
}

void XBaseWinBehaviour::OnDestroy(XDispatchState*)
{
    PostQuitMessage(1);
}

void XBaseWinBehaviour::OnTimer(XDispatchState*, WPARAM)
{
    if (!m_presentation)
        return;
    DWORD now = GetTickCount();
    // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. The tick was read before Frame, so time spent inside it counts towards the next frame.
    m_presentation->Frame(now - m_lastTick, 0);
    m_lastTick = now;
    // The window is top-most for one tick when it is brought to the front.
    XWindow* window = GetWindow();
    HWND hwnd = window ? window->GetHwnd() : 0;
    if (hwnd && (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}
