/*
 * Draws a rectangle of one colour into a 24-bit image, row by row. Render checks that both ends of
 * a row have a pixel pointer, then the colour's top byte decides between plain filling and
 * blending with what is there.
 */
#include "xsolidrenderer.h"

namespace {

const unsigned int kCaps = 8;

inline unsigned char ColorByte(DWORD color, int channel)
{
    // Channel 0 is the lowest byte, blue: 0x80FF4020 gives 0x20, 0x40 and 0xFF for channels 0, 1
    // and 2.
    return (unsigned char)(color >> (8 * channel));
}

}  // namespace

int XSolidRenderer::Render(XImage* destination, const XPoint& position, const XRect& area)
{
    XASSERT(destination && destination->GetPixelFormat().GetBpp() == 24);
    // An empty area must stop here, because the row check below uses width - 1.
    if (!destination || destination->GetPixelFormat().GetBpp() != 24 || area.IsEmpty())
        return 0;
    int width = area.Width();
    for (int i = 0; i < area.Height(); ++i)
    {
        unsigned char* row = destination->GetPixelPtr(position.x, position.y + i);
        // The whole row, not only its first pixel, must lie in the destination.
        bool inside = row && destination->GetPixelPtr(position.x + width - 1, position.y + i);
        XASSERT(inside);
        // Rows drawn before this one stay drawn.
        if (!inside)
            return 0;
        if ((m_color >> 24) == 0xFF)
            FillRow(row, width);
        else
            BlendRow(row, width);
    }
    return 0;
}

unsigned int XSolidRenderer::GetCaps() const
{
    return (m_color >> 24) ? (kCaps | XCAPS_TRANSPARENT) : kCaps;
}

void XSolidRenderer::SetSize(const XSize& size)
{
    m_size = size;
}

void XSolidRenderer::SetColor(DWORD color)
{
    m_color = color;
}

void XSolidRenderer::FillRow(unsigned char* pixel, int width) const
{
    const unsigned char blue = ColorByte(m_color, 0);
    const unsigned char green = ColorByte(m_color, 1);
    const unsigned char red = ColorByte(m_color, 2);
    for (; width > 0; --width, pixel += 3)
    {
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    }
}

void XSolidRenderer::BlendRow(unsigned char* pixel, int width) const
{
    const unsigned int alpha = m_color >> 24;
    unsigned int weighted[3];
    // The colour's share is the same for every pixel, so it is multiplied once per row.
    for (int k = 0; k < 3; ++k)
        weighted[k] = ColorByte(m_color, k) * alpha;
    // Alpha 128 with colour 200 over 100 gives (25600 + 12700) >> 8 = 149. The sum is at most 255
    // * 255, so the result fits a byte.
    for (; width > 0; --width, pixel += 3)
        for (int k = 0; k < 3; ++k)
            pixel[k] = (unsigned char)((weighted[k] + pixel[k] * (255 - alpha)) >> 8);
}
