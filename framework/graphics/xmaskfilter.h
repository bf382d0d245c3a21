// A 24-bit colour image and an 8-bit alpha mask, blended into the destination when copied.
#ifndef XMASKFILTER_H
#define XMASKFILTER_H

#include "ximage.h"

class XMaskFilter : public XImage
{
public:
    XMaskFilter();
    virtual ~XMaskFilter();

    virtual unsigned char GetChannel(int x, int y, int channel) const;
    virtual XSize GetSize() const;
    virtual int CopyTo(XImage* destination, const XPoint& point, const XRect& rect);
    virtual unsigned int GetCaps() const;

    virtual XImage* GetMask() const;
    virtual XImage* GetImage() const;
    virtual void SetMask(XImage* mask);
    virtual void SetImage(XImage* image);

private:
    XImage* m_image;
    XImage* m_mask;
};

#endif
