/*
 * Gives pictures default answers: palette, format, channel and capability queries return empty
 * values, while pixel access, size and copying assert first, so a concrete picture must override
 * those it uses.
 */
#include "ximage.h"

XColorPalette* XImage::GetPalette()
{
    return 0;
}

XPixelFormat XImage::GetPixelFormat() const
{
    return XPixelFormat();
}

unsigned char* XImage::GetPixelPtr(int x, int y)
{
    int bitOffset;
    // Virtual call: overriding GetPixelPtrEx alone serves both, though the bit offset is dropped
    // here.
    return GetPixelPtrEx(x, y, bitOffset);
}

unsigned char* XImage::GetPixelPtrEx(int, int, int& bitOffset)
{
    XASSERT(false);
    bitOffset = 0;
    return 0;
}

void XImage::Reserved9(int, int, int, int)
{
    XASSERT(false);
}

unsigned char XImage::GetChannel(int, int, int) const
{
    return 0;
}

XSize XImage::GetSize() const
{
    XASSERT(false);
    return XSize();
}

int XImage::CopyTo(XImage*, const XPoint&, const XRect&)
{
    XASSERT(false);
    return 0;
}

unsigned int XImage::GetCaps() const
{
    return 0;
}

bool XImage::ClipCopy(const XSize& sourceSize, const XImage* destination, XRect& rect, XPoint& point)
{
    if (rect.IsEmpty())
        return false;
    XRect wanted = rect;
    XPoint wantedPoint = point;
    POINT at = point;
    // Cuts the caller's rect in place, so a false return can leave it changed while point is not.
    bool left = rect.ClipWithOffset(XRect(sourceSize), at);
    XRect target(at, rect.Size());
    POINT cut = {0, 0};
    left = left && target.ClipWithOffset(XRect(destination->GetSize()), cut);
    if (left)
    {
        // A target starting at x = -3 loses 3 columns, so the source's left edge advances by 3
        // too.
        rect.left += cut.x;
        rect.top += cut.y;
        rect.SetSize(target.Size());
        point = target.TopLeft();
    }
    XASSERT(left && rect == wanted && point == wantedPoint);
    return left;
}
