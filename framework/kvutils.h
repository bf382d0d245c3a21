// Debug services: tracked allocation, leak report, trace, assertion reports.
#ifndef KVUTILS_H
#define KVUTILS_H

#include <stddef.h>
#include "kvplatform.h"

#ifdef __FILE_NAME__
#define XFILE __FILE_NAME__
#else
#define XFILE __FILE__
#endif

// One header in front of every tracked block; a multiple of 16 bytes.
struct XAllocHeader
{
    unsigned int size;
    void* block;
    unsigned int objectFlag;
    const char* file;
    int line;
    alignas(8) unsigned long long serial;  // as in the Windows ABI, also on 32-bit Linux
    XAllocHeader* next;
    XAllocHeader* previous;
    unsigned int reserved[2];
};

// Told of every allocation (kind 0, before it) and every release (kind 1, after it).
class XMemoryListener
{
public:
    virtual void Notify(int kind, void* block, unsigned int size) = 0;

protected:
    virtual ~XMemoryListener() {}
};

void* XDebugAlloc(unsigned int size, int objectFlag, const char* file, int line);
void XDebugFree(void* pointer);
void XDebugFreeAndNull(void** pointer);
unsigned long long XGetAllocationSerial();
void XDumpMemoryLeaks(unsigned long long checkpoint);
// Where the allocator finds its listener (the application object installs this).
typedef XMemoryListener* (*XMemoryListenerSource)();
void XSetMemoryListenerSource(XMemoryListenerSource source);

// Tracing goes to the debugger output unless a sink is installed.
typedef void (*XTraceSink)(const char* text);
void XTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
XTraceSink XSetTraceSink(XTraceSink sink);
// The debugger output of a trace text: given to OutputDebugStringA while a debugger is attached
// or a debug monitor listens (one started later is heard within a second).
void XTraceOut(const char* text);

// Assertions: programming errors. The handler is replaceable (tests record instead).
typedef void (*XAssertHandler)(const char* file, int line);
void XAssertFailed(const char* file, int line);
void XShowAssert(const char* text);
XAssertHandler XSetAssertHandler(XAssertHandler handler);
void XAssertBreak();

// Data checks: failures that a damaged or missing data file can cause. Traced, never fatal.
typedef void (*XDataCheckHandler)(const char* file, int line);
void XDataCheckFailed(const char* file, int line);
XDataCheckHandler XSetDataCheckHandler(XDataCheckHandler handler);

#define XASSERT(condition)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
        {                                                                                                              \
            XAssertFailed(XFILE, __LINE__);                                                                            \
            XAssertBreak();                                                                                            \
        }                                                                                                              \
    } while (0)
// Evaluates to the condition; reports softly when it fails.
#define XDATA_CHECK(condition) ((condition) ? true : (XDataCheckFailed(XFILE, __LINE__), false))

unsigned int XRoundUp(unsigned int value, unsigned int multiple);
void* XMemCopy(void* destination, const void* source, unsigned int count);

#endif
