// Scrambles bytes written to another stream and descrambles bytes read from it,
// in blocks of 256 bytes.
#ifndef XCRYPTEDSTREAM_H
#define XCRYPTEDSTREAM_H

#include "xstream.h"

class XCryptedStream : public XStream
{
public:
    enum
    {
        BLOCK_SIZE = 256
    };

    XCryptedStream();
    virtual ~XCryptedStream();

    void Close() override;
    unsigned int Write(const void* buffer, unsigned int count, unsigned int* written) override;
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    virtual void Attach(XStream* inner);

private:
    XCryptedStream(const XCryptedStream&) = delete;
    XCryptedStream& operator=(const XCryptedStream&) = delete;
    void Scramble(unsigned int count);
    unsigned int ReadBlock(unsigned char* to, unsigned int count);
    unsigned int WriteBlock(const unsigned char* from, unsigned int count);

    XStream* m_inner;
    unsigned char m_work[BLOCK_SIZE];
};

#endif
