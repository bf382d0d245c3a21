#include "xzoomrenderer.h"

namespace {

const unsigned int kCaps = 8;

bool IsInside(const XRect& inner, const XRect& outer)
{
    XRect common;
    return common.IntersectOf(inner, outer) && common == inner;
}

bool Is24Bit(const XImage* image)
{
    return image->GetPixelFormat().GetBpp() == 24;
}

}  // namespace

XZoomRenderer::XZoomRenderer() : m_source(0)
{
}

XZoomRenderer::~XZoomRenderer()
{
    SetSource(0);
}

int XZoomRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    if (!CanRender(destination, position, area))
        return 0;
    const XSize source = m_source->GetSize();
    int sx, sy;
    const sStepper columns(source.cx, m_zoomSize.cx, area.left, sx);
    sStepper rows(source.cy, m_zoomSize.cy, area.top, sy);
    for (int i = 0; i < area.Height(); ++i, rows.Next(sy, 1)) {
        unsigned char* d = destination->GetPixelPtr(position.x, position.y + i);
        const unsigned char* s = m_source->GetPixelPtr(sx, sy);
        sStepper step = columns;
        for (int j = area.Width(); j > 0; --j, d += 3, step.Next(s, 3)) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return 0;
}

unsigned int XZoomRenderer::GetCaps() const
{
    return kCaps;
}

void XZoomRenderer::SetZoomSize(const XSize& size)
{
    m_zoomSize = size;
}

void XZoomRenderer::SetSource(XImage* image)
{
    Keep(m_source, image);
}

bool XZoomRenderer::CanRender(XImage* destination, const XPoint& position, const XRect& area) const
{
    if (!m_source || area.IsEmpty())
        return false;
    bool fits = destination && Is24Bit(destination) && Is24Bit(m_source) &&
        IsInside(area, XRect(m_zoomSize)) &&
        IsInside(XRect(position, area.Size()), XRect(destination->GetSize()));
    XASSERT(fits);
    return fits;
}
