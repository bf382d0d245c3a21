/*
 * Passes data to and from an inner stream while combining every byte with one fixed key by
 * exclusive or. Read and Write cut the request into blocks, and each block goes through the member
 * buffer m_work. As that buffer is shared by both directions, one object must not be used by two
 * threads at once. The key does not depend on the position, so the block boundaries do not affect
 * the result.
 */
#include "xcryptedstream.h"

#include <string.h>

namespace {

const unsigned char kScrambleKey = 0xA7;

// Moves count bytes as whole blocks and then the rest through step(offset, size),
// which gives the bytes it moved; a block that comes back short ends the transfer.
template <class STEP>
unsigned int InBlocks(unsigned int count, STEP step)
{
    unsigned int total = 0;
    // If BLOCK_SIZE were 100, a count of 250 would give the steps (0, 100), (100, 100) and (200,
    // 50); should the second move only 30 bytes, the total is 130 and the third is not tried.
    for (bool more = true; more && count;)
    {
        unsigned int size = count < XCryptedStream::BLOCK_SIZE ? count : (unsigned int)XCryptedStream::BLOCK_SIZE;
        unsigned int done = step(total, size);
        total += done;
        count -= size;
        more = done == size;
    }
    return total;
}

}  // namespace

XCryptedStream::XCryptedStream() : m_inner(0)
{
}

XCryptedStream::~XCryptedStream()
{
    if (m_inner)
        m_inner->Release();
}

void XCryptedStream::Attach(XStream* inner)
{
    XASSERT(inner != 0);
    if (!inner)
        return;
    Keep(m_inner, inner);
}

void XCryptedStream::Close()
{
    if (m_inner)
        m_inner->Close();
}

// Its own inverse: the same step scrambles and descrambles.
void XCryptedStream::Scramble(unsigned int count)
{
    for (unsigned int i = count; i-- > 0;)
        m_work[i] ^= kScrambleKey;
}

unsigned int XCryptedStream::ReadBlock(unsigned char* to, unsigned int count)
{
    unsigned int got = 0;
    m_inner->Read(m_work, count, &got);
    // The inner stream's count is capped before it sets the length of the scramble and the copy.
    if (got > count)
        got = count;
    Scramble(got);
    memcpy(to, m_work, got);
    return got;
}

unsigned int XCryptedStream::WriteBlock(const unsigned char* from, unsigned int count)
{
    // Scrambled in a copy, so the caller's data stays unchanged.
    memcpy(m_work, from, count);
    Scramble(count);
    unsigned int done = 0;
    m_inner->Write(m_work, count, &done);
    return done < count ? done : count;
}

unsigned int XCryptedStream::Read(void* buffer, unsigned int count, unsigned int* read)
{
    XASSERT(m_inner != 0);
    unsigned char* to = (unsigned char*)buffer;
    unsigned int total = 0;
    // Without an inner stream the total stays 0, and that is what the caller gets.
    if (m_inner)
        total = InBlocks(count, [&](unsigned int at, unsigned int size) { return ReadBlock(to + at, size); });
    if (read)
        *read = total;
    return total;
}

unsigned int XCryptedStream::Write(const void* buffer, unsigned int count, unsigned int* written)
{
    XASSERT(m_inner != 0);
    const unsigned char* from = (const unsigned char*)buffer;
    unsigned int total = 0;
    if (m_inner)
        total = InBlocks(count, [&](unsigned int at, unsigned int size) { return WriteBlock(from + at, size); });
    if (written)
        *written = total;
    return total;
}
