#include "xmemoryhelper.h"
#include "xstream.h"

#include <string.h>

XMemoryHelper::XMemoryHelper() : m_data(0), m_capacity(0), m_size(0)
{
}

XMemoryHelper::~XMemoryHelper()
{
    if (m_data)
        XDebugFree(m_data);
}

unsigned char* XMemoryHelper::GetData(unsigned int offset)
{
    return m_data + offset;
}

unsigned char* XMemoryHelper::GetPtr(unsigned int offset)
{
    return m_data + offset;
}

int XMemoryHelper::FindByte(unsigned char byte, unsigned int start)
{
    for (unsigned int i = start; i < m_size; ++i)
        if (m_data[i] == byte)
            return (int)i;
    return -1;
}

int XMemoryHelper::FindBytes(const void* pattern, unsigned int length, unsigned int start)
{
    if (length > m_size)
        return -1;
    for (unsigned int i = start; i <= m_size - length; ++i)
        if (length == 0 || memcmp(m_data + i, pattern, length) == 0)
            return (int)i;
    return -1;
}

// A count reaching past the end (0xFFFFFFFF among them) cuts the buffer at position.
void XMemoryHelper::Remove(unsigned int position, unsigned int count)
{
    XASSERT(position <= m_size);
    if (position > m_size)
        return;
    if (count > m_size - position)
        count = m_size - position;
    if (count == 0)
        return;
    memmove(m_data + position, m_data + position + count, m_size - position - count);
    m_size -= count;
}

void XMemoryHelper::Insert(unsigned int position, unsigned int count, unsigned int removeCount)
{
    if (removeCount != 0)
        Remove(position, removeCount);
    XASSERT(position <= m_size);
    if (position > m_size)
        position = m_size;
    if (count == 0)
        return;
    XASSERT(count <= 0xFFFFFFFFu - m_size);
    if (count > 0xFFFFFFFFu - m_size)
        return;
    Reserve(m_size + count);
    if (m_capacity < m_size + count)
        return;
    memmove(m_data + position + count, m_data + position, m_size - position);
    m_size += count;
}

bool XMemoryHelper::IsPastEnd(unsigned int position)
{
    return position > m_size;
}

bool XMemoryHelper::IsAtEnd(unsigned int position)
{
    return position >= m_size;
}

unsigned int XMemoryHelper::EndIfNegative(int position)
{
    if (position < 0 || (unsigned int)position > m_size)
    {
        XASSERT(position < 0);
        return m_size;
    }
    return (unsigned int)position;
}

void XMemoryHelper::InsertBytes(const void* source, unsigned int count, int position)
{
    unsigned int at = EndIfNegative(position);
    Insert(at, count, 0);
    if (count)
        memcpy(m_data + at, source, count);
}

// Only the bytes the stream really delivered stay in the buffer.
void XMemoryHelper::InsertStream(XStream* stream, int position)
{
    XASSERT(stream != 0);
    if (!stream)
        return;
    unsigned int at = EndIfNegative(position);
    unsigned int count = stream->GetSize();
    Insert(at, count, 0);
    unsigned int got = 0;
    if (count)
        stream->Read(m_data + at, count, &got);
    if (got < count)
        Remove(at + got, count - got);
}

void XMemoryHelper::SetBytes(const void* source, unsigned int count)
{
    ReserveDiscard(count);
    if (count)
        memcpy(m_data, source, count);
    m_size = count;
}

void XMemoryHelper::LoadStream(XStream* stream)
{
    XASSERT(stream != 0);
    if (!stream)
        return;
    unsigned int count = stream->GetSize();
    ReserveDiscard(count);
    unsigned int got = 0;
    if (count)
        stream->Read(m_data, count, &got);
    m_size = got < count ? got : count;
}

// A block that cannot be had leaves the buffer as it was.
void XMemoryHelper::Reserve(unsigned int capacity)
{
    if (capacity <= m_capacity)
        return;
    unsigned char* block = (unsigned char*)XDebugAlloc(capacity, 0, XFILE, __LINE__);
    if (!block)
        return;
    if (m_data)
    {
        memcpy(block, m_data, m_size);
        XDebugFree(m_data);
    }
    m_data = block;
    m_capacity = capacity;
}

void XMemoryHelper::ReserveDiscard(unsigned int capacity)
{
    if (capacity <= m_capacity)
        return;
    if (m_data)
        XDebugFree(m_data);
    m_data = (unsigned char*)XDebugAlloc(capacity, 0, XFILE, __LINE__);
    m_capacity = capacity;
}

void XMemoryHelper::Empty()
{
    m_size = 0;
    if (m_data && m_capacity)
        m_data[0] = 0;
}
