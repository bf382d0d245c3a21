// The frame window's keyboard behaviour: key down, key up and characters go to the stage.
#ifndef XKEYWINBEHAVIOUR_H
#define XKEYWINBEHAVIOUR_H

#include "kvplatform.h"
#include "xmessagereceiver.h"

class XPresentation;

class XKeyWinBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XKeyWinBehaviour)
public:
    explicit XKeyWinBehaviour(XPresentation* presentation = 0);

    virtual void SetPresentation(XPresentation* presentation) { m_presentation = presentation; }

    void OnKeyUp(XDispatchState* state, WPARAM key, UINT low, UINT high);
    void OnKeyDown(XDispatchState* state, WPARAM key, UINT low, UINT high);
    void OnChar(XDispatchState* state, WPARAM character, UINT low, UINT high);

protected:
    void Input(UINT kind, WPARAM key, UINT low, UINT high);

    XPresentation* m_presentation;
};

#endif
