/*
 * Packs a point into a word and defines the arithmetic that needs the full XSize type.
 */
#include "xpoint.h"
#include "xsize.h"

// The inverse of the DWORD constructor: (-2, 3) becomes 0x0003FFFE. Coordinates outside 16 bits
// would lose their upper bits.
XPoint::operator DWORD() const
{
    XASSERT(x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767);
    return ((DWORD)(y & 0xFFFF) << 16) | (DWORD)(x & 0xFFFF);
}

XPoint XPoint::operator+(const XSize& s) const
{
    return XPoint(x + s.cx, y + s.cy);
}

XPoint XPoint::operator-(const XSize& s) const
{
    return XPoint(x - s.cx, y - s.cy);
}

XPoint& XPoint::operator-=(const XSize& s)
{
    x -= s.cx;
    y -= s.cy;
    return *this;
}

// The difference of two points is an extent, not a point.
XSize XPoint::operator-(const XPoint& p) const
{
    return XSize(x - p.x, y - p.y);
}

XSize XPoint::operator-(const POINT& p) const
{
    return XSize(x - p.x, y - p.y);
}
