/*
 * Converts both strings into fixed stack buffers for MessageBoxW; a null pointer or a failed
 * conversion, such as text over 4096 wide characters, shows as empty.
 */
#include "kvmessagebox.h"

int XMessageBox(HWND owner, const char* text, const char* caption, unsigned int type)
{
    wchar_t wideText[4096];
    wchar_t wideCaption[512];
    if (!MultiByteToWideChar(1250, 0, text ? text : "", -1, wideText, 4096))
        wideText[0] = 0;
    if (!MultiByteToWideChar(1250, 0, caption ? caption : "", -1, wideCaption, 512))
        wideCaption[0] = 0;
    wideText[4095] = 0;
    wideCaption[511] = 0;
    return MessageBoxW(owner, wideText, wideCaption, type);
}
