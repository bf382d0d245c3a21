// Delivers a Windows message to every matching handler of every enabled receiver.
#ifndef XMSGDISPATCH_H
#define XMSGDISPATCH_H

#include "xdispatch.h"

class XMsgDispatch : public XDispatch
{
public:
    // The dispatcher id: the address of the name text.
    static const char s_id[];
    static LRESULT Dispatch(XDispatchState* state, XMessageReceiver* target, UINT message, WPARAM wParam,
                            LPARAM lParam);
};

#endif
