// .kvf fonts through XBitmapFont::Load from a stream, then a short text measured, bounded
// and drawn into a small 24-bit picture at a few positions that cut it at every side.
// A font that loads must keep every glyph inside its sheet, so drawing never leaves a row.
#include <string.h>
#include "kvfuzz.h"
#include "xbitmapfont.h"
#include "xdibimage.h"

namespace {

// Larger sheets are refused by the target before loading: the fonts of the menu are small.
const unsigned long long kMaxSheetPixels = 1 << 20;
const char kText[] = "AV Wo\xe8k\x9a/yj\x8a\xfd!";
const unsigned int kLength = sizeof kText - 1;

unsigned int Word32(const uint8_t* data)
{
    return data[0] | (unsigned int)data[1] << 8 | (unsigned int)data[2] << 16 | (unsigned int)data[3] << 24;
}

// The pixels the sheet's TGA header claims, when the input reaches it (0 otherwise).
unsigned long long SheetPixels(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    unsigned long long sheet = 32 + 28ull * Word32(data) + 8ull * Word32(data + 4);
    if (sheet + 16 > size)
        return 0;
    const uint8_t* tga = data + sheet;
    return (unsigned long long)(tga[12] | tga[13] << 8) * (tga[14] | tga[15] << 8);
}

XDibImage* Canvas(int width, int height)
{
    XDibImage* image = XNEW(XDibImage)();
    XPixelFormat format;
    format.SetBpp(24);
    KvFuzzExpectResult("XDibImage::Create", image->Create(XSize(width, height), format), {});
    for (int y = 0; y < height; ++y)
        memset(image->GetPixelPtr(0, y), 0x80, (size_t)width * 3);
    return image;
}

void MeasureAndDraw(XBitmapFont* font)
{
    int positions[kLength + 2];
    unsigned int count = ~0u;
    for (unsigned int maximum : {0u, 25u, 0xFFFFFFFFu})
    {
        KvFuzzExpectResult("XBitmapFont::MeasureText", font->MeasureText(kText, kLength, positions, &count, maximum, 0),
                           {});
        KVFUZZ_CHECK(count <= kLength);
    }
    XRect bounds;
    KvFuzzExpectResult("XBitmapFont::GetTextBounds", font->GetTextBounds(kText, kLength, 0, 0, &bounds), {});
    KVFUZZ_CHECK(bounds.left <= 0 && bounds.top <= 0);
    XDibImage* canvas = Canvas(48, 24);
    XRect whole(0, 0, 48, 24);
    for (const XPoint& at : {XPoint(0, 0), XPoint(-7, -5), XPoint(30, 14), XPoint(3, -20)})
    {
        XRect clip = whole;
        clip.Offset(XPoint(-at.x, -at.y));
        KvFuzzExpectResult("XBitmapFont::DrawText", font->DrawText(canvas, kText, kLength, 0x00FF2010, 0, at, clip, 0),
                           {});
    }
    canvas->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    if (SheetPixels(data, size) > kMaxSheetPixels)
        return 0;
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    XBitmapFont* font = XNEW(XBitmapFont)();
    int result = font->Load(stream);
    KvFuzzExpectResult("XBitmapFont::Load", result, {XBitmapFont::LOAD_BAD_DATA});
    KVFUZZ_CHECK(font->IsEmpty() == (result != 0));
    stream->Release();
    MeasureAndDraw(font);
    font->Release();
    return 0;
}
