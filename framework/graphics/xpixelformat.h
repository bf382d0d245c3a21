// How a pixel is stored: one word of bit fields, copied by value.
#ifndef XPIXELFORMAT_H
#define XPIXELFORMAT_H

#include "xobject.h"

class XPixelFormat : public XObject
{
public:
    enum
    {
        KIND_DIRECT = 1,
        KIND_INDEXED = 2
    };
    enum
    {
        FORMAT_BAD_DEPTH = 0x4000
    };

    // The word is zeroed first because Clear keeps the bits outside the fields.
    XPixelFormat() : m_format(0) { Clear(); }
    XPixelFormat(const XPixelFormat& other) : XObject(), m_format(other.m_format) {}
    XPixelFormat& operator=(const XPixelFormat& other)
    {
        m_format = other.m_format;
        return *this;
    }

    virtual unsigned int GetBitCount() const;
    virtual void Clear();
    virtual int SetBpp(int depth);
    virtual int GetBpp() const;

    unsigned int GetWord() const { return m_format; }
    // Replaces the whole word, including the bits that SetBpp and Clear keep.
    void SetWord(unsigned int word) { m_format = word; }

private:
    // Field(17, 4) of 0xACA002 shifts to 0x56 and keeps the low four bits, 6.
    unsigned int Field(int shift, int bits) const { return (m_format >> shift) & ((1u << bits) - 1); }

    unsigned int m_format;
};

#endif
