// Decodes JPEG files with libjpeg, reading through an XStream. Open reads the header,
// Read decodes every row into a 24-bit image. Colour (YCbCr, RGB) and grey pictures are
// read; other colour spaces (CMYK, YCCK) are refused. Every libjpeg error, and every
// warning (a damaged or cut-off file, which libjpeg would pad with grey), gives
// JPG_FAILED instead of a picture.
#ifndef XJPGIMPORT_H
#define XJPGIMPORT_H

#include <setjmp.h>
#include <stdio.h>
#include "xobject.h"
#include "xpixelformat.h"
#include "xsize.h"
#include <jpeglib.h>

class XStream;
class XImage;

class XJpgImport : public XObject
{
public:
    enum
    {
        JPG_FAILED = 0x4000
    };

    struct sJpgImageInfo
    {
        XSize m_size;
        XPixelFormat m_colorFormat;
    };

    XJpgImport();
    virtual ~XJpgImport();

    // Destroys the decompressor when open; the stream belongs to the caller.
    virtual void Close();
    // Decodes into destination, a 24-bit image at least of the size Open reported.
    // On an error the importer is closed.
    virtual int Read(XImage* destination);
    // Reads the header; on success keeps the stream (not a reference). On an error the
    // importer stays closed.
    virtual int Open(XStream* stream, sJpgImageInfo& info);
    // Row y (from the top) of destination from count samples R, G, B.
    virtual void WriteRgbRow(XImage* destination, const unsigned char* samples, int count, int y);
    // Row y of destination from count grey samples.
    void WriteGrayRow(XImage* destination, const unsigned char* samples, int count, int y);

    // libjpeg's error exit: back to the pending Open or Read.
    static void ErrorExit(j_common_ptr decompress);

private:
    XJpgImport(const XJpgImport&);
    XJpgImport& operator=(const XJpgImport&);

    static void EmitMessage(j_common_ptr decompress, int level);
    bool ChooseOutput();
    bool Fits(XImage* destination) const;
    void DecodeRows(XImage* destination);

    XStream* m_stream;
    jpeg_decompress_struct m_decompress;
    jpeg_error_mgr m_error;
    jmp_buf m_jump;
    XSize m_size;
};

#endif
