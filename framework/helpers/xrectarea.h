// A set of rectangles (right and bottom exclusive) that Include and Subtract keep disjoint.
#ifndef XRECTAREA_H
#define XRECTAREA_H

#include "xarray.h"
#include "xrect.h"

class XRectArea : public XObject
{
public:
    XRectArea();

    // Appends the rectangle as it is; it may overlap others.
    void Add(const RECT& rect);
    void InsertAt(unsigned int index, const RECT& rect);
    void RemoveAt(unsigned int index);
    void RemoveAll();
    unsigned int GetCount() const { return m_current->GetCount(); }
    const RECT* GetAt(unsigned int index) const { return m_current->GetPtr(index); }
    // Removes the rectangle from the set, splitting what it overlaps into strips.
    void Subtract(const RECT& rect);
    // Adds the rectangle so that the set stays disjoint.
    void Include(const RECT& rect);
    void AddArea(const XRectArea& other);
    void SubtractArea(const XRectArea& other);
    void IncludeArea(const XRectArea& other);
    // The union of all rectangles; (0, 0, 0, 0) when empty.
    XRect& GetBounds(XRect& out) const;
    void SetGrowBy(unsigned int n);
    // Ascending top; rectangles with the same top keep their order.
    void SortByTop();

private:
    typedef XArray<RECT, const RECT&> XRectArray;

    XRectArea(const XRectArea&);
    XRectArea& operator=(const XRectArea&);

    XRectArray m_arrays[2];
    XRectArray* m_current;
    XRectArray* m_other;
};

#endif
