// Makes the sprite it is attached to draggable: asks it on button down (message 9; the
// answer 1 accepts), then moves it with the pointer under the capture, kept inside or over
// the bounds, and reports every move (message 10) and the end of the drag (message 11).
// The owner adds it to its receiver list before its own map.
#ifndef XSPRITEDRAGBEHAVIOUR_H
#define XSPRITEDRAGBEHAVIOUR_H

#include "xmessagereceiver.h"
#include "xrect.h"

class XSprite;

class XSpriteDragBehaviour : public XMessageReceiver
{
    XDECLARE_RUNTIME_CLASS(XSpriteDragBehaviour)
    XDECLARE_DISPATCH_MAP(XSpriteDragBehaviour)
public:
    // 0 free, 1 the owner stays inside the bounds, 2 the owner keeps covering them.
    enum
    {
        MODE_FREE = 0,
        MODE_INSIDE = 1,
        MODE_COVER = 2
    };

    XSpriteDragBehaviour();

    virtual void GetBounds(RECT& bounds) const;
    void SetMode(int mode) { m_mode = mode; }
    // In the owner's parent coordinates.
    void SetBounds(const RECT& bounds) { m_bounds = bounds; }
    DWORD IsDragging() const { return m_dragging; }

    void OnButtonDown(XDispatchState* state, XPoint point);
    void OnButtonUp(XDispatchState* state, XPoint point);
    void OnMouseMove(XDispatchState* state, XPoint point, XSize movement);

private:
    XSprite* Owner() const;
    DWORD SendToOwner(UINT id, DWORD p1, DWORD p2);
    void Constrain(XRect& rect) const;

    DWORD m_dragging;
    XPoint m_grabPoint;  // in the owner's own coordinates
    XRect m_bounds;
    int m_mode;
};

#endif
