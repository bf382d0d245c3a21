// Words and texts on a stream, for the navigation history. A text is written as its bytes,
// then its length, so on a stack stream the length comes off first and then the bytes.
#ifndef XARCHIVE_H
#define XARCHIVE_H

#include "xexobject.h"

class XStream;

class XArchive : public XExObject
{
public:
    XArchive() : m_stream(0) {}
    virtual ~XArchive();

    // Holds one reference to the stream (none when null) and gives up the one before.
    virtual XArchive* Attach(XStream* stream);
    // A word the stream cannot give whole reads as 0.
    virtual XArchive* ReadDword(DWORD* value);
    // At most capacity - 1 bytes go into the buffer, always terminated; the rest of a
    // longer text is read and dropped, so the stream stays in step.
    virtual XArchive* ReadString(char* buffer, unsigned int capacity);
    virtual XArchive* WriteDword(DWORD value);
    virtual XArchive* WriteString(const char* text);

    XStream* GetStream() const { return m_stream; }

private:
    XArchive(const XArchive&);
    XArchive& operator=(const XArchive&);

    void Skip(unsigned int count);

    XStream* m_stream;
};

#endif
