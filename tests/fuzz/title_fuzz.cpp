// Page title files through XTitleFile: the markup is "<title>", the start of the file's text
// (up to its first 0 byte, at most 240 bytes, without a lone backslash at the end) and
// "</title>", always inside its 256-byte buffer.
#include <string.h>
#include <string>
#include "kvfuzz.h"
#include "xtitlefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    XTitleFile title;
    KvFuzzStream stream(data, size);
    KVFUZZ_CHECK(title.Load(&stream));
    std::string markup = title.GetMarkup();
    KVFUZZ_CHECK(markup.size() < XTitleFile::TITLE_BUFFER_SIZE);
    KVFUZZ_CHECK(markup.compare(0, 7, "<title>") == 0 && markup.size() >= 15);
    KVFUZZ_CHECK(markup.compare(markup.size() - 8, 8, "</title>") == 0);
    std::string text = markup.substr(7, markup.size() - 15);
    std::string source((const char*)data, strnlen((const char*)data, size));
    KVFUZZ_CHECK(source.compare(0, text.size(), text) == 0);
    size_t kept = source.size() < 240 ? source.size() : 240;
    KVFUZZ_CHECK(text.size() == kept || text.size() + 1 == kept);
    size_t backslashes = 0;
    while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\')
        ++backslashes;
    KVFUZZ_CHECK(backslashes % 2 == 0);
    return 0;
}
