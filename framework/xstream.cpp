/*
 * Gives a byte stream defaults that report and transfer nothing, and builds a full read on the
 * virtual Read.
 */
#include "xstream.h"

unsigned int XStream::GetSize()
{
    return 0;
}

void XStream::Close()
{
}

unsigned int XStream::Write(const void*, unsigned int, unsigned int*)
{
    return 0;
}

unsigned int XStream::Seek(int, int)
{
    return 0;
}

unsigned int XStream::Read(void*, unsigned int, unsigned int*)
{
    return 0;
}

unsigned int XStream::ReadFully(void* buffer, unsigned int count)
{
    unsigned int total = 0;
    while (total < count)
    {
        unsigned int got = 0;
        Read((unsigned char*)buffer + total, count - total, &got);
        // A count above what was asked for also ends the loop, before it can carry total past
        // count.
        if (!got || got > count - total)
            break;
        total += got;
    }
    return total;
}
