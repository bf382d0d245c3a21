/*
 * Keeps an area as a list of rectangles and cuts, merges, bounds and sorts it. m_current holds the
 * list; m_other is scratch space into which Subtract builds its result before the two pointers
 * change places. Include keeps a list free of overlaps if it was so before, while Add, InsertAt
 * and AddArea store rectangles without looking at the others.
 */
#include "xrectarea.h"

namespace {

bool Overlap(const RECT& c, const RECT& s)
{
    // Right and bottom edges lie outside a rectangle, so two that merely touch do not overlap.
    return c.left < s.right && c.top < s.bottom && s.left < c.right && s.top < c.bottom;
}

RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom)
{
    RECT r = {left, top, right, bottom};
    return r;
}

}  // namespace

XRectArea::XRectArea() : m_current(&m_arrays[0]), m_other(&m_arrays[1])
{
    SetGrowBy(512);
}

void XRectArea::Add(const RECT& rect)
{
    m_current->Add(rect);
}

void XRectArea::InsertAt(unsigned int index, const RECT& rect)
{
    m_current->InsertAt(index, rect);
}

void XRectArea::RemoveAt(unsigned int index)
{
    m_current->RemoveAt(index);
}

// Keeps the block: the dirty area is emptied every frame.
void XRectArea::RemoveAll()
{
    m_current->SetCount(0);
}

void XRectArea::Subtract(const RECT& s)
{
    // An empty s lying inside a rectangle would pass Overlap and split it without removing
    // anything.
    if (XRect(s).IsEmpty())
        return;
    m_other->SetCount(0);
    for (unsigned int i = 0; i < m_current->GetCount(); ++i)
    {
        RECT c = *m_current->GetPtr(i);
        if (!Overlap(c, s))
        {
            m_other->Add(c);
            continue;
        }
        // Cuts up to four pieces off c, shrinking it each time so that the pieces do not overlap.
        // Taking 4,4,6,6 from 0,0,10,10 leaves 0,0,4,10, then 4,0,10,4, then 6,4,10,10 and last
        // 4,6,6,10; what remains of c is the removed part.
        if (c.left < s.left)
        {
            m_other->Add(MakeRect(c.left, c.top, s.left, c.bottom));
            c.left = s.left;
        }
        if (c.top < s.top)
        {
            m_other->Add(MakeRect(c.left, c.top, c.right, s.top));
            c.top = s.top;
        }
        if (s.right < c.right)
        {
            m_other->Add(MakeRect(s.right, c.top, c.right, c.bottom));
            c.right = s.right;
        }
        if (s.bottom < c.bottom)
            m_other->Add(MakeRect(c.left, s.bottom, c.right, c.bottom));
    }
    // Swapping pointers saves copying the list back, and both arrays stay in use for the next
    // call.
    XRectArray* swap = m_current;
    m_current = m_other;
    m_other = swap;
}

void XRectArea::Include(const RECT& r)
{
    if (XRect(r).IsEmpty())
        return;
    for (unsigned int i = m_current->GetCount(); i-- > 0;)
    {
        const RECT& c = *m_current->GetPtr(i);
        if (c.left <= r.left && c.top <= r.top && r.right < c.right && r.bottom < c.bottom)
            return;
    }
    // Subtract must come first: it clears the place that r then fills whole, and after Add it
    // would remove r again.
    Subtract(r);
    Add(r);
}

void XRectArea::AddArea(const XRectArea& other)
{
    for (unsigned int i = 0; i < other.GetCount(); ++i)
        Add(*other.GetAt(i));
}

void XRectArea::SubtractArea(const XRectArea& other)
{
    for (unsigned int i = 0; i < other.GetCount(); ++i)
        Subtract(*other.GetAt(i));
}

void XRectArea::IncludeArea(const XRectArea& other)
{
    for (unsigned int i = 0; i < other.GetCount(); ++i)
        Include(*other.GetAt(i));
}

XRect& XRectArea::GetBounds(XRect& out) const
{
    // The result for an area without rectangles.
    out.SetEmpty();
    for (unsigned int i = 0; i < GetCount(); ++i)
    {
        if (i == 0)
            out = *GetAt(0);
        else
            out.Union(*GetAt(i));
    }
    return out;
}

void XRectArea::SetGrowBy(unsigned int n)
{
    m_arrays[0].SetGrowBy(n);
    m_arrays[1].SetGrowBy(n);
}

void XRectArea::SortByTop()
{
    unsigned int count = GetCount();
    for (unsigned int pass = 1; pass < count; ++pass)
    {
        bool moved = false;
        // Each pass moves the largest remaining top to the end, so the next can stop one entry
        // earlier. Tops 3, 1, 2 become 1, 2, 3 in the first pass; the second moves nothing and
        // ends the sort.
        for (unsigned int i = 0; i + pass < count; ++i)
        {
            RECT& a = m_current->ElementAt(i);
            RECT& b = m_current->ElementAt(i + 1);
            // The strict comparison leaves rectangles with equal tops in their order.
            if (b.top < a.top)
            {
                RECT swap = a;
                a = b;
                b = swap;
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}
