/*
 * Follows the pointer and the press for one sprite and reports to that sprite by message. The
 * mouse handlers choose the next state, and SetState sends it and then stores it. The button
 * components' handlers call back into the static helpers here to turn the state into a visual one,
 * fire the presentation's hooks and pass the message on. The mouse capture spans the time from
 * press to release.
 */
#include "xbuttonstatebehaviour.h"
#include "xpresentation.h"
#include "xspmdispatch.h"

namespace {

// Button ids from here on are not announced to the press hook.
const DWORD kFirstSilentId = 10000;

}  // namespace

XBEGIN_DISPATCH_MAP(XButtonStateBehaviour, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnButtonDown)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_UP, &XThisClass::OnButtonUp)
XSPM_POINT(XSpMDispatch::MSG_MOUSE_ENTER, &XThisClass::OnMouseEnter)
XSPM_STATE(XSpMDispatch::MSG_MOUSE_LEAVE, &XThisClass::OnMouseLeave)
XEND_DISPATCH_MAP()

XButtonStateBehaviour::XButtonStateBehaviour() : m_state(STATE_NORMAL), m_clickMode(CLICK_ON_UP), m_pressed(0)
{
}

XSprite* XButtonStateBehaviour::Owner() const
{
    XMessageReceiver* owner = GetParent();
    XASSERT(owner && owner->GetRuntimeClass()->IsDerivedFrom(XRUNTIME_CLASS(XSprite)));
    return static_cast<XSprite*>(owner);
}

void XButtonStateBehaviour::SendToOwner(UINT id, DWORD p1, DWORD p2)
{
    XDispatchState state = {};
    XSpMDispatch::SendMessageFrom(&state, Owner(), this, id, p1, p2);
}

void XButtonStateBehaviour::SetState(DWORD state)
{
    // Sent before m_state changes, since the message needs the old state beside the new one.
    SendToOwner(XSpMDispatch::MSG_BUTTON_STATE, m_state, state);
    m_state = state;
}

void XButtonStateBehaviour::OnMouseEnter(XDispatchState*, XPoint)
{
    // Coming back with the button still held resumes the press; in the other two states nothing is
    // sent.
    if (m_state == STATE_NORMAL)
        SetState(STATE_HOVER);
    else if (m_state == STATE_PRESSED_OUTSIDE)
        SetState(STATE_PRESSED);
}

void XButtonStateBehaviour::OnMouseLeave(XDispatchState*)
{
    if (m_state == STATE_HOVER)
        SetState(STATE_NORMAL);
    else if (m_state == STATE_PRESSED)
        SetState(STATE_PRESSED_OUTSIDE);
}

void XButtonStateBehaviour::OnButtonDown(XDispatchState*, XPoint point)
{
    SetState(STATE_PRESSED);
    if (m_clickMode == CLICK_ON_DOWN)
        SendToOwner(XSpMDispatch::MSG_BUTTON_CLICK, point, 0);
    XSprite* owner = Owner();
    owner->GetPresentation()->SetCapture(owner);
    m_pressed = 1;
}

// Only the press that this button saw ends here; the capture brings the release even
// when the pointer has left the button.
void XButtonStateBehaviour::OnButtonUp(XDispatchState*, XPoint point)
{
    if (!m_pressed)
        return;
    m_pressed = 0;
    // The capture is given up before the state and click messages go out, so their handlers run
    // after it has ended.
    Owner()->GetPresentation()->SetCapture(0);
    if (m_state == STATE_PRESSED)
    {
        // Hover is reported before the click. A release outside takes the other branch and makes
        // no click.
        SetState(STATE_HOVER);
        if (m_clickMode == CLICK_ON_UP)
            SendToOwner(XSpMDispatch::MSG_BUTTON_CLICK, point, 0);
    }
    else if (m_state == STATE_PRESSED_OUTSIDE)
        SetState(STATE_NORMAL);
}

DWORD XButtonStateBehaviour::VisualStateOf(DWORD state)
{
    // Indexed by behaviour state: dragging off a pressed button gives state 3 and so
    // VISUAL_NORMAL, although the press is still held.
    static const DWORD visuals[4] = {VISUAL_HOVER, VISUAL_NORMAL, VISUAL_PRESSED, VISUAL_NORMAL};
    XASSERT(state < 4);
    return state < 4 ? visuals[state] : VISUAL_NORMAL;
}

void XButtonStateBehaviour::NotifyPress(XSprite* button, DWORD oldState, DWORD newState)
{
    // Dragging back onto the button goes from state 3 to 2, not 0 to 2, so the hook does not fire
    // again for the same press.
    if (newState == STATE_PRESSED && oldState == STATE_HOVER && button->GetId() < kFirstSilentId)
        button->GetPresentation()->OnButtonEvent(1, 1);
}

void XButtonStateBehaviour::NotifyClick(XSprite* button, const XPoint& point)
{
    button->GetPresentation()->OnButtonEvent(1, 2);
    Forward(button, XSpMDispatch::MSG_BUTTON_CLICK, point, 0);
}

void XButtonStateBehaviour::Forward(XSprite* button, UINT id, DWORD p1, DWORD p2)
{
    XMessageReceiver* target = button->GetNotifyTarget();
    if (!target)
        return;
    XDispatchState state = {};
    XSpMDispatch::SendMessageFrom(&state, target, button, id, p1, p2);
}
