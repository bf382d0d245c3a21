// A Windows window whose messages go to the message maps of its receivers.
#ifndef XWINDOW_H
#define XWINDOW_H

#include "xmessagereceiver.h"

class XWindow : public XMessageReceiver
{
public:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

#endif
