// The frame window's behaviour: runs a frame on every timer message, drops the one-tick
// top-most state and ends the message loop when the window is destroyed.
#ifndef XBASEWINBEHAVIOUR_H
#define XBASEWINBEHAVIOUR_H

#include "kvplatform.h"
#include "xmessagereceiver.h"

class XPresentation;
class XWindow;

class XBaseWinBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XBaseWinBehaviour)
public:
    explicit XBaseWinBehaviour(XPresentation* presentation = 0);

    virtual void SetPresentation(XPresentation* presentation) { m_presentation = presentation; }

    void OnDestroy(XDispatchState* state);
    void OnTimer(XDispatchState* state, WPARAM timerId);

protected:
    // The window this behaviour is attached to.
    XWindow* GetWindow() const;

    XPresentation* m_presentation;
    DWORD m_lastTick;
};

#endif
