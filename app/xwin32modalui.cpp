/*
 * Forwards each modal request to the real message box or ANSI common dialog, and folds the
 * dialogs' BOOL into 1 or 0.
 */
#include "xwin32modalui.h"
#include "kvmessagebox.h"

int XWin32ModalUI::ShowMessage(HWND owner, const char* text, const char* caption, unsigned int type)
{
    return XMessageBox(owner, text, caption, type);
}

int XWin32ModalUI::ShowSaveDialog(OPENFILENAMEA* dialog)
{
    return GetSaveFileNameA(dialog) ? 1 : 0;
}

int XWin32ModalUI::ShowPrintDialog(PRINTDLGA* dialog)
{
    return PrintDlgA(dialog) ? 1 : 0;
}
