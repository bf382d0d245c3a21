// Turns a sprite's mouse messages into the four-state button machine; reports every state
// change (message 12) and click (message 13) to the sprite it is attached to and holds the
// mouse capture for it while the button is pressed.
#ifndef XBUTTONSTATEBEHAVIOUR_H
#define XBUTTONSTATEBEHAVIOUR_H

#include "xmessagereceiver.h"
#include "xpoint.h"

class XSprite;

class XButtonStateBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XButtonStateBehaviour)
public:
    // Behaviour states, as message 12 carries them.
    enum
    {
        STATE_HOVER = 0,
        STATE_NORMAL = 1,
        STATE_PRESSED = 2,
        STATE_PRESSED_OUTSIDE = 3
    };
    // Visual states, what a button component shows.
    enum
    {
        VISUAL_BASE = 0,
        VISUAL_NORMAL = 1,
        VISUAL_HOVER = 2,
        VISUAL_PRESSED = 3,
        VISUAL_NONE = 10
    };
    enum
    {
        CLICK_ON_DOWN = 1,
        CLICK_ON_UP = 2
    };

    XButtonStateBehaviour();

    // Sends message 12 (old, new), also when they are equal, then keeps the new state.
    void SetState(DWORD state);
    DWORD GetState() const { return m_state; }

    void OnButtonDown(XDispatchState* state, XPoint point);
    void OnButtonUp(XDispatchState* state, XPoint point);
    void OnMouseEnter(XDispatchState* state, XPoint point);
    void OnMouseLeave(XDispatchState* state);

    // What the button components share: the visual state of a behaviour state, the
    // presentation's button hooks, and passing a message on to the button's notify target.
    static DWORD VisualStateOf(DWORD state);
    static void NotifyPress(XSprite* button, DWORD oldState, DWORD newState);
    static void NotifyClick(XSprite* button, const XPoint& point);
    static void Forward(XSprite* button, UINT id, DWORD p1, DWORD p2);

private:
    XSprite* Owner() const;
    void SendToOwner(UINT id, DWORD p1, DWORD p2);

    DWORD m_state;
    DWORD m_clickMode;
    DWORD m_pressed;
};

#endif
