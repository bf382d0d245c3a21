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
    const int sw = source.cx, sh = source.cy, dw = m_zoomSize.cx, dh = m_zoomSize.cy;
    int ex = dw - sw * area.left, sx = 0;
    while (ex <= 0)
        ex += dw, ++sx;
    int ey = dh - sh * area.top, sy = 0;
    while (ey <= 0)
        ey += dh, ++sy;
    for (int i = 0; i < area.Height(); ++i) {
        unsigned char* d = destination->GetPixelPtr(position.x, position.y + i);
        const unsigned char* s = m_source->GetPixelPtr(sx, sy);
        int e = ex;
        for (int j = area.Width(); j > 0; --j, d += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            e -= sw;
            while (e <= 0)
                e += dw, s += 3;
        }
        ey -= sh;
        while (ey <= 0)
            ey += dh, ++sy;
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
    if (image)
        image->AddRef();
    if (m_source)
        m_source->Release();
    m_source = image;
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
