// JPEG files through XJpgImport as the image loader reads them: Open, a 24-bit image of the
// size it reports, Read, Close. A file that reads must have filled every row. libjpeg's own
// memory is not tracked; what it leaves behind is the leak checker's to find.
#include "kvfuzz.h"
#include "kvfuzzimage.h"
#include "xjpgimport.h"

namespace {

// Larger pictures are opened, not read: the image is the caller's, and this one caps it
// (libjpeg's buffers for decoding grow with the picture as well).
const long long kMaxPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    XJpgImport* import = XNEW(XJpgImport)();
    XJpgImport::sJpgImageInfo info;
    int result = import->Open(stream, info);
    KvFuzzExpectResult("XJpgImport::Open", result, {0x4000});
    if (!result)
    {
        XSize picture = info.m_size;
        KVFUZZ_CHECK(picture.cx > 0 && picture.cy > 0 && info.m_colorFormat.GetBpp() == 24);
        if ((long long)picture.cx * picture.cy <= kMaxPixels)
        {
            KvFuzzImage image(picture, 24);
            result = import->Read(&image);
            KvFuzzExpectResult("XJpgImport::Read", result, {0x4000});
            KVFUZZ_CHECK(result || image.AddressedRows() == picture.cy);
        }
    }
    import->Close();
    delete import;
    stream->Release();
    return 0;
}
