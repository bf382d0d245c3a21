/*
 * Turns button and move messages into a drag of the sprite this receiver is attached to. The
 * button down opens the drag once the owner has accepted it, moves shift the owner within the
 * limits of the mode, and the button up closes it. The dragging flag ties the three together:
 * moves and releases outside an accepted drag are ignored.
 */
#include "xspritedragbehaviour.h"
#include "xpresentation.h"
#include "xspmdispatch.h"

XIMPLEMENT_RUNTIME_CLASS(XSpriteDragBehaviour, &XMessageReceiver::classXMessageReceiver)

XBEGIN_DISPATCH_MAP(XSpriteDragBehaviour, XSpMDispatch::s_id, 0)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_DOWN, &XThisClass::OnButtonDown)
XSPM_POINT(XSpMDispatch::MSG_LBUTTON_UP, &XThisClass::OnButtonUp)
XSPM_POINT_SIZE(XSpMDispatch::MSG_MOUSE_MOVE, &XThisClass::OnMouseMove)
XEND_DISPATCH_MAP()

XSpriteDragBehaviour::XSpriteDragBehaviour() : m_dragging(0), m_bounds(0, 0, 0, 0), m_mode(MODE_FREE)
{
}

void XSpriteDragBehaviour::GetBounds(RECT& bounds) const
{
    bounds = m_bounds;
}

XSprite* XSpriteDragBehaviour::Owner() const
{
    // This is the receiver parent, not a parent in the sprite tree; the cast relies on it being a
    // sprite.
    XMessageReceiver* owner = GetParent();
    XASSERT(owner && owner->GetRuntimeClass()->IsDerivedFrom(XRUNTIME_CLASS(XSprite)));
    return static_cast<XSprite*>(owner);
}

DWORD XSpriteDragBehaviour::SendToOwner(UINT id, DWORD p1, DWORD p2)
{
    XDispatchState state = {};
    return XSpMDispatch::SendMessageFrom(&state, Owner(), this, id, p1, p2);
}

void XSpriteDragBehaviour::OnButtonDown(XDispatchState*, XPoint point)
{
    // A refusal leaves no capture and no flag, so the moves that follow do nothing.
    if (SendToOwner(XSpMDispatch::MSG_DRAG_BEGIN, point, 0) != 1)
        return;
    m_dragging = 1;
    m_grabPoint = point;
    XSprite* owner = Owner();
    owner->GetPresentation()->SetCapture(owner);
}

// The point is in the owner's coordinates and the owner follows it, so the grab point
// holds for the whole drag.
void XSpriteDragBehaviour::OnMouseMove(XDispatchState*, XPoint point, XSize movement)
{
    if (!m_dragging)
        return;
    XSprite* owner = Owner();
    XRect old = owner->GetRect();
    XRect rect = old;
    // Grabbed at (5, 5) with the pointer now at (8, 5), the owner goes 3 to the right, after which
    // the same pointer position reads (5, 5) again.
    rect.Offset(XPoint(point.x - m_grabPoint.x, point.y - m_grabPoint.y));
    Constrain(rect);
    // The owner is moved and told by what the constraint left of the offset, which can be 0 at an
    // edge.
    XPoint applied(rect.left - old.left, rect.top - old.top);
    owner->Move(XSprite::MOVE_BY, applied.x, applied.y);
    SendToOwner(XSpMDispatch::MSG_DRAG_MOVE, applied, movement);
}

// Inside: an owner larger than the bounds ends on their right and bottom edges.
// Covering: an owner smaller than the bounds ends on their right and bottom edges.
void XSpriteDragBehaviour::Constrain(XRect& rect) const
{
    if (m_mode == MODE_INSIDE)
    {
        if (rect.left < m_bounds.left)
            rect.Offset(XPoint(m_bounds.left - rect.left, 0));
        if (rect.top < m_bounds.top)
            rect.Offset(XPoint(0, m_bounds.top - rect.top));
        // With bounds from 0 to 100, an owner 30 wide at 90 reaches 120 and is shifted by -20 to
        // 70.
        if (rect.right > m_bounds.right)
            rect.Offset(XPoint(m_bounds.right - rect.right, 0));
        if (rect.bottom > m_bounds.bottom)
            rect.Offset(XPoint(0, m_bounds.bottom - rect.bottom));
    }
    else if (m_mode == MODE_COVER)
    {
        if (rect.left > m_bounds.left)
            rect.Offset(XPoint(m_bounds.left - rect.left, 0));
        if (rect.top > m_bounds.top)
            rect.Offset(XPoint(0, m_bounds.top - rect.top));
        // With the same bounds, an owner from -70 to 80 is shifted by 20 to lie from -50 to 100.
        if (rect.right < m_bounds.right)
            rect.Offset(XPoint(m_bounds.right - rect.right, 0));
        if (rect.bottom < m_bounds.bottom)
            rect.Offset(XPoint(0, m_bounds.bottom - rect.bottom));
    }
}

void XSpriteDragBehaviour::OnButtonUp(XDispatchState*, XPoint point)
{
    if (!m_dragging)
        return;
    // The owner hears of the end while IsDragging still answers 1 and the capture is held.
    SendToOwner(XSpMDispatch::MSG_DRAG_END, point, 0);
    Owner()->GetPresentation()->SetCapture(0);
    m_dragging = 0;
}
