// The message box with a Windows-1250 text and caption, shown through the wide API.
#ifndef KVMESSAGEBOX_H
#define KVMESSAGEBOX_H

#include "kvplatform.h"

int XMessageBox(HWND owner, const char* text, const char* caption, unsigned int type);

#endif
