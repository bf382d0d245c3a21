/*
 * Buffers a source stream in a resident head chunk followed by a list of ring chunks. The filler
 * asks GetFillDemand and calls FillStep, which reads from the source and sets the event; a reader
 * blocked in Read then wakes and lets Serve copy what has arrived. The read and fill positions
 * count bytes from the start of the stream, and m_level is the number of filled bytes not yet
 * read. Start must come before reading. The lock guards these counters and the chunk list, and has
 * to be re-entrant because Start calls Close while holding it.
 */
#include "xpreloadstream.h"

#include <string.h>

namespace {

unsigned int Min(unsigned int a, unsigned int b)
{
    return a < b ? a : b;
}

}  // namespace

// The chunk list begins with the embedded m_head, so an empty list has its tail there.
XPreloadStream::XPreloadStream()
    : m_source(0),
      m_word(0),
      m_size(0),
      m_headSize(0),
      m_lowMark(0),
      m_ringSize(0),
      m_tail(&m_head),
      m_readPosition(0),
      m_fillPosition(0),
      m_pendingCount(0),
      m_pendingBuffer(0),
      m_level(0),
      m_allocated(0),
      m_capacity(0),
      m_event(0)
{
    m_head.m_data = 0;
    m_head.m_size = 0;
    m_head.m_next = 0;
    // Manual-reset and initially unsignalled: once set, it stays so until Read resets it.
    m_event = CreateEventA(0, TRUE, FALSE, 0);
}

// No thread may still be waiting in Read, since its event goes first; Close itself does not use
// the event.
XPreloadStream::~XPreloadStream()
{
    CloseHandle(m_event);
    Close();
}

void XPreloadStream::Start(XStream* source, unsigned int headSize, unsigned int lowMark, unsigned int ringSize,
                           unsigned int word)
{
    XASSERT(source != 0);
    if (!source)
        return;
    XLockGuard guard(m_lock);
    // Taken before Close, so that restarting with the source already held does not drop its last
    // reference.
    source->AddRef();
    Close();
    m_source = source;
    m_word = word;
    m_size = source->GetSize();
    // The limit for head and ring bytes together, which AddChunk uses to size new chunks.
    m_capacity = headSize + ringSize;
    // The whole stream fits in the head. The ring size then only serves as the limit for m_level,
    // letting the head fill up completely without any ring chunk.
    if (m_size < headSize)
    {
        headSize = m_size;
        lowMark = 0;
        ringSize = m_size;
    }
    // Without a ring nothing past the head could ever be filled.
    XASSERT(ringSize != 0 || m_size <= headSize);
    if (ringSize == 0)
        m_size = headSize;
    m_headSize = headSize;
    m_lowMark = lowMark;
    m_ringSize = ringSize;
    sChunk* head = &m_head;
    // Passes the embedded head as an existing chunk, so only its data block is allocated.
    AllocChunk(&head, headSize);
    m_tail = &m_head;
}

// Everything goes, also the counters, so a read after closing finds nothing to copy.
void XPreloadStream::Close()
{
    XLockGuard guard(m_lock);
    FreeRing();
    if (m_head.m_data)
        XDebugFree(m_head.m_data);
    m_head.m_data = 0;
    m_head.m_size = 0;
    if (m_source)
    {
        m_source->Close();
        m_source->Release();
        m_source = 0;
    }
    m_size = m_headSize = m_lowMark = m_ringSize = 0;
    m_readPosition = m_fillPosition = m_level = m_allocated = m_capacity = 0;
}

// The list ends in a null link; wrapping is done by its users, so a plain walk visits each ring
// chunk once. Afterwards m_allocated covers just the head.
void XPreloadStream::FreeRing()
{
    sChunk* chunk = m_head.m_next;
    while (chunk)
    {
        sChunk* next = chunk->m_next;
        if (chunk->m_data)
            XDebugFree(chunk->m_data);
        m_allocated -= chunk->m_size;
        XDebugFree(chunk);
        chunk = next;
    }
    m_head.m_next = 0;
    m_tail = &m_head;
}

// Creates the chunk if the pointer is null, otherwise replaces its data. The next link is cleared,
// so a chunk with followers must not be passed.
void XPreloadStream::AllocChunk(sChunk** chunk, unsigned int size)
{
    XASSERT(chunk != 0);
    if (!chunk)
        return;
    if (!*chunk)
    {
        *chunk = (sChunk*)XDebugAlloc(sizeof(sChunk), 0, XFILE, __LINE__);
        (*chunk)->m_data = 0;
        (*chunk)->m_size = 0;
    }
    if ((*chunk)->m_data)
        XDebugFree((*chunk)->m_data);
    // Keeps m_allocated equal to the sum of chunk sizes; a new chunk has size 0 and subtracts
    // nothing.
    m_allocated -= (*chunk)->m_size;
    (*chunk)->m_data = size ? (unsigned char*)XDebugAlloc(size, 0, XFILE, __LINE__) : 0;
    (*chunk)->m_size = size;
    (*chunk)->m_next = 0;
    m_allocated += size;
}

