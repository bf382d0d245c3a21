// Read-ahead over another stream through a buffer of a chosen size.
#ifndef XBUFFEREDSTREAM_H
#define XBUFFEREDSTREAM_H

#include "xstream.h"

// Holds a reference to the inner stream and owns the buffer, which is why copying is deleted: two
// copies would free the same memory.
class XBufferedStream : public XStream
{
public:
    XBufferedStream();
    virtual ~XBufferedStream();

    void Close() override;
    unsigned int Seek(int offset, int origin) override;
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    virtual void Attach(XStream* inner);
    virtual void SetBufferSize(unsigned int size);

private:
    XBufferedStream(const XBufferedStream&) = delete;
    XBufferedStream& operator=(const XBufferedStream&) = delete;
    bool IsReady() const;
    void Refill();

    unsigned char* m_buffer;
    unsigned int m_bufferSize;
    // Index of the next unread byte; m_remaining counts the valid bytes from there, and their sum
    // stays within m_bufferSize.
    unsigned int m_position;
    unsigned int m_remaining;
    XStream* m_inner;
};

#endif
