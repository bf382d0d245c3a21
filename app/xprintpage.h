// The printed page of a picture: the largest rectangle inside one-inch margins that holds
// the picture with its proportions, at the margins' top-left corner.
#ifndef XPRINTPAGE_H
#define XPRINTPAGE_H

#include "xrect.h"
#include "xsize.h"

class XDC;
class XDibImage;

class XPrintPage
{
public:
    // page: the device's pixels (HORZRES, VERTRES); dpi: its pixels per inch. An empty
    // rectangle when nothing fits.
    static XRect Geometry(const XSize& page, const XSize& dpi, const XSize& picture);
    // Stretches the whole picture into its rectangle on the device of dc.
    static void Draw(XDC* dc, XDibImage* image);
};

#endif
