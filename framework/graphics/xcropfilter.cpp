/*
 * Answers image calls for a rectangle of m_source by adding the rectangle's top-left corner and
 * passing them on; no pixels are stored here. SetSource and SetRect supply what the other methods
 * depend on. Without a source the calls return null or 0, while GetSize still gives the
 * rectangle's size.
 */
#include "xcropfilter.h"

XCropFilter::XCropFilter() : m_source(0), m_rect(0, 0, 0, 0)
{
}

XCropFilter::~XCropFilter()
{
    SetSource(0);
}

unsigned char* XCropFilter::GetPixelPtrEx(int x, int y, int& bitOffset)
{
    XASSERT(m_source != 0);
    bitOffset = 0;
    if (!m_source || !Contains(x, y))
        return 0;
    return m_source->GetPixelPtrEx(x + m_rect.left, y + m_rect.top, bitOffset);
}

unsigned char XCropFilter::GetChannel(int x, int y, int channel) const
{
    XASSERT(m_source != 0);
    if (!m_source || !Contains(x, y))
        return 0;
    return m_source->GetChannel(x + m_rect.left, y + m_rect.top, channel);
}

XSize XCropFilter::GetSize() const
{
    XASSERT(m_source != 0);
    return m_rect.Size();
}

int XCropFilter::CopyTo(XImage* destination, const XPoint& point, const XRect& rect)
{
    XASSERT(m_source != 0);
    if (!m_source)
        return 0;
    XRect area = rect;
    // From here area is in source coordinates: left 5 in a crop that starts at 10 becomes 15.
    area.Offset(m_rect.TopLeft());
    POINT at = point;
    if (area.ClipWithOffset(m_rect, at))
        m_source->CopyTo(destination, at, area);
    return 0;
}

unsigned int XCropFilter::GetCaps() const
{
    XASSERT(m_source != 0);
    return m_source ? m_source->GetCaps() : 0;
}

void XCropFilter::SetSource(XImage* image)
{
    Keep(m_source, image);
}

void XCropFilter::SetRect(const XRect& rect)
{
    m_rect = rect;
}
