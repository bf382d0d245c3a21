/*
 * Paints a frame straight into a 24-bit image. Render goes through the area row by row, asks
 * IsFrameRow and IsFrameColumn about each place in the renderer's own coordinates, and lets Paint
 * mix the colour in. The size, width and colour set beforehand decide the result.
 */
#include "xborderrenderer.h"

XBorderRenderer::XBorderRenderer() : m_color(0), m_width(1)
{
}

unsigned int XBorderRenderer::GetCaps() const
{
    return XCAPS_TRANSPARENT | 8;
}

void XBorderRenderer::SetColor(DWORD color)
{
    m_color = color;
}

void XBorderRenderer::SetSize(const XSize* size)
{
    XASSERT(size != 0);
    if (size)
        m_size = *size;
}

void XBorderRenderer::SetWidth(DWORD width)
{
    m_width = width;
}

// The top and bottom edges; the comparisons are unsigned, so rows above the area count too.
bool XBorderRenderer::IsFrameRow(int y) const
{
    return (unsigned int)y < m_width || (y < m_size.cy && (unsigned int)y >= (unsigned int)(m_size.cy - (int)m_width));
}

bool XBorderRenderer::IsFrameColumn(int x) const
{
    // For a size of 100 and a width of 4, columns 0 to 3 and 96 to 99 belong to the frame.
    return (unsigned int)x < m_width || (unsigned int)x >= (unsigned int)(m_size.cx - (int)m_width);
}

void XBorderRenderer::Paint(unsigned char* pixel) const
{
    unsigned int alpha = m_color >> 24;
    for (int k = 0; k < 3; ++k)
    {
        unsigned int channel = (m_color >> (8 * k)) & 0xFF;
        // Full alpha is copied, because dividing by 256 would turn 255 into 254. Alpha 128 with
        // channel 255 over 0 gives 32640 / 256 = 127.
        pixel[k] = alpha == 0xFF ? (unsigned char)channel
                                 : (unsigned char)((channel * alpha + pixel[k] * (255 - alpha)) / 256);
    }
}

int XBorderRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    XASSERT(destination && destination->GetPixelFormat().GetBpp() == 24);
    if (!destination || destination->GetPixelFormat().GetBpp() != 24 || area.IsEmpty())
        return 0;
    int width = area.Width();
    for (int i = 0; i < area.Height(); ++i)
    {
        unsigned char* p = destination->GetPixelPtr(position.x, position.y + i);
        // The whole row, not only its first pixel, must lie in the destination.
        bool inside = p && destination->GetPixelPtr(position.x + width - 1, position.y + i);
        XASSERT(inside);
        // Rows painted before the one that does not fit stay painted.
        if (!inside)
            return 0;
        bool full = IsFrameRow(area.top + i);
        for (int j = 0; j < width; ++j, p += 3)
            if (full || IsFrameColumn(area.left + j))
                Paint(p);
    }
    return 0;
}
