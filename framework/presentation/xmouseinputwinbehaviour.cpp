/*
 * Passes mouse messages to the presentation as a kind, a value and a point, and answers the hit
 * test that lets the user drag the windowed stage. The value is the key flags for buttons and
 * moves but the wheel delta for the wheel. Input is the common exit; it drops the event after the
 * assertion when no presentation is set.
 */
#include "xmouseinputwinbehaviour.h"
#include "xmsgdispatch.h"
#include "xpresentation.h"
#include "xrect.h"
#include "xwindow.h"

XBEGIN_DISPATCH_MAP(XMouseInputWinBehaviour, XMsgDispatch::s_id, 0)
XMSG_WPARAM_POINT(WM_LBUTTONDOWN, &XThisClass::OnLButtonDown)
XMSG_WPARAM_POINT(WM_LBUTTONUP, &XThisClass::OnLButtonUp)
XMSG_WPARAM_POINT(WM_RBUTTONDOWN, &XThisClass::OnRButtonDown)
XMSG_WPARAM_POINT(WM_RBUTTONUP, &XThisClass::OnRButtonUp)
XMSG_WPARAM_POINT(WM_MOUSEMOVE, &XThisClass::OnMouseMove)
XMSG_POINT_RESULT(WM_NCHITTEST, &XThisClass::OnNcHitTest)
XMSG_WHEEL(WM_MOUSEWHEEL, &XThisClass::OnMouseWheel)
XEND_DISPATCH_MAP()

XMouseInputWinBehaviour::XMouseInputWinBehaviour(XPresentation* presentation, XWindow* window)
    : m_presentation(presentation), m_window(window)
{
}

void XMouseInputWinBehaviour::Input(int kind, int value, const XPoint& point)
{
    XASSERT(m_presentation != 0);
    if (m_presentation)
        m_presentation->MouseInput(kind, value, point);
}

void XMouseInputWinBehaviour::OnLButtonDown(XDispatchState*, WPARAM flags, XPoint point)
{
    Input(XPresentation::MOUSE_LEFT_DOWN, (int)flags, point);
}

void XMouseInputWinBehaviour::OnLButtonUp(XDispatchState*, WPARAM flags, XPoint point)
{
    Input(XPresentation::MOUSE_LEFT_UP, (int)flags, point);
}

void XMouseInputWinBehaviour::OnRButtonDown(XDispatchState*, WPARAM flags, XPoint point)
{
    Input(XPresentation::MOUSE_RIGHT_DOWN, (int)flags, point);
}

void XMouseInputWinBehaviour::OnRButtonUp(XDispatchState*, WPARAM flags, XPoint point)
{
    Input(XPresentation::MOUSE_RIGHT_UP, (int)flags, point);
}

void XMouseInputWinBehaviour::OnMouseMove(XDispatchState*, WPARAM flags, XPoint point)
{
    Input(XPresentation::MOUSE_MOVE, (int)flags, point);
}

void XMouseInputWinBehaviour::OnMouseWheel(XDispatchState*, UINT, int delta, XPoint screenPoint)
{
    POINT point = screenPoint;
    // Wheel messages carry screen coordinates while button and move messages carry client ones, so
    // the point is converted first. Without a window it stays as it came.
    if (m_window && m_window->GetHwnd())
        ScreenToClient(m_window->GetHwnd(), &point);
    Input(XPresentation::MOUSE_WHEEL, delta, XPoint(point));
}

// Full screen is told by the window's size: taller than the windowed stage, or as tall
// as the screen (on a screen of 600 lines the full-screen stage is no taller than the
// windowed one, and a window that fills the screen has nowhere to be dragged).
bool XMouseInputWinBehaviour::IsFullScreen(const RECT& window) const
{
    int height = window.bottom - window.top;
    return height > WINDOWED_MAX_HEIGHT || height >= GetSystemMetrics(SM_CYSCREEN);
}

LRESULT XMouseInputWinBehaviour::OnNcHitTest(XDispatchState*, XPoint screenPoint)
{
    RECT rect = {0, 0, 0, 0};
    if (m_window && m_window->GetHwnd())
        GetWindowRect(m_window->GetHwnd(), &rect);
    if (!XRect(rect).Contains(screenPoint))
        return HTNOWHERE;
    // Tested before the strip, so a full-screen stage gets its clicks along the top too.
    if (IsFullScreen(rect))
        return HTCLIENT;
    int x = screenPoint.x - rect.left, y = screenPoint.y - rect.top;
    // HTCAPTION makes Windows move the window itself. With the window at 200,100 the screen point
    // 400,120 becomes 200,20 and lies in the strip; 400,133 becomes 200,33, just below it, and is
    // a client point.
    if (y < STRIP_HEIGHT && x >= STRIP_LEFT && x < STRIP_RIGHT)
        return HTCAPTION;
    return HTCLIENT;
}
