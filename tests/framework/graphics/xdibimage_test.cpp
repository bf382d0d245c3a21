/*
 * Checks device-independent bitmaps of every supported depth: their memory layout, pixel and
 * channel access, copying, export, failure results and drawing through GDI. Most tests fill an
 * image with repeatable random bytes, run one operation and compare each pixel with a value worked
 * out by the small helpers. Those helpers read a pixel as stored bits, as displayed colour or as
 * three raw bytes. Copy targets are prefilled too, so pixels outside the asked area can be shown
 * to be untouched. KvAssertRecorder counts the reports that misuse must give and correct use must
 * not.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <vector>
#include "kvimagetest.h"
#include "xdc.h"
#include "xdibimage.h"
#include "xsectiondibimage.h"

namespace {

// Depth 15 is stored in 16 bits and differs from 16 in its masks. The order matters: the window
// test takes index 5 as the 24-bit image.
const int kDepths[] = {1, 4, 8, 15, 16, 24, 32};

bool Indexed(int depth)
{
    return depth <= 8;
}

struct Bgr
{
    unsigned char b, g, r;
    bool operator==(const Bgr& o) const { return b == o.b && g == o.g && r == o.r; }
};

// Lets a failed comparison print the three colour values.
std::ostream& operator<<(std::ostream& out, const Bgr& c)
{
    return out << "{" << int(c.b) << ", " << int(c.g) << ", " << int(c.r) << "}";
}

// Random bytes in every row; distinct colours in the palette of an indexed image.
void Fill(XDibImage& image, unsigned int seed)
{
    XSize size = image.GetSize();
    for (int y = 0; y < size.cy; ++y)
    {
        unsigned char* row = image.GetPixelPtr(0, y);
        // Runs over the stride and not the width, so the padding bytes are random as well and a
        // copy that mixes them in is noticed.
        for (int k = 0; k < image.GetStride(); ++k)
        {
            // The same seed gives the same image on each run. Bits 16 to 23 are used because the
            // low bits of such a generator repeat after short periods.
            seed = seed * 1103515245 + 12345;
            row[k] = (unsigned char)(seed >> 16);
        }
    }
    XColorPalette* palette = image.GetPalette();
    // The palettes of depths 15, 16 and 32 hold the colour masks, and overwriting those would
    // change what the pixels mean.
    if (Indexed(image.GetPixelFormat().GetBpp()))
        for (unsigned int i = 0; i < palette->GetCount(); ++i)
        {
            unsigned char* entry = palette->GetEntry(i);
            // The multipliers are odd, so each of these bytes takes 256 different values over 256
            // indexes and no two entries share a colour.
            entry[0] = (unsigned char)(i * 37 + 11);
            entry[1] = (unsigned char)(255 - i * 91);
            entry[2] = (unsigned char)(i * 53 + 200);
            entry[3] = 0;
        }
}

void FillBytes(XDibImage& image, unsigned char value)
{
    for (int y = 0; y < image.GetSize().cy; ++y)
        memset(image.GetPixelPtr(0, y), value, image.GetStride());
}

// Returns the stored bits with no palette or mask applied, so two images of the same depth can be
// compared exactly.
unsigned int RawPixel(XDibImage& image, int x, int y)
{
    int bits = image.GetPixelFormat().GetBitCount();
    int bitOffset = -1;
    const unsigned char* p = image.GetPixelPtrEx(x, y, bitOffset);
    // The leftmost pixel sits in the highest bits. In the 4-bit byte 0x3A, offset 0 shifts by 4
    // and gives 3, and offset 4 shifts by 0 and gives 10.
    if (bits < 8)
        return (p[0] >> (8 - bits - bitOffset)) & ((1u << bits) - 1);
    unsigned int value = 0;
    // Goes from the last byte to the first, because the lowest byte is stored first: 0x10, 0xF8
    // reads as 0xF810.
    for (int k = bits / 8 - 1; k >= 0; --k)
        value = value << 8 | p[k];
    return value;
}

// What the pixel shows: its palette entry or its colour channels.
Bgr Colour(XDibImage& image, int x, int y)
{
    if (Indexed(image.GetPixelFormat().GetBpp()))
    {
        const unsigned char* entry = image.GetPalette()->GetEntry(image.GetChannel(x, y, XImage::CHANNEL_INDEX));
        return Bgr{entry[0], entry[1], entry[2]};
    }
    return Bgr{image.GetChannel(x, y, 0), image.GetChannel(x, y, 1), image.GetChannel(x, y, 2)};
}

// Valid for 24-bit images alone, where a pixel is its blue, green and red byte in that order.
Bgr Pixel24(XImage& image, int x, int y)
{
    const unsigned char* p = image.GetPixelPtr(x, y);
    return Bgr{p[0], p[1], p[2]};
}

struct Made
{
    XDibImage image;
    // Uses EXPECT because the fatal ASSERT macros return from the function, which a constructor
    // does not allow.
    explicit Made(int depth, int width = 6, int height = 4, unsigned int seed = 1)
    {
        EXPECT_EQ(0, image.Create(XSize(width, height), KvDepthFormat(depth))) << depth;
        Fill(image, seed);
    }
};

TEST(XDibImage, CreateLaysOutEveryDepth)
{
    struct Case
    {
        int depth, stride, bitCount, compression, entries;
        unsigned int masks[3];
    };
    // Rows are rounded up to four bytes. Five pixels take 10 bytes at 15 or 16 bits and become 12;
    // at 24 bits 15 becomes 16; at 1 bit a single byte becomes 4. The depths with masks have eight
    // palette entries, of which the first three are checked.
    const Case cases[] = {
        {1, 4, 1, BI_RGB, 2, {}},
        {4, 4, 4, BI_RGB, 16, {}},
        {8, 8, 8, BI_RGB, 256, {}},
        {15, 12, 16, BI_BITFIELDS, 8, {0x001F, 0x03E0, 0x7C00}},
        {16, 12, 16, BI_BITFIELDS, 8, {0x001F, 0x07E0, 0xF800}},
        {24, 16, 24, BI_RGB, 0, {}},
        {32, 20, 32, BI_BITFIELDS, 8, {0xFF, 0xFF00, 0xFF0000}},
    };
    for (const Case& c : cases)
    {
        XDibImage image;
        ASSERT_EQ(0, image.Create(XSize(5, 3), KvDepthFormat(c.depth))) << c.depth;
        EXPECT_EQ(c.stride, image.GetStride()) << c.depth;
        EXPECT_EQ(KvDepthFormat(c.depth).GetWord(), image.GetPixelFormat().GetWord()) << c.depth;
        EXPECT_TRUE(XSize(5, 3) == image.GetSize());
        EXPECT_EQ(0x1Fu, image.GetCaps());
        // Just the header and the rows are counted; neither palette nor masks are part of the
        // export, even for the depths that have them.
        ASSERT_EQ(40u + c.stride * 3, image.ExportDIB(0)) << c.depth;
        std::vector<unsigned char> exported(40 + c.stride * 3);
        image.ExportDIB(exported.data());
        BITMAPINFOHEADER header;
        memcpy(&header, exported.data(), 40);
        EXPECT_EQ(40u, header.biSize);
        EXPECT_EQ(5, header.biWidth);
        EXPECT_EQ(3, header.biHeight) << "bottom-up";
        EXPECT_EQ(1, header.biPlanes);
        EXPECT_EQ(c.bitCount, header.biBitCount) << c.depth;
        EXPECT_EQ((DWORD)c.compression, header.biCompression) << c.depth;
        EXPECT_EQ(0u, header.biSizeImage);
        EXPECT_EQ(2880, header.biXPelsPerMeter);
        EXPECT_EQ(2880, header.biYPelsPerMeter);
        EXPECT_EQ(0u, header.biClrUsed);
        EXPECT_EQ(0u, header.biClrImportant);
        XColorPalette* palette = image.GetPalette();
        ASSERT_NE(nullptr, palette);
        EXPECT_EQ((unsigned int)c.entries, palette->GetCount()) << c.depth;
        if (c.compression == BI_BITFIELDS)
        {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c.masks[i], *reinterpret_cast<unsigned int*>(palette->GetEntry(i))) << c.depth;
        }
    }
}

TEST(XDibImage, PixelsAreAddressedFromTheTopInBottomUpRows)
{
    XDibImage small;
    ASSERT_EQ(0, small.Create(XSize(3, 2), KvDepthFormat(24)));
    EXPECT_EQ(12, small.GetStride());
    // Row 1 is the bottom row and so comes first in memory. The top row follows one stride, 12
    // bytes, later.
    unsigned char* bits = small.GetPixelPtr(0, 1);
    EXPECT_EQ(bits + 12, small.GetPixelPtr(0, 0));
    EXPECT_EQ(bits + 6, small.GetPixelPtr(2, 1));

    const XPoint points[] = {XPoint(0, 0), XPoint(4, 0), XPoint(3, 1), XPoint(1, 2), XPoint(2, 2)};
    for (int depth : kDepths)
    {
        XDibImage image;
        ASSERT_EQ(0, image.Create(XSize(5, 3), KvDepthFormat(depth)));
        int bitCount = image.GetPixelFormat().GetBitCount();
        unsigned char* first = image.GetPixelPtr(0, 2);
        for (const XPoint& p : points)
        {
            // Starts at a value no pixel can have, so an offset that is never set fails the check.
            int bitOffset = -1;
            unsigned char* pixel = image.GetPixelPtrEx(p.x, p.y, bitOffset);
            // At 4 bits, x = 3 starts at bit 12, which is byte 1 with bit offset 4. At 1 bit, x =
            // 4 stays in byte 0 with offset 4.
            EXPECT_EQ(first + image.GetStride() * (2 - p.y) + p.x * bitCount / 8, pixel) << depth;
            EXPECT_EQ(p.x * bitCount % 8, bitOffset) << depth;
        }
        // Each point is just one step beyond one edge of the 5 by 3 image. The answers are null
        // and zero.
        const XPoint outside[] = {XPoint(5, 0), XPoint(0, 3), XPoint(-1, 0), XPoint(0, -1)};
        for (const XPoint& p : outside)
        {
            EXPECT_EQ(nullptr, image.GetPixelPtr(p.x, p.y)) << depth;
            for (int channel = 0; channel <= 4; ++channel)
                EXPECT_EQ(0, image.GetChannel(p.x, p.y, channel));
        }
    }
}

TEST(XDibImage, ChannelsOfEveryDepth)
{
    struct Case
    {
        int depth;
        int x;
        std::vector<unsigned char> bytes;  // written at the pixel's byte
        unsigned char channels[5];         // blue, green, red, alpha, index
    };
    // Five-bit channels are widened to the full range: the word 0xF810 has blue 31, which gives
    // 0xFF, and red 16, which gives 0x84. In 0x83E1 red is 1 and gives 0x08, while the single
    // alpha bit gives 0xFF. A 32-bit pixel has red in its first byte, so channel 2 is 0x11.
    const Case cases[] = {
        {24, 1, {0x10, 0x20, 0x30}, {0x10, 0x20, 0x30, 0, 0}},
        {8, 1, {0x9C}, {0, 0, 0, 0, 0x9C}},
        {4, 0, {0x3A}, {0, 0, 0, 0, 3}},
        {4, 1, {0x3A}, {0, 0, 0, 0, 10}},
        {1, 0, {0x40}, {0, 0, 0, 0, 0}},
        {1, 1, {0x40}, {0, 0, 0, 0, 1}},
        // 16 bits: red in bits 0-4, green in 5-10, blue in 11-15, as the masks say.
        {16, 1, {0x10, 0xF8}, {0xFF, 0, 0x84, 0, 0}},
        {16, 1, {0xE0, 0x07}, {0, 0xFF, 0, 0, 0}},
        // 15 bits: red 0-4, green 5-9, blue 10-14, the top bit alpha.
        {15, 1, {0xE1, 0x83}, {0, 0xFF, 0x08, 0xFF, 0}},
        {15, 1, {0x00, 0x7C}, {0xFF, 0, 0, 0, 0}},
        {32, 1, {0x11, 0x22, 0x33, 0x44}, {0x33, 0x22, 0x11, 0x44, 0}},
    };
    for (const Case& c : cases)
    {
        XDibImage image;
        ASSERT_EQ(0, image.Create(XSize(3, 2), KvDepthFormat(c.depth)));
        FillBytes(image, 0);
        // At 1 and 4 bits the first two pixels share a byte, so both rows of the table write the
        // same byte and differ in the part read back.
        unsigned char* pixel = image.GetPixelPtr(c.x, 1);
        memcpy(pixel, c.bytes.data(), c.bytes.size());
        for (int channel = 0; channel <= 4; ++channel)
            EXPECT_EQ(c.channels[channel], image.GetChannel(c.x, 1, channel))
                << "depth " << c.depth << " x " << c.x << " channel " << channel;
    }
}

TEST(XDibImage, GreyRampExpandsToEqualBytes)
{
    XDibImage grey, colour;
    ASSERT_EQ(0, grey.Create(XSize(256, 1), KvDepthFormat(8)));
    ASSERT_EQ(0, colour.Create(XSize(256, 1), KvDepthFormat(24)));
    // With the ramp, entry x holds x in all three colours, so each index must come out as three
    // equal bytes.
    ASSERT_EQ(0, grey.GetPalette()->SetGrayRamp());
    for (int x = 0; x < 256; ++x)
        *grey.GetPixelPtr(x, 0) = (unsigned char)x;
    grey.CopyTo(&colour, XPoint(0, 0), XRect(0, 0, 256, 1));
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ((Bgr{(unsigned char)x, (unsigned char)x, (unsigned char)x}), Pixel24(colour, x, 0)) << x;
}

// Every depth copies into a 24-bit image: indexed ones through the palette, the others by
// their channels. Pixels outside the target area stay as they were.
TEST(XDibImage, EveryDepthConvertsTo24Bits)
{
    for (int depth : kDepths)
    {
        // The rectangle copied below starts at column 3, which at 1 and 4 bits lies in the middle
        // of a byte.
        Made source(depth, 9, 5, depth);
        XDibImage target;
        ASSERT_EQ(0, target.Create(XSize(8, 6), KvDepthFormat(24)));
        FillBytes(target, 0xEE);
        KvAssertRecorder recorder;
        EXPECT_EQ(0, source.image.CopyTo(&target, XPoint(2, 1), XRect(3, 1, 5, 4)));
        EXPECT_EQ(0u, recorder.AssertCount()) << depth;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Target column 2 comes from source column 3, hence x + 1. Both areas start at row
                // 1, so y is the same.
                bool inside = x >= 2 && x < 7 && y >= 1 && y < 5;
                Bgr expected = inside ? Colour(source.image, x + 1, y) : Bgr{0xEE, 0xEE, 0xEE};
                ASSERT_EQ(expected, Pixel24(target, x, y)) << "depth " << depth << " at " << x << ", " << y;
            }
    }
}

TEST(XDibImage, SameDepthCopiesMoveTheRectangleOnly)
{
    for (int depth : kDepths)
    {
        Made source(depth, 9, 5, 7);
        // Another seed than the source, so that pixels left uncopied or wrongly overwritten are
        // likely to show.
        Made target(depth, 8, 6, 99);
        // The target's pixels before the copy, row by row, eight to a row. At 1 and 4 bits the
        // edges of the area share bytes with pixels that must keep these values.
        std::vector<unsigned int> before;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                before.push_back(RawPixel(target.image, x, y));
        KvAssertRecorder recorder;
        source.image.CopyTo(&target.image, XPoint(2, 1), XRect(3, 1, 5, 4));
        EXPECT_EQ(0u, recorder.AssertCount()) << depth;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
            {
                bool inside = x >= 2 && x < 7 && y >= 1 && y < 5;
                // Stored bits are compared rather than colours, because this also covers the alpha
                // bits, which Colour leaves out.
                unsigned int expected = inside ? RawPixel(source.image, x + 1, y) : before[y * 8 + x];
                ASSERT_EQ(expected, RawPixel(target.image, x, y)) << "depth " << depth << " at " << x << ", " << y;
            }
    }
}

// A copy that reaches over an edge is a programming error: it is reported and only the part
// inside both images is copied, so nothing is written beside the rows.
TEST(XDibImage, CopiesOverAnEdgeAreCutAndReported)
{
    struct Case
    {
        XPoint point;
        XRect rect;
        XPoint firstTarget;  // where source pixel (0, 0) lands, when it is copied
        int copied;          // pixels copied in the target's row 1
    };
    // In the first case columns 2 and 3 of row 1 exist in the target, so two pixels arrive. In the
    // second, source column -1 would land at target column 0 and is dropped, so source column 0
    // lands at 1. In the third, target column 0 shows source column 1.
    const Case cases[] = {
        {XPoint(2, 1), XRect(0, 0, 3, 2), XPoint(2, 1), 2},    // past the target's right and bottom
        {XPoint(0, 1), XRect(-1, 0, 2, 1), XPoint(1, 1), 1},   // left of the source
        {XPoint(-1, 1), XRect(0, 0, 2, 1), XPoint(-1, 1), 1},  // left of the target
        {XPoint(9, 9), XRect(0, 0, 2, 2), XPoint(0, 0), 0},    // wholly outside
    };
    for (const Case& c : cases)
    {
        Made source(24, 4, 4, 3);
        XDibImage target;
        ASSERT_EQ(0, target.Create(XSize(4, 2), KvDepthFormat(24)));
        FillBytes(target, 0xEE);
        KvAssertRecorder recorder;
        source.image.CopyTo(&target, c.point, c.rect);
        EXPECT_EQ(1u, recorder.AssertCount());
        int copied = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
            {
                XPoint from(x - c.firstTarget.x, y - c.firstTarget.y);
                // A pixel that still has the fill colour counts as not copied.
                if (Pixel24(target, x, y) == Bgr{0xEE, 0xEE, 0xEE})
                    continue;
                ++copied;
                // The target has two rows and the copies start at row 1 or below, so row 0 must
                // stay untouched.
                EXPECT_EQ(1, y);
                EXPECT_EQ(Pixel24(source.image, from.x, from.y), Pixel24(target, x, y));
            }
        EXPECT_EQ(c.copied, copied);
    }
}

TEST(XDibImage, EmptyCopiesDoNothing)
{
    Made source(24, 4, 4);
    XDibImage target;
    ASSERT_EQ(0, target.Create(XSize(4, 4), KvDepthFormat(24)));
    FillBytes(target, 0xEE);
    KvAssertRecorder recorder;
    // A zero width or a negative height counts as empty and, unlike an area over an edge, is not
    // reported.
    source.image.CopyTo(&target, XPoint(0, 0), XRect(1, 1, 0, 2));
    source.image.CopyTo(&target, XPoint(0, 0), XRect(1, 1, 2, -1));
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ((Bgr{0xEE, 0xEE, 0xEE}), Pixel24(target, 0, 0));
}

TEST(XDibImage, CopiesBetweenUnrelatedDepthsAreRefused)
{
    // Depths 15 and 16 have the same pixel size but different masks, so even that pair is refused.
    // Going from 24 to 32 bits is refused too.
    const int pairs[][2] = {{24, 8}, {8, 4}, {32, 16}, {15, 16}, {24, 32}};
    for (const auto& pair : pairs)
    {
        Made source(pair[0], 4, 4, 5);
        Made target(pair[1], 4, 4, 6);
        unsigned int before = RawPixel(target.image, 1, 1);
        KvAssertRecorder recorder;
        source.image.CopyTo(&target.image, XPoint(0, 0), XRect(0, 0, 4, 4));
        EXPECT_EQ(1u, recorder.AssertCount()) << pair[0] << " to " << pair[1];
        EXPECT_EQ(before, RawPixel(target.image, 1, 1));
    }
}

TEST(XDibImage, CreateResults)
{
    XPixelFormat twoBitIndex;
    twoBitIndex.SetWord(0x204);
    struct Case
    {
        XSize size;
        XPixelFormat format;
        int result;
    };
    // At 32 bits a width of 0x40000000 needs 2 to the 35th bits, which wraps to 0. 65536 rows of
    // 196608 bytes wrap to 0 as well. 0x20000 by 0x4000 bytes is 2 to the 31st, one more than a
    // signed int holds. The last case needs 2088000000 bytes, just below that limit.
    const Case cases[] = {
        {XSize(0, 3), KvDepthFormat(24), 0x4000},
        {XSize(3, 0), KvDepthFormat(8), 0x4000},
        {XSize(-4, 3), KvDepthFormat(24), 0x4000},
        {XSize(3, 3), XPixelFormat(), 0x4001},
        {XSize(3, 3), twoBitIndex, 0x4001},
        // Row widths and sizes that wrap 32-bit arithmetic.
        {XSize(0x40000000, 1), KvDepthFormat(32), 0x4002},
        {XSize(0x7FFFFFFF, 1), KvDepthFormat(24), 0x4002},
        {XSize(65536, 65536), KvDepthFormat(24), 0x4002},
        {XSize(0x7FFFFFFF, 0x7FFFFFFF), KvDepthFormat(1), 0x4002},
        {XSize(0x20000, 0x4000), KvDepthFormat(8), 0x4002},
        // Within the limits, but more than a 32-bit process has.
        {XSize(24000, 29000), KvDepthFormat(24), 0x4002},
    };
    for (const Case& c : cases)
    {
        unsigned long long serial = XGetAllocationSerial();
        XDibImage image;
        // A good image comes first, so the failing Create also has to free what the image held
        // before.
        ASSERT_EQ(0, image.Create(XSize(2, 2), KvDepthFormat(8)));
        EXPECT_EQ(c.result, image.Create(c.size, c.format)) << c.size.cx << " x " << c.size.cy;
        EXPECT_EQ("", KvLeaksSince(serial));
        KvAssertRecorder recorder;
        // After a failure the image behaves like one never created: pixel access is reported and
        // gives null, while the palette object is still there but empty.
        EXPECT_EQ(nullptr, image.GetPixelPtr(0, 0));
        EXPECT_EQ(1u, recorder.AssertCount());
        EXPECT_EQ(0u, image.GetPalette()->GetCount());
    }
}

TEST(XDibImage, RecreatingAndDestroyingFreeEverything)
{
    unsigned long long serial = XGetAllocationSerial();
    {
        XDibImage image;
        ASSERT_EQ(0, image.Create(XSize(5, 5), KvDepthFormat(8)));
        ASSERT_EQ(0, image.Create(XSize(3, 2), KvDepthFormat(24)));
        EXPECT_EQ(0u, image.GetPalette()->GetCount());
        // The 24 bytes are the two 12-byte rows of the second image. 1064 equals a 40-byte header
        // plus 256 entries of four bytes, which belongs to the first image and must be gone.
        std::string live = KvLeaksSince(serial);
        EXPECT_NE(std::string::npos, live.find("size 0000044 bytes")) << live;
        EXPECT_NE(std::string::npos, live.find("size 0000024 bytes")) << live;
        EXPECT_EQ(std::string::npos, live.find("size 0001064 bytes")) << live;
        image.Destroy();
        EXPECT_EQ("", KvLeaksSince(serial));
        // Destroying twice is allowed, and the image can be created again after it. That last
        // image is left to the destructor.
        image.Destroy();
        ASSERT_EQ(0, image.Create(XSize(3, 2), KvDepthFormat(16)));
    }
    EXPECT_EQ("", KvLeaksSince(serial));
}

TEST(XDibImage, ExportWritesTheHeaderAndTheRows)
{
    Made image(8, 5, 3, 11);
    unsigned int size = image.image.ExportDIB(0);
    ASSERT_EQ(40u + 8 * 3, size);
    // Four extra bytes act as a guard; they must keep their value after the export.
    std::vector<unsigned char> buffer(size + 4, 0xA5);
    EXPECT_EQ(size, image.image.ExportDIB(buffer.data()));
    EXPECT_EQ(40u, *reinterpret_cast<DWORD*>(buffer.data()));
    // The rows are exported bottom-up, so the top row of the three starts at byte 40 + 16 = 56.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, memcmp(buffer.data() + 40 + 8 * (2 - y), image.image.GetPixelPtr(0, y), 8)) << y;
    EXPECT_EQ(std::vector<unsigned char>(4, 0xA5), std::vector<unsigned char>(buffer.end() - 4, buffer.end()));
}

TEST(XDibImage, AnUncreatedImageReportsItsUse)
{
    XDibImage image, target;
    ASSERT_EQ(0, target.Create(XSize(2, 2), KvDepthFormat(24)));
    XDC dc;
    KvAssertRecorder recorder;
    image.GetSize();
    image.GetPixelFormat();
    image.GetCaps();
    EXPECT_EQ(nullptr, image.GetPixelPtr(0, 0));
    EXPECT_EQ(0u, image.ExportDIB(0));
    EXPECT_EQ(0, image.CopyTo(&target, XPoint(0, 0), XRect(0, 0, 1, 1)));
    EXPECT_EQ(0, image.Draw(&dc, XPoint(0, 0), XRect(0, 0, 1, 1)));
    // One report for each of the seven calls above.
    EXPECT_EQ(7u, recorder.AssertCount());
    EXPECT_EQ("xdibimage.cpp", recorder.Asserts()[0].file);
    EXPECT_EQ(0, image.GetChannel(0, 0, 0));
    EXPECT_EQ(0u, image.GetPalette()->GetCount());
    target.CopyTo(0, XPoint(0, 0), XRect(0, 0, 1, 1));
    target.Draw(0, XPoint(0, 0), XRect(0, 0, 1, 1));
    // Just two more than before, for the two null targets: GetChannel and GetPalette can be used
    // on an uncreated image without a report.
    EXPECT_EQ(9u, recorder.AssertCount());
}

// GDI is the judge of what a DIB shows: every depth drawn 1:1 and stretched into a 24-bit
// section shows the colours that its palette or its channels give.
TEST(XDibImage, DrawAndStretchDrawEveryDepthIntoAMemoryContext)
{
    XDC dc;
    dc.CreateCompatible(0);
    XSectionDibImage surface;
    ASSERT_EQ(0, surface.Create(XSize(40, 20), KvDepthFormat(24), &dc));
    // With the section selected, what GDI draws lands in memory that Pixel24 can read. The old
    // bitmap goes back at the end, because GDI does not delete a bitmap that is still selected
    // into a context.
    HGDIOBJ previous = SelectObject(dc.GetHdc(), surface.GetBitmap());
    for (int depth : kDepths)
    {
        Made source(depth, 6, 4, 40 + depth);
        FillBytes(surface, 0);
        // Starts away from the corner and leaves out edge pixels, so a mistake in turning top-down
        // rows into bottom-up ones shows.
        const XRect rect(1, 1, 4, 3);
        EXPECT_EQ(0, source.image.Draw(&dc, XPoint(2, 3), rect));
        EXPECT_EQ(0, source.image.StretchDraw(&dc, XRect(20, 2, 8, 6), rect));
        // GDI may batch its calls, so they are flushed before the section's bytes are read
        // directly.
        GdiFlush();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
            {
                Bgr expected = Colour(source.image, 1 + x, 1 + y);
                ASSERT_EQ(expected, Pixel24(surface, 2 + x, 3 + y)) << "depth " << depth << " at " << x << ", " << y;
                // The stretch doubles both directions, from 4 by 3 to 8 by 6. k walks the 2 by 2
                // block of each source pixel, k % 2 being the column and k / 2 the row.
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(expected, Pixel24(surface, 20 + 2 * x + k % 2, 2 + 2 * y + k / 2))
                        << "stretched, depth " << depth << " at " << x << ", " << y;
            }
        // This pixel lies just right of the drawn area and the next one just below it, so both
        // must still be black.
        EXPECT_EQ((Bgr{0, 0, 0}), Pixel24(surface, 6, 3));
        EXPECT_EQ((Bgr{0, 0, 0}), Pixel24(surface, 2, 6));
    }
    SelectObject(dc.GetHdc(), previous);
}

// Read back through the window's own DC: other tests' windows share the screen.
TEST(XDibImage, DrawOnAWindowReadBack)
{
    if (!KvHasDisplay())
        GTEST_SKIP() << "no display";
    KvPlainWindow window(80, 24);
    std::vector<Made*> images;
    for (int depth : kDepths)
        images.push_back(new Made(depth, 6, 4, 70 + depth));
    XDC dc;
    // Borrowed, because a context from GetDC goes back with ReleaseDC and must not be deleted.
    // Detach later hands over the handle for that.
    dc.Attach(GetDC(window.Handle()), XDC::KIND_BORROWED);
    for (size_t i = 0; i < images.size(); ++i)
        images[i]->image.Draw(&dc, XPoint(10 * (int)i, 2), XRect(0, 0, 6, 4));
    // Index 5 is the 24-bit image. Its lower three rows are enlarged 3 times across and 4 times
    // down, below the row of small images, which ends at y = 5.
    images[5]->image.StretchDraw(&dc, XRect(10, 10, 18, 12), XRect(0, 1, 6, 3));
    GdiFlush();
    ReleaseDC(window.Handle(), dc.Detach());

    HDC screen = GetDC(window.Handle());
    auto seen = [&](int x, int y) {
        COLORREF c = GetPixel(screen, x, y);
        return Bgr{GetBValue(c), GetGValue(c), GetRValue(c)};
    };
    auto matches = [&]() {
        for (size_t i = 0; i < images.size(); ++i)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x)
                    if (!(seen(10 * (int)i + x, 2 + y) == Colour(images[i]->image, x, y)))
                        return false;
        return true;
    };
    // What was drawn may take a while to be readable, so this polls for up to 50 rounds. It does
    // not fail by itself; the loops below report each wrong pixel.
    for (int tries = 0; tries < 50 && !matches(); ++tries)
        KvPumpMessages(20);
    // Saved before the checks, so a picture exists when they fail.
    KvSaveScreenshot("xdibimage_draw", window.Handle());
    for (size_t i = 0; i < images.size(); ++i)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(Colour(images[i]->image, x, y), seen(10 * (int)i + x, 2 + y))
                    << "depth " << kDepths[i] << " at " << x << ", " << y;
    // Undoes the enlargement: the last pixel (17, 11) comes from source column 5 and row 3.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 18; ++x)
            EXPECT_EQ(Colour(images[5]->image, x / 3, 1 + y / 4), seen(10 + x, 10 + y)) << x << ", " << y;
    ReleaseDC(window.Handle(), screen);
    for (Made* made : images)
        delete made;
}

}  // namespace
