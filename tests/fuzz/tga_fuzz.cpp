// TGA files through XTgaImport as the image loader reads them: Open, images of the formats it
// reports, Read. Grey and colour-mapped files are read twice, into the 8-bit image with their
// palette and expanded into a 24-bit image, which must agree. A file that opens must report
// its header's size, and one that reads must have filled every row.
#include <string.h>
#include "kvfuzz.h"
#include "kvfuzzimage.h"
#include "xtgaimport.h"

namespace {

// Larger pictures are opened, not read: the images are the caller's, and this one caps them.
const long long kMaxPixels = 1 << 20;

unsigned int Word(const uint8_t* data, int offset)
{
    return data[offset] | (unsigned int)data[offset + 1] << 8;
}

void CheckInfo(const uint8_t* data, const XTgaImport::sImageInfo& info)
{
    KVFUZZ_CHECK(info.m_size.cx == (int)Word(data, 12) && info.m_size.cy == (int)Word(data, 14));
    int color = info.m_colorFormat.GetBpp(), alpha = info.m_alphaFormat.GetBpp();
    KVFUZZ_CHECK(color == 8 || color == 24);
    KVFUZZ_CHECK(alpha == 0 ? info.m_alphaFormat.GetBitCount() == 0 : alpha == 8 && color == 24);
}

// Decodes into a colour image of the given depth (0: the format Open reports, which goes to
// *reported); the image when Read succeeded, else null.
KvFuzzImage* Decode(const uint8_t* data, size_t size, int depth, int* reported)
{
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    XTgaImport import;
    XTgaImport::sImageInfo info;
    KvFuzzImage* decoded = 0;
    int result = import.Open(stream, info);
    KvFuzzExpectResult("XTgaImport::Open", result, {0x4000, 0x4001, 0x4002});
    if (!result)
    {
        CheckInfo(data, info);
        if (reported)
            *reported = info.m_colorFormat.GetBpp();
        XSize picture = info.m_size;
        if ((long long)picture.cx * picture.cy <= kMaxPixels)
        {
            bool hasAlpha = info.m_alphaFormat.GetBpp() == 8;
            KvFuzzImage* color = XNEW(KvFuzzImage)(picture, depth ? depth : info.m_colorFormat.GetBpp());
            KvFuzzImage alpha(picture, 8);
            result = import.Read(color, hasAlpha ? &alpha : 0);
            KvFuzzExpectResult("XTgaImport::Read", result, {0x4004, 0x4005, 0x4006});
            if (!result)
            {
                KVFUZZ_CHECK(color->AddressedRows() == picture.cy);
                KVFUZZ_CHECK(!hasAlpha || alpha.AddressedRows() == picture.cy);
                decoded = color;
            }
            else
            {
                color->Release();
            }
        }
    }
    import.Close();
    stream->Release();
    return decoded;
}

// The 24-bit pixels of an indexed file are its palette's entries for the 8-bit ones.
void CompareExpansion(KvFuzzImage* indexed, KvFuzzImage* expanded)
{
    XSize size = indexed->GetSize();
    XColorPalette* palette = indexed->GetPalette();
    for (int y = 0; y < size.cy; ++y)
    {
        const unsigned char* index = indexed->GetPixelPtr(0, y);
        const unsigned char* pixel = expanded->GetPixelPtr(0, y);
        for (int x = 0; x < size.cx; ++x, pixel += 3)
            KVFUZZ_CHECK(memcmp(palette->GetEntry(index[x]), pixel, 3) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    int depth = 0;
    KvFuzzImage* first = Decode(data, size, 0, &depth);
    if (depth == 8)
    {
        KvFuzzImage* expanded = Decode(data, size, 24, 0);
        if (first && expanded)
            CompareExpansion(first, expanded);
        if (expanded)
            expanded->Release();
    }
    if (first)
        first->Release();
    return 0;
}
