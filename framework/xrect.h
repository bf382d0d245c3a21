// A rectangle with exclusive right and bottom edges.
#ifndef XRECT_H
#define XRECT_H

#include "xsize.h"

// Stores edges, not extents, so changing left or top alone also changes the width or height. Like
// XPoint it has a hidden virtual-table pointer and needs the conversions below to act as a RECT.
class XRect : public XObject
{
public:
    // The four edges must stay adjacent and in RECT order for the LPRECT conversion.
    int left;
    int top;
    int right;
    int bottom;

    // Leaves the edges uninitialised, unlike the default XPoint and XSize; set them before
    // reading.
    XRect() {}
    // Takes a width and height, whereas the RECT constructor takes edges: (10, 10, 5, 5) ends at
    // 15.
    XRect(int x, int y, int width, int height) : left(x), top(y), right(x + width), bottom(y + height) {}
    XRect(const POINT& p, const SIZE& s) : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
    explicit XRect(const XSize& s) : left(0), top(0), right(s.cx), bottom(s.cy) {}
    XRect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    XRect(const XRect& r) : XObject(), left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    XRect& operator=(const XRect& r)
    {
        XObject::operator=(r);
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
        return *this;
    }

    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    int GetRight() const { return right; }
    int GetBottom() const { return bottom; }
    void SetLeft(int value) { left = value; }
    void SetTop(int value) { top = value; }
    void SetRight(int value) { right = value; }
    void SetBottom(int value) { bottom = value; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    XSize Size() const { return XSize(Width(), Height()); }
    XPoint TopLeft() const { return XPoint(left, top); }
    // Keeps the top left corner and moves the right and bottom edges.
    void SetSize(const SIZE& s)
    {
        right = left + s.cx;
        bottom = top + s.cy;
    }
    void MoveTo(const POINT& p);
    XRect& Offset(const POINT& p);
    // A rectangle from 0 to 10 contains 9 but not 10, so adjoining rectangles share no point.
    bool Contains(const POINT& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    void Union(const RECT& r);
    bool Intersect(const RECT& r);
    bool IntersectOf(const RECT& a, const RECT& b);
    bool ClipWithOffset(const RECT& clip, POINT& offset);
    void SetEmpty() { left = top = right = bottom = 0; }
    // Reversed edges count as empty too, not just zero extents.
    bool IsEmpty() const { return left >= right || top >= bottom; }
    // Compares edges, so two empty rectangles at different places are unequal.
    bool operator==(const XRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const XRect& r) const { return !(*this == r); }

    operator RECT() const
    {
        RECT r = {left, top, right, bottom};
        return r;
    }
    // Writes through this pointer change the rectangle itself.
    operator LPRECT() { return reinterpret_cast<LPRECT>(&left); }
};

#endif
