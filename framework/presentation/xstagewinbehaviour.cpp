/*
 * Drives the presentation from two window messages: a paint repaints it, and a timer message
 * advances it by the time since the previous one.
 */
#include "xstagewinbehaviour.h"
#include "xmsgdispatch.h"
#include "xpaintdc.h"
#include "xpresentation.h"
#include "xwindow.h"

XBEGIN_DISPATCH_MAP(XStageWinBehaviour, XMsgDispatch::s_id, 0)
XMSG_STATE(WM_PAINT, &XThisClass::OnPaint)
XMSG_WPARAM(WM_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

XStageWinBehaviour::XStageWinBehaviour(XPresentation* presentation)
    : m_presentation(presentation), m_lastTick(GetTickCount())
{
}

// The graphics layer begins and ends the paint itself; without a stage the paint only
// validates the window.
void XStageWinBehaviour::OnPaint(XDispatchState*)
{
    if (m_presentation)
    {
        m_presentation->Repaint();
        return;
    }
    XWindow* window = static_cast<XWindow*>(XMessageReceiver::GetParent());
    if (!window)
        return;
    XPaintDC dc;
    dc.Begin(window);
    dc.End();
}

void XStageWinBehaviour::OnTimer(XDispatchState*, WPARAM)
{
    if (!m_presentation)
        return;
    // The unsigned difference stays right when the tick count wraps to 0. It is taken before the
    // frame runs, so time spent in the frame counts towards the next one.
    DWORD now = GetTickCount();
    m_presentation->Frame(now - m_lastTick, 0);
    m_lastTick = now;
}
