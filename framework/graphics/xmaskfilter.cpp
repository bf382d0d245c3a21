/*
 * Blends a 24-bit image into a 24-bit destination, weighting each pixel by the byte at the same
 * place in an 8-bit mask. SetImage and SetMask supply the two parts, and CopyTo draws nothing
 * until both are there. CopyTo clips once, then reads both weights from a shared table, so the
 * pixel loop needs no multiplication or division.
 */
#include "xmaskfilter.h"

namespace {

const unsigned int kCaps = 0x1000D;

typedef unsigned char BlendTable[256][256];

// T[a][v] = v scaled by a / 255, truncated.
const BlendTable& Blend()
{
    static BlendTable table;
    // The initialiser of this static fills the table on the first call; later calls skip it.
    static bool built = [] {
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                table[a][v] = (unsigned char)(v * (a / 255.0));
        return true;
    }();
    (void)built;
    return table;
}

XSize Smaller(const XSize& a, const XSize& b)
{
    // Each side is chosen on its own: 100 x 20 and 50 x 40 give 50 x 20.
    return XSize(a.cx < b.cx ? a.cx : b.cx, a.cy < b.cy ? a.cy : b.cy);
}

}  // namespace

XMaskFilter::XMaskFilter() : m_image(0), m_mask(0)
{
}

XMaskFilter::~XMaskFilter()
{
    Keep(m_image, 0);
    Keep(m_mask, 0);
}

unsigned char XMaskFilter::GetChannel(int x, int y, int channel) const
{
    XASSERT(m_image && m_mask);
    if (!m_image || !m_mask)
        return 0;
    // The mask's stored byte is the alpha; the colours come from the image.
    if (channel == CHANNEL_ALPHA)
        return m_mask->GetChannel(x, y, CHANNEL_INDEX);
    return m_image->GetChannel(x, y, channel);
}

XSize XMaskFilter::GetSize() const
{
    XASSERT(m_image != 0);
    return m_image ? m_image->GetSize() : XSize();
}

int XMaskFilter::CopyTo(XImage* destination, const XPoint& point, const XRect& rect)
{
    XASSERT(m_image && m_mask && destination);
    if (!m_image || !m_mask || !destination)
        return 0;
    bool formats = m_image->GetPixelFormat().GetBpp() == 24 && m_mask->GetPixelFormat().GetBpp() == 8 &&
                   destination->GetPixelFormat().GetBpp() == 24;
    XASSERT(formats);
    XRect area = rect;
    XPoint at = point;
    // Clipping to the part common to image and mask lets one rectangle address both.
    if (!formats || !ClipCopy(Smaller(m_image->GetSize(), m_mask->GetSize()), destination, area, at))
        return 0;
    const BlendTable& blend = Blend();
    for (int i = area.Height() - 1; i >= 0; --i)
    {
        const unsigned char* source = m_image->GetPixelPtr(area.left, area.top + i);
        const unsigned char* mask = m_mask->GetPixelPtr(area.left, area.top + i);
        unsigned char* target = destination->GetPixelPtr(at.x, at.y + i);
        XASSERT(source && mask && target);
        if (!source || !mask || !target)
            return 0;
        for (int k = 0; k < area.Width(); ++k, source += 3, target += 3)
        {
            // Mask 128, source 200 and target 50 give 100 + 24 = 124. The two weights add up to
            // 255 and both products are truncated, so the sum fits a byte.
            const unsigned char* over = blend[mask[k]];
            const unsigned char* under = blend[255 - mask[k]];
            target[0] = (unsigned char)(over[source[0]] + under[target[0]]);
            target[1] = (unsigned char)(over[source[1]] + under[target[1]]);
            target[2] = (unsigned char)(over[source[2]] + under[target[2]]);
        }
    }
    return 0;
}

unsigned int XMaskFilter::GetCaps() const
{
    return kCaps;
}

XImage* XMaskFilter::GetMask() const
{
    return m_mask;
}

XImage* XMaskFilter::GetImage() const
{
    return m_image;
}

void XMaskFilter::SetMask(XImage* mask)
{
    Keep(m_mask, mask);
}

void XMaskFilter::SetImage(XImage* image)
{
    Keep(m_image, image);
}
