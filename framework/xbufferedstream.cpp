/*
 * Serves reads from a private buffer and refills it from the inner stream when it runs out.
 * SetBufferSize comes first, then Attach; until both are done, reads give no bytes and seeks do
 * nothing. Read and Seek return 0 in every case, so the byte count passed back through the pointer
 * is the only sign of a short read.
 */
#include "xbufferedstream.h"

#include <string.h>

XBufferedStream::XBufferedStream() : m_buffer(0), m_bufferSize(0), m_position(0), m_remaining(0), m_inner(0)
{
}

XBufferedStream::~XBufferedStream()
{
    if (m_buffer)
        XDebugFree(m_buffer);
    if (m_inner)
        m_inner->Release();
}

// Buffered bytes refer to the old buffer, so they are dropped with it.
void XBufferedStream::SetBufferSize(unsigned int size)
{
    XASSERT(size != 0);
    if (m_buffer)
        XDebugFree(m_buffer);
    m_buffer = size ? (unsigned char*)XDebugAlloc(size, 0, XFILE, __LINE__) : 0;
    m_bufferSize = size;
    m_position = m_remaining = 0;
}

void XBufferedStream::Attach(XStream* inner)
{
    XASSERT(m_buffer != 0);
    XASSERT(inner != 0);
    if (!inner)
        return;
    Keep(m_inner, inner);
    m_position = m_remaining = 0;
}

bool XBufferedStream::IsReady() const
{
    XASSERT(m_buffer != 0);
    XASSERT(m_inner != 0);
    return m_buffer && m_inner;
}

void XBufferedStream::Refill()
{
    unsigned int got = 0;
    m_inner->Read(m_buffer, m_bufferSize, &got);
    // Capped so that a larger reported count cannot send later copies past the buffer.
    m_remaining = got < m_bufferSize ? got : m_bufferSize;
    m_position = 0;
}

unsigned int XBufferedStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    unsigned char* to = (unsigned char*)buffer;
    unsigned int total = 0;
    if (!IsReady())
        count = 0;
    // With an 8-byte buffer, 3 bytes left and 10 wanted, this copies 3, refills, and leaves 7 for
    // the copy below. If the refill gives only 5, the read ends with 8.
    while (m_remaining < count)
    {
        memcpy(to, m_buffer + m_position, m_remaining);
        to += m_remaining;
        count -= m_remaining;
        total += m_remaining;
        Refill();
        if (m_remaining == m_bufferSize)
            continue;
        if (m_remaining < count)
            count = m_remaining;
        break;
    }
    if (count)
        memcpy(to, m_buffer + m_position, count);
    m_remaining -= count;
    m_position += count;
    if (read)
        *read = total + count;
    return 0;
}

// A seek from the current position counts from what the reader has taken,
// not from where the inner stream has read ahead to.
unsigned int XBufferedStream::Seek(int offset, int origin)
{
    if (!IsReady())
        return 0;
    // With the inner stream at 4096 and 96 bytes unread, the reader stands at 4000; seeking by 10
    // becomes -86 and lands on 4010.
    if (origin == SEEK_FROM_CURRENT)
        offset -= (int)m_remaining;
    m_inner->Seek(offset, origin);
    Refill();
    return 0;
}

void XBufferedStream::Close()
{
    if (m_inner)
        m_inner->Close();
}
