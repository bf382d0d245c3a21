// The modal path as the program runs it: the real message box and common dialogs.
#ifndef XWIN32MODALUI_H
#define XWIN32MODALUI_H

#include "xmodalui.h"

class XWin32ModalUI : public XModalUI
{
public:
    int ShowMessage(HWND owner, const char* text, const char* caption, unsigned int type) override;
    int ShowSaveDialog(OPENFILENAMEA* dialog) override;
    int ShowPrintDialog(PRINTDLGA* dialog) override;
};

#endif
