/*
 * Draws a part of the scaled source into a 24-bit destination. SetSource and SetZoomSize must come
 * first; each Render then has CanRender check the request and set the pixel step and colours, and
 * walks the area with one stepper for rows and one for columns, so no pixel needs a division.
 */
#include "xzoomrenderer.h"
#include "xcolorpalette.h"

namespace {

const unsigned int kCaps = 8;

// True when cutting inner down to outer leaves it unchanged; shared edges are allowed.
bool IsInside(const XRect& inner, const XRect& outer)
{
    XRect common;
    return common.IntersectOf(inner, outer) && common == inner;
}

bool Is24Bit(const XImage* image)
{
    return image->GetPixelFormat().GetBpp() == 24;
}

// The 256 colours of an 8-bit image: its palette's entries, black past them; a grey ramp
// when it has none.
void ReadColours(XImage* image, unsigned char* colours)
{
    XColorPalette* palette = image->GetPalette();
    for (unsigned int i = 0; i < 256; ++i, colours += 3)
    {
        const unsigned char* entry = palette ? (i < palette->GetCount() ? palette->GetEntry(i) : 0) : 0;
        for (int k = 0; k < 3; ++k)
            colours[k] = palette ? (entry ? entry[k] : 0) : (unsigned char)i;
    }
}

}  // namespace

XZoomRenderer::XZoomRenderer() : m_source(0), m_step(3)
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
    // CanRender has found a non-empty area inside the zoom size, so the shown sizes are above 0;
    // with 0 the stepper's loop would not end.
    const sStepper columns(source.cx, m_zoomSize.cx, area.left, sx);
    sStepper rows(source.cy, m_zoomSize.cy, area.top, sy);
    for (int i = 0; i < area.Height(); ++i, rows.Next(sy, 1))
    {
        unsigned char* d = destination->GetPixelPtr(position.x, position.y + i);
        const unsigned char* s = m_source->GetPixelPtr(sx, sy);
        // Each row starts from a fresh copy, so all rows pick the same columns. For 2 source
        // pixels shown as 4, the error runs 4, 2, 4, 2 and the columns are 0, 0, 1, 1.
        sStepper step = columns;
        for (int j = area.Width(); j > 0; --j, d += 3, step.Next(s, m_step))
        {
            const unsigned char* c = Colour(s);
            d[0] = c[0];
            d[1] = c[1];
            d[2] = c[2];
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

bool XZoomRenderer::CanRender(XImage* destination, const XPoint& position, const XRect& area)
{
    // Having nothing to draw is ordinary and passes without the assertion below.
    if (!m_source || area.IsEmpty())
        return false;
    int depth = m_source->GetPixelFormat().GetBpp();
    bool fits = destination && Is24Bit(destination) && (depth == 24 || depth == 8) &&
                IsInside(area, XRect(m_zoomSize)) &&
                IsInside(XRect(position, area.Size()), XRect(destination->GetSize()));
    XASSERT(fits);
    if (!fits)
        return false;
    m_step = depth / 8;
    // Read again for each Render, so changes to the palette show in the next drawing.
    if (depth == 8)
        ReadColours(m_source, m_colours);
    return true;
}
