// Reads Truevision TGA files: Open checks the header and tells the caller which images
// to prepare, Read fills them. Readable kinds: colour-mapped and grey at 8 bits, true
// colour at 24 bits and at 32 bits (the fourth byte is alpha, read into a separate 8-bit
// image); each raw or run-length coded, rows bottom-up or top-down.
#ifndef XTGAIMPORT_H
#define XTGAIMPORT_H

#include "xobject.h"
#include "xpixelformat.h"
#include "xsize.h"

class XStream;
class XImage;
class XColorPalette;

class XTgaImport : public XObject
{
public:
    enum
    {
        TGA_BAD_HEADER = 0x4000,
        TGA_NO_IMAGE = 0x4001,
        TGA_BAD_DEPTH = 0x4002,
        TGA_NOT_OPEN = 0x4003,
        TGA_SHORT_READ = 0x4004,
        TGA_NO_MEMORY = 0x4005,
        TGA_PACKET_CROSSES_ROW = 0x4006
    };
    enum
    {
        KIND_TRUE_COLOR = 0,
        KIND_GRAY = 1,
        KIND_MAPPED = 2
    };
    enum
    {
        HEADER_SIZE = 18
    };

    // What Open found: the images Read needs. The alpha format is cleared when the file
    // has no alpha channel.
    struct sImageInfo
    {
        XSize m_size;
        XPixelFormat m_colorFormat;
        XPixelFormat m_alphaFormat;
    };

    XTgaImport();
    virtual ~XTgaImport();

    // Forgets the stream; it belongs to the caller.
    virtual void Close();
    // Fills color (8-bit for grey and colour-mapped files, which then get their palette,
    // or 24-bit) and, for a file with alpha, alpha (8-bit); both at least of the size
    // Open reported. Returns 0 or a TGA_ code; on an error the rows read so far stay.
    virtual int Read(XImage* color, XImage* alpha);
    // Reads and checks the header; on success keeps the stream (not a reference).
    virtual int Open(XStream* stream, sImageInfo& info);
    // Reads one file row into the row buffer.
    virtual int ReadRow();

private:
    XTgaImport(const XTgaImport&);
    XTgaImport& operator=(const XTgaImport&);

    unsigned int HeaderWord(int offset) const;
    int CheckHeader();
    int CheckImages(XImage* color, XImage* alpha) const;
    int PreparePalette(XImage* color, XColorPalette& temporary, XColorPalette*& palette);
    int ReadRows(XImage* color, XImage* alpha, XColorPalette* palette);
    void WriteRow(unsigned char* color, unsigned char* alpha, XColorPalette* palette) const;
    int ReadPacketRow();

    unsigned char m_header[HEADER_SIZE];
    XStream* m_stream;
    int m_colorKind;
    int m_compressed;
    int m_bytesPerPixel;
    int m_colorBytes;
    int m_alphaBytes;
    // The row being written: the decoded row of a coded file, or a row of the block of raw rows.
    unsigned char* m_row;
    unsigned char* m_block;
    unsigned int m_blockRows;
    unsigned int m_rowsLeft;
    unsigned int m_rowsUnread;
    XStream* m_readAhead;
};

#endif
