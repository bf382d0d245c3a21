/*
 * Stores bytes by appending at m_top and takes them back from there, so the block written last is
 * read first.
 */
#include "xstackstream.h"

#include <string.h>

XStackStream::XStackStream() : m_buffer(0), m_top(0)
{
    m_buffer = (unsigned char*)XDebugAlloc(BUFFER_SIZE, 0, XFILE, __LINE__);
}

XStackStream::~XStackStream()
{
    XDebugFree(m_buffer);
}

unsigned int XStackStream::GetSize()
{
    return m_top;
}

// A write that does not fit is refused whole.
unsigned int XStackStream::Write(const void* buffer, unsigned int count, unsigned int* written)
{
    // The strict comparison keeps m_top below the buffer size: at 65,000 a write of 535 fits and
    // one of 536 does not.
    bool fits = count < BUFFER_SIZE - m_top;
    XASSERT(fits);
    if (!fits)
        count = 0;
    if (count)
        memcpy(m_buffer + m_top, buffer, count);
    m_top += count;
    if (written)
        *written = count;
    return count;
}

// The bytes just below the top, in their stored order.
unsigned int XStackStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    if (count > m_top)
        count = m_top;
    // Lowered before copying, so after writing abcd a read of 2 gives cd.
    m_top -= count;
    if (count)
        memcpy(buffer, m_buffer + m_top, count);
    if (read)
        *read = count;
    return count;
}

// Lowering discards bytes; raising exposes whatever the buffer holds there, as reads do not erase.
// A value out of range is ignored.
void XStackStream::SetTop(unsigned int top)
{
    XASSERT(top < BUFFER_SIZE);
    if (top < BUFFER_SIZE)
        m_top = top;
}
