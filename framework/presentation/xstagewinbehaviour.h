// The stage window's behaviour: runs a frame on every timer message and repaints the
// window from the back buffer.
#ifndef XSTAGEWINBEHAVIOUR_H
#define XSTAGEWINBEHAVIOUR_H

#include "kvplatform.h"
#include "xmessagereceiver.h"

class XPresentation;

class XStageWinBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XStageWinBehaviour)
public:
    explicit XStageWinBehaviour(XPresentation* presentation = 0);

    virtual void SetPresentation(XPresentation* presentation) { m_presentation = presentation; }

    void OnPaint(XDispatchState* state);
    void OnTimer(XDispatchState* state, WPARAM timerId);

protected:
    XPresentation* m_presentation;
    DWORD m_lastTick;
};

#endif