// 64 KB, or the whole remainder once less than 128 KB of the capacity is left.
void XPreloadStream::AddChunk()
{
    XASSERT(m_allocated < m_capacity);
    if (m_allocated >= m_capacity)
        return;
    // For a ring of 200,000 bytes the chunks are 65,536, 65,536 and 68,928, which avoids a small
    // last one.
    unsigned int remainder = m_capacity - m_allocated;
    sChunk* chunk = 0;
    AllocChunk(&chunk, remainder < REMAINDER_LIMIT ? remainder : CHUNK_SIZE);
    m_tail->m_next = chunk;
    m_tail = chunk;
}

// Maps a stream position to a chunk and an offset in it. With a head of 1,000 and a ring of
// 200,000, position 270,000 is ring offset 69,000, that is, offset 3,464 in the second 64 KB
// chunk. The offset is left unset when 0 is returned.
XPreloadStream::sChunk* XPreloadStream::Locate(unsigned int position, unsigned int* offset)
{
    if (position < m_headSize)
    {
        *offset = position;
        return &m_head;
    }
    XASSERT(m_ringSize != 0);
    if (m_ringSize == 0)
        return 0;
    unsigned int ring = (position - m_headSize) % m_ringSize;
    XASSERT(ring < m_allocated - m_headSize);
    for (sChunk* chunk = m_head.m_next; chunk; chunk = chunk->m_next)
    {
        if (ring < chunk->m_size)
        {
            *offset = ring;
            return chunk;
        }
        ring -= chunk->m_size;
    }
    XASSERT(false);
    return 0;
}

// Bytes the reader can still get: up to the size, or only what is filled once
// there is no source to fill more.
unsigned int XPreloadStream::Available() const
{
    unsigned int end = m_source ? m_size : m_fillPosition;
    return m_readPosition < end ? end - m_readPosition : 0;
}

unsigned int XPreloadStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    m_lock.Lock();
    // There is one set of pending fields, so only one read can be in progress.
    XASSERT(m_pendingCount == 0);
    unsigned int delivered = 0;
    if (m_pendingCount == 0)
    {
        m_pendingCount = Min(count, Available());
        m_pendingBuffer = (unsigned char*)buffer;
        while (Serve())
        {
            // Reset while the lock is held. FillStep sets the event under the same lock, so a fill
            // between the unlock and the wait is not missed.
            ResetEvent(m_event);
            m_lock.Unlock();
            WaitForSingleObject(m_event, INFINITE);
            m_lock.Lock();
        }
        // Taken from how far the pointer moved, as the amount owed may have shrunk during the
        // wait.
        delivered = (unsigned int)(m_pendingBuffer - (unsigned char*)buffer);
        m_pendingBuffer = 0;
    }
    m_lock.Unlock();
    if (read)
        *read = delivered;
    return delivered;
}

// A source that ended early has lowered the size, which cuts what is owed.
int XPreloadStream::Serve()
{
    m_pendingCount = Min(m_pendingCount, Available());
    if (m_pendingCount == 0)
        return 0;
    // Hands over whatever is there: with 5,000 owed and 3,000 filled, it copies 3,000 and leaves
    // 2,000 for the next round.
    unsigned int count = Min(m_level, m_pendingCount);
    if (count == 0)
        return 1;
    m_level -= count;
    // CopyOut uses the read position and buffer pointer as they stand, so both advance only
    // afterwards.
    CopyOut(count);
    m_pendingBuffer += count;
    m_readPosition += count;
    m_pendingCount -= count;
    return m_pendingCount ? 1 : 0;
}

// From the read position on, wrapping from the last chunk to the ring start.
void XPreloadStream::CopyOut(unsigned int count)
{
    unsigned int offset = 0;
    sChunk* chunk = Locate(m_readPosition, &offset);
    unsigned char* to = m_pendingBuffer;
    while (count && chunk)
    {
        unsigned int piece = Min(count, chunk->m_size - offset);
        memcpy(to, chunk->m_data + offset, piece);
        to += piece;
        count -= piece;
        // The head leads into the first ring chunk, and the last chunk wraps there, never back to
        // the head.
        chunk = chunk->m_next ? chunk->m_next : m_head.m_next;
        offset = 0;
    }
}

int XPreloadStream::GetFillDemand()
{
    // Tested first, even with no source or at the end, so that a FillStep follows and wakes the
    // reader to check again.
    if (m_pendingCount != 0)
        return -1;
    if (!m_source || m_fillPosition >= m_size)
        return 0;
    if (m_level < m_lowMark)
        return -1;
    if (m_level < m_ringSize)
        return 1;
    return 0;
}

