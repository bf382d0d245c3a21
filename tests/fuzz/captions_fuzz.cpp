// Gallery caption files through XCaptionFile: Load from the input, every caption formatted
// into its 512-byte buffer, and the same file cut at a point taken from a hash of the input,
// whose captions must be the first captions of the whole file.
#include <string.h>
#include <string>
#include <vector>
#include "kvfuzz.h"
#include "xcaptionfile.h"

namespace {

std::vector<std::string> Captions(const XCaptionFile& captions)
{
    std::vector<std::string> all;
    char buffer[XCaptionFile::CAPTION_BUFFER_SIZE];
    for (unsigned int i = 0; i <= captions.GetCount(); ++i)
    {
        memset(buffer, 'Z', sizeof buffer);
        bool shown = captions.FormatCaption(i, buffer);
        size_t length = strnlen(buffer, sizeof buffer);
        KVFUZZ_CHECK(length < sizeof buffer);
        KVFUZZ_CHECK(shown == (length != 0));
        KVFUZZ_CHECK(!shown || strncmp(buffer, "<c=#ffffff>", 11) == 0);
        if (i < captions.GetCount())
            all.push_back(buffer);
        else
            KVFUZZ_CHECK(!shown);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    XCaptionFile whole;
    {
        KvFuzzStream stream(data, size);
        KVFUZZ_CHECK(whole.Load(&stream) == (size >= 4));
    }
    KVFUZZ_CHECK(whole.GetCount() <= XCaptionFile::MAX_COUNT);
    KVFUZZ_CHECK(size < 4 || whole.GetCount() <= (size - 4) / 4);
    std::vector<std::string> all = Captions(whole);
    unsigned int hash = 0;
    for (size_t i = 0; i < size; ++i)
        hash = hash * 31 + data[i];
    XCaptionFile part;
    {
        KvFuzzStream stream(data, size ? hash % size : 0);
        part.Load(&stream);
    }
    std::vector<std::string> first = Captions(part);
    KVFUZZ_CHECK(first.size() <= all.size());
    KVFUZZ_CHECK(std::equal(first.begin(), first.end(), all.begin()));
    whole.Free();
    part.Free();
    return 0;
}
