/*
 * Keeps text in a heap block behind a small header; m_text points at the characters, and GetHeader
 * steps back from them to the counts. New objects start on a shared static empty text. Append
 * opens a gap with MakeRoom, which shifts the text in place or moves it to a new block.
 */
#include "xstring.h"

#include <string.h>

namespace {

// The shared empty text: count -1 marks it static, so it is never counted or freed.
struct sEmptyBuffer
{
    XString::sHeader m_header;
    char m_text[4];
};

sEmptyBuffer g_empty = {{-1, 1, 1}, {0, 0, 0, 0}};

}  // namespace

XString::XString() : m_text(g_empty.m_text)
{
}

XString::XString(const char* text) : m_text(g_empty.m_text)
{
    XASSERT(text != 0);
    if (!text)
        return;
    unsigned int length = (unsigned int)strlen(text) + 1;
    AllocBuffer(length);
    memcpy(m_text, text, length);
}

XString::~XString()
{
    ReleaseBuffer(GetHeader());
}

void XString::Trace()
{
    XTrace("%s\r\n", m_text);
}

// Replaces m_text without releasing the old block; a caller that held one must release it
// afterwards, as MakeRoom does.
void XString::AllocBuffer(unsigned int length)
{
    sHeader* header = (sHeader*)XDebugAlloc(length + sizeof(sHeader), 0, XFILE, __LINE__);
    header->m_refCount = 1;
    header->m_capacity = length;
    header->m_length = length;
    m_text = (char*)(header + 1);
}

void XString::ReleaseBuffer(sHeader* header)
{
    XASSERT(header != 0 && header->m_refCount != 0);
    if (!header || header->m_refCount == -1 || header->m_refCount == 0)
        return;
    if (InterlockedDecrement(&header->m_refCount) == 0)
        XDebugFree(header);
}

XString::sHeader* XString::GetHeader() const
{
    return (sHeader*)m_text - 1;
}

void XString::MakeRoom(unsigned int position, unsigned int count)
{
    sHeader* header = GetHeader();
    unsigned int length = header->m_length;
    // The static text passes the count test with -1, but its capacity of 1 makes any insertion
    // take a new block.
    if (header->m_refCount <= 1 && length + count <= header->m_capacity)
    {
        if (count == 0)
            return;
        memmove(m_text + position + count, m_text + position, length - position);
        header->m_length = length + count;
        return;
    }
    char* old = m_text;
    AllocBuffer(length + count);
    memcpy(m_text, old, position);
    memcpy(m_text + position + count, old + position, length - position);
    ReleaseBuffer(header);
}

void XString::Append(const char* text)
{
    XASSERT(text != 0);
    if (!text)
        return;
    unsigned int count = (unsigned int)strlen(text);
    // The gap opens before the terminator: adding "de" to "abc" (length 4) gives end 3, and the
    // terminator moves to index 5.
    unsigned int end = GetHeader()->m_length - 1;
    MakeRoom(end, count);
    memcpy(m_text + end, text, count);
}

int XString::Find(char character, unsigned int start) const
{
    // The length includes the terminator, so searching "abc" for a zero character gives 3.
    unsigned int length = GetHeader()->m_length;
    if (start > length)
        return -1;
    for (unsigned int i = start; i < length; ++i)
        if ((unsigned char)m_text[i] == (unsigned char)character)
            return (int)i;
    return -1;
}
