// A point of signed 32-bit coordinates; packs into one word as two signed 16-bit halves.
#ifndef XPOINT_H
#define XPOINT_H

#include "xobject.h"

// The header of XSize includes this one, so only its name is known here. Members that read XSize
// fields are therefore defined in the source file.
class XSize;

// The virtual functions of XObject put a hidden pointer in the object, so an XPoint must not be
// cast to a POINT as a whole; the conversions below do it properly.
class XPoint : public XObject
{
public:
    // x and y must stay adjacent and in this order, because the LPPOINT conversion treats them as
    // a POINT.
    int x;
    int y;

    XPoint() : x(0), y(0) {}
    XPoint(int x_, int y_) : x(x_), y(y_) {}
    XPoint(const POINT& p) : x(p.x), y(p.y) {}
    XPoint(const SIZE& s) : x(s.cx), y(s.cy) {}
    XPoint(const XPoint& p) : XObject(), x(p.x), y(p.y) {}
    // The casts to short restore the sign: 0x0003FFFE gives (-2, 3).
    explicit XPoint(DWORD packed) : x((short)(packed & 0xFFFF)), y((short)(packed >> 16)) {}
    XPoint& operator=(const XPoint& p)
    {
        XObject::operator=(p);
        x = p.x;
        y = p.y;
        return *this;
    }

    operator DWORD() const;
    int GetX() const { return x; }
    int GetY() const { return y; }
    void SetX(int value) { x = value; }
    void SetY(int value) { y = value; }

    XPoint operator+(const XPoint& p) const { return XPoint(x + p.x, y + p.y); }
    XPoint operator+(const XSize& s) const;
    XSize operator-(const XPoint& p) const;
    XSize operator-(const POINT& p) const;
    XPoint operator-(const SIZE& s) const { return XPoint(x - s.cx, y - s.cy); }
    // XPoint and XSize convert to both POINT and SIZE: these overloads pick the meaning.
    XPoint operator-(const XSize& s) const;
    XPoint& operator-=(const XSize& s);
    XPoint& operator-=(const XPoint& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    XPoint operator-() const { return XPoint(-x, -y); }
    XPoint& operator-=(const POINT& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    XPoint& operator-=(const SIZE& s)
    {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    bool operator==(const XPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const XPoint& p) const { return !(*this == p); }

    operator POINT() const
    {
        POINT p = {x, y};
        return p;
    }
    // Points into this object, so a function that writes through it changes the point, and it is
    // valid only while the point lives.
    operator LPPOINT() { return reinterpret_cast<LPPOINT>(&x); }
    operator SIZE() const
    {
        SIZE s = {x, y};
        return s;
    }
};

#endif
