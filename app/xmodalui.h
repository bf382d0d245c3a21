// The one path for everything modal: message boxes and the common dialogs. The program
// uses the Win32 form; tests put a recording form in its place.
#ifndef XMODALUI_H
#define XMODALUI_H

#include <windows.h>
#include <commdlg.h>

class XModalUI
{
public:
    virtual ~XModalUI() {}
    // Windows-1250 text and caption, MB_* type; the answer (IDOK, IDYES, IDNO...).
    virtual int ShowMessage(HWND owner, const char* text, const char* caption, unsigned int type) = 0;
    // The save-file dialog on the record; nonzero when a file was chosen.
    virtual int ShowSaveDialog(OPENFILENAMEA* dialog) = 0;
    // The print dialog on the record; nonzero when it gave a device context.
    virtual int ShowPrintDialog(PRINTDLGA* dialog) = 0;
};

#endif
