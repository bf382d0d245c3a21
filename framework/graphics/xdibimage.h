// A Windows device-independent bitmap in memory: bottom-up rows padded to 4 bytes.
// Copies go to the same depth, or to 24 bits through the palette or the colour channels.
// The channels of 15, 16 and 32-bit pixels are read through the colour masks as GDI reads
// them (red mask first).
#ifndef XDIBIMAGE_H
#define XDIBIMAGE_H

#include "ximage.h"

class XDC;

class XDibImage : public XImage
{
public:
    enum
    {
        CREATE_BAD_SIZE = 0x4000,
        CREATE_BAD_FORMAT = 0x4001,
        CREATE_NO_MEMORY = 0x4002
    };

    XDibImage();
    virtual ~XDibImage();

    XColorPalette* GetPalette() override;
    XPixelFormat GetPixelFormat() const override;
    unsigned char* GetPixelPtrEx(int x, int y, int& bitOffset) override;
    unsigned char GetChannel(int x, int y, int channel) const override;
    XSize GetSize() const override;
    int CopyTo(XImage* destination, const XPoint& point, const XRect& rect) override;
    unsigned int GetCaps() const override;

    // Drawing goes through GDI; the native build has none and only reports the call.
    virtual int Draw(XDC* dc, const XPoint& point, const XRect& rect);
    virtual int StretchDraw(XDC* dc, const XRect& destination, const XRect& rect);
    // Writes the 40-byte header and the bits to buffer when it is not null; returns their size.
    virtual unsigned int ExportDIB(void* buffer);
    virtual void Destroy();
    virtual int Create(const XSize& size, const XPixelFormat& format);

    int GetStride() const { return m_stride; }

protected:
    // Everything of Create but the bits; bitsSize receives what the bits need.
    int CreateHeader(const XSize& size, const XPixelFormat& format, unsigned int& bitsSize);
    void FreeHeader();
    bool IsCreated() const { return m_header && m_bits; }

    unsigned char* m_header;
    unsigned char* m_bits;
    int m_stride;
    XColorPalette m_palette;
    XPixelFormat m_format;
    XSize m_size;

private:
    enum CopyKind
    {
        COPY_NONE,
        COPY_SAME,
        COPY_THROUGH_PALETTE,
        COPY_CHANNELS
    };

    int StoredBitCount() const;
    const unsigned int* Masks() const;
    unsigned char* PixelAt(int x, int y, int& bitOffset) const;
    unsigned char DirectChannel(const unsigned char* pixel, int channel) const;
    CopyKind KindOfCopy(int targetDepth);
    void CopyRow(CopyKind kind, unsigned char* target, int targetBit, const unsigned char* source, int sourceBit,
                 int width);
    void Blit(XDC* dc, const XRect& destination, const XRect& rect);

    XDibImage(const XDibImage&);
    XDibImage& operator=(const XDibImage&);
};

#endif
