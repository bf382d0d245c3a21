// A stream over a Windows file.
#ifndef XFILESTREAM_H
#define XFILESTREAM_H

#include "xstream.h"

class XFileStream : public XStream
{
public:
    enum
    {
        MODE_READ = 0x1,
        MODE_WRITE = 0x2,
        MODE_CREATE_NEW = 0x100,
        MODE_CREATE_ALWAYS = 0x200,
        MODE_OPEN_ALWAYS = 0x400,
        MODE_TRUNCATE_EXISTING = 0x800
    };
    enum
    {
        RESULT_EXISTS = 0x4000,
        RESULT_NO_ACCESS = 0x4002,
        RESULT_FAILED = 0x4003
    };

    XFileStream();
    virtual ~XFileStream();

    unsigned int GetSize() override;
    void Close() override;
    unsigned int Write(const void* buffer, unsigned int count, unsigned int* written) override;
    unsigned int Seek(int offset, int origin) override;
    unsigned int Read(void* buffer, unsigned int count, unsigned int* read) override;
    virtual unsigned int Open(const char* name, unsigned int mode, unsigned int reserved);

    bool IsOpen() const { return m_file != 0; }

private:
    XFileStream(const XFileStream&) = delete;
    XFileStream& operator=(const XFileStream&) = delete;

    HANDLE m_file;
};

#endif
