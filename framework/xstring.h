// Reference-counted text whose buffer starts with a small header.
#ifndef XSTRING_H
#define XSTRING_H

#include "xexobject.h"

class XString : public XExObject
{
public:
    // Directly in front of the characters; capacity and length count the terminator.
    struct sHeader
    {
        LONG m_refCount;
        unsigned int m_capacity;
        unsigned int m_length;
    };

    XString();
    XString(const char* text);
    virtual ~XString();

    virtual void Trace();
    virtual void AllocBuffer(unsigned int length);
    virtual void ReleaseBuffer(sHeader* header);
    virtual sHeader* GetHeader() const;
    virtual void MakeRoom(unsigned int position, unsigned int count);

    const char* GetText() const { return m_text; }
    void Append(const char* text);
    int Find(char character, unsigned int start) const;

private:
    // A copy would share the buffer without counting it.
    XString(const XString&) = delete;
    XString& operator=(const XString&) = delete;

    char* m_text;
};

#endif
