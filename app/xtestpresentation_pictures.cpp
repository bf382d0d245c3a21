// Picture operations of the application presentation: save, wallpaper, print, clipboard.
#include "xtestpresentation.h"

void XTestPresentation::SaveImageAs(const char*, const char*)
{
}

void XTestPresentation::SetWallpaper(XDibImage*, const char*)
{
}

void XTestPresentation::PrintImage(XDibImage*)
{
}

void XTestPresentation::CopyImageToClipboard(XDibImage*)
{
}

HDC XTestPresentation::GetPrinterDC()
{
    return 0;
}

void XTestPresentation::SaveFileAs(int, const char*)
{
}
