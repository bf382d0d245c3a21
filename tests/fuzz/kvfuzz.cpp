/*
 * Hooks into the library's trace and assertion outputs during static initialization, so a failed
 * assertion aborts the run and trace text is dropped until a scope ends. A scope notes the
 * allocation serial when it is made; its destructor turns capture on, asks for the leaks since
 * that serial and fails unless the report is bare. Failures end in KvFuzzFail, which aborts.
 */
#include "kvfuzz.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

std::string* g_capture = 0;

void Trace(const char* text)
{
    if (g_capture)
        *g_capture += text;
}

void AssertFailed(const char* file, int line)
{
    KvFuzzFail("assertion failed in file %s at line %i (bad data must take the data-check path)", file, line);
}

// Installed before the first input; traces are dropped unless a leak report is taken.
bool Install()
{
    XSetTraceSink(&Trace);
    XSetAssertHandler(&AssertFailed);
    return true;
}

const bool g_installed = Install();

}  // namespace

KvFuzzScope::KvFuzzScope() : m_checkpoint(XGetAllocationSerial())
{
    (void)g_installed;
}

// The leak report of the blocks since the checkpoint is the star line alone when none is live.
KvFuzzScope::~KvFuzzScope()
{
    std::string report;
    g_capture = &report;
    XDumpMemoryLeaks(m_checkpoint);
    // Without this, later traces would be appended to a string that no longer exists.
    g_capture = 0;
    if (report != "*****************************\r\n")
        KvFuzzFail("tracked blocks left behind by this input:\n%s", report.c_str());
}

void KvFuzzFail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("==kvfuzz== ", stderr);
    vfprintf(stderr, format, args);
    fputs("\n", stderr);
    va_end(args);
    abort();
}

void KvFuzzExpectResult(const char* what, unsigned int result, std::initializer_list<unsigned int> codes)
{
    if (result == 0)
        return;
    for (unsigned int code : codes)
        if (result == code)
            return;
    KvFuzzFail("%s gave the undocumented result 0x%X", what, result);
}

KvFuzzStream::KvFuzzStream(const void* data, size_t size)
    : m_data((const unsigned char*)data), m_size((unsigned int)size), m_claimedSize((unsigned int)size), m_position(0)
{
}

unsigned int KvFuzzStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    // Seek may leave the position past the end, where the unsigned subtraction would wrap to a
    // huge count.
    unsigned int left = m_position < m_size ? m_size - m_position : 0;
    unsigned int got = count < left ? count : left;
    if (got)
        memcpy(buffer, m_data + m_position, got);
    m_position += got;
    if (read)
        *read = got;
    return 0;
}

unsigned int KvFuzzStream::Seek(int offset, int origin)
{
    long long base = origin == SEEK_FROM_CURRENT ? m_position : origin == SEEK_FROM_END ? m_size : 0;
    // Added in 64 bits so that no offset wraps; 0xFFFFFFFF is out of range because it is the
    // refusal value.
    long long position = base + offset;
    if (position < 0 || position > 0xFFFFFFFELL)
        return 0xFFFFFFFF;
    m_position = (unsigned int)position;
    return m_position;
}
