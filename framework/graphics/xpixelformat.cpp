/*
 * Packs a pixel layout into one word and recognises it again. SetBpp writes the fields for a known
 * depth, and GetBpp returns a depth only when the fields match one of those layouts exactly. Bits
 * outside the field mask survive both Clear and SetBpp.
 */
#include "xpixelformat.h"

namespace {

// Bits 1-24: kind, alpha bits, index bits and the three colour widths (blue, green, red).
const unsigned int kFieldsMask = 0x01FFFFFEu;

unsigned int MakeFields(unsigned int kind, unsigned int alpha, unsigned int index, unsigned int first,
                        unsigned int second, unsigned int third)
{
    // Values are not masked, so each must fit its field. The 16-bit layout, kind 1 with widths 5,
    // 6, 5, gives 0xACA002.
    return kind << 1 | alpha << 4 | index << 8 | first << 13 | second << 17 | third << 21;
}

}  // namespace

unsigned int XPixelFormat::GetBitCount() const
{
    // Counts the alpha bit too: the layout set for depth 15 gives 1 + 5 + 5 + 5 = 16, while GetBpp
    // gives 15.
    return Field(4, 4) + Field(8, 5) + Field(13, 4) + Field(17, 4) + Field(21, 4);
}

void XPixelFormat::Clear()
{
    m_format &= ~kFieldsMask;
}

int XPixelFormat::SetBpp(int depth)
{
    unsigned int fields;
    switch (depth)
    {
    case 1:
    case 4:
    case 8:
        fields = MakeFields(KIND_INDEXED, 0, depth, 0, 0, 0);
        break;
    case 15:
        fields = MakeFields(KIND_DIRECT, 1, 0, 5, 5, 5);
        break;
    case 16:
        fields = MakeFields(KIND_DIRECT, 0, 0, 5, 6, 5);
        break;
    case 24:
        fields = MakeFields(KIND_DIRECT, 0, 0, 8, 8, 8);
        break;
    case 32:
        fields = MakeFields(KIND_DIRECT, 8, 0, 8, 8, 8);
        break;
    default:
        // An unknown depth leaves the word as it was.
        return FORMAT_BAD_DEPTH;
    }
    m_format = (m_format & ~kFieldsMask) | fields;
    return 0;
}

int XPixelFormat::GetBpp() const
{
    unsigned int kind = Field(1, 3), alpha = Field(4, 4), index = Field(8, 5);
    unsigned int first = Field(13, 4), second = Field(17, 4), third = Field(21, 4);
    if (kind == KIND_INDEXED && alpha == 0 && (index == 1 || index == 4 || index == 8))
        return index;
    if (kind != KIND_DIRECT || index != 0)
        return 0;
    if (alpha == 8 && first == 8 && second == 8 && third == 8)
        return 32;
    if (alpha == 1 && first == 5 && second == 5 && third == 5)
        return 15;
    if (alpha == 0 && first == 5 && second == 6 && third == 5)
        return 16;
    if (alpha == 0 && first == 8 && second == 8 && third == 8)
        return 24;
    // A cleared format, or a mixture that SetBpp does not produce, has no depth.
    return 0;
}
