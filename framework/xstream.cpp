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
