// Abstract byte stream. Each stream class defines what its results mean; reading
// loops go by the count written through the out pointer.
#ifndef XSTREAM_H
#define XSTREAM_H

#include "xexobject.h"

class XStream : public XExObject
{
public:
    enum
    {
        SEEK_FROM_START = 0,
        SEEK_FROM_CURRENT = 1,
        SEEK_FROM_END = 2
    };

    virtual unsigned int GetSize();
    virtual void Close();
    virtual unsigned int Write(const void* buffer, unsigned int count, unsigned int* written);
    virtual unsigned int Seek(int offset, int origin);
    virtual unsigned int Read(void* buffer, unsigned int count, unsigned int* read);

    // Reads until count bytes are in or a read gives nothing; the number of bytes read.
    unsigned int ReadFully(void* buffer, unsigned int count);
};

#endif
