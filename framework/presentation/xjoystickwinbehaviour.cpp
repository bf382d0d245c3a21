/*
 * Maps the first joystick's button-down message to a handler that answers 0, whatever button or
 * position the message carries.
 */
#include "xjoystickwinbehaviour.h"
#include <mmsystem.h>
#include "xmsgdispatch.h"

XBEGIN_DISPATCH_MAP(XJoystickWinBehaviour, XMsgDispatch::s_id, 0)
XMSG_MESSAGE(MM_JOY1BUTTONDOWN, &XThisClass::OnButtonDown)
XEND_DISPATCH_MAP()

XJoystickWinBehaviour::XJoystickWinBehaviour()
{
    JOYCAPSA caps;
    joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps));
}

LRESULT XJoystickWinBehaviour::OnButtonDown(XDispatchState*, UINT, WPARAM, LPARAM)
{
    return 0;
}
