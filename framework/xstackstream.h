// A fixed last-in-first-out byte stack of 64 KB; at most 65,535 bytes are held.
#ifndef XSTACKSTREAM_H
#define XSTACKSTREAM_H

#include "xstream.h"

// Reading consumes: each read lowers the size that GetSize reports.
class XStackStream : public XStream
{
public:
    enum
    {
        BUFFER_SIZE = 65536
    };

    XStackStream();
    virtual ~XStackStream();

    unsigned int GetSize() override;
    unsigned int Write(const void* buffer, unsigned int count, unsigned int* written) override;
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    virtual void SetTop(unsigned int top);

private:
    // Copying is barred because the destructor frees the buffer, and two owners would free it
    // twice.
    XStackStream(const XStackStream&) = delete;
    XStackStream& operator=(const XStackStream&) = delete;

    unsigned char* m_buffer;
    // The number of bytes held and the offset of the next write.
    unsigned int m_top;
};

#endif