// Filling stops at a level of one ring, so unread bytes are never overwritten.
void XPreloadStream::FillStep(unsigned int maximum)
{
    XLockGuard guard(m_lock);
    if (m_source && m_level < m_ringSize && m_fillPosition < m_size)
    {
        // With 50,000 bytes of room, 30,000 left in the stream and a maximum of 65,536, this gives
        // 30,000.
        unsigned int count = Min(maximum, Min(m_size - m_fillPosition, m_ringSize - m_level));
        if (count)
            FillFromSource(count);
    }
    // Set even if nothing was filled: a waiting reader must notice that the source or size has
    // changed.
    SetEvent(m_event);
}

// Asks for the head's size in one step; the limits in FillStep still apply.
void XPreloadStream::FillHead()
{
    FillStep(m_headSize);
}

// Prefers an existing chunk, then a new one while capacity remains, and wraps to the ring start
// only when the ring is complete.
XPreloadStream::sChunk* XPreloadStream::NextFillChunk(sChunk* chunk)
{
    if (chunk->m_next)
        return chunk->m_next;
    if (m_allocated < m_capacity)
    {
        AddChunk();
        return m_tail;
    }
    return m_head.m_next;
}

// A short read means the source has ended: the stream ends where it stopped.
void XPreloadStream::FillFromSource(unsigned int count)
{
    unsigned int offset = 0;
    sChunk* chunk = 0;
    // On the first pass the fill position can reach the end of the allocated bytes, where Locate
    // has no chunk to find.
    if (m_allocated < m_capacity && m_allocated <= m_fillPosition)
    {
        XASSERT(m_fillPosition == m_allocated);
        if (m_fillPosition != m_allocated)
            return;
        AddChunk();
        chunk = m_tail;
    }
    else
        chunk = Locate(m_fillPosition, &offset);
    while (count && chunk)
    {
        // Moves on only while bytes are still wanted, so no chunk is allocated ahead of need.
        if (offset == chunk->m_size)
        {
            chunk = NextFillChunk(chunk);
            offset = 0;
            continue;
        }
        unsigned int piece = Min(count, chunk->m_size - offset);
        unsigned int got = 0;
        m_source->Read(chunk->m_data + offset, piece, &got);
        got = Min(got, piece);
        m_fillPosition += got;
        m_level += got;
        offset += got;
        count -= got;
        if (got < piece)
        {
            m_size = m_fillPosition;
            break;
        }
    }
}

// Returns 0 on every path. The offset must lie below both the head size and the fill position,
// because only the head is kept for rewinding.
unsigned int XPreloadStream::Seek(int offset, int origin)
{
    m_lock.Lock();
    bool originValid = origin == SEEK_FROM_START || origin == SEEK_FROM_CURRENT;
    bool inHead = offset >= 0 && (unsigned int)offset < m_headSize;
    bool filled = offset >= 0 && (unsigned int)offset < m_fillPosition;
    XASSERT(originValid);
    XASSERT(inHead);
    XASSERT(filled);
    if (!originValid || !inHead || !filled)
    {
        m_lock.Unlock();
        return 0;
    }
    if (origin == SEEK_FROM_CURRENT)
    {
        // Skip may have to wait in Read, and the filler needs the lock meanwhile.
        m_lock.Unlock();
        Skip((unsigned int)offset);
        return 0;
    }
    m_readPosition = (unsigned int)offset;
    // Once the ring has been filled to its end it no longer holds one unbroken
    // copy of what follows the head: refill it from the end of the head.
    if (m_allocated <= m_fillPosition)
    {
        // With a head of 1,000 and a seek to 200, filling restarts at 1,000 and the level becomes
        // 800. The source must move too, so that its next bytes match the fill position.
        m_fillPosition = m_headSize;
        if (m_source)
            m_source->Seek((int)m_fillPosition, SEEK_FROM_START);
    }
    m_level = m_fillPosition - m_readPosition;
    m_lock.Unlock();
    return 0;
}

// Advances by reading into a scratch buffer, and stops early when the stream ends.
void XPreloadStream::Skip(unsigned int count)
{
    unsigned char scrap[256];
    while (count)
    {
        unsigned int got = Read(scrap, Min(count, sizeof(scrap)), 0);
        if (got == 0)
            break;
        count -= got;
    }
}

// The new source continues where filling stopped. The size is not read again, so it must carry the
// same data. With a null source, only bytes already filled can be read.
void XPreloadStream::SetSource(XStream* source)
{
    XLockGuard guard(m_lock);
    if (source)
        source->Seek((int)m_fillPosition, SEEK_FROM_START);
    Keep(m_source, source);
}

// Needs the source detached and the head completely filled, because the whole head is declared
// filled and unread. A source set afterwards is positioned at the end of the head.
void XPreloadStream::ResetToHead()
{
    XLockGuard guard(m_lock);
    XASSERT(m_source == 0);
    if (m_source)
        return;
    FreeRing();
    m_readPosition = 0;
    m_fillPosition = m_level = m_allocated = m_headSize;
}
