// Renderer tests: small 24-bit pictures built by the test and compared pixel by pixel.
#ifndef KVRENDERTEST_H
#define KVRENDERTEST_H

#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "kvimage.h"

typedef std::function<KvColor(int x, int y)> KvPixelSource;

const KvColor kKvBackground = 0x5A6B7C;

// A different colour for every pixel of images up to 4096 x 16, varied in every channel.
inline KvColor KvPattern(int x, int y)
{
    KvColor red = ((x >> 8) & 0xF) | ((y & 0xF) << 4);
    KvColor green = x & 0xFF;
    KvColor blue = (y * 40 + x * 7) & 0xFF;
    return red << 16 | green << 8 | blue;
}

// Creates the image at 24 bits with the source's colours.
inline void KvCreateImage(XDibImage& image, int width, int height, const KvPixelSource& pixel)
{
    ASSERT_EQ(0, image.Create(XSize(width, height), KvDepthFormat(24)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* p = image.GetPixelPtr(x, y);
            KvColor c = pixel(x, y);
            p[0] = (unsigned char)c;
            p[1] = (unsigned char)(c >> 8);
            p[2] = (unsigned char)(c >> 16);
        }
}

inline KvPixelSource KvPlain(KvColor color)
{
    return [color](int, int) { return color; };
}

// What a renderer that shows shown(x, y) at (x, y) of its own area leaves in a destination
// that held before: area drawn at position, everything else unchanged.
inline KvPicture KvExpectRender(KvPicture before, const XPoint& position, const XRect& area, const KvPixelSource& shown)
{
    for (int i = 0; i < area.Height(); ++i)
        for (int j = 0; j < area.Width(); ++j)
            before.At(position.x + j, position.y + i) = shown(area.left + j, area.top + i);
    return before;
}

// Names the first pixel that differs.
inline ::testing::AssertionResult KvSamePicture(const KvPicture& expected, const KvPicture& actual)
{
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.At(x, y) != actual.At(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                     << actual.At(x, y) << ", expected 0x" << expected.At(x, y);
    return ::testing::AssertionSuccess();
}

// Names a request in failure messages (SCOPED_TRACE's per-thread state makes test programs
// crash now and then at exit under Wine).
inline std::string KvWhere(const XRect& area, const XPoint& at)
{
    std::ostringstream text;
    text << "area (" << area.left << ", " << area.top << ") " << area.Width() << "x" << area.Height() << " at (" << at.x
         << ", " << at.y << ")";
    return text.str();
}

// The source column (or row) that a zoom of sw to dw shows at column j.
inline int KvZoomedFrom(int j, int sw, int dw)
{
    return j * sw / dw;
}

#endif
