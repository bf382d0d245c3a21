#include "xprintpage.h"

#include <windows.h>
#include "xdc.h"
#include "xdibimage.h"

XRect XPrintPage::Geometry(const XSize& page, const XSize& dpi, const XSize& picture)
{
    long long width = page.cx - 2LL * dpi.cx, height = page.cy - 2LL * dpi.cy;
    if (dpi.cx <= 0 || dpi.cy <= 0 || width <= 0 || height <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return XRect(0, 0, 0, 0);
    // The scale in inches per picture pixel is the smaller of width / (dpi.x * picture.x) and
    // height / (dpi.y * picture.y); compared and applied in integers, truncated to device pixels.
    long long byWidth = width * dpi.cy * picture.cy, byHeight = height * dpi.cx * picture.cx;
    if (byWidth <= byHeight)
        height = width * dpi.cy * picture.cy / ((long long)dpi.cx * picture.cx);
    else
        width = height * dpi.cx * picture.cx / ((long long)dpi.cy * picture.cy);
    return XRect(dpi.cx, dpi.cy, (int)width, (int)height);
}

void XPrintPage::Draw(XDC* dc, XDibImage* image)
{
    XSize picture = image->GetSize();
    XRect target = Geometry(XSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)),
                            XSize(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY)), picture);
    if (target.Width() > 0 && target.Height() > 0)
        image->StretchDraw(dc, target, XRect(0, 0, picture.cx, picture.cy));
}
