/*
 * Holds a bitmap in two blocks: a header followed by its colour table or masks, and the bottom-up
 * bits. Create builds both and attaches the palette to the table inside the header block, so
 * palette changes are seen by GDI without copying. Pixel access goes through PixelAt, which turns
 * top-down coordinates into an address and refuses those outside the image. CopyTo chooses one
 * kind of copy for the whole rectangle and applies it row by row, while drawing hands header and
 * bits to GDI.
 */
#include "xdibimage.h"

#include <string.h>
#ifdef _WIN32
#include "xdc.h"
#endif

namespace {

const unsigned int kHeaderSize = sizeof(BITMAPINFOHEADER);
// Bits must stay addressable with signed 32-bit offsets.
const unsigned long long kMaxBitsSize = 0x7FFFFFFFu;
const unsigned int kCaps = 0x1F;

// The leftmost pixel of a byte sits in its highest bits. For 4-bit pixels, bit 4 gives a shift of
// 0 and so the low half of byte 0. A pixel must not straddle two bytes.
unsigned int ReadIndex(const unsigned char* row, unsigned long long bit, int bits)
{
    unsigned int shift = 8 - bits - (unsigned int)(bit & 7);
    return (row[bit >> 3] >> shift) & ((1u << bits) - 1);
}

void WriteIndex(unsigned char* row, unsigned long long bit, int bits, unsigned int value)
{
    unsigned int shift = 8 - bits - (unsigned int)(bit & 7);
    unsigned int mask = ((1u << bits) - 1) << shift;
    unsigned char& byte = row[bit >> 3];
    // The other pixels in the byte keep their bits.
    byte = (unsigned char)((byte & ~mask) | ((value << shift) & mask));
}

// The field under mask, widened to 8 bits by repeating its top bits, as GDI does.
unsigned char ScaleField(unsigned int value, unsigned int mask)
{
    if (!mask)
        return 0;
    int shift = 0, width = 0;
    // Ends because a zero mask was turned away above.
    while (!(mask >> shift & 1))
        ++shift;
    // Counts the unbroken run of ones from the lowest set bit; mask 0x07E0 gives shift 5 and width
    // 6.
    while (shift + width < 32 && (mask >> (shift + width) & 1))
        ++width;
    unsigned int field = (value & mask) >> shift;
    if (width >= 8)
        return (unsigned char)(field >> (width - 8));
    // A 5-bit field of 0x10 becomes 0x80, and the copy shifted by 5 adds 0x04: 0x84. The full
    // field 0x1F gives 0xF8 | 0x07 = 0xFF, so the brightest value stays the brightest.
    unsigned int top = field << (8 - width), result = top;
    for (int step = width; step < 8; step += width)
        result |= top >> step;
    return (unsigned char)result;
}

}  // namespace

XDibImage::XDibImage() : m_header(0), m_bits(0), m_stride(0)
{
}

XDibImage::~XDibImage()
{
    Destroy();
}

XColorPalette* XDibImage::GetPalette()
{
    return &m_palette;
}

XPixelFormat XDibImage::GetPixelFormat() const
{
    XASSERT(IsCreated());
    return m_format;
}

unsigned char* XDibImage::GetPixelPtrEx(int x, int y, int& bitOffset)
{
    XASSERT(IsCreated());
    return PixelAt(x, y, bitOffset);
}

unsigned char XDibImage::GetChannel(int x, int y, int channel) const
{
    int bitOffset;
    const unsigned char* pixel = PixelAt(x, y, bitOffset);
    if (!pixel)
        return 0;
    // Up to 8 bits the answer is the raw palette index, not a colour, and colour channels read as
    // 0.
    int bits = StoredBitCount();
    if (bits == 24)
        return channel <= CHANNEL_RED ? pixel[channel] : 0;
    if (bits <= 8)
        return channel == CHANNEL_INDEX ? (unsigned char)ReadIndex(pixel, bitOffset, bits) : 0;
    return DirectChannel(pixel, channel);
}

XSize XDibImage::GetSize() const
{
    XASSERT(IsCreated());
    return m_size;
}

int XDibImage::CopyTo(XImage* destination, const XPoint& point, const XRect& rect)
{
    XASSERT(IsCreated() && destination);
    if (!IsCreated() || !destination)
        return 0;
    XRect area = rect;
    XPoint at = point;
    if (!ClipCopy(m_size, destination, area, at))
        return 0;
    CopyKind kind = KindOfCopy(destination->GetPixelFormat().GetBpp());
    XASSERT(kind != COPY_NONE);
    if (kind == COPY_NONE)
        return 0;
    // Going from the lowest row up lets an image be copied to a lower place within itself: rows
    // still to be read are not yet overwritten.
    for (int i = area.Height() - 1; i >= 0; --i)
    {
        int sourceBit, targetBit;
        const unsigned char* source = GetPixelPtrEx(area.left, area.top + i, sourceBit);
        unsigned char* target = destination->GetPixelPtrEx(at.x, at.y + i, targetBit);
        XASSERT(source && target);
        if (!source || !target)
            return 0;
        CopyRow(kind, target, targetBit, source, sourceBit, area.Width());
    }
    return 0;
}

