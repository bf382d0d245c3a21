// Program list files through XSoftList: Load from the input (from a stream that may claim
// more bytes than it holds), every field of every program through GetField and through the
// export template, and the same file cut at a point taken from a hash of the input: what the
// cut file gives must be the first programs of the whole file, field for field.
#include <string.h>
#include <string>
#include "kvfuzz.h"
#include "kvmemorystream.h"
#include "xsoftlist.h"

namespace {

const unsigned int kMaxItems = 64;

unsigned int Hash(const uint8_t* data, size_t size)
{
    unsigned int hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

std::string Fields(XSoftList& list, unsigned int index)
{
    list.Select((int)index);
    KVFUZZ_CHECK(list.GetSelected() == (int)index);
    std::string all;
    for (int n = 0; n <= XSoftList::FIELD_COUNT + 1; ++n)
    {
        const char* field = list.GetField(n);
        KVFUZZ_CHECK(field != 0);
        KVFUZZ_CHECK((n >= 1 && n <= XSoftList::FIELD_COUNT) || *field == 0);
        all += field;
        all += '\n';
    }
    const XSoftList::sSoftItem& item = *list.GetItem(index);
    for (int i = 0; i < XSoftList::SYSTEM_COUNT; ++i)
        KVFUZZ_CHECK(item.m_systems[i] <= 1);
    KVFUZZ_CHECK(item.m_flag <= 1);
    all += item.m_text;
    all += item.m_folder;
    all += item.m_installer;
    all += item.m_program;
    all += item.m_screenshot;
    KVFUZZ_CHECK(list.HasField(2) == (*item.m_version != 0));
    return all;
}

// Every field through the template: the same texts as GetField gives.
void Export(XSoftList& list, unsigned int index)
{
    static const char kTemplate[] = "~#1~|~#2~|~#3~|~#4~|~#5~|~#6~|~#7~|~#8~|~#9~|~#10~|~?2~v~@~";
    list.Select((int)index);
    std::string expected;
    for (int n = 1; n <= XSoftList::FIELD_COUNT; ++n)
        expected += std::string(list.GetField(n)) + "|";
    if (list.HasField(2))
        expected += "v";
    KvMemoryStream input(kTemplate), output;
    KVFUZZ_CHECK(list.ExpandTemplate(&input, &output));
    KVFUZZ_CHECK(output.Bytes() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    unsigned int hash = Hash(data, size);
    XSoftList whole;
    {
        KvFuzzStream stream(data, size);
        if (hash & 1)
            stream.ClaimSize((unsigned int)size + (hash >> 24));
        KVFUZZ_CHECK(whole.Load(&stream));
    }
    unsigned int count = whole.GetCount();
    KVFUZZ_CHECK(count <= size / 4);
    std::string fields[kMaxItems];
    for (unsigned int i = 0; i < count && i < kMaxItems; ++i)
    {
        fields[i] = Fields(whole, i);
        Export(whole, i);
    }
    whole.Select((int)count);
    KVFUZZ_CHECK(whole.GetSelected() == -1 && *whole.GetField(1) == 0);

    size_t cut = size ? (hash >> 1) % size : 0;
    XSoftList part;
    {
        KvFuzzStream stream(data, cut);
        KVFUZZ_CHECK(part.Load(&stream));
    }
    KVFUZZ_CHECK(part.GetCount() <= count);
    KVFUZZ_CHECK(strcmp(part.GetSection(0).m_folder, whole.GetSection(0).m_folder) == 0 || part.GetCount() == 0);
    for (unsigned int i = 0; i < part.GetCount() && i < kMaxItems; ++i)
        KVFUZZ_CHECK(Fields(part, i) == fields[i]);
    whole.Free();
    part.Free();
    return 0;
}
