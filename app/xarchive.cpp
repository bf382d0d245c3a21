/*
 * Puts words and texts on the attached stream and takes them back, each call returning the archive
 * so that calls can be chained. A text goes through WriteDword and ReadDword for its length, so
 * both sides must keep to the same order. Without a stream, writes do nothing and reads give 0 or
 * an empty text; a failed transfer is not reported.
 */
#include "xarchive.h"

#include <string.h>
#include "kvwords.h"
#include "xstream.h"

XArchive::~XArchive()
{
    Keep(m_stream, 0);
}

XArchive* XArchive::Attach(XStream* stream)
{
    Keep(m_stream, stream);
    return this;
}

XArchive* XArchive::ReadDword(DWORD* value)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    unsigned int got = 0;
    if (m_stream)
        m_stream->Read(bytes, 4, &got);
    *value = got == 4 ? XGetWord32(bytes) : 0;
    return this;
}

// On a stack the last bytes come off first: the part past the buffer is dropped before the
// beginning of the text is read.
XArchive* XArchive::ReadString(char* buffer, unsigned int capacity)
{
    DWORD length = 0;
    ReadDword(&length);
    if (!capacity)
    {
        // There is no room even for the ending 0 byte, but the text must still come off the
        // stream.
        Skip(length);
        return this;
    }
    unsigned int kept = length < capacity - 1 ? (unsigned int)length : capacity - 1;
    // With length 10 and capacity 8, kept is 7, so 3 bytes are dropped first.
    Skip(length - kept);
    unsigned int got = 0;
    if (m_stream && kept)
        m_stream->Read(buffer, kept, &got);
    buffer[got] = 0;
    return this;
}

XArchive* XArchive::WriteDword(DWORD value)
{
    unsigned char bytes[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                              (unsigned char)(value >> 24)};
    if (m_stream)
        m_stream->Write(bytes, 4, 0);
    return this;
}

XArchive* XArchive::WriteString(const char* text)
{
    DWORD length = text ? (DWORD)strlen(text) : 0;
    if (m_stream && length)
        m_stream->Write(text, length, 0);
    return WriteDword(length);
}

void XArchive::Skip(unsigned int count)
{
    char scratch[256];
    while (count && m_stream)
    {
        unsigned int step = count < sizeof(scratch) ? count : (unsigned int)sizeof(scratch);
        unsigned int got = 0;
        m_stream->Read(scratch, step, &got);
        // A stream that has run dry ends the loop, however large the count.
        if (!got)
            break;
        count -= got;
    }
}
