// A stream over bytes in memory for tests: it can claim a size other than what it
// holds, cap how much it accepts, and logs the count of every read and write.
#ifndef KVMEMORYSTREAM_H
#define KVMEMORYSTREAM_H

#include <string>
#include <vector>
#include "xstream.h"

// Serves reads, writes and seeks from one string through a single shared position, so reading back
// what was just written needs a seek first. A transfer cut short shows only in the count passed
// back, as Read and Write both return 0. The claimed size changes GetSize alone, not how many
// bytes move.
class KvMemoryStream : public XStream
{
public:
    explicit KvMemoryStream(const std::string& bytes = std::string())
        : m_bytes(bytes), m_position(0), m_claimedSize(-1), m_writeLimit(~0u), m_closed(0)
    {
    }

    // What GetSize answers; by default the bytes held.
    void ClaimSize(unsigned int size) { m_claimedSize = (long long)size; }
    void LimitWrites(unsigned int total) { m_writeLimit = total; }

    unsigned int GetSize() override
    {
        return m_claimedSize < 0 ? (unsigned int)m_bytes.size() : (unsigned int)m_claimedSize;
    }
    // Only counted: the bytes stay readable, so a test can check afterwards how often the stream
    // was closed.
    void Close() override { ++m_closed; }
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override
    {
        m_reads.push_back(count);
        // A position past the end leaves 0 bytes instead of wrapping the unsigned difference.
        size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        unsigned int got = count < left ? count : (unsigned int)left;
        if (got)
            m_bytes.copy((char*)buffer, got, m_position);
        m_position += got;
        if (read)
            *read = got;
        return 0;
    }
    unsigned int Write(const void* buffer, unsigned int count, unsigned int* written) override
    {
        m_writes.push_back(count);
        // The limit is an end offset, not a sum of counts: with limit 10 and position 8, a write
        // of 5 stores 2.
        unsigned int room = m_writeLimit > m_position ? m_writeLimit - (unsigned int)m_position : 0;
        unsigned int done = count < room ? count : room;
        // After a seek past the end this fills the gap with zero bytes, and it keeps replace's
        // start within the string even when done is 0.
        if (m_bytes.size() < m_position + done)
            m_bytes.resize(m_position + done);
        m_bytes.replace(m_position, done, (const char*)buffer, done);
        m_position += done;
        if (written)
            *written = done;
        return 0;
    }
    unsigned int Seek(int offset, int origin) override
    {
        long long base = origin == 1 ? (long long)m_position : origin == 2 ? (long long)m_bytes.size() : 0;
        m_position = (size_t)(base + offset);
        return (unsigned int)m_position;
    }

    const std::string& Bytes() const { return m_bytes; }
    size_t Position() const { return m_position; }
    int Closed() const { return m_closed; }
    std::vector<unsigned int> m_reads;
    std::vector<unsigned int> m_writes;

private:
    std::string m_bytes;
    size_t m_position;
    long long m_claimedSize;
    unsigned int m_writeLimit;
    int m_closed;
};

#endif
