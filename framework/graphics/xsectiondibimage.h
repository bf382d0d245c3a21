// A DIB whose bits belong to a GDI DIB section (the stage's back buffer).
#ifndef XSECTIONDIBIMAGE_H
#define XSECTIONDIBIMAGE_H

#include "xdibimage.h"

class XSectionDibImage : public XDibImage
{
public:
    XSectionDibImage();
    virtual ~XSectionDibImage();

    using XDibImage::Create;
    virtual HBITMAP GetBitmap() const;
    virtual int Create(const XSize& size, const XPixelFormat& format, XDC* dc);
    void Destroy() override;

private:
    HBITMAP m_bitmap;
};

#endif