unsigned int XDibImage::GetCaps() const
{
    XASSERT(IsCreated());
    return kCaps;
}

unsigned int XDibImage::ExportDIB(void* buffer)
{
    XASSERT(IsCreated());
    if (!IsCreated())
        return 0;
    // Fits 32 bits because CreateHeader refuses more than kMaxBitsSize.
    unsigned int bitsSize = (unsigned int)m_stride * m_size.cy;
    if (buffer)
    {
        memcpy(buffer, m_header, kHeaderSize);
        memcpy(static_cast<unsigned char*>(buffer) + kHeaderSize, m_bits, bitsSize);
    }
    return kHeaderSize + bitsSize;
}

void XDibImage::Destroy()
{
    // Testing m_bits is enough after Create, which frees the header itself when the bits cannot be
    // allocated.
    if (!m_bits)
        return;
    XDebugFree(m_bits);
    m_bits = 0;
    FreeHeader();
}

int XDibImage::Create(const XSize& size, const XPixelFormat& format)
{
    // The old image goes first, so a failure below leaves the object uncreated.
    Destroy();
    unsigned int bitsSize;
    int result = CreateHeader(size, format, bitsSize);
    if (result)
        return result;
    m_bits = static_cast<unsigned char*>(XDebugAlloc(bitsSize, 0, XFILE, __LINE__));
    if (!m_bits)
    {
        FreeHeader();
        return CREATE_NO_MEMORY;
    }
    return 0;
}

int XDibImage::CreateHeader(const XSize& size, const XPixelFormat& format, unsigned int& bitsSize)
{
    if (size.cx <= 0 || size.cy <= 0)
        return CREATE_BAD_SIZE;
    int depth = format.GetBpp();
    if (!depth)
        return CREATE_BAD_FORMAT;
    // 15-bit pixels occupy 16 bits. The header records 16 while m_format keeps 15, and the masks
    // tell the two layouts apart.
    int stored = depth == 15 ? 16 : depth;
    // Rounds a row up to whole 32-bit words: five 24-bit pixels are 120 bits, which makes 4 words
    // or 16 bytes. The product is 64-bit so that the limit is tested before anything is narrowed.
    unsigned long long stride = ((unsigned long long)stored * size.cx + 31) / 32 * 4;
    if (stride * size.cy > kMaxBitsSize)
        return CREATE_NO_MEMORY;
    // The exponent of the table size: depth 4 gives 16 entries and depth 8 gives 256. Depths 15,
    // 16 and 32 get 8 entries, the first three being masks; 24 gets one zeroed entry and no
    // palette.
    int tableClass = depth <= 8 ? depth : depth == 24 ? 0 : 3;
    unsigned int entries = 1u << tableClass;
    unsigned int headerSize = kHeaderSize + 4 * entries;
    m_header = static_cast<unsigned char*>(XDebugAlloc(headerSize, 0, XFILE, __LINE__));
    if (!m_header)
        return CREATE_NO_MEMORY;
    memset(m_header, 0, headerSize);
    if (tableClass)
    {
        XPixelFormat entryFormat;
        entryFormat.SetBpp(32);
        // The palette borrows the memory behind the header and does not free it.
        m_palette.Attach(entryFormat, entries, m_header + kHeaderSize);
        if (depth > 8)
            m_palette.SetBitfieldMasks(depth);
    }
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(m_header);
    info->biSize = kHeaderSize;
    info->biWidth = size.cx;
    // A positive height declares bottom-up rows, the order PixelAt relies on.
    info->biHeight = size.cy;
    info->biPlanes = 1;
    info->biBitCount = (WORD)stored;
    // BI_BITFIELDS makes GDI look for the masks right behind the header.
    info->biCompression = stored == 16 || stored == 32 ? BI_BITFIELDS : BI_RGB;
    info->biXPelsPerMeter = 2880;
    info->biYPelsPerMeter = 2880;
    m_stride = (int)stride;
    m_size = size;
    m_format = format;
    bitsSize = (unsigned int)(stride * size.cy);
    return 0;
}

void XDibImage::FreeHeader()
{
    // The palette points into the header block, so it lets go before the block is freed.
    m_palette.Free();
    if (m_header)
        XDebugFree(m_header);
    m_header = 0;
}

int XDibImage::StoredBitCount() const
{
    return reinterpret_cast<const BITMAPINFOHEADER*>(m_header)->biBitCount;
}

// The colour masks of a bit-field DIB: red, green, blue.
const unsigned int* XDibImage::Masks() const
{
    return reinterpret_cast<const unsigned int*>(m_header + kHeaderSize);
}

