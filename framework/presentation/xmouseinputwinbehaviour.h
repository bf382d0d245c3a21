// The input window's behaviour: mouse buttons, moves and the wheel go to the stage; the
// windowed stage is dragged by a strip along its top.
#ifndef XMOUSEINPUTWINBEHAVIOUR_H
#define XMOUSEINPUTWINBEHAVIOUR_H

#include "kvplatform.h"
#include "xmessagereceiver.h"
#include "xpoint.h"

class XPresentation;
class XWindow;

class XMouseInputWinBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XMouseInputWinBehaviour)
public:
    // The drag strip, in pixels from the window's top-left corner.
    enum
    {
        STRIP_HEIGHT = 33,
        STRIP_LEFT = 110,
        STRIP_RIGHT = 690
    };
    // A window taller than this is the full-screen stage.
    enum
    {
        WINDOWED_MAX_HEIGHT = 605
    };

    // window: whose rectangle and client coordinates the behaviour uses; not referenced.
    explicit XMouseInputWinBehaviour(XPresentation* presentation = 0, XWindow* window = 0);

    virtual void SetPresentation(XPresentation* presentation) { m_presentation = presentation; }
    void SetWindow(XWindow* window) { m_window = window; }

    void OnLButtonDown(XDispatchState* state, WPARAM flags, XPoint point);
    void OnLButtonUp(XDispatchState* state, WPARAM flags, XPoint point);
    void OnRButtonDown(XDispatchState* state, WPARAM flags, XPoint point);
    void OnRButtonUp(XDispatchState* state, WPARAM flags, XPoint point);
    void OnMouseMove(XDispatchState* state, WPARAM flags, XPoint point);
    LRESULT OnNcHitTest(XDispatchState* state, XPoint screenPoint);
    void OnMouseWheel(XDispatchState* state, UINT keys, int delta, XPoint screenPoint);

protected:
    void Input(int kind, int value, const XPoint& point);
    bool IsFullScreen(const RECT& window) const;

    XPresentation* m_presentation;
    XWindow* m_window;
};

#endif
