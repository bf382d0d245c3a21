// The colour table of an indexed image, or the three colour masks of a bit-field DIB.
// Entries are four bytes: blue, green, red, 0.
#ifndef XCOLORPALETTE_H
#define XCOLORPALETTE_H

#include "xexobject.h"
#include "xpixelformat.h"

class XColorPalette : public XExObject
{
public:
    enum
    {
        PALETTE_BAD_FORMAT = 0x4000,
        PALETTE_BAD_DEPTH = 0x4001,
        PALETTE_NO_ROOM = 0x4002
    };

    XColorPalette();
    virtual ~XColorPalette();

    virtual unsigned char* GetEntry(unsigned int index);
    // Copies count three-byte colours into the entries from start on.
    virtual void SetEntries(unsigned int start, unsigned int count, const unsigned char* colours, int reserved);
    virtual int IsGrayRamp() const;
    virtual int SetBitfieldMasks(int depth);
    virtual void Free();
    virtual void Attach(const XPixelFormat& format, unsigned int count, void* storage);
    virtual int Create(const XPixelFormat& format, unsigned int count, void* storage);

    int SetGrayRamp();
    unsigned int GetCount() const { return m_count; }
    const XPixelFormat& GetEntryFormat() const { return m_entryFormat; }

private:
    bool HasEntryFormat32() const { return m_entryFormat.GetBpp() == 32; }

    XPixelFormat m_entryFormat;
    unsigned char* m_entries;
    int m_attached;
    unsigned int m_count;
    int m_grayRamp;

    XColorPalette(const XColorPalette&);
    XColorPalette& operator=(const XColorPalette&);
};

#endif
