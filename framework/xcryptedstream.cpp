#include "xcryptedstream.h"

#include <string.h>

namespace {

const unsigned char kScrambleKey = 0xA7;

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
    inner->AddRef();
    if (m_inner)
        m_inner->Release();
    m_inner = inner;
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
    if (got > count)
        got = count;
    Scramble(got);
    memcpy(to, m_work, got);
    return got;
}

unsigned int XCryptedStream::WriteBlock(const unsigned char* from, unsigned int count)
{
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
    bool more = m_inner != 0;
    for (; more && count >= BLOCK_SIZE; count -= BLOCK_SIZE)
    {
        unsigned int got = ReadBlock(to + total, BLOCK_SIZE);
        total += got;
        more = got == BLOCK_SIZE;
    }
    if (more && count)
        total += ReadBlock(to + total, count);
    if (read)
        *read = total;
    return total;
}

unsigned int XCryptedStream::Write(const void* buffer, unsigned int count, unsigned int* written)
{
    XASSERT(m_inner != 0);
    const unsigned char* from = (const unsigned char*)buffer;
    unsigned int total = 0;
    bool more = m_inner != 0;
    for (; more && count >= BLOCK_SIZE; count -= BLOCK_SIZE)
    {
        unsigned int done = WriteBlock(from + total, BLOCK_SIZE);
        total += done;
        more = done == BLOCK_SIZE;
    }
    if (more && count)
        total += WriteBlock(from + total, count);
    if (written)
        *written = total;
    return total;
}
