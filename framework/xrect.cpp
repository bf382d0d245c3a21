/*
 * Moves, joins and clips rectangles by editing their edges in place. The clipping methods return
 * whether anything is left; after false the edges may be only partly updated.
 */
#include "xrect.h"

void XRect::MoveTo(const POINT& p)
{
    // Saved first, since both are computed from the edges about to change.
    int width = Width();
    int height = Height();
    left = p.x;
    top = p.y;
    right = left + width;
    bottom = top + height;
}

XRect& XRect::Offset(const POINT& p)
{
    left += p.x;
    right += p.x;
    top += p.y;
    bottom += p.y;
    return *this;
}

// Empty rectangles are not skipped: joining (0, 0, 0, 0) with (10, 10, 20, 20) gives (0, 0, 20,
// 20).
void XRect::Union(const RECT& r)
{
    if (r.left < left)
        left = r.left;
    if (r.top < top)
        top = r.top;
    if (r.right > right)
        right = r.right;
    if (r.bottom > bottom)
        bottom = r.bottom;
}

bool XRect::Intersect(const RECT& r)
{
    return IntersectOf(*this, r);
}

bool XRect::IntersectOf(const RECT& a, const RECT& b)
{
    // Copies let the result overwrite a rectangle that a or b refers to.
    RECT first = a;
    RECT second = b;
    int newLeft = first.left > second.left ? first.left : second.left;
    int newRight = first.right < second.right ? first.right : second.right;
    left = newLeft;
    right = newRight;
    // Rectangles that merely touch, such as 0 to 10 and 10 to 20, do not intersect.
    if (left >= right)
        return false;
    top = first.top > second.top ? first.top : second.top;
    bottom = first.bottom < second.bottom ? first.bottom : second.bottom;
    return top < bottom;
}

bool XRect::ClipWithOffset(const RECT& clip, POINT& offset)
{
    if (left < clip.left)
    {
        // What is cut off at the left is added to the offset, so it still names the same content:
        // left -5 clipped to 0 turns offset 3 into 8.
        offset.x += clip.left - left;
        left = clip.left;
    }
    if (right > clip.right)
        right = clip.right;
    if (right <= left)
        return false;
    if (top < clip.top)
    {
        offset.y += clip.top - top;
        top = clip.top;
    }
    if (bottom > clip.bottom)
        bottom = clip.bottom;
    return bottom > top;
}
