#include "kvutils.h"
#include "kvmessagebox.h"
#include "xcriticalsection.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <new>

static_assert(sizeof(XAllocHeader) % 16 == 0, "block header must keep blocks aligned");

namespace {

// Made on first use and never destroyed, so no static order can bite.
XCriticalSection& AllocatorLock()
{
    alignas(XCriticalSection) static char storage[sizeof(XCriticalSection)];
    static XCriticalSection* lock = new (storage) XCriticalSection;
    return *lock;
}

XAllocHeader* g_head = 0;
unsigned long long g_nextSerial = 0;
XMemoryListenerSource g_listenerSource = 0;
XTraceSink g_traceSink = 0;
XAssertHandler g_assertHandler = 0;
XDataCheckHandler g_dataCheckHandler = 0;
volatile LONG g_assertCounter = -1;
// Set until the first box is closed, so that an assertion that finds the box claimed waits
// also before the box has opened.
volatile LONG g_assertBoxPending = 1;

XMemoryListener* CurrentListener()
{
    return g_listenerSource ? g_listenerSource() : 0;
}

const char* BaseName(const char* file)
{
    const char* name = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

void ShowAssertBox(const char* text)
{
    XMessageBox(0, text, "!Assert faild!", MB_OK | MB_ICONHAND | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

void XSetMemoryListenerSource(XMemoryListenerSource source)
{
    g_listenerSource = source;
}

// The listener is told outside the allocator lock, so the memory manager may
// allocate while it holds its own locks without meeting this lock the other way round.
void* XDebugAlloc(unsigned int size, int objectFlag, const char* file, int line)
{
    if (XMemoryListener* listener = CurrentListener())
        listener->Notify(0, 0, size);
    // A size that the header would push past the address range fails like the heap.
    size_t total = sizeof(XAllocHeader) + size;
    if (total < size)
        return 0;
    XAllocHeader* header = static_cast<XAllocHeader*>(malloc(total));
    if (!header)
        return 0;
    header->size = size;
    header->block = header + 1;
    header->objectFlag = objectFlag ? 1 : 0;
    header->file = file;
    header->line = line;
    header->reserved[0] = header->reserved[1] = 0;
    XCriticalSection& lock = AllocatorLock();
    lock.Lock();
    header->serial = g_nextSerial++;
    header->next = g_head;
    header->previous = 0;
    if (g_head)
        g_head->previous = header;
    g_head = header;
    lock.Unlock();
    return header->block;
}

void XDebugFree(void* pointer)
{
    XASSERT(pointer != 0);
    if (!pointer)
        return;
    XAllocHeader* header = static_cast<XAllocHeader*>(pointer) - 1;
    unsigned int size = header->size;
    XCriticalSection& lock = AllocatorLock();
    lock.Lock();
    if (header->next)
        header->next->previous = header->previous;
    if (header->previous)
        header->previous->next = header->next;
    if (g_head == header)
        g_head = header->next;
    lock.Unlock();
    free(header);
    if (XMemoryListener* listener = CurrentListener())
        listener->Notify(1, pointer, size);
}

void XDebugFreeAndNull(void** pointer)
{
    XASSERT(pointer != 0);
    if (!pointer)
        return;
    XASSERT(*pointer != 0);
    if (!*pointer)
        return;
    XDebugFree(*pointer);
    *pointer = 0;
}

unsigned long long XGetAllocationSerial()
{
    XCriticalSection& lock = AllocatorLock();
    lock.Lock();
    unsigned long long serial = g_nextSerial;
    lock.Unlock();
    return serial;
}

void XDumpMemoryLeaks(unsigned long long checkpoint)
{
    XCriticalSection& lock = AllocatorLock();
    lock.Lock();
    for (XAllocHeader* header = g_head; header; header = header->next)
    {
        if ((long long)header->serial < (long long)checkpoint)
            continue;
        unsigned int address = (unsigned int)(size_t)header->block;
        if (header->objectFlag)
            XTrace("Object at adress 0x%.8X of type unknown.", address);
        else
            XTrace("Data at adress 0x%.8X with size %.7i bytes.", address, (int)header->size);
        if (header->file)
            XTrace(" Declared at %s in line %i.\r\n", BaseName(header->file), header->line);
        else
            XTrace(" Declared in unknown file.\r\n");
    }
    XTrace("*****************************\r\n");
    lock.Unlock();
}

XTraceSink XSetTraceSink(XTraceSink sink)
{
    XTraceSink old = g_traceSink;
    g_traceSink = sink;
    return old;
}

void XTrace(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[sizeof(buffer) - 1] = 0;
    if (g_traceSink)
        g_traceSink(buffer);
    else
        XTraceOut(buffer);
}

#ifdef _WIN32
namespace {

// Under Wine OutputDebugStringA costs tens of microseconds even when nothing listens, so a
// monitor (the system's "DBWIN_BUFFER_READY" event) is looked for at most once a second.
bool IsMonitorListening()
{
    static volatile LONG s_checked = 0, s_listening = 0;
    DWORD now = GetTickCount() | 1;
    if (s_checked && now - (DWORD)s_checked < 1000)
        return s_listening != 0;
    HANDLE ready = OpenEventA(SYNCHRONIZE, FALSE, "DBWIN_BUFFER_READY");
    if (ready)
        CloseHandle(ready);
    InterlockedExchange(&s_listening, ready != 0);
    InterlockedExchange(&s_checked, (LONG)now);
    return ready != 0;
}

}  // namespace

void XTraceOut(const char* text)
{
    if (IsDebuggerPresent() || IsMonitorListening())
        OutputDebugStringA(text);
}
#else
void XTraceOut(const char* text)
{
    OutputDebugStringA(text);
}
#endif

XAssertHandler XSetAssertHandler(XAssertHandler handler)
{
    XAssertHandler old = g_assertHandler;
    g_assertHandler = handler;
    return old;
}

void XAssertFailed(const char* file, int line)
{
    if (g_assertHandler)
    {
        g_assertHandler(BaseName(file), line);
        return;
    }
    char text[516];
    snprintf(text, sizeof(text), "Error in file %s at line %i.", BaseName(file), line);
    XShowAssert(text);
}

// Only the first failing assertion shows the box; later ones wait while it is open,
// trace their text and go on.
void XShowAssert(const char* text)
{
    if (InterlockedIncrement(&g_assertCounter) == 0)
    {
        ShowAssertBox(text);
        InterlockedExchange(&g_assertBoxPending, 0);
        return;
    }
    while (InterlockedCompareExchange(&g_assertBoxPending, 0, 0) != 0)
        Sleep(1000);
    XTrace("%s\r\n", text);
}

// The breakpoint after an assertion only when a debugger can take it.
void XAssertBreak()
{
    if (IsDebuggerPresent())
        DebugBreak();
}

XDataCheckHandler XSetDataCheckHandler(XDataCheckHandler handler)
{
    XDataCheckHandler old = g_dataCheckHandler;
    g_dataCheckHandler = handler;
    return old;
}

void XDataCheckFailed(const char* file, int line)
{
    XTrace("Data error in file %s at line %i.\r\n", BaseName(file), line);
    if (g_dataCheckHandler)
        g_dataCheckHandler(BaseName(file), line);
}

unsigned int XRoundUp(unsigned int value, unsigned int multiple)
{
    if (multiple == 0)
        return value;
    return (value + multiple - 1) / multiple * multiple;
}

void* XMemCopy(void* destination, const void* source, unsigned int count)
{
    unsigned char* to = static_cast<unsigned char*>(destination);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    for (unsigned int i = 0; i < count; ++i)
        to[i] = from[i];
    return destination;
}
