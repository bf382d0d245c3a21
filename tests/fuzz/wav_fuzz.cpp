// WAV files through XWavImport: Open, reads of varying numbers of frames until none is left,
// Rewind and the same again; once over a stream that knows its size and once over one that
// reports none (as a preload stream does). The frames must be the file's bytes behind the
// 44-byte header, never more than the header announced, and the same after the rewind.
#include <string.h>
#include <memory>
#include "kvfuzz.h"
#include "xwavimport.h"

namespace {

const unsigned int kHeaderSize = 44;
// The most one read is given room for (a frame may be as large as 65,535 bytes).
const unsigned int kMaxBuffer = 1 << 20;

// Reads until nothing is left; the number of frames read.
unsigned int ReadAll(XWavImport* wav, const uint8_t* data, size_t size)
{
    static const unsigned int steps[] = {1, 3, 64, 1000};
    unsigned int block = wav->GetFormat().m_blockAlignment;
    unsigned int total = 0;
    for (int i = 0;; ++i)
    {
        unsigned int want = steps[i % 4];
        if (block && want > kMaxBuffer / block)
            want = kMaxBuffer / block;
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[(size_t)want * (block ? block : 1)]);
        unsigned int got = wav->Read(want, buffer.get());
        KVFUZZ_CHECK(got <= want);
        if (!got)
            return total;
        size_t offset = kHeaderSize + (size_t)total * block, length = (size_t)got * block;
        KVFUZZ_CHECK(offset + length <= size && memcmp(buffer.get(), data + offset, length) == 0);
        total += got;
    }
}

void Play(const uint8_t* data, size_t size, bool sized)
{
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    if (!sized)
        stream->ClaimSize(0);
    XWavImport* wav = XNEW(XWavImport)();
    int result = wav->Open(stream);
    KvFuzzExpectResult("XWavImport::Open", result, {0x4000, 0x4001, 0x4002});
    unsigned int frames = wav->GetFrameCount();
    KVFUZZ_CHECK(!result || frames == 0);
    unsigned int first = ReadAll(wav, data, size);
    KVFUZZ_CHECK(sized ? first == frames : first <= frames);
    KvFuzzExpectResult("XWavImport::Rewind", wav->Rewind(), {});
    KVFUZZ_CHECK(ReadAll(wav, data, size) == first);
    wav->Release();
    stream->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    Play(data, size, true);
    Play(data, size, false);
    return 0;
}
