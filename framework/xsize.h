// An extent of signed 32-bit width and height; packs like a point.
#ifndef XSIZE_H
#define XSIZE_H

#include "xpoint.h"

// Both this and XPoint convert to SIZE and POINT, so an overload taking either structure accepts
// both classes.
class XSize : public XObject
{
public:
    // cx and cy must stay adjacent and in this order for the LPSIZE conversion.
    int cx;
    int cy;

    XSize() : cx(0), cy(0) {}
    XSize(int cx_, int cy_) : cx(cx_), cy(cy_) {}
    XSize(const SIZE& s) : cx(s.cx), cy(s.cy) {}
    XSize(const XSize& s) : XObject(), cx(s.cx), cy(s.cy) {}
    // Each half is sign-extended, so 0xFFFF becomes -1, not 65,535.
    explicit XSize(DWORD packed) : cx((short)(packed & 0xFFFF)), cy((short)(packed >> 16)) {}
    XSize& operator=(const XSize& s)
    {
        XObject::operator=(s);
        cx = s.cx;
        cy = s.cy;
        return *this;
    }

    operator DWORD() const;
    int GetCX() const { return cx; }
    int GetCY() const { return cy; }
    void SetCX(int value) { cx = value; }
    void SetCY(int value) { cy = value; }

    bool operator!=(const SIZE& s) const { return cx != s.cx || cy != s.cy; }
    bool operator==(const XSize& s) const { return cx == s.cx && cy == s.cy; }
    XPoint operator+(const XPoint& p) const { return XPoint(p.x + cx, p.y + cy); }
    // The sum of two sizes is an XPoint, not an XSize; it can be turned back through its SIZE
    // conversion.
    XPoint operator+(const XSize& s) const { return XPoint(cx + s.cx, cy + s.cy); }

    operator SIZE() const
    {
        SIZE s = {cx, cy};
        return s;
    }
    // Gives access to this object's own fields, so writes through it change the size.
    operator LPSIZE() { return reinterpret_cast<LPSIZE>(&cx); }
    operator POINT() const
    {
        POINT p = {cx, cy};
        return p;
    }
};

#endif
