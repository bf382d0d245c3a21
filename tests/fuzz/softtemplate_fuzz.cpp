// Export templates through XSoftList::ExpandTemplate for a program with a version and one
// without: no directive may write more than its field, a template without "~" is copied as it
// is, expanding twice gives the same bytes, and an output that takes only part of the bytes
// holds exactly the first bytes of the whole expansion and is reported.
#include <string.h>
#include <string>
#include "kvfuzz.h"
#include "kvmemorystream.h"
#include "kvsoftlistfile.h"
#include "xsoftlist.h"

namespace {

XSoftList* g_list;
size_t g_longestField;

void Install()
{
    KvSoftEntry withVersion = {"Program",
                               "2.5",
                               "Utility",
                               1,
                               "",
                               "Dir",
                               "3 MB",
                               "setup.exe",
                               "run.exe",
                               std::string("\0\1\1\0\0\1\1\0\1", 9),
                               "Shareware",
                               "0",
                               "30 days",
                               "http://www.example.com/",
                               "A description\nof two lines <b>with a tag<b>.",
                               "Shot"};
    KvSoftEntry withoutVersion = withVersion;
    withoutVersion.version = "";
    withoutVersion.price = "12 EUR";
    static std::string file = KvSoftListFile("Soft", {withVersion, withoutVersion});
    g_list = XNEW(XSoftList)();
    g_list->ParseList(0, (unsigned char*)&file[0], (unsigned int)file.size());
    for (int i = 0; i < 2; ++i)
    {
        g_list->Select(i);
        for (int n = 1; n <= XSoftList::FIELD_COUNT; ++n)
            if (strlen(g_list->GetField(n)) > g_longestField)
                g_longestField = strlen(g_list->GetField(n));
    }
}

std::string Expand(const uint8_t* data, size_t size, unsigned int limit, bool* complete)
{
    KvFuzzStream input(data, size);
    KvMemoryStream output;
    output.LimitWrites(limit);
    *complete = g_list->ExpandTemplate(&input, &output);
    return output.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_list)
        Install();
    KvFuzzScope scope;
    size_t tildes = 0;
    for (size_t i = 0; i < size; ++i)
        tildes += data[i] == '~';
    for (int item = 0; item < 2; ++item)
    {
        g_list->Select(item);
        bool complete;
        std::string out = Expand(data, size, ~0u, &complete);
        KVFUZZ_CHECK(complete);
        KVFUZZ_CHECK(out.size() <= size + tildes * g_longestField);
        if (!tildes)
            KVFUZZ_CHECK(out == std::string((const char*)data, size));
        KVFUZZ_CHECK(Expand(data, size, ~0u, &complete) == out);
        unsigned int limit = (unsigned int)(size * 7 % 1031);
        std::string part = Expand(data, size, limit, &complete);
        KVFUZZ_CHECK(complete == (out.size() <= limit));
        KVFUZZ_CHECK(part == out.substr(0, limit));
    }
    return 0;
}
