// An application object whose behaviour the first command-line word picks:
//   refuse  the multi-instance hook says no
//   init0, init2  InitInstance fails with that value
//   quit7   InitInstance passes and the loop ends with quit code 7
//   leak    one object and one data block stay live; the report is printed at exit
//   noleak  everything is freed again before the report
//   assert2 two threads fail an assertion at once
#include <string.h>
#include "xapp.h"

namespace {

const char* Mode()
{
    const char* line = GetCommandLineA();
    const char* space = strrchr(line, ' ');
    return space ? space + 1 : "";
}

bool Is(const char* mode)
{
    return strcmp(Mode(), mode) == 0;
}

DWORD WINAPI FailAssertion(LPVOID)
{
    XASSERT(false);
    XTrace("after assertion\r\n");
    return 0;
}

class EntryApp : public XApp
{
public:
    int CanRun() override { return Is("refuse") ? 0 : 1; }

    int InitInstance() override
    {
        m_checkpoint = XGetAllocationSerial();
        if (Is("init0"))
            return 0;
        if (Is("init2"))
            return 2;
        if (Is("quit7"))
        {
            PostQuitMessage(7);
            return 1;
        }
        if (Is("leak"))
            Leak();
        if (Is("noleak"))
            XDebugFree(XDebugAlloc(12, 0, XFILE, __LINE__));
        if (Is("assert2"))
            TwoAssertions();
        return 0;
    }

    void ExitInstance(int init) override
    {
        XTrace("ExitInstance %i\r\n", init);
        if (Is("leak") || Is("noleak"))
            XDumpMemoryLeaks(m_checkpoint);
    }

private:
    void Leak()
    {
        int objectLine = __LINE__ + 1;
        XObject* object = XNEW(XObject);
        int dataLine = __LINE__ + 1;
        void* data = XDebugAlloc(12, 0, XFILE, __LINE__);
        XTrace("leaked 0x%.8X %i 0x%.8X %i\r\n", (unsigned int)(size_t)object, objectLine, (unsigned int)(size_t)data,
               dataLine);
    }

    void TwoAssertions()
    {
        HANDLE threads[2];
        for (int i = 0; i < 2; ++i)
            threads[i] = CreateThread(0, 0, &FailAssertion, 0, 0, 0);
        WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    }

    unsigned long long m_checkpoint;
};

EntryApp g_app;

}  // namespace
