// Script sources through the script manager's compile (the scene compiler registered as
// "Scene"). The result must be 0 or the syntax-error code; a failed compile writes nothing;
// what compiled must load into an executer, which checks its whole structure, and every
// scene record written must be found by its name.
#include <string.h>
#include "kvfuzz.h"
#include "kvmemorystream.h"
#include "kvwords.h"
#include "xscriptcompiler.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xscriptmanager.h"

namespace {

void CheckScenes(XScriptExecuter* executer)
{
    const unsigned char* image = executer->GetImage();
    unsigned int entries = XGetWord32(image + 12);
    for (unsigned int index = 1; index < entries; ++index)
    {
        const unsigned char* entry = image + 16 + 16 * index;
        KVFUZZ_CHECK(memcmp(entry, "KVSCENE ", 8) == 0);
        const unsigned char* record = image + XGetWord32(entry + 12);
        for (unsigned int count = XGetWord32(entry + 8); count; --count)
        {
            const char* name = executer->GetName(XGetWord32(record + 4));
            const unsigned char* found = executer->Find("KVSCENE", name);
            KVFUZZ_CHECK(found && XGetWord32(found + 4) == XGetWord32(record + 4));
            record += XGetWord32(record);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static XScriptManager* manager = XNEW(XScriptManager)();
    KvFuzzScope scope;
    KvMemoryStream* input = XNEW(KvMemoryStream)(std::string((const char*)data, size));
    KvMemoryStream* output = XNEW(KvMemoryStream)();
    int result = manager->CompileStreams(input, output);
    KvFuzzExpectResult("XScriptManager::CompileStreams", result, {XScriptCompiler::RESULT_ERROR});
    KVFUZZ_CHECK(!result || output->Bytes().empty());
    if (!result)
    {
        KvMemoryStream* compiled = XNEW(KvMemoryStream)(output->Bytes());
        XScriptExecuter* executer = XNEW(XScriptExecuter)();
        try
        {
            executer->Load(compiled);
        }
        catch (XScriptException* exception)
        {
            delete exception;
            KvFuzzFail("the compiled file does not load");
        }
        CheckScenes(executer);
        executer->Release();
        compiled->Release();
    }
    output->Release();
    input->Release();
    return 0;
}
