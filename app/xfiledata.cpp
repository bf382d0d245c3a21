/*
 * Reads a stream into memory in as many pieces as it delivers, keeping what arrived if it ends
 * early.
 */
#include "xfiledata.h"
#include "xstream.h"

XFileData::XFileData() : m_data(0), m_size(0)
{
}

XFileData::~XFileData()
{
    Free();
}

void XFileData::Free()
{
    if (m_data)
        XDebugFree(m_data);
    m_data = 0;
    m_size = 0;
}

bool XFileData::Load(XStream* stream)
{
    Free();
    if (!XDATA_CHECK(stream != 0))
        return false;
    unsigned int size = stream->GetSize();
    // This value would make size + 1 wrap to 0 and the block too small for the ending byte.
    if (!XDATA_CHECK(size != 0xFFFFFFFF))
        return false;
    unsigned char* data = (unsigned char*)XDebugAlloc(size + 1, 0, XFILE, __LINE__);
    if (!XDATA_CHECK(data != 0))
        return false;
    unsigned int total = 0;
    while (total < size)
    {
        unsigned int got = 0;
        stream->Read(data + total, size - total, &got);
        if (!got || got > size - total)
            break;
        total += got;
    }
    data[total] = 0;
    m_data = data;
    m_size = total;
    return true;
}
