// Compiled script files evaluated through the script manager: every scene record of a file
// that loads has its properties, procedures and events run, and so have its objects, nested
// and inline ones included, against a fake context and interface. Evaluation may refuse with
// either script exception; it must not fail otherwise.
#include <string.h>
#include "kvfuzz.h"
#include "kvscriptcontext.h"
#include "kvwords.h"
#include "xscriptexception.h"
#include "xscriptexecuter.h"
#include "xscriptmanager.h"

namespace {

// Records beyond these are not run (a run stays fast for large counts).
const unsigned int kMaxRecords = 64;
const unsigned int kMaxDepth = 16;

struct Evaluation
{
    XScriptManager* manager;
    KvScriptContext* context;
};

void Guarded(const Evaluation& run, void (*step)(const Evaluation&, const unsigned char*), const unsigned char* record)
{
    KvScriptThrown([&] { step(run, record); });
}

void Statements(const Evaluation& run, const unsigned char* record)
{
    run.manager->RunStatements(record, run.context, &KvScriptContext::Callback);
}

void Property(const Evaluation& run, const unsigned char* property);

// count records from first on, each given to step.
void Records(const Evaluation& run, const unsigned char* first, unsigned int count,
             void (*step)(const Evaluation&, const unsigned char*))
{
    for (unsigned int i = 0; i < count && i < kMaxRecords; ++i, first += XGetWord32(first))
        Guarded(run, step, first);
}

unsigned int g_depth = 0;

// An object record: its properties, its events and its children.
void Object(const Evaluation& run, const unsigned char* object)
{
    if (++g_depth <= kMaxDepth)
    {
        Records(run, object + 48 + XGetWord32(object + 48), XGetWord32(object + 20), &Property);
        Records(run, object + XGetWord32(object + 28), XGetWord32(object + 24), &Statements);
        Records(run, object + XGetWord32(object + 44), XGetWord32(object + 40), &Object);
    }
    --g_depth;
}

void Property(const Evaluation& run, const unsigned char* property)
{
    const unsigned char* reference = property + 5;
    const unsigned char* source = reference + XGetWord32(reference);
    XExtObjVariable value;
    if (property[4] == 1)
        Object(run, source);
    else
        run.manager->EvaluateRecord(source, run.context, &KvScriptContext::Callback, 0, &value);
    run.manager->ApplyProperty(reference, run.context, &KvScriptContext::Callback, 1, &value);
}

void Scene(const Evaluation& run, const unsigned char* scene)
{
    Records(run, scene + 48, XGetWord32(scene + 12), &Property);
    Records(run, scene + XGetWord32(scene + 32), XGetWord32(scene + 16), &Object);
    Records(run, scene + XGetWord32(scene + 36), XGetWord32(scene + 20), &Statements);
    Records(run, scene + XGetWord32(scene + 40), XGetWord32(scene + 24), &Statements);
}

void Run(XScriptManager* manager, KvScriptContext* context, XScriptExecuter* executer)
{
    const unsigned char* image = executer->GetImage();
    Evaluation run = {manager, context};
    for (unsigned int entry = 1; entry < XGetWord32(image + 12); ++entry)
    {
        const unsigned char* directory = image + 16 + 16 * entry;
        if (memcmp(directory, "KVSCENE ", 8) == 0)
            Records(run, image + XGetWord32(directory + 12), XGetWord32(directory + 8), &Scene);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvFuzzScope scope;
    KvFuzzStream* stream = XNEW(KvFuzzStream)(data, size);
    {
        XScriptManager manager;
        KvCallLog log;
        KvFakeAccess access(&log);
        manager.RegisterObject("o", &access);
        KvScriptContext context(&manager);
        context.numbers["a"] = 2;
        if (KvScriptThrown([&] { manager.Load(stream); }).empty())
            Run(&manager, &context, manager.GetExecuter(0));
        else
            KVFUZZ_CHECK(manager.GetExecuterCount() == 0);
    }
    stream->Release();
    return 0;
}
