// The stage window's joystick behaviour: asks for the first joystick and takes its button
// messages without acting on them.
#ifndef XJOYSTICKWINBEHAVIOUR_H
#define XJOYSTICKWINBEHAVIOUR_H

#include "kvplatform.h"
#include "xmessagereceiver.h"

class XJoystickWinBehaviour : public XMessageReceiver
{
    XDECLARE_DISPATCH_MAP(XJoystickWinBehaviour)
public:
    XJoystickWinBehaviour();

    LRESULT OnButtonDown(XDispatchState* state, UINT message, WPARAM wParam, LPARAM lParam);
};

#endif
