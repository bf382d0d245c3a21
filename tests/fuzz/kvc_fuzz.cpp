// Compiled script files through XScriptExecuter::Load. A refused file must leave the executer
// empty; a loaded one is read through every look-up: each name, each name found again by its
// text, each directory entry's records by their size words, and Find of every record name in
// every section (each record found must lie in the image and carry the name asked for).
#include <string.h>
#include "kvwords.h"
#include "kvfuzz.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"

namespace {

// Names and records beyond these are not looked up (the walk stays fast for large counts).
const unsigned int kMaxNames = 256;
const unsigned int kMaxRecords = 256;

void CheckNames(XScriptExecuter* executer, unsigned int count)
{
    const unsigned char* image = executer->GetImage();
    unsigned int size = executer->GetImageSize();
    for (unsigned int index = 0; index < count && index < kMaxNames; ++index)
    {
        const char* name = executer->GetName(index);
        KVFUZZ_CHECK((const unsigned char*)name >= image && (const unsigned char*)name + strlen(name) < image + size);
        unsigned int found = executer->FindName(name);
        KVFUZZ_CHECK(found <= index && strcmp(executer->GetName(found), name) == 0);
    }
    KVFUZZ_CHECK(*executer->GetName(count) == 0);
}

void CheckSection(XScriptExecuter* executer, const unsigned char* entry)
{
    const unsigned char* image = executer->GetImage();
    unsigned int size = executer->GetImageSize();
    char tag[9];
    memcpy(tag, entry, 8);
    tag[8] = 0;
    // Find reaches the entry only when its tag is what MakeTag makes of the tag's text.
    char made[8];
    executer->MakeTag(tag, made);
    bool reachable = memcmp(made, entry, 8) == 0;
    const unsigned char* record = image + XGetWord32(entry + 12);
    unsigned int count = XGetWord32(entry + 8);
    for (unsigned int i = 0; i < count && i < kMaxRecords; ++i)
    {
        KVFUZZ_CHECK(record + 8 <= image + size);
        unsigned int length = XGetWord32(record);
        KVFUZZ_CHECK(length >= 8 && length <= (unsigned int)(image + size - record));
        const char* name = executer->GetName(XGetWord32(record + 4));
        const unsigned char* found = executer->Find(tag, name);
        KVFUZZ_CHECK(found || !reachable);
        if (found)
        {
            KVFUZZ_CHECK(found >= image && found + 8 <= image + size);
            KVFUZZ_CHECK(strcmp(executer->GetName(XGetWord32(found + 4)), name) == 0);
        }
        record += length;
    }
}

void Walk(XScriptExecuter* executer)
{
    const unsigned char* image = executer->GetImage();
    KVFUZZ_CHECK(image && executer->GetImageSize() >= 16 + 16);
    CheckNames(executer, XGetWord32(image + 16 + 8));
    unsigned int entries = XGetWord32(image + 12);
    for (unsigned int index = 1; index < entries; ++index)
        CheckSection(executer, image + 16 + 16 * index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    XScriptExecuter* executer = XNEW(XScriptExecuter)();
    try
    {
        executer->Load(stream);
        Walk(executer);
    }
    catch (XScriptException* exception)
    {
        delete exception;
        KVFUZZ_CHECK(executer->GetImage() == 0);
    }
    executer->Release();
    stream->Release();
    return 0;
}