unsigned char* XDibImage::PixelAt(int x, int y, int& bitOffset) const
{
    bitOffset = 0;
    if (!IsCreated() || x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
        return 0;
    // For 4-bit pixels x = 3 is bit 12: byte 1 of the row with bitOffset 4.
    unsigned long long bit = (unsigned long long)x * StoredBitCount();
    bitOffset = (int)(bit & 7);
    // In an image 10 rows high, y = 0 is the row at index 9 of m_bits and y = 9 the one at index
    // 0.
    return m_bits + (size_t)m_stride * (m_size.cy - y - 1) + (size_t)(bit >> 3);
}

unsigned char XDibImage::DirectChannel(const unsigned char* pixel, int channel) const
{
    bool wide = StoredBitCount() == 32;
    unsigned int value = pixel[0] | pixel[1] << 8;
    if (wide)
        value |= (unsigned int)pixel[2] << 16 | (unsigned int)pixel[3] << 24;
    const unsigned int* masks = Masks();
    // Channels end with red while the masks begin with it, hence the mirrored index: red takes
    // masks[0].
    if (channel <= CHANNEL_RED)
        return ScaleField(value, masks[CHANNEL_RED - channel]);
    // Alpha is whatever the colour masks leave free. That is bit 15 for 15-bit pixels, read as 0
    // or 255, and nothing for 16-bit ones, read as 0.
    if (channel == CHANNEL_ALPHA)
        return ScaleField(value, ~(masks[0] | masks[1] | masks[2]) & (wide ? 0xFFFFFFFFu : 0xFFFFu));
    return 0;
}

XDibImage::CopyKind XDibImage::KindOfCopy(int targetDepth)
{
    int depth = m_format.GetBpp();
    // Compares the nominal depths, so 15 to 16 bits is not the same format although both store 16.
    if (depth == targetDepth)
        return COPY_SAME;
    if (targetDepth != 24)
        return COPY_NONE;
    if (depth > 8)
        return COPY_CHANNELS;
    // A shorter table could be indexed past its end by a pixel value, so it rules the copy out.
    bool fullTable = m_palette.GetCount() >= (1u << depth);
    return fullTable ? COPY_THROUGH_PALETTE : COPY_NONE;
}

void XDibImage::CopyRow(CopyKind kind, unsigned char* target, int targetBit, const unsigned char* source, int sourceBit,
                        int width)
{
    // The stored width: 15-bit pixels count as 16 and move as whole bytes.
    int bits = StoredBitCount();
    if (kind == COPY_SAME && bits >= 8)
    {
        memmove(target, source, (size_t)width * (bits / 8));
    }
    else if (kind == COPY_SAME)
    {
        for (int k = 0; k < width; ++k)
        {
            // Source and target keep separate bit positions because their rectangles may start at
            // different places within a byte.
            unsigned long long step = (unsigned long long)k * bits;
            WriteIndex(target, targetBit + step, bits, ReadIndex(source, sourceBit + step, bits));
        }
    }
    else if (kind == COPY_THROUGH_PALETTE)
    {
        const unsigned char* table = m_palette.GetEntry(0);
        for (int k = 0; k < width; ++k, target += 3)
        {
            unsigned int index =
                bits == 8 ? source[k] : ReadIndex(source, sourceBit + (unsigned long long)k * bits, bits);
            const unsigned char* entry = table + 4 * index;
            target[0] = entry[0];
            target[1] = entry[1];
            target[2] = entry[2];
        }
    }
    else
    {
        // Reached with 16 or 32 stored bits, so the source advances by 2 or 4 bytes and the 24-bit
        // target by 3.
        for (int k = 0; k < width; ++k, target += 3, source += bits / 8)
        {
            target[0] = DirectChannel(source, CHANNEL_BLUE);
            target[1] = DirectChannel(source, CHANNEL_GREEN);
            target[2] = DirectChannel(source, CHANNEL_RED);
        }
    }
}

int XDibImage::Draw(XDC* dc, const XPoint& point, const XRect& rect)
{
    Blit(dc, XRect(point, rect.Size()), rect);
    return 0;
}

int XDibImage::StretchDraw(XDC* dc, const XRect& destination, const XRect& rect)
{
    Blit(dc, destination, rect);
    return 0;
}

#ifdef _WIN32
void XDibImage::Blit(XDC* dc, const XRect& destination, const XRect& rect)
{
    XASSERT(dc && IsCreated());
    if (!dc || !IsCreated())
        return;
    // DIB rows count from the bottom.
    int top = m_size.cy - rect.bottom;
    // In an image 100 high, a rect.bottom of 30 gives top = 70, the distance of the rectangle's
    // lower edge from the first stored row.
    StretchDIBits(dc->GetHdc(), destination.left, destination.top, destination.Width(), destination.Height(), rect.left,
                  top, rect.Width(), rect.Height(), m_bits, reinterpret_cast<const BITMAPINFO*>(m_header),
                  DIB_RGB_COLORS, SRCCOPY);
}
#else
void XDibImage::Blit(XDC*, const XRect&, const XRect&)
{
    XASSERT(!"no device contexts in the native build");
}
#endif
